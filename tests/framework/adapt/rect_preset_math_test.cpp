/*
 * Checks the tables that turn preset numbers into anchor and pivot values. Anchors are compared
 * with a rule built from two word lists and again with a few written-out presets, so an error in
 * the rule itself would also show. Numbers outside the tables must give an empty optional.
 */
#include "framework/adapt/rect_preset_math.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <utility>

namespace TOOLS {
namespace {

using Range = std::pair<float, float>;

// The naming rule: the first word places horizontally, the second vertically, each word in
// the order the presets are numbered.
constexpr std::array<Range, 4> kHorizontalWords = {{{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {0.0f, 1.0f}}};
// Vertical words run from top to bottom while y grows upwards, so the first entry is 1.
constexpr std::array<Range, 4> kVerticalWords = {{{1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 1.0f}}};

TEST(RectPresetMath, EveryAnchorPresetFollowsItsName) {
    for (std::int32_t value = 0; value < 16; ++value) {
        // The number is read as two base 4 digits, horizontal first. For 7, 7 / 4 = 1 is the
        // centre and 7 % 4 = 3 is stretch, giving min (0.5, 0) and max (0.5, 1).
        const Range h = kHorizontalWords[static_cast<std::size_t>(value / 4)];
        const Range v = kVerticalWords[static_cast<std::size_t>(value % 4)];
        const std::optional<AnchorPreset> preset = AnchorPresetFor(static_cast<AnchorsType>(value));
        // Has to stop the test on failure, because the lines below dereference the optional.
        ASSERT_TRUE(preset) << value;
        EXPECT_EQ(preset->min, (engine::Vec2{h.first, v.first})) << value;
        EXPECT_EQ(preset->max, (engine::Vec2{h.second, v.second})) << value;
    }
}

TEST(RectPresetMath, StretchPresetsStretchOnlyAlongTheirAxes) {
    const AnchorPreset both = *AnchorPresetFor(AnchorsType::stretch_stretch);
    EXPECT_EQ(both.min, (engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(both.max, (engine::Vec2{1.0f, 1.0f}));
    const AnchorPreset leftStretch = *AnchorPresetFor(AnchorsType::left_stretch);
    EXPECT_EQ(leftStretch.min, (engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(leftStretch.max, (engine::Vec2{0.0f, 1.0f}));
    const AnchorPreset bottom = *AnchorPresetFor(AnchorsType::stretch_bottom);
    EXPECT_EQ(bottom.min, (engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(bottom.max, (engine::Vec2{1.0f, 0.0f}));
}

TEST(RectPresetMath, PivotPresetsFollowTheirTable) {
    // Pivots have no stretch word, so they count in threes: 5 is centre and bottom, (0.5, 0).
    const std::array<engine::Vec2, 9> expected = {{
        {0.0f, 1.0f},
        {0.0f, 0.5f},
        {0.0f, 0.0f},
        {0.5f, 1.0f},
        {0.5f, 0.5f},
        {0.5f, 0.0f},
        {1.0f, 1.0f},
        {1.0f, 0.5f},
        {1.0f, 0.0f},
    }};
    for (std::int32_t value = 0; value < 9; ++value) {
        EXPECT_EQ(PivotPresetFor(static_cast<PivotType>(value)), expected[static_cast<std::size_t>(value)])
            << value;
    }
}

TEST(RectPresetMath, ValuesOutsideThePresetsGiveNothing) {
    for (const std::int32_t value : {16, -1, INT_MAX, INT_MIN}) {
        EXPECT_EQ(AnchorPresetFor(static_cast<AnchorsType>(value)), std::nullopt) << value;
    }
    // 9 is the first number past the pivots, though it is still a valid anchor preset.
    for (const std::int32_t value : {9, 16, -1, INT_MIN}) {
        EXPECT_EQ(PivotPresetFor(static_cast<PivotType>(value)), std::nullopt) << value;
    }
}

} // namespace
} // namespace TOOLS
