// Hints in whole runs of the game: the H key and the header's button, the label under the clock, and
// a game won after a hint, which counts as won but sets no record.

#include "game_run_fixture.h"

#include "game/rules/solution.h"

#include <fstream>
#include <string_view>

namespace app::test {
namespace {

// Into a rank-3 game that has begun (one slide: the shuffle leaves the empty cell at the bottom
// right, so the tile left of it moves), so that leaving keeps it; then a hint.
constexpr const char* kHintedGame = "wait-scene CoverScene\n"
                                    "click Canvas/PlayButton\n"
                                    "wait-scene BattleScene\n"
                                    "click Canvas/StartButton\n"
                                    "wait 0.2\n"
                                    "tap 360 950\n"
                                    "wait 0.3\n";

// The moves to go the label shows (the number between `before` and one of the endings), or -1.
int MovesToGo(const nlohmann::json& state, std::string_view before, std::vector<std::string_view> endings) {
    for (const auto& shown : state["texts"]) {
        const std::string text = shown;
        if (text.rfind(before, 0) != 0) {
            continue;
        }
        const std::size_t digits = text.find_first_not_of("0123456789", before.size());
        if (digits == before.size() || digits == std::string::npos) {
            continue;
        }
        for (const std::string_view ending : endings) {
            if (std::string_view(text).substr(digits) == ending) {
                return std::stoi(text.substr(before.size(), digits - before.size()));
            }
        }
    }
    return -1;
}

Game::Board BoardOf(const nlohmann::json& state) {
    std::vector<int> cells;
    for (const auto& row : state["board"]) {
        for (const auto& value : row) {
            cells.push_back(value);
        }
    }
    return *Game::Board::FromCells(3, cells);
}

// Arrow keys that make the touches: each slides the tile next to the empty cell towards it.
std::string KeysFor(Game::Board board, const std::vector<Game::Cell>& touches) {
    std::string keys;
    for (const Game::Cell touch : touches) {
        const Game::Cell blank = board.Blank();
        const char* key = touch.col > blank.col   ? "Left"
                          : touch.col < blank.col ? "Right"
                          : touch.row > blank.row ? "Up"
                                                  : "Down";
        const int slides = std::abs(touch.col - blank.col) + std::abs(touch.row - blank.row);
        for (int i = 0; i < slides; ++i) {
            keys += std::string("key ") + key + "\nwait 0.15\n";
        }
        board.Touch(touch);
    }
    return keys;
}

TEST_F(GameRun, TheHintKeyAndButtonMarkATileAndCountTheMovesToGo) {
    ASSERT_EQ(Run(ScriptArgument(folder, "key.txt", std::string(kHintedGame) + "key H\nwait 0.5\n")), 0)
        << Log();
    const nlohmann::json state = State();
    const int toGo = MovesToGo(state, "", {" move to go", " moves to go"});
    ASSERT_GT(toGo, 0) << state["texts"];
    EXPECT_EQ(state["errors"], 0) << Log();
    EXPECT_EQ(nlohmann::json::parse(ReadFile(folder / "save" / "progress.json"))["games"]["3"]["hinted"],
              true)
        << "the game left is kept as hinted";
    // The hint is the fewest touches: the game's own moves.
    Game::SolveRequest request;
    request.fewest = Game::Fewest::Touches;
    EXPECT_EQ(static_cast<int>(Game::FindSolution(BoardOf(state), request)->touches.size()), toGo);

    fs::remove_all(folder / "save");
    fs::create_directories(folder / "save");
    ASSERT_EQ(Run("--lang zh_CN " +
                  ScriptArgument(folder, "button.txt",
                                 std::string(kHintedGame) + "click Canvas/Header/HintButton\nwait 0.5\n")),
              0)
        << Log();
    EXPECT_GT(MovesToGo(State(), "还需 ", {" 步"}), 0) << State()["texts"];
}

// 5 x 5 and 6 x 6 hints come from the large-board search, which is near optimal: the mark, and a
// count of the moves to go said to be rough. A slide first, so that even a deal that came out solved
// has a hint (one move, then, which is exact).
TEST_F(GameRun, AFiveByFiveHintCountsTheMovesToGoRoughly) {
    const std::string script = "wait-scene CoverScene\nclick Canvas/PlayButton\nwait-scene BattleScene\n"
                               "click Canvas/StartButton\nwait 0.2\nkey Down\nwait 0.2\nkey H\nwait 0.5\n";
    for (const std::string language : {"en_US", "zh_CN"}) {
        fs::remove_all(folder / "save");
        fs::create_directories(folder / "save");
        // The cover opens on the rank last played.
        std::ofstream(folder / "save" / "gd.json", std::ios::binary)
            << R"({"rts":{"3":0.0,"4":0.0,"5":0.0,"6":0.0},"Rank":5,"MusicEnable":true,"SoundEnable":true})";
        ASSERT_EQ(Run("--lang " + language + " " + ScriptArgument(folder, "hint.txt", script)), 0) << Log();
        EXPECT_EQ(State()["rank"], 5);
        const bool english = language == "en_US";
        const int toGo = english ? MovesToGo(State(), "About ", {" moves to go"})
                                 : MovesToGo(State(), "大约还需 ", {" 步"});
        EXPECT_TRUE(toGo > 0 || HasText(english ? "1 move to go" : "还需 1 步")) << State()["texts"];
        EXPECT_FALSE(HasText("Not the shortest way"));
    }
}

TEST_F(GameRun, AGameWonAfterAHintCountsButSetsNoRecordAndTheWinFormSaysSo) {
    ASSERT_EQ(Run(ScriptArgument(folder, "hint.txt", std::string(kHintedGame) + "key H\nwait 0.5\n")), 0)
        << Log();
    const Game::Board board = BoardOf(State());
    Game::SolveRequest request;
    request.fewest = Game::Fewest::Touches;
    const std::vector<Game::Cell> touches = Game::FindSolution(board, request)->touches;

    // The kept game is offered again: played on with the arrow keys along the solution.
    ASSERT_EQ(Run(ScriptArgument(folder, "win.txt",
                                 "wait-scene CoverScene\nclick Canvas/PlayButton\nwait-scene BattleScene\n"
                                 "wait 0.3\nclick Canvas/ContinueButton\nwait 0.2\n" +
                                     KeysFor(board, touches) + "wait-form WinForm\nwait 0.6\n")),
              0)
        << Log();
    EXPECT_TRUE(HasText("Solved with a hint: no record")) << State()["texts"];
    EXPECT_FALSE(HasText("New best time!"));
    EXPECT_FALSE(HasText("Fewest moves!"));
    const nlohmann::json stats = State()["progress"]["stats"]["3"];
    EXPECT_EQ(stats["won"], 1);
    EXPECT_EQ(stats["fewestMoves"], 0);
    EXPECT_EQ(nlohmann::json::parse(SaveFile())["rts"]["3"], 0.0) << "no best time";
}

} // namespace
} // namespace app::test
