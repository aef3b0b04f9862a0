#pragma once

// Runs the subcommand the arguments name and returns the exit code: 0 done, 1 the command
// line was not understood, 2 bad input, 3 an output could not be written.
int runCommandLine(int argc, char** argv);
