#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace engine {
namespace {

// The reference: this library's own std::to_chars and std::from_chars.
template <class T> std::string Reference(T value, FloatFormat format) {
    char text[512];
    const auto written = format == FloatFormat::Fixed
                             ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                             : std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// Hand-picked edges (powers of two, where the gap below a number is half the gap above it; the
// ends of the range; subnormals; round-number look-alikes) and many random bit patterns.
template <class T, class Bits> std::vector<T> Samples() {
    std::vector<T> values = {T(0),
                             T(1),
                             T(0.1),
                             T(12.3),
                             T(12.5),
                             T(99.95),
                             T(1e20),
                             T(123456789),
                             std::numeric_limits<T>::max(),
                             std::numeric_limits<T>::min(),
                             std::numeric_limits<T>::denorm_min(),
                             std::numeric_limits<T>::epsilon()};
    for (int e = std::numeric_limits<T>::min_exponent - 1; e < std::numeric_limits<T>::max_exponent; ++e) {
        const T power = std::ldexp(T(1), e);
        values.insert(values.end(), {power, std::nextafter(power, T(0)), std::nextafter(power, T(INFINITY))});
    }
    std::mt19937_64 random(21);
    while (values.size() < 50'000) {
        const T value = std::bit_cast<T>(static_cast<Bits>(random()));
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

template <class T, class Bits> void ExpectSameTextAsTheLibrary() {
    int mismatches = 0;
    for (const T value : Samples<T, Bits>()) {
        for (const FloatFormat format : {FloatFormat::Shortest, FloatFormat::Fixed}) {
            const std::string expected = Reference(value, format);
            const std::string text = ShortestText(value, format);
            if (text != expected && ++mismatches <= 10) {
                ADD_FAILURE() << "bits " << std::bit_cast<Bits>(value) << ": " << text << " instead of "
                              << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberText, FloatsAreWrittenAsTheLibraryWritesThem) {
    ExpectSameTextAsTheLibrary<float, std::uint32_t>();
}

TEST(NumberText, DoublesAreWrittenAsTheLibraryWritesThem) {
    ExpectSameTextAsTheLibrary<double, std::uint64_t>();
}

TEST(NumberText, SpecialValues) {
    EXPECT_EQ(ShortestText(-0.0), "-0");
    EXPECT_EQ(ShortestText(INFINITY), "inf");
    EXPECT_EQ(ShortestText(-INFINITY), "-inf");
    EXPECT_EQ(ShortestText(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(ShortestText(12.3f, FloatFormat::Fixed), "12.3");
}

TEST(NumberText, ReadsWhatTheLibraryReads) {
    const char* texts[] = {"0",        "-0",     "12.5",  "1e3",          "1E-3", ".5",    "5.",
                           "-2.25e+2", "inf",    "-INF",  "infinity",     "nan",  "1e999", "-1e999",
                           "1e-400",   "4e-320", "1e-45", "3.4028236e38", "",     "-",     ".",
                           "e5",       "1e",     "1e+",   " 1",           "+1",   "1 ",    "0x10",
                           "1.2.3",    "--1",    "1e5x",  "nan(1)",       "infx"};
    for (const char* text : texts) {
        const std::string_view view(text);
        double expected = -7.0;
        const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), expected);
        const bool whole = error == std::errc() && end == view.data() + view.size();
        double value = -7.0;
        EXPECT_EQ(ParseNumber(view, value), whole) << '"' << text << '"';
        if (whole && !std::isnan(expected)) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << text;
        }
        float expectedFloat = -7.0f;
        const auto floatResult = std::from_chars(view.data(), view.data() + view.size(), expectedFloat);
        const bool floatWhole = floatResult.ec == std::errc() && floatResult.ptr == view.data() + view.size();
        float floatValue = -7.0f;
        EXPECT_EQ(ParseNumber(view, floatValue), floatWhole) << "float \"" << text << '"';
        if (floatWhole && !std::isnan(expectedFloat)) {
            EXPECT_EQ(floatValue, expectedFloat) << text;
        } else if (!floatWhole) {
            EXPECT_EQ(floatValue, -7.0f) << "untouched after \"" << text << '"';
        }
    }
}

} // namespace
} // namespace engine
