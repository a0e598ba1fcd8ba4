#include "tools/layer_check/include_scan.h"

#include "tools/layer_check/layer_rules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace layer_check {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 9> kCodeFolders = {"engine", "platform", "framework", "game", "app",
                                                          "tools",  "tests",    "bench",     "fuzz"};

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// "#  include" with any blanks around the '#', then the name; nullopt for any other line.
std::optional<Include> ParseInclude(std::string_view line) {
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < line.size() && IsSpace(line[i])) {
            ++i;
        }
    };
    skipBlanks();
    if (i == line.size() || line[i] != '#') {
        return std::nullopt;
    }
    ++i;
    skipBlanks();
    if (line.substr(i, 7) != "include") {
        return std::nullopt;
    }
    i += 7;
    skipBlanks();
    if (i == line.size() || (line[i] != '"' && line[i] != '<')) {
        return std::nullopt;
    }
    const char close = line[i] == '"' ? '"' : '>';
    const std::size_t end = line.find(close, i + 1);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return Include{.name = std::string(line.substr(i + 1, end - i - 1)), .library = close == '>'};
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tree's file a quoted include names, from the root; empty when there is none.
std::string Resolve(const fs::path& root, const fs::path& from, const std::string& name) {
    std::vector<fs::path> candidates = {from.parent_path() / name, fs::path(name)};
    if (*from.begin() == "tests") {
        candidates.push_back(fs::path("tests") / name);
    }
    for (const fs::path& candidate : candidates) {
        const fs::path normal = candidate.lexically_normal();
        if (!normal.empty() && *normal.begin() != ".." && fs::is_regular_file(root / normal)) {
            return normal.generic_string();
        }
    }
    return {};
}

} // namespace

std::vector<Include> FindIncludes(const std::string& text) {
    std::vector<Include> includes;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (std::optional<Include> include = ParseInclude(line)) {
            include->line = number;
            includes.push_back(std::move(*include));
        }
    }
    return includes;
}

std::vector<Violation> CheckTree(const fs::path& root) {
    std::vector<Violation> violations;
    for (std::string_view folder : kCodeFolders) {
        if (!fs::is_directory(root / folder)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
                continue;
            }
            const fs::path from = entry.path().lexically_relative(root);
            for (const Include& include : FindIncludes(ReadText(entry.path()))) {
                std::string problem;
                if (include.library) {
                    problem = LibraryIncludeProblem(from.generic_string(), include.name);
                } else if (const std::string target = Resolve(root, from, include.name); !target.empty()) {
                    problem = IncludeProblem(from.generic_string(), target);
                }
                if (!problem.empty()) {
                    violations.push_back(
                        {.file = from.generic_string(), .line = include.line, .problem = problem});
                }
            }
        }
    }
    std::sort(violations.begin(), violations.end(), [](const Violation& a, const Violation& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return violations;
}

} // namespace layer_check
