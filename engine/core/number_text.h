#pragma once
// Floating-point numbers as text and back, with the results of std::to_chars and std::from_chars,
// for every C++ library the game builds with (some lack the floating-point forms of both).

#include <string>
#include <string_view>

namespace engine {

enum class FloatFormat {
    // Fixed or scientific, whichever is shorter (fixed when both are as long): "12.5", "1e+20".
    Shortest,
    // Always fixed: "100000000000000000000".
    Fixed,
};

// The shortest text that reads back as the same number, as std::to_chars(first, last, value) or,
// for Fixed, std::to_chars(first, last, value, std::chars_format::fixed) writes it.
std::string ShortestText(double value, FloatFormat format = FloatFormat::Shortest);
std::string ShortestText(float value, FloatFormat format = FloatFormat::Shortest);

// The whole of `text` as a number, as std::from_chars reads it: an optional minus sign, then
// decimal digits with an optional point and exponent, "inf", "infinity" or "nan" (no leading
// blanks, no plus sign, no hexadecimal). False, and `value` untouched, when the text is not one
// number or the number does not fit the type.
bool ParseNumber(std::string_view text, double& value);
bool ParseNumber(std::string_view text, float& value);

} // namespace engine
