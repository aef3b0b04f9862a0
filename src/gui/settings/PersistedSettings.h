#pragma once

#include <QString>

// The settings file: in the home folder, "." followed by the executable's file name.
QString settingsFilePath();

// Puts the stored values into the controls of the main window, the settings dialog and the
// pattern dialog. A missing file or value leaves the default; an unreadable file is set aside
// so that writing the settings later keeps it as "<name>.bak".
void loadSettings();

// Writes every persisted value of the three windows. Throws verbonik::Error.
void saveSettings();
