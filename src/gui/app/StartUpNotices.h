#pragma once

class Prompts;
class QWidget;

// What the user must hear once the window is up: a settings file that could not be read, and
// every write into a file that a previous run did not finish, with where the file's previous
// version lies. Each is told once.
void showStartUpNotices(Prompts& prompts, QWidget* parent);
