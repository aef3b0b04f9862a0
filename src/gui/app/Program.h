#pragma once

#include "document/ProgramFolders.h"

#include <QString>

// The program's folders for an executable in `executableFolder`: the shipped files of the
// installation (or of the build tree) and the user's own folder, seeded on the first start.
verbonik::ProgramFolders startingProgramFolders(const QString& executableFolder);

// Creates the application and the windows, runs until the main window closes, and returns the
// exit code.
int runProgram(char* programName);
