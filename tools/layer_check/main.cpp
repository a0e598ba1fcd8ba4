// layer_check ROOT: every #include of the tree at ROOT that runs up the layers or into a backend,
// one "file:line: problem" line each (see layer_rules.h). Exits with 1 when there is one, 2 when
// ROOT is no folder, and prints nothing when the tree keeps the rules.

#include "tools/layer_check/include_scan.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: layer_check ROOT (the repository's folder)\n");
        return 2;
    }
    const std::vector<layer_check::Violation> violations = layer_check::CheckTree(argv[1]);
    for (const layer_check::Violation& violation : violations) {
        std::printf("%s:%d: %s\n", violation.file.c_str(), violation.line, violation.problem.c_str());
    }
    return violations.empty() ? 0 : 1;
}
