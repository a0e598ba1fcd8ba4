#pragma once
// Lower-casing of names (asset names, form names, key names) by ASCII alone, whatever the process's
// locale, so that a name folds the same way wherever it is kept and wherever it is looked up; and
// hex digits of either case, read the same way.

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

// 0 to 15 for a hex digit, -1 for any other character.
constexpr int AsciiHexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = AsciiLower(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

constexpr bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

} // namespace engine
