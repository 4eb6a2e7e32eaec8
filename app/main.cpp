// Program entry. The main window is not part of this build yet; the program
// says so and ends with a non-zero code instead of pretending to start.
#include <cstdio>

int main(int, char**)
{
    std::fprintf(stderr,
                 "Mireval: the engine is built, but the program window is not part of this "
                 "build yet, so the program cannot start.\n");
    return 1;
}
