#include "game/state/game_data.h"
#include "game/state/game_define.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(GameData, DefaultsHaveNoRecordsForRanksThreeToSix) {
    const GameData data;
    EXPECT_EQ(data.rts, (std::map<int, float>{{3, 0.0f}, {4, 0.0f}, {5, 0.0f}, {6, 0.0f}}));
    EXPECT_EQ(data.Rank, 3);
    EXPECT_TRUE(data.MusicEnable);
    EXPECT_TRUE(data.SoundEnable);
}

TEST(GameData, RecordsExistOnlyForRanksInTheTable) {
    GameData data;
    SetRecord(data, 4, 20.5f);
    EXPECT_EQ(GetRecord(data, 4), 20.5f);
    EXPECT_EQ(GetRecord(data, 3), 0.0f);

    SetRecord(data, 7, 9.9f);
    EXPECT_EQ(GetRecord(data, 7), 0.0f);
    EXPECT_EQ(data.rts.count(7), 0u) << "a record never adds a rank";

    // A rank that came from the file is in the table and is kept up to date like the others.
    data.rts[7] = 3.5f;
    SetRecord(data, 7, 3.1f);
    EXPECT_EQ(GetRecord(data, 7), 3.1f);
}

TEST(GameDefine, NamesTheTileLayerAndTheMessageTags) {
    EXPECT_EQ(GameDefine::BOX_LAYER, "Box");
    EXPECT_EQ(GameDefine::WIN_EVENT, "Win");
    EXPECT_EQ(GameDefine::CLOSE_PAUSE_EVENT, "ClosePause");
    EXPECT_EQ(GameDefine::TOUCH_EVENT, "Touch");
}

} // namespace
} // namespace Game
