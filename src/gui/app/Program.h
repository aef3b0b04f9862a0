#pragma once

#include "document/ProgramFolders.h"

#include <QString>
#include <QStringList>

// The program's folders for an executable in `executableFolder`: the shipped files of the
// installation (or of the build tree) and the user's own folder, seeded on the first start.
verbonik::ProgramFolders startingProgramFolders(const QString& executableFolder);

// Runs the program with the files of its command line: without a display it says so and
// returns 1; otherwise it creates the application and the windows, opens the files once the
// window stands, runs until the main window closes and returns the exit code.
int runProgram(char* programName, const QStringList& files);
