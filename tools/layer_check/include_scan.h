#pragma once
// Reads every C++ file of the tree's code folders and checks each #include against the layer rules
// (layer_rules.h).

#include <filesystem>
#include <string>
#include <vector>

namespace layer_check {

struct Include {
    int line = 0;
    std::string name;     // as written between the quotes or angle brackets
    bool library = false; // <name> rather than "name"
};

// The #include lines of a source text, in order.
std::vector<Include> FindIncludes(const std::string& text);

struct Violation {
    std::string file; // from the root
    int line = 0;
    std::string problem;
};

// Every include of the .h and .cpp files under the root's code folders that breaks a rule, by file
// and line. A quoted name is looked up as the compiler does: beside the including file, then from
// the root, and for a test also from tests/; one found nowhere (a generated header) is left alone.
std::vector<Violation> CheckTree(const std::filesystem::path& root);

} // namespace layer_check
