// A won game in whole runs: the celebration on the board inside the half second before the win
// form, which opens when it always did; the form says which records fell and counts them up.

#include "game_run_fixture.h"

#include <set>

namespace app::test {
namespace {

// Deals come out solved: Start, then a slide out and back wins in two moves.
constexpr const char* kWinInTwo = "wait-scene CoverScene\nkey Return\nwait-scene BattleScene\n"
                                  "key Space\nwait 0.3\nkey Down\nwait 0.3\nkey Up\n";

class GameWinRun : public GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        assets = CopyAssetsWithSolvedDeals(folder);
    }

    int RunScript(const std::string& script) {
        return Run("--assets " + assets.string() + " " + ScriptArgument(folder, "win.txt", script));
    }
    // The layout lists the tiles of a drawn frame.
    int RunDrawn(const std::string& script) {
        return RunScript(script + "screenshot " + (folder / "shot.png").string() + "\n");
    }
    void FreshSave() {
        fs::remove_all(folder / "save");
        fs::create_directories(folder / "save");
    }

    // The win form's texts after its title: Time, the time, Best, the best time, Moves, the moves,
    // the fewest moves, then what fell (when anything did).
    std::vector<std::string> WinTexts() const {
        const nlohmann::json texts = State()["texts"];
        const auto title = std::find(texts.begin(), texts.end(), "Solved!");
        EXPECT_NE(title, texts.end()) << texts;
        return title == texts.end() ? std::vector<std::string>{}
                                    : std::vector<std::string>(title + 1, texts.end());
    }

    fs::path assets;
};

TEST_F(GameWinRun, TheEmptyCornerFillsAndTheTilesSettleBeforeTheWinFormOpensAtHalfASecond) {
    // The last key's press won; two frames passed before its command ended.
    ASSERT_EQ(RunDrawn(std::string(kWinInTwo) + "wait 0.2\n"), 0) << Log();
    nlohmann::json state = State();
    std::vector<nlohmann::json> tiles;
    for (const nlohmann::json& shown : state["layout"]) {
        if (shown["kind"] == "tile") {
            tiles.push_back(shown["rect"]);
        }
    }
    ASSERT_EQ(tiles.size(), 9u) << "the last tile came into the corner";
    std::set<int> widths;
    for (const nlohmann::json& rect : tiles) {
        widths.insert(rect["w"].get<int>());
    }
    EXPECT_GT(*widths.rbegin() - *widths.begin(), 8) << "the tiles bounce";
    EXPECT_EQ(state["board"][2][2], 0) << "a picture only: the board is solved as ever";

    ASSERT_EQ(RunDrawn(std::string(kWinInTwo) + "wait 0.45\n"), 0) << Log();
    state = State();
    EXPECT_EQ(state["forms"], nlohmann::json::array());
    widths.clear();
    for (const nlohmann::json& shown : state["layout"]) {
        if (shown["kind"] == "tile") {
            widths.insert(shown["rect"]["w"].get<int>());
        }
    }
    ASSERT_FALSE(widths.empty());
    EXPECT_LE(*widths.rbegin() - *widths.begin(), 1) << "settled before the form (to a pixel's rounding)";

    ASSERT_EQ(RunScript(std::string(kWinInTwo) + "wait 0.48\n"), 0) << Log();
    EXPECT_EQ(State()["forms"], nlohmann::json::array({"WinForm(Clone)"}));
    EXPECT_EQ(State()["errors"], 0) << Log();
}

TEST_F(GameWinRun, TheWinFormSaysWhichRecordsFellAndNothingWhenNoneDid) {
    // A time of 0.01 s can never be beaten, nor one move; a 100 s record always is, and 50 moves.
    const auto records = [](const char* best, int fewest) {
        return std::pair{std::string(R"({"rts":{"3":)") + best +
                             R"(,"4":0.0,"5":0.0,"6":0.0},"Rank":3,"MusicEnable":true,"SoundEnable":true})",
                         R"({"stats":{"3":{"started":1,"won":1,"fewestMoves":)" + std::to_string(fewest) +
                             R"(,"wonSeconds":10}}})"};
    };
    const struct {
        std::optional<std::pair<std::string, std::string>> files;
        std::vector<std::string> shown;
        std::vector<std::string> notShown;
        const char* why;
    } cases[] = {
        {std::nullopt, {"New best time!\nFewest moves!"}, {}, "a first win beats both"},
        {records("100.0", 1),
         {"New best time!"},
         {"Fewest moves!", "New best time!\nFewest moves!"},
         "the time"},
        {records("0.01", 50),
         {"Fewest moves!"},
         {"New best time!", "New best time!\nFewest moves!"},
         "the moves"},
        {records("0.01", 1),
         {},
         {"New best time!", "Fewest moves!", "New best time!\nFewest moves!"},
         "neither"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        FreshSave();
        if (c.files) {
            std::ofstream(folder / "save" / "gd.json") << c.files->first;
            std::ofstream(folder / "save" / "progress.json") << c.files->second;
        }
        ASSERT_EQ(RunScript(std::string(kWinInTwo) + "wait-form WinForm\nwait 0.6\n"), 0) << Log();
        for (const std::string& text : c.shown) {
            EXPECT_TRUE(HasText(text)) << text << State()["texts"];
        }
        for (const std::string& text : c.notShown) {
            EXPECT_FALSE(HasText(text)) << text;
        }
        EXPECT_EQ(State()["errors"], 0) << Log();
    }
}

// The record beaten counts up from 0 over half a second; a press of any key ends the count.
TEST_F(GameWinRun, ABeatenRecordCountsUpToItsValueAndAnyPressShowsItAtOnce) {
    const std::string won = std::string(kWinInTwo) + "wait-form WinForm\n";
    ASSERT_EQ(RunScript(won + "wait 0.6\n"), 0) << Log();
    const std::vector<std::string> final = WinTexts();
    ASSERT_GE(final.size(), 7u);
    EXPECT_EQ(final[3], final[1]) << "the first win's time is the best time";
    EXPECT_EQ(final[6], "2");

    FreshSave();
    ASSERT_EQ(RunScript(won + "wait 0.1\n"), 0) << Log();
    std::vector<std::string> counting = WinTexts();
    ASSERT_GE(counting.size(), 7u);
    EXPECT_LT(std::stof(counting[3]), std::stof(final[3])) << "on its way";
    EXPECT_LE(std::stoi(counting[6]), 2);

    FreshSave();
    ASSERT_EQ(RunScript(won + "wait 0.1\nkey Left Shift\nwait 0.05\n"), 0) << Log();
    counting = WinTexts();
    ASSERT_GE(counting.size(), 7u);
    EXPECT_EQ(counting[3], final[3]) << "a press ends the count";
    EXPECT_EQ(counting[6], final[6]);
    EXPECT_EQ(State()["forms"], nlohmann::json::array({"WinForm(Clone)"})) << "and presses nothing else";
}

} // namespace
} // namespace app::test
