#include "game/rules/clock_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Game {

namespace {

constexpr int kSignificantDigits = 7;

struct Decimal {
    std::uint64_t digits = 0; // kSignificantDigits digits, most significant first
    int exponent = 0;         // the value is digits x 10^(exponent - kSignificantDigits + 1)
};

// Rounds a positive, finite value to kSignificantDigits digits, half away from zero. printf writes
// the exact binary value, so the digit after the kept ones decides alone: 5 or more rounds up.
Decimal RoundToSignificantDigits(double value) {
    char text[160];
    std::snprintf(text, sizeof text, "%.110e", value);
    Decimal decimal;
    int kept = 0;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p == '.') {
            continue;
        }
        if (kept < kSignificantDigits) {
            decimal.digits = decimal.digits * 10 + static_cast<std::uint64_t>(*p - '0');
        } else if (kept == kSignificantDigits && *p >= '5') {
            ++decimal.digits;
        }
        ++kept;
    }
    decimal.exponent = std::atoi(p + 1);
    if (decimal.digits == 10'000'000) {
        decimal.digits = 1'000'000;
        ++decimal.exponent;
    }
    return decimal;
}

std::uint64_t PowerOfTen(int n) {
    std::uint64_t result = 1;
    for (int i = 0; i < n; ++i) {
        result *= 10;
    }
    return result;
}

} // namespace

std::string ClockText(float seconds) {
    if (std::isnan(seconds)) {
        return "NaN";
    }
    if (std::isinf(seconds)) {
        return seconds > 0 ? "Infinity" : "-Infinity";
    }
    if (seconds == 0.0f) {
        return "0.0";
    }
    const std::string sign = seconds < 0 ? "-" : "";
    const Decimal decimal = RoundToSignificantDigits(std::fabs(static_cast<double>(seconds)));
    const int fractionDigits = kSignificantDigits - 1 - decimal.exponent;
    if (fractionDigits <= 1) {
        // Nothing to round: pad the integer part with zeros when the value is large.
        const std::string digits = std::to_string(decimal.digits);
        if (fractionDigits == 1) {
            return sign + digits.substr(0, digits.size() - 1) + "." + digits.back();
        }
        return sign + digits + std::string(static_cast<std::size_t>(-fractionDigits), '0') + ".0";
    }
    // Tenths, rounded half away from zero; values far below 0.05 round to zero.
    std::uint64_t tenths = 0;
    if (fractionDigits - 1 <= kSignificantDigits) {
        const std::uint64_t divisor = PowerOfTen(fractionDigits - 1);
        tenths = (decimal.digits + divisor / 2) / divisor;
    }
    if (tenths == 0) {
        return "0.0";
    }
    return sign + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::int64_t ShownMilliseconds(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        return 0;
    }
    // Cut, not rounded: the clock's tenths round the same 7 digits half up, and whole milliseconds
    // rounded up could cross the half tenth that the shown text did not (1.8499 is "1.8", but
    // 1850 ms is "1.9").
    const Decimal decimal = RoundToSignificantDigits(static_cast<double>(seconds));
    const int shift = decimal.exponent - (kSignificantDigits - 1) + 3; // digits x 10^shift ms
    if (shift >= 0) {
        return static_cast<std::int64_t>(decimal.digits * PowerOfTen(shift));
    }
    return shift < -kSignificantDigits ? 0 : static_cast<std::int64_t>(decimal.digits / PowerOfTen(-shift));
}

float RoundedClockTime(float seconds) {
    // The text is always one number (or "NaN", "Infinity"), with '.' as the point: the game never
    // changes the locale from "C".
    return std::strtof(ClockText(seconds).c_str(), nullptr);
}

double SecondsUntilClockChanges(float seconds) {
    constexpr double kHalfTenth = 0.05;
    constexpr double kShortest = 0.001;
    const double next =
        static_cast<double>(RoundedClockTime(seconds)) + kHalfTenth - static_cast<double>(seconds);
    return std::isfinite(next) ? std::max(next, kShortest) : kShortest;
}

std::string BestTimeText(float record) {
    return record == 0.0f ? "-" : ClockText(record);
}

std::string AverageText(const Average& average) {
    switch (average.kind) {
    case Average::Kind::None:
        return "-";
    case Average::Kind::Dnf:
        return "—";
    case Average::Kind::Time:
        return ClockText(static_cast<float>(average.milliseconds / 1000.0));
    }
    return "-";
}

} // namespace Game
