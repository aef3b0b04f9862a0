#pragma once

#include <QString>

// The settings file: in the home folder, "." followed by the executable's file name.
QString settingsFilePath();

// Puts the stored values into the controls of the main window, the settings dialog and the
// pattern dialog. A missing file or value leaves the default; a damaged or unreadable file is
// kept as "<name>.bak" and the defaults stay.
void loadSettings();

// What the user is to be told about the settings file read at start-up (empty when all was
// well); given once.
QString takeSettingsProblem();

// Writes the persisted values of the three windows: those this run changed since it last
// read or wrote the file go over what the file holds by then, the others keep what another
// instance may have written meanwhile. Throws verbonik::Error.
void saveSettings();

// The same when a value changed since the last write, as soon as it changes (called by the
// controls' changes, which loadSettings connects); a failure is told on the status line.
void saveSettingsChanges();
