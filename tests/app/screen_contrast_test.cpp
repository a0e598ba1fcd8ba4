// Every screen of the game in every theme at three shapes, read as a player sees it: screenshots of
// headless runs, measured where the state dump says each text and control lies. Every text stands
// out from what lies behind its glyphs by at least 4.5:1, and every control (button, size picker,
// tile) from what surrounds it by at least 3:1. What a modal mask or a later picture covers is not
// read: a player is not meant to. At the least width of a window's play area, in the widest and
// the design's shape, the forms' text is large enough to read.

#include "contrast_measure.h"

#include "engine/render/png_image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace app::test {
namespace {

namespace fs = std::filesystem;

constexpr double kLeastTextContrast = 4.5;
constexpr double kLeastShapeContrast = 3.0;
// At the least width a window's play area has (app/runtime.cpp), the text of every form is at least
// 12 pixels high: the capitals and digits of a 17-pixel font.
constexpr int kLeastPlayAreaWidth = 480;
constexpr int kLeastFormFontPixels = 17;

struct Case {
    const char* theme;
    int width;
    int height;
    const char* lang;
};

struct Screen {
    const char* name;
    // An input script, or other arguments when it starts with "--".
    const char* play;
};

const Screen kScreens[] = {
    {"cover", "wait-scene CoverScene\nwait 0.5\n"},
    {"sizes", "wait-scene CoverScene\nclick Canvas/RankDropdown\nwait 0.5\n"},
    {"statistics", "wait-scene CoverScene\nclick Canvas/StatsButton\nwait-form StatsForm\nwait 0.5\n"},
    // The solve of the history played back, paused half way.
    {"replay", "wait-scene CoverScene\nclick Canvas/StatsButton\nwait-form StatsForm\nwait 0.5\n"
               "click Canvas/StatsForm(Clone)/Panel/ReplayBest3\nwait-scene ReplayScene\nwait 1.2\nkey "
               "Space\nwait 0.5\n"},
    // A code that is none, and the line that says why.
    {"code", "wait-scene CoverScene\nclick Canvas/CodeButton\nwait-form CodeForm\nkey 7\nkey X\nwait 0.1\n"
             "key Return\nwait 0.5\n"},
    // A new game (Start asks first, for it drops the game left), one slide made (undo can, redo
    // cannot), and the hint shown with its line.
    {"battle",
     "wait-scene CoverScene\nclick Canvas/PlayButton\nwait-scene BattleScene\nclick Canvas/StartButton\n"
     "wait-form ConfirmForm\nkey Return\nwait 0.5\nkey Right\nwait 0.4\nkey H\nwait 1.0\n"},
    {"pause",
     "wait-scene CoverScene\nclick Canvas/PlayButton\nwait-scene BattleScene\nclick Canvas/StartButton\n"
     "wait-form ConfirmForm\nkey Return\nwait 0.5\nkey Right\nwait 0.4\nkey Escape\nwait-form PauseForm\n"
     "wait 0.5\n"},
    {"offer", "wait-scene CoverScene\nclick Canvas/PlayButton\nwait-scene BattleScene\nwait 0.5\n"},
    {"win", "--autoplay --rank 3"},
    // Start asks first where it would drop the game left.
    {"confirm",
     "wait-scene CoverScene\nclick Canvas/PlayButton\nwait-scene BattleScene\nclick Canvas/StartButton\n"
     "wait-form ConfirmForm\nwait 0.5\n"},
};

// A game left on rank 3 and a few won, one of them in the history with its moves, so that the
// statistics, the offer and the replay have something to show.
void WriteSaves(const fs::path& folder) {
    std::ofstream(folder / "gd.json") << R"({"rts":{"3":12.3,"4":0.0,"5":0.0,"6":0.0},"Rank":3,)"
                                      << R"("MusicEnable":false,"SoundEnable":true})";
    std::ofstream(folder / "progress.json")
        << R"({"stats":{"3":{"started":4,"won":2,"fewestMoves":21,"wonSeconds":30.5}},)"
        << R"("games":{"3":{"board":[[1,2,3],[4,5,6],[7,0,8]],"time":9.5,"moves":12}}})";
    std::ofstream(folder / "history.json")
        << R"({"version":1,"ranks":{"3":[{"n":1,"at":1799122204818,"time":2850,"moves":18,"tiles":22,)"
        << R"("deal":"32CTV9","kind":"classic","record":true,)"
        << R"("log":"H17E166D167G167I166F167E167H166G167D167E166B167C167I166H167B167C166I167"}]}})";
}

struct Entry {
    std::string path;
    std::string kind;
    PixelBox box;
    std::string color;
    int fontPixels = 0;
};

engine::Rgba ParseColor(const std::string& text) {
    const auto byte = [&](std::size_t at) {
        return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
    };
    return {byte(1), byte(3), byte(5), text.size() >= 9 ? byte(7) : std::uint8_t{255}};
}

bool Inside(const PixelBox& outer, int x, int y) {
    return x >= outer.x && y >= outer.y && x < outer.x + outer.w && y < outer.y + outer.h;
}

bool Overlap(const PixelBox& a, const PixelBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// What a player can read: the entries above the top modal mask that no later picture covers: the
// middle of a text, any part of a control.
std::vector<Entry> ShownEntries(const nlohmann::json& state) {
    std::vector<Entry> all;
    for (const nlohmann::json& e : state.at("layout")) {
        const nlohmann::json& r = e.at("rect");
        all.push_back({e.at("path"),
                       e.at("kind"),
                       {r.at("x"), r.at("y"), r.at("w"), r.at("h")},
                       e.value("color", std::string()),
                       e.value("fontPx", r.at("h").get<int>() / 2)});
    }
    std::size_t first = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].path.find("_uimaskpanel") != std::string::npos) {
            first = i + 1;
        }
    }
    std::vector<Entry> shown;
    for (std::size_t i = first; i < all.size(); ++i) {
        const int cx = all[i].box.x + all[i].box.w / 2;
        const int cy = all[i].box.y + all[i].box.h / 2;
        bool covered = false;
        for (std::size_t j = i + 1; j < all.size() && !covered; ++j) {
            const bool related =
                all[j].path.starts_with(all[i].path + "/") || all[i].path.starts_with(all[j].path + "/");
            const bool over =
                all[i].kind == "text" ? Inside(all[j].box, cx, cy) : Overlap(all[j].box, all[i].box);
            covered = all[j].kind != "text" && !related && over;
        }
        if (!covered) {
            shown.push_back(all[i]);
        }
    }
    return shown;
}

// Where a tile's number lies: the middle of the tile, clear of its edges and of the board.
PixelBox NumberOf(const PixelBox& tile) {
    const int x = tile.w / 6;
    const int y = tile.h / 6;
    return {tile.x + x, tile.y + y, tile.w - 2 * x, tile.h - 2 * y};
}

// The options of the open size list are rows of one list, which is the control that stands out.
bool IsControl(const Entry& e) {
    return e.kind == "tile" || (e.kind == "button" && e.path.find("/Dropdown List/") == std::string::npos);
}

class ScreenContrast : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("slidepuzzle-contrast-" + Name(GetParam()) + "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string Name(const Case& c) {
        return std::string(c.theme) + "_" + std::to_string(c.width) + "x" + std::to_string(c.height);
    }

    // Runs the screen in its own process; the exit code.
    int Shoot(const Screen& screen) const {
        const fs::path run = folder / screen.name;
        fs::create_directories(run / "save");
        WriteSaves(run / "save");
        std::string play = screen.play;
        if (!play.starts_with("--")) {
            std::ofstream(run / "script.txt") << play;
            play = "--script " + (run / "script.txt").string();
        }
        const Case& c = GetParam();
        const std::string command =
            std::string(SLIDEPUZZLE_BINARY_DIR) + "/app/slidepuzzle --headless --size " +
            std::to_string(c.width) + "x" + std::to_string(c.height) + " --lang " + c.lang + " --theme " +
            c.theme + " --data-dir " + (run / "save").string() + " --dump-state " +
            (run / "state.json").string() + " --screenshot " + (run / "screen.png").string() + " " + play +
            " 2> " + (run / "log.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Measures one screen; the weakest text and shape, for the record.
    void Measure(const Screen& screen) const {
        SCOPED_TRACE(screen.name);
        const fs::path run = folder / screen.name;
        std::ifstream dump(run / "state.json");
        const nlohmann::json state = nlohmann::json::parse(dump, nullptr, false);
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["theme"], GetParam().theme);

        std::ifstream file(run / "screen.png", std::ios::binary);
        const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(file)), {});
        const engine::Result<engine::PixelImage> decoded = engine::DecodePngImage(png);
        ASSERT_TRUE(decoded) << decoded.Error();
        const engine::PixelImage& pixels = *decoded;

        std::pair<double, std::string> weakestText{99.0, ""};
        std::pair<double, std::string> weakestShape{99.0, ""};
        for (const Entry& e : ShownEntries(state)) {
            if (e.kind == "text" || e.kind == "tile") {
                ASSERT_FALSE(e.color.empty()) << e.path << " has no colour in the dump";
                const TextContrast text = MeasureText(pixels, e.kind == "tile" ? NumberOf(e.box) : e.box,
                                                      ParseColor(e.color), e.fontPixels);
                EXPECT_GT(text.glyphPixels, 0) << e.path << " is not seen in " << e.color;
                EXPECT_GE(text.ratio, kLeastTextContrast) << e.kind << " " << e.path;
                weakestText = std::min(weakestText, std::pair{text.ratio, e.path});
            }
            if (e.kind == "text" && GetParam().width == kLeastPlayAreaWidth &&
                e.path.find("Form(Clone)/") != std::string::npos) {
                EXPECT_GE(e.fontPixels, kLeastFormFontPixels) << e.path;
            }
            if (IsControl(e)) {
                const std::optional<double> shape = MeasureShape(pixels, e.box);
                ASSERT_TRUE(shape.has_value()) << e.path;
                EXPECT_GE(*shape, kLeastShapeContrast) << "the shape of " << e.path;
                weakestShape = std::min(weakestShape, std::pair{*shape, e.path});
            }
        }
        std::cout << "contrast " << Name(GetParam()) << " " << GetParam().lang << " " << screen.name
                  << ": text " << weakestText.first << " (" << weakestText.second << "), shape "
                  << weakestShape.first << " (" << weakestShape.second << ")\n";
    }

    fs::path folder;
};

TEST_P(ScreenContrast, EveryTextAndControlStandsOut) {
    std::vector<std::future<int>> runs;
    for (const Screen& screen : kScreens) {
        runs.push_back(std::async(std::launch::async, [this, &screen] { return Shoot(screen); }));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int exitCode = runs[i].get();
        std::ifstream log(folder / kScreens[i].name / "log.txt");
        std::stringstream text;
        text << log.rdbuf();
        ASSERT_EQ(exitCode, 0) << kScreens[i].name << ":\n" << text.str();
    }
    for (const Screen& screen : kScreens) {
        Measure(screen);
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string lang = info.param.lang;
    std::erase(lang, '_');
    return std::string(info.param.theme) + "_" + std::to_string(info.param.width) + "x" +
           std::to_string(info.param.height) + "_" + lang;
}

INSTANTIATE_TEST_SUITE_P(
    ThemesAndShapes, ScreenContrast,
    ::testing::Values(Case{"light", 720, 1280, "en_US"}, Case{"light", 480, 640, "zh_CN"},
                      Case{"light", 1080, 2520, "en_US"}, Case{"dark", 720, 1280, "zh_CN"},
                      Case{"dark", 480, 640, "en_US"}, Case{"dark", 1080, 2520, "zh_CN"},
                      Case{"contrast", 720, 1280, "en_US"}, Case{"contrast", 480, 640, "zh_CN"},
                      Case{"contrast", 1080, 2520, "en_US"}, Case{"light", 480, 853, "en_US"}),
    CaseName);

} // namespace
} // namespace app::test
