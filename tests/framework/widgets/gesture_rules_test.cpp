#include "framework/widgets/gesture_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace TOOLS {
namespace {

struct SwipeCase {
    engine::Vec2 movement;
    std::int32_t checkDistance;
    std::optional<GestureType> expected;
};

TEST(GestureRules, ClassifiesAFingerMovementByItsLongerAxis) {
    const std::vector<SwipeCase> cases = {
        // A tie between the axes counts as vertical.
        {{30.0f, -30.0f}, 1, GestureType::swipe_down},
        {{-30.0f, 30.0f}, 1, GestureType::swipe_up},
        {{31.0f, -30.0f}, 1, GestureType::swipe_right},
        {{-31.0f, 30.0f}, 1, GestureType::swipe_left},
        {{0.0f, 5.0f}, 1, GestureType::swipe_up},
        {{0.0f, -5.0f}, 1, GestureType::swipe_down},
        // Exactly checkDistance long is a swipe, a pixel less is not.
        {{3.0f, 4.0f}, 5, GestureType::swipe_up},
        {{0.0f, 4.0f}, 5, std::nullopt},
        {{1.0f, 0.0f}, 1, GestureType::swipe_right},
        {{0.0f, 0.0f}, 1, std::nullopt},
        // No shortest length: even a touch that ends where it began is a swipe.
        {{0.0f, 0.0f}, 0, GestureType::swipe_up},
    };
    const engine::Vec2 start{200.0f, 300.0f};
    for (const SwipeCase& c : cases) {
        EXPECT_EQ(ClassifySwipe(start, start + c.movement, c.checkDistance), c.expected)
            << c.movement.x << ", " << c.movement.y << " against " << c.checkDistance;
    }
}

TEST(GestureRules, ATagSilencesEveryRecogniserThatCarriesItUntilSwitchedBack) {
    GestureTagRegistry tags;
    tags.Add("board");
    EXPECT_TRUE(tags.IsValid("board"));
    tags.Set("board", false);
    EXPECT_FALSE(tags.IsValid("board"));
    // A second recogniser with the same tag shares the entry and leaves it as it is.
    tags.Add("board");
    EXPECT_FALSE(tags.IsValid("board"));
    tags.Set("board", true);
    EXPECT_TRUE(tags.IsValid("board"));
}

TEST(GestureRules, OnlyRegisteredTagsCanBeSwitched) {
    GestureTagRegistry tags;
    tags.Set("menu", false);
    EXPECT_TRUE(tags.IsValid("menu"));
    tags.Add("menu");
    EXPECT_TRUE(tags.IsValid("menu"));

    // The empty tag means no group, so it can never be silenced.
    tags.Add("");
    tags.Set("", false);
    EXPECT_TRUE(tags.IsValid(""));
}

} // namespace
} // namespace TOOLS
