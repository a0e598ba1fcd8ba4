#include "engine/core/log.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("slidepuzzle %s\n", SLIDEPUZZLE_VERSION);
            return 0;
        }
    }
    engine::Log::Info("slidepuzzle starting");
    return 0;
}
