#include "app/Program.h"

int main(int, char** argv)
{
    return runProgram(argv[0]);
}
