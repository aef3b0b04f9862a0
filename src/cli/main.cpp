// verbonik-cli: the book operations of the program from the command line.
#include "CommandLine.h"

int main(int argc, char** argv)
{
    return runCommandLine(argc, argv);
}
