// The real executable at every phone shape it supports, and in landscape
// windows, which show the widest of those shapes between bars, headless: what
// the state dump's layout says a player would see on the cover, its pop-ups,
// the battle screen and the pause and win forms, and whole games won by
// autoplay.

#include "engine/backend/play_area.h"
#include "platform/ads/ad_types.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Box {
    int x, y, w, h;
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

struct Entry {
    std::string path;
    std::string kind;
    Box rect;
};

std::string Describe(const Entry& e) {
    return e.kind + " " + e.path + " (" + std::to_string(e.rect.x) + ", " + std::to_string(e.rect.y) + ", " +
           std::to_string(e.rect.w) + " x " + std::to_string(e.rect.h) + ")";
}

std::vector<Entry> LayoutOf(const nlohmann::json& state) {
    std::vector<Entry> entries;
    for (const nlohmann::json& e : state.at("layout")) {
        const nlohmann::json& r = e.at("rect");
        entries.push_back({e.at("path"), e.at("kind"), {r.at("x"), r.at("y"), r.at("w"), r.at("h")}});
    }
    return entries;
}

bool Contains(const std::string& outer, const std::string& inner) {
    return inner.starts_with(outer + "/");
}

struct Shape {
    int width;
    int height;
    const char* lang;
};

class ScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("slidepuzzle-shapes-" + std::to_string(GetParam().width) + "x" +
                  std::to_string(GetParam().height) + "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The game's screen: the play area of the output.
    engine::PixelRect Area() const {
        const engine::PixelSize output{GetParam().width, GetParam().height};
        return engine::FitPlayArea(output, engine::PlayAreaShape::For(output));
    }
    int Width() const { return static_cast<int>(Area().w); }
    int Height() const { return static_cast<int>(Area().h); }
    int BannerBottom() const { return platform::ads::AdSize::ScreenWideBanner(Width()).height; }

    // Runs the game at this shape with its own data folder; returns the state it
    // dumped at exit.
    nlohmann::json Run(const std::string& name, const std::string& args) {
        const fs::path save = folder / name;
        fs::create_directories(save);
        const std::string command =
            std::string(SLIDEPUZZLE_BINARY_DIR) + "/app/slidepuzzle --headless --size " +
            std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + " --lang " +
            GetParam().lang + " --data-dir " + save.string() + " --dump-state " +
            (save / "state.json").string() + " " + args + " 2> " + (save / "log.txt").string();
        const int status = std::system(command.c_str());
        std::ifstream log(save / "log.txt");
        std::stringstream text;
        text << log.rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ":\n" << text.str();
        std::ifstream dump(save / "state.json");
        return nlohmann::json::parse(dump, nullptr, false);
    }
    nlohmann::json RunScript(const std::string& name, const std::string& script) {
        std::ofstream(folder / (name + ".txt")) << script;
        return Run(name, "--script " + (folder / (name + ".txt")).string());
    }

    // Nothing a player reads or touches overlaps anything else, lies under the
    // banner or off the screen. A whole-screen image is a background; a button's
    // label lies on it, tiles on the board.
    void ExpectClearLayout(const nlohmann::json& state) {
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["screen"], (nlohmann::json{{"w", Width()}, {"h", Height()}}));
        const Box screen{0, 0, Width(), Height()};
        const Box banner{0, 0, Width(), BannerBottom()};
        std::vector<Entry> shown;
        for (const Entry& e : LayoutOf(state)) {
            const bool background = e.kind == "image" && e.rect.w >= Width() && e.rect.h >= Height();
            if (!background) {
                shown.push_back(e);
            }
        }
        ASSERT_FALSE(shown.empty());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Entry& a = shown[i];
            EXPECT_FALSE(a.rect.Overlaps(banner)) << Describe(a) << " lies under the banner";
            EXPECT_TRUE(a.rect.x >= 0 && a.rect.y >= 0 && a.rect.x + a.rect.w <= screen.w &&
                        a.rect.y + a.rect.h <= screen.h)
                << Describe(a) << " is not wholly on the screen";
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Entry& b = shown[j];
                const bool onBoard =
                    (a.kind == "tile" && b.path == "Board") || (b.kind == "tile" && a.path == "Board");
                if (onBoard || Contains(a.path, b.path) || Contains(b.path, a.path)) {
                    continue;
                }
                EXPECT_FALSE(a.rect.Overlaps(b.rect)) << Describe(a) << " overlaps " << Describe(b);
            }
        }
    }

    // The state with only the layout entries at or under `path`.
    static nlohmann::json OnlyUnder(const nlohmann::json& state, const std::string& path) {
        nlohmann::json part = state;
        part["layout"] = nlohmann::json::array();
        for (const nlohmann::json& e : state["layout"]) {
            const std::string& at = e["path"].get_ref<const std::string&>();
            if (at == path || Contains(path, at)) {
                part["layout"].push_back(e);
            }
        }
        return part;
    }

    // The board and every tile keep 2 % of the width from each edge; the header
    // lies below the banner.
    void ExpectBoardWithinMargins(const nlohmann::json& state) {
        const int margin = (Width() * 2 + 99) / 100;
        int boards = 0;
        int headerItems = 0;
        for (const Entry& e : LayoutOf(state)) {
            if (e.path == "Board" || e.kind == "tile") {
                boards += e.path == "Board";
                EXPECT_GE(e.rect.x, margin) << Describe(e);
                EXPECT_LE(e.rect.x + e.rect.w, Width() - margin) << Describe(e);
                EXPECT_GE(e.rect.y, margin) << Describe(e);
                EXPECT_LE(e.rect.y + e.rect.h, Height() - margin) << Describe(e);
            }
            if (e.path.starts_with("Canvas/Header/")) {
                ++headerItems;
                EXPECT_GE(e.rect.y, BannerBottom()) << Describe(e) << " is not below the banner";
            }
        }
        EXPECT_EQ(boards, 1);
        EXPECT_GE(headerItems, 3) << "the pause button and the best time";
    }

    // No wide empty band across the screen: between the banner and the first row,
    // between rows (items that share any height make one row) and under the last,
    // none is taller than an eighth of the screen. A tall phone shares its spare
    // height out instead of opening one hole.
    void ExpectNoWideEmptyBand(const nlohmann::json& state) {
        std::vector<std::pair<int, int>> spans;
        for (const Entry& e : LayoutOf(state)) {
            if (!(e.kind == "image" && e.rect.w >= Width() && e.rect.h >= Height())) {
                spans.emplace_back(e.rect.y, e.rect.y + e.rect.h);
            }
        }
        std::sort(spans.begin(), spans.end());
        int filledTo = BannerBottom();
        for (const auto& [top, bottom] : spans) {
            EXPECT_LE(top - filledTo, Height() / 8) << "empty from " << filledTo << " to " << top;
            filledTo = std::max(filledTo, bottom);
        }
        EXPECT_LE(Height() - filledTo, Height() / 8) << "empty under " << filledTo;
    }

    // The header's items (pause, best time, moves, hint) spread over its width: the gaps between
    // them are equal within a tenth, whatever the screen's shape.
    void ExpectHeaderEvenlySpread(const nlohmann::json& state) {
        std::vector<Box> items;
        for (const Entry& e : LayoutOf(state)) {
            const std::string rest =
                e.path.substr(std::min(e.path.size(), std::string("Canvas/Header/").size()));
            if (e.path.starts_with("Canvas/Header/") && rest.find('/') == std::string::npos &&
                e.kind != "text") {
                items.push_back(e.rect);
            }
        }
        ASSERT_EQ(items.size(), 4u);
        std::sort(items.begin(), items.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
        std::vector<int> gaps;
        for (std::size_t i = 1; i < items.size(); ++i) {
            gaps.push_back(items[i].x - (items[i - 1].x + items[i - 1].w));
        }
        const auto [least, most] = std::minmax_element(gaps.begin(), gaps.end());
        EXPECT_GT(*least, 0);
        EXPECT_LE(*most - *least, *most / 10 + 1) << gaps[0] << ", " << gaps[1] << ", " << gaps[2];
    }

    // Where the screen is taller than the rows need, no one gap swallows the
    // spare room: the gaps above the clock, between the board and the footer and
    // under the footer stay within a factor of two of each other.
    void ExpectRoomSharedEvenly(const nlohmann::json& state) {
        int headerBottom = 0;
        int clockTop = Height();
        Box board{};
        Box footer{};
        for (const Entry& e : LayoutOf(state)) {
            if (e.path.starts_with("Canvas/Header/")) {
                headerBottom = std::max(headerBottom, e.rect.y + e.rect.h);
            } else if (e.path.starts_with("Canvas/Clock/")) {
                clockTop = std::min(clockTop, e.rect.y);
            } else if (e.path == "Board") {
                board = e.rect;
            } else if (e.path == "Canvas/RestartButton") {
                footer = e.rect;
            }
        }
        ASSERT_GT(footer.h, 0) << "no restart button under the board";
        const int gaps[] = {clockTop - headerBottom, footer.y - (board.y + board.h),
                            Height() - (footer.y + footer.h)};
        const auto [least, most] = std::minmax_element(std::begin(gaps), std::end(gaps));
        EXPECT_GT(*least, 0);
        EXPECT_LE(*most, 2 * *least) << "above the clock " << gaps[0] << ", under the board " << gaps[1]
                                     << ", under the footer " << gaps[2];
    }

    fs::path folder;
};

TEST_P(ScreenShapes, TheCoverKeepsItsControlsApartClearOfTheBannerAndSpreadOverTheScreen) {
    const nlohmann::json state = RunScript("cover", "wait-scene CoverScene\nwait 1.5\n");
    ExpectClearLayout(state);
    ExpectNoWideEmptyBand(state);
    EXPECT_EQ(state["errors"], 0);
}

// Each pop-up on its own: what it shows is clear of itself, of the banner and
// of the screen's edges (what it covers is its business).
TEST_P(ScreenShapes, EveryPopUpFitsTheScreen) {
    const struct {
        const char* name;
        const char* script;
        const char* items;
    } popUps[] = {
        {"sizes", "wait-scene CoverScene\nclick Canvas/RankDropdown\nwait 0.5\n",
         "Canvas/RankDropdown/Dropdown List"},
        {"stats",
         "wait-scene CoverScene\nclick Canvas/StatsButton\nwait-form "
         "StatsForm\nwait 0.5\n",
         "Canvas/StatsForm(Clone)"},
        {"pause",
         "wait-scene CoverScene\nclick Canvas/PlayButton\nwait-scene "
         "BattleScene\nclick Canvas/StartButton\n"
         "wait 0.3\nclick Canvas/Header/PauseButton\nwait-form PauseForm\nwait "
         "0.5\n",
         "Canvas/PauseForm(Clone)"},
    };
    for (const auto& popUp : popUps) {
        SCOPED_TRACE(popUp.name);
        const nlohmann::json state = RunScript(popUp.name, popUp.script);
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["errors"], 0);
        ExpectClearLayout(OnlyUnder(state, popUp.items));
        if (std::string(popUp.name) == "pause") {
            // The paused board cannot be studied: the form's panel hides it.
            Box board{}, panel{};
            for (const Entry& e : LayoutOf(state)) {
                board = e.path == "Board" ? e.rect : board;
                panel = e.path == "Canvas/PauseForm(Clone)/Panel" ? e.rect : panel;
            }
            ASSERT_GT(board.w, 0);
            EXPECT_TRUE(panel.x <= board.x && panel.y <= board.y && panel.x + panel.w >= board.x + board.w &&
                        panel.y + panel.h >= board.y + board.h)
                << "panel " << panel.x << ", " << panel.y << ", " << panel.w << " x " << panel.h << "; board "
                << board.x << ", " << board.y << ", " << board.w << " x " << board.h;
        }
    }
}

// Both ends of the sizes; each run presses Play right as the cover comes up and
// Start right as the battle screen does, so the first laid-out frame takes the
// taps.
TEST_P(ScreenShapes, TheBattleScreenShowsTheWholeBoardBetweenHeaderAndFooter) {
    for (int rank : {3, 6}) {
        SCOPED_TRACE(rank);
        const std::string name = "battle" + std::to_string(rank);
        fs::create_directories(folder / name);
        std::ofstream(folder / name / "gd.json") << R"({"rts":{"3":0.0,"4":0.0,"5":0.0,"6":0.0},"Rank":)"
                                                 << rank << R"(,"MusicEnable":true,"SoundEnable":true})";
        const nlohmann::json state = RunScript(name, "wait-scene CoverScene\n"
                                                     "click Canvas/PlayButton\n"
                                                     "wait-scene BattleScene\n"
                                                     "click Canvas/StartButton\n"
                                                     "wait 0.3\n");
        ExpectClearLayout(state);
        EXPECT_EQ(state["rank"], rank);
        EXPECT_EQ(state["pauseUpdate"], false) << "Start was missed";
        ExpectBoardWithinMargins(state);
        ExpectNoWideEmptyBand(state);
        ExpectRoomSharedEvenly(state);
        ExpectHeaderEvenlySpread(state);
        EXPECT_EQ(state["errors"], 0);
    }
}

// A game left is offered on the battle screen: the continue button, with the kept time and moves,
// beside the start button on the footer's row, clear of the board and of each other.
TEST_P(ScreenShapes, AGameLeftIsOfferedBesideStartClearOfEverything) {
    fs::create_directories(folder / "offer");
    std::ofstream(folder / "offer" / "progress.json")
        << R"({"stats":{"3":{"started":1,"won":0,"fewestMoves":0,"wonSeconds":0}},)"
        << R"("games":{"3":{"board":[[1,2,3],[4,5,6],[7,0,8]],"time":9999.9,"moves":99999}}})";
    const nlohmann::json state = RunScript(
        "offer", "wait-scene CoverScene\nclick Canvas/PlayButton\nwait-scene BattleScene\nwait 0.3\n");
    ExpectClearLayout(state);
    ExpectBoardWithinMargins(state);
    ExpectNoWideEmptyBand(state);
    std::vector<Entry> footer;
    for (const Entry& e : LayoutOf(state)) {
        if (e.kind == "button" && (e.path == "Canvas/StartButton" || e.path == "Canvas/ContinueButton")) {
            footer.push_back(e);
        }
    }
    ASSERT_EQ(footer.size(), 2u) << state["layout"];
    EXPECT_EQ(footer[0].rect.y, footer[1].rect.y) << "one row";
    EXPECT_EQ(footer[0].rect.h, footer[1].rect.h);
    EXPECT_EQ(state["pauseUpdate"], true);
    EXPECT_EQ(state["errors"], 0);
}

TEST_P(ScreenShapes, AutoplayWinsRanksThreeAndSixAndTheWinFormFitsTheScreen) {
    for (int rank : {3, 6}) {
        SCOPED_TRACE(rank);
        const nlohmann::json state =
            Run("rank" + std::to_string(rank), "--autoplay --rank " + std::to_string(rank));
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["forms"], nlohmann::json::array({"WinForm(Clone)"}));
        EXPECT_EQ(state["errors"], 0);
        ExpectClearLayout(OnlyUnder(state, "Canvas/WinForm(Clone)"));
    }
}

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    std::string lang = info.param.lang;
    std::erase(lang, '_');
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" + lang;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(Shape{960, 1280, "en_US"}, Shape{720, 1280, "zh_CN"},
                                           Shape{720, 1560, "en_US"}, Shape{1080, 2400, "zh_CN"},
                                           Shape{1080, 2520, "en_US"}, Shape{480, 640, "en_US"},
                                           Shape{480, 640, "zh_CN"}, Shape{1280, 720, "en_US"},
                                           Shape{1920, 1080, "zh_CN"}),
                         ShapeName);

} // namespace
