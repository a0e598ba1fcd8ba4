#include "engine/core/json_number.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace engine {
namespace {

using nlohmann::json;

TEST(JsonNumber, ValuesTheTypeHoldsAreReadAndOthersRefused) {
    struct Case {
        const char* text;
        std::optional<int> asInt;
        std::optional<std::uint8_t> asByte;
        std::optional<float> asFloat;
    };
    const Case cases[] = {
        {"7", 7, 7, 7.0f},
        {"-3", -3, std::nullopt, -3.0f},
        {"2.9", 2, 2, 2.9f},
        {"-0.5", 0, 0, -0.5f},
        {"2147483647", 2147483647, std::nullopt, 2147483647.0f},
        {"2147483648", std::nullopt, std::nullopt, 2147483648.0f},
        {"-2147483648", -2147483647 - 1, std::nullopt, -2147483648.0f},
        {"4294967297", std::nullopt, std::nullopt, 4294967297.0f},
        {"18446744073709551615", std::nullopt, std::nullopt, 18446744073709551615.0f},
        {"2147483647.5", 2147483647, std::nullopt, 2147483647.5f},
        {"2147483648.5", std::nullopt, std::nullopt, 2147483648.5f},
        {"255.9", 255, 255, 255.9f},
        {"256", 256, std::nullopt, 256.0f},
        {"1e300", std::nullopt, std::nullopt, std::nullopt},
        {"-1e39", std::nullopt, std::nullopt, std::nullopt},
        {"\"7\"", std::nullopt, std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const json value = json::parse(c.text);
        EXPECT_EQ(JsonNumberAs<int>(value), c.asInt) << c.text;
        EXPECT_EQ(JsonNumberAs<std::uint8_t>(value), c.asByte) << c.text;
        EXPECT_EQ(JsonNumberAs<float>(value), c.asFloat) << c.text;
    }
}

TEST(JsonNumber, ReadingSaysWhyAValueIsRefused) {
    EXPECT_EQ(ReadJsonNumber<int>(json::parse("12")), 12);
    EXPECT_TRUE(ReadJsonNumber<bool>(json::parse("true")));
    EXPECT_THROW(ReadJsonNumber<int>(json::parse("1e300")), std::out_of_range);
    EXPECT_THROW(ReadJsonNumber<int>(json::parse("\"12\"")), std::invalid_argument);
}

} // namespace
} // namespace engine
