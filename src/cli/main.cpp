// verbonik-cli: the book operations of the program from the command line.
#include "CommandLine.h"

#include <malloc.h>

int main(int argc, char** argv)
{
    // A book is worked on a piece at a time: the pieces' buffers (up to a few megabytes) are
    // taken from and given back to the heap, which keeps what is freed for the next piece,
    // instead of being mapped anew and cleared by the system for each one. Whole texts are
    // larger and still go back to the system as soon as they are freed.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
    return runCommandLine(argc, argv);
}
