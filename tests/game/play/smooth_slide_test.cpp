// A sliding tile as drawn: frames come at 60 per second and the slide moves on the 50-per-second
// physics step, yet every drawn frame shows the tile a like distance further on.

#include "battle_fixture.h"

#include "engine/core/system.h"
#include "engine/scene2d/interpolated_motion.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Game::test {
namespace {

// Sees a tile where drawing sees it: its Render runs after the motion system's.
class DrawnPositions : public engine::System {
public:
    void Render() override {
        if (tile) {
            drawn.push_back(tile->transform().position().x);
        }
    }
    engine::Ref<Box> tile;
    std::vector<float> drawn;
};

std::vector<float> StepsOf(const std::vector<float>& positions) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        steps.push_back(std::abs(positions[i] - positions[i - 1]));
    }
    return steps;
}

TEST_F(BattleTest, ASlidingTileMovesByALikeAmountInEveryDrawnFrameWhileItsStateKeepsThePhysicsStep) {
    engine::InterpolatedMotion::Install();
    DrawnPositions recorder;
    engine::World::Get().AddSystem(&recorder);
    Battle& battle = StartBoard(3);
    // The empty cell starts at the bottom right: the tile left of it slides right.
    recorder.tile = battle.BoxAt({2, 1});
    ASSERT_TRUE(recorder.tile);
    std::vector<float> state;
    TapCell({2, 1});
    recorder.drawn.clear();
    for (int frame = 0; frame < 60 && AnyTileMoving(); ++frame) {
        Frames(1);
        state.push_back(recorder.tile->transform().position().x);
    }
    ASSERT_FALSE(AnyTileMoving());
    Frames(2); // the drawing catches up with the last step
    engine::World::Get().RemoveSystem(&recorder);

    const std::vector<float> drawnSteps = StepsOf(recorder.drawn);
    std::vector<float> moving;
    std::copy_if(drawnSteps.begin(), drawnSteps.end(), std::back_inserter(moving),
                 [](float s) { return s > 1e-5f; });
    ASSERT_GE(moving.size(), 6u);
    // One cell of 2 units at 16 units a second: six whole physics steps and a short last one,
    // which the last two drawn frames catch a part of; every frame before them moves alike.
    const std::vector<float> whole(moving.begin(), moving.end() - 2);
    const float mean = std::accumulate(whole.begin(), whole.end(), 0.0f) / static_cast<float>(whole.size());
    EXPECT_NEAR(mean, 16.0f / 60.0f, 1e-3f) << "the speed per drawn frame";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_NEAR(whole[i], mean, mean * 0.02f) << "drawn frame " << i;
    }
    const auto first = std::find_if(drawnSteps.begin(), drawnSteps.end(), [](float s) { return s > 1e-5f; });
    const auto last = std::find_if(drawnSteps.rbegin(), drawnSteps.rend(), [](float s) { return s > 1e-5f; });
    EXPECT_TRUE(std::all_of(first, last.base(), [](float s) { return s > 1e-5f; }))
        << "no frame stands still";

    const std::vector<float> stateSteps = StepsOf(state);
    EXPECT_TRUE(std::any_of(stateSteps.begin(), stateSteps.end() - 1, [](float s) { return s == 0.0f; }))
        << "the state still moves on the physics step, which some frames have none of";
    EXPECT_FLOAT_EQ(recorder.tile->transform().position().x, battle.CellPosition({2, 2}).x);
}

} // namespace
} // namespace Game::test
