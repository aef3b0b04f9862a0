/*
 * Parses the command line, answers any request but Run, and otherwise runs the program on its
 * files.
 */
#include "app/CommandLine.h"
#include "app/Program.h"

int main(int argc, char** argv)
{
    const CommandLine commandLine = CommandLine::ofProcess(argc, argv);
    if (commandLine.request() != CommandLine::Request::Run)
        return commandLine.answer();
    return runProgram(argv[0], commandLine.files());
}
