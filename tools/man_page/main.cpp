// Writes the manual page slidepuzzle(6), made from the executable's flag table, to the file given.

#include "app/command_line.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: man_page OUTPUT\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << app::ManPage();
    out.close();
    if (!out) {
        std::fprintf(stderr, "man_page: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
