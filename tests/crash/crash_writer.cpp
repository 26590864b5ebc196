// The writer half of the kill test: crash_writer <kind> <home> saves the
// kind's file over and over, one generation after the other, until it is
// killed. "ready" on standard output says the first save is about to start.
#include "CrashKind.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: crash_writer <kind> <home>\n");
        return 2;
    }
    std::setlocale(LC_ALL, "C");
    ::setenv("FERRANOX_HOME", argv[2], 1);
    std::unique_ptr<CrashKind> kind = MakeCrashKind(argv[1], argv[2]);
    if (!kind) {
        std::fprintf(stderr, "unknown kind %s\n", argv[1]);
        return 2;
    }
    std::string error;
    int generation = kind->Read(error);
    if (generation < 0) {
        std::fprintf(stderr, "crash_writer: %s\n", error.c_str());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        if (!kind->Write(++generation, error)) {
            std::fprintf(stderr, "crash_writer: %s\n", error.c_str());
            return 1;
        }
    }
}
