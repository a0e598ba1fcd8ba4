#include "engine/core/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// A finite, non-zero number as significant digits (no leading or trailing zeros) and the power of
// ten of the first one: 12.5 is "125" and 1.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

template <class T> T Read(const std::string& text) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text.c_str(), nullptr);
    } else {
        return std::strtod(text.c_str(), nullptr);
    }
}

std::string Text(const Decimal& decimal) {
    return decimal.digits.substr(0, 1) + "." + decimal.digits.substr(1) + "e" +
           std::to_string(decimal.exponent);
}

void TrimZeros(Decimal& decimal) {
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
}

// The n-digit decimal next to `decimal` (which has n digits) upwards or downwards.
Decimal Neighbour(Decimal decimal, bool up) {
    std::string& d = decimal.digits;
    if (up) {
        std::size_t i = d.size();
        while (i > 0 && d[i - 1] == '9') {
            d[--i] = '0';
        }
        if (i == 0) {
            d.insert(d.begin(), '1');
            d.pop_back();
            ++decimal.exponent;
        } else {
            ++d[i - 1];
        }
    } else if (d.find_first_not_of('0', 1) == std::string::npos && d[0] == '1') {
        // 1000 × 10^k goes down to 9999 × 10^(k-1).
        d.assign(d.size(), '9');
        --decimal.exponent;
    } else {
        std::size_t i = d.size();
        while (d[i - 1] == '0') {
            d[--i] = '9';
        }
        --d[i - 1];
    }
    return decimal;
}

// The fewest significant digits that read back as `value` (finite, non-zero, positive); of two
// as short, the nearer one.
template <class T> Decimal ShortestDecimal(T value) {
    for (int n = 1; n < std::numeric_limits<T>::max_digits10; ++n) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", n - 1, static_cast<double>(value));
        Decimal rounded;
        const char* c = text;
        for (; *c != 'e'; ++c) {
            if (*c != '.') {
                rounded.digits += *c;
            }
        }
        rounded.exponent = std::atoi(c + 1);
        const T back = Read<T>(text);
        if (back == value) {
            TrimZeros(rounded);
            return rounded;
        }
        // The rounded digits fell outside the numbers that read back as `value`, on one side: the
        // digits on its other side may still fall inside.
        Decimal other = Neighbour(rounded, back < value);
        if (Read<T>(Text(other)) == value) {
            TrimZeros(other);
            return other;
        }
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", std::numeric_limits<T>::max_digits10 - 1,
                  static_cast<double>(value));
    Decimal exact;
    const char* c = text;
    for (; *c != 'e'; ++c) {
        if (*c != '.') {
            exact.digits += *c;
        }
    }
    exact.exponent = std::atoi(c + 1);
    TrimZeros(exact);
    return exact;
}

// Of the texts as short as the shortest, the one nearest the number: a whole number is written
// exactly, as all its texts are as long.
std::string FixedText(const Decimal& decimal, double value) {
    const int digits = static_cast<int>(decimal.digits.size());
    if (decimal.exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') + decimal.digits;
    }
    if (decimal.exponent + 1 >= digits) {
        std::string whole(static_cast<std::size_t>(decimal.exponent) + 1, '\0');
        std::snprintf(whole.data(), whole.size() + 1, "%.0f", value);
        return whole;
    }
    const auto point = static_cast<std::size_t>(decimal.exponent + 1);
    return decimal.digits.substr(0, point) + "." + decimal.digits.substr(point);
}

std::string ScientificText(const Decimal& decimal) {
    std::string text = decimal.digits.substr(0, 1);
    if (decimal.digits.size() > 1) {
        text += "." + decimal.digits.substr(1);
    }
    const int magnitude = std::abs(decimal.exponent);
    text += decimal.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) {
        text += '0';
    }
    return text + std::to_string(magnitude);
}

template <class T> std::string Shortest(T value, FloatFormat format) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) {
        return sign + "inf";
    }
    if (value == 0) {
        return sign + "0";
    }
    const Decimal decimal = ShortestDecimal(std::fabs(value));
    std::string fixed = FixedText(decimal, std::fabs(static_cast<double>(value)));
    if (format == FloatFormat::Shortest) {
        std::string scientific = ScientificText(decimal);
        if (scientific.size() < fixed.size()) {
            return sign + scientific;
        }
    }
    return sign + fixed;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool LowerCaseIs(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

// The text has the shape std::from_chars takes, whole.
bool WellFormed(std::string_view text) {
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    if (LowerCaseIs(text, "inf") || LowerCaseIs(text, "infinity") || LowerCaseIs(text, "nan")) {
        return true;
    }
    // "nan(" letters, digits and underscores ")"
    if (text.size() >= 5 && LowerCaseIs(text.substr(0, 4), "nan(") && text.back() == ')') {
        const std::string_view inside = text.substr(4, text.size() - 5);
        return inside.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") ==
               std::string_view::npos;
    }
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        if (i == exponentStart) {
            return false;
        }
    }
    return i == text.size();
}

template <class T> bool Parse(std::string_view text, T& value) {
    if (!WellFormed(text)) {
        return false;
    }
    // The C library's reading follows the locale's decimal point; the game never changes the
    // locale from "C", whose point is '.'.
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    T parsed{};
    if constexpr (std::is_same_v<T, float>) {
        parsed = std::strtof(copy.c_str(), &end);
    } else {
        parsed = std::strtod(copy.c_str(), &end);
    }
    if (end != copy.c_str() + copy.size()) {
        return false;
    }
    // Too large or too small for the type, where the text did not say infinity or zero.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace

std::string ShortestText(double value, FloatFormat format) {
    return Shortest(value, format);
}

std::string ShortestText(float value, FloatFormat format) {
    return Shortest(value, format);
}

bool ParseNumber(std::string_view text, double& value) {
    return Parse(text, value);
}

bool ParseNumber(std::string_view text, float& value) {
    return Parse(text, value);
}

} // namespace engine
