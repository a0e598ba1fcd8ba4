// Moves, undo and redo in whole runs of the game, through the keys and the header's buttons.

#include "game_run_fixture.h"

namespace app::test {
namespace {

// A rank-3 game left with its clock started and no move, taken up with C, so that the position is
// known (a new deal may come out solved, and taking back every move would win it). Its first two
// taps always slide: the empty cell is at the bottom right, so the tile left of it moves, and then
// the one left of that.
constexpr const char* kGameLeft =
    R"({"stats":{"3":{"started":1,"won":0,"fewestMoves":0,"wonSeconds":0}},)"
    R"("games":{"3":{"board":[[2,3,6],[1,5,8],[4,7,0]],"time":0.5,"moves":0}}})";
constexpr const char* kTwoSlides = "wait-scene CoverScene\n"
                                   "click Canvas/PlayButton\n"
                                   "wait-scene BattleScene\n"
                                   "key C\n"
                                   "wait 0.2\n"
                                   "tap 360 950\n"
                                   "wait 0.2\n"
                                   "tap 150 950\n"
                                   "wait 0.2\n";

int BlankColumnOfTheLastRow(const nlohmann::json& state) {
    const nlohmann::json& row = state["board"][2];
    for (int col = 0; col < 3; ++col) {
        if (row[static_cast<std::size_t>(col)] == 0) {
            return col;
        }
    }
    return -1;
}

TEST_F(GameRun, UndoAndRedoGoThroughTheKeysAndTheButtonAndEachCountsAsAMove) {
    std::ofstream(folder / "save" / "progress.json") << kGameLeft;
    ASSERT_EQ(Run(ScriptArgument(folder, "undo.txt",
                                 std::string(kTwoSlides) +
                                     "key Ctrl+Z\nwait 0.2\nclick Canvas/Clock/UndoButton\nwait 0.2\n")),
              0)
        << Log();
    nlohmann::json state = State();
    EXPECT_EQ(BlankColumnOfTheLastRow(state), 2) << "both slides taken back";
    EXPECT_EQ(state["moves"], 4);
    EXPECT_EQ(state["errors"], 0) << Log();

    std::ofstream(folder / "save" / "progress.json") << kGameLeft; // in place of the game just left
    ASSERT_EQ(Run(ScriptArgument(
                  folder, "redo.txt",
                  std::string(kTwoSlides) +
                      "key Ctrl+Z\nwait 0.2\nclick Canvas/Clock/UndoButton\nwait 0.2\n"
                      "key Ctrl+Y\nwait 0.2\nkey Ctrl+Shift+Z\nwait 0.2\nclick Canvas/Clock/RedoButton\n"
                      "wait 0.2\n")),
              0)
        << Log();
    state = State();
    EXPECT_EQ(BlankColumnOfTheLastRow(state), 0) << "both slides made again; the third redo has nothing";
    EXPECT_EQ(state["moves"], 6);
    EXPECT_TRUE(HasText("6")) << "the header shows the moves";
}

} // namespace
} // namespace app::test
