#pragma once
// Lower-casing of names (asset names, form names, key names) by ASCII alone, whatever the process's
// locale, so that a name folds the same way wherever it is kept and wherever it is looked up.

#include <algorithm>
#include <string>
#include <string_view>

namespace engine {

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string AsciiLowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    return lower;
}

constexpr bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

} // namespace engine
