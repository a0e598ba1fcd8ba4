// The real executable in a real window, under a virtual X server: it opens, draws the cover screen
// with the banner ad over it, keeps its phone-shaped play area in a landscape, a resized and a
// fullscreen window, and saves what the window shows.

#include "engine/backend/play_area.h"
#include "engine/backend/sdl_window.h"
#include "engine/render/pixel_types.h"
#include "engine/render/png_image.h"
#include "engine/render/renderer.h"
#include "framework/ads/ad_overlay_drawing.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/screen_model.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fixed virtual screen, so the window's size follows from the display rule.
constexpr int kDisplayWidth = 1280;
constexpr int kDisplayHeight = 1024;

int RunShell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

engine::PixelImage DecodePng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    engine::Result<engine::PixelImage> decoded = engine::DecodePngImage(bytes);
    EXPECT_TRUE(decoded) << path << ": " << decoded.Error();
    return decoded ? *std::move(decoded) : engine::PixelImage();
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = fs::temp_directory_path() / ("slidepuzzle_window_" + std::to_string(getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "data");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    static bool HasXvfb() { return RunShell("command -v xvfb-run >/dev/null 2>&1") == 0; }

    // Runs the game in a window of a virtual X server; the output goes to output.txt. `alongside`
    // runs in the same X session meanwhile (a user resizing the window).
    int RunWindowed(const std::string& environment, const std::string& args,
                    const std::string& alongside = "") const {
        // The X and D-Bus client libraries keep small allocations for the life of the process,
        // which the sanitizer build's leak check would report as the game's; only these runs skip
        // that check.
        const std::string game = "'" SLIDEPUZZLE_BINARY_DIR "/app/slidepuzzle' --data-dir '" +
                                 (scratch / "data").string() + "' " + args;
        const std::string session =
            alongside.empty() ? game : "sh -c \"(" + alongside + ") & exec " + game + "\"";
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + environment +
                                    " xvfb-run -a -s '-screen 0 " + std::to_string(kDisplayWidth) + "x" +
                                    std::to_string(kDisplayHeight) + "x24' " + session + " > '" +
                                    (scratch / "output.txt").string() + "' 2>&1";
        return RunShell(command);
    }
    std::string Output() const { return ReadFile(scratch / "output.txt"); }
    fs::path Script(const std::string& lines) const {
        const fs::path file = scratch / "script.txt";
        std::ofstream(file) << lines;
        return file;
    }
    nlohmann::json State() const { return nlohmann::json::parse(ReadFile(scratch / "state.json")); }
    std::string StateArgument() const { return "--dump-state '" + (scratch / "state.json").string() + "'"; }

    // The play area lies where the shape puts it in the image, with plain bars on both other sides.
    static void ExpectPlayAreaBetweenBars(const engine::PixelImage& image, const engine::PixelRect& area) {
        ASSERT_GT(area.w, 0.0f);
        const bool across = area.x > 0;
        const int bar = static_cast<int>(across ? area.x : area.y);
        ASSERT_GT(bar, 2) << "no bars: the window has the play area's shape";
        int barPixels = 0;
        int checked = 0;
        std::set<std::uint32_t> inside;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const engine::Rgba c = image.At(x, y);
                const bool inArea = area.Contains({static_cast<float>(x), static_cast<float>(y)});
                if (inArea) {
                    inside.insert(std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
                } else {
                    ++checked;
                    barPixels += c == engine::kBarColor;
                }
            }
        }
        EXPECT_EQ(barPixels, checked) << "everything outside the play area is bar";
        EXPECT_GT(inside.size(), 50u) << "the play area looks blank";
    }

    static bool HasXdotool() { return RunShell("command -v xdotool >/dev/null 2>&1") == 0; }

    fs::path scratch;
};

TEST_F(WindowRun, TheGameDrawsItsCoverAndBannerInARealWindow) {
    if (!HasXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it): no virtual X server";
    }
    const fs::path screenshot = scratch / "window.png";
    // The dynamic linker lists every library the game loads, also those SDL opens itself.
    ASSERT_EQ(RunWindowed("LD_DEBUG=files", "--seconds 3 --screenshot '" + screenshot.string() + "'"), 0)
        << "the windowed run failed:\n"
        << Output();
    // The software renderer's framebuffer goes to the X server directly, not through an OpenGL
    // texture, which would load a GL driver.
    for (const char* gl : {"libGL.so", "libGLX", "libEGL", "_dri.so", "libgallium"}) {
        EXPECT_EQ(Output().find(gl), std::string::npos) << gl << " was loaded";
    }

    const engine::PixelImage image = DecodePng(screenshot);
    const engine::PixelSize window =
        engine::WindowSizeFor({720, 1280}, {}, {kDisplayWidth, kDisplayHeight}, 0.9f);
    ASSERT_EQ(image.width, window.width);
    ASSERT_EQ(image.height, window.height);

    std::set<std::uint32_t> colours;
    int stripPixels = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const engine::Rgba c = image.At(x, y);
            colours.insert(std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
            if (y < image.height / 8 && c == TOOLS::kAdStripColor) {
                ++stripPixels;
            }
        }
    }
    EXPECT_GT(colours.size(), 50u) << "the window looks blank";
    // The cover screen's banner sits at the top, as wide as the window.
    EXPECT_GT(stripPixels, image.width * 20) << "no banner strip at the top of the window";
}

// A closed terminal sends SIGHUP: the run ends as a closed window does, with the game in play kept,
// also while the game waits for events at rest.
TEST_F(WindowRun, AGameInAWindowWhoseTerminalClosesIsKept) {
    if (!HasXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it): no virtual X server";
    }
    const fs::path ready = scratch / "ready.png";
    const fs::path script = Script("wait-scene CoverScene\nclick Canvas/PlayButton\nwait-scene BattleScene\n"
                                   "click Canvas/StartButton\nwait 0.2\nkey Right\nwait 1.3\nscreenshot " +
                                   ready.string() + "\nkeep-running\n");
    // The game runs in place of the shell that starts this beside it: $$ is the game.
    ASSERT_EQ(RunWindowed("", "--script '" + script.string() + "'",
                          "i=0; while [ ! -e '" + ready.string() +
                              "' ] && [ \\$i -lt 600 ]; do i=\\$((i + 1)); sleep 0.1; done; sleep 1; "
                              "kill -HUP \\$\\$"),
              0)
        << Output();
    const nlohmann::json progress = nlohmann::json::parse(ReadFile(scratch / "data" / "progress.json"));
    EXPECT_EQ(progress["games"]["3"]["moves"], 1) << progress.dump();
}

TEST_F(WindowRun, TheGpuRendererStillDrawsWhenAskedFor) {
    if (!HasXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it): no virtual X server";
    }
    const fs::path screenshot = scratch / "accelerated.png";
    ASSERT_EQ(RunWindowed("", "--accelerated --seconds 2 --screenshot '" + screenshot.string() + "'"), 0)
        << "the windowed run failed:\n"
        << Output();
    const engine::PixelImage image = DecodePng(screenshot);
    std::set<std::uint32_t> colours;
    for (const engine::Rgba c : image.pixels) {
        colours.insert(std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
    }
    EXPECT_GT(colours.size(), 50u) << "the window looks blank";
}

TEST_F(WindowRun, ALandscapeWindowShowsThePhoneShapedGameBetweenBarsAndAutoplayWinsInIt) {
    if (!HasXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it): no virtual X server";
    }
    const fs::path screenshot = scratch / "landscape.png";
    ASSERT_EQ(RunWindowed("", "--size 1280x720 --autoplay --rank 3 --screenshot '" + screenshot.string() +
                                  "' " + StateArgument()),
              0)
        << Output();
    const engine::PixelSize window =
        engine::WindowSizeFor({1280, 720}, {}, {kDisplayWidth, kDisplayHeight}, 0.9f);
    const engine::PixelRect area = engine::FitPlayArea(window, engine::PlayAreaShape::For(window));
    const nlohmann::json state = State();
    EXPECT_EQ(state["forms"], nlohmann::json::array({"WinForm(Clone)"}));
    EXPECT_EQ(state["screen"], (nlohmann::json{{"w", area.w}, {"h", area.h}}))
        << "a 3:4 area, the widest shape";
    const engine::PixelImage image = DecodePng(screenshot);
    ASSERT_EQ(image.width, window.width);
    ASSERT_EQ(image.height, window.height);
    ExpectPlayAreaBetweenBars(image, area);
}

// The window opens at the size asked, where the display has room for it, and never so small that a
// form's text is less than 12 pixels high: its play area is at least 480 pixels wide.
TEST_F(WindowRun, TheWindowOpensAtTheSizeAskedButNeverBelowTheLeast) {
    if (!HasXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it): no virtual X server";
    }
    const struct {
        const char* asked;
        engine::PixelSize opened;
    } cases[] = {
        {"600x800", {600, 800}},
        {"1100x700", {1100, 700}},
        {"240x240", {480, 640}}, // a 3:4 play area 480 pixels wide
        {"400x600", {480, 720}}, // its 2:3 shape, 480 pixels wide
        {"720x1280", engine::WindowSizeFor({720, 1280}, {}, {kDisplayWidth, kDisplayHeight}, 0.9f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const fs::path screenshot = scratch / "opened.png";
        ASSERT_EQ(RunWindowed("", std::string("--size ") + c.asked + " --seconds 1.5 --screenshot '" +
                                      screenshot.string() + "'"),
                  0)
            << Output();
        const engine::PixelImage image = DecodePng(screenshot);
        EXPECT_EQ(image.width, c.opened.width);
        EXPECT_EQ(image.height, c.opened.height);
    }
}

TEST_F(WindowRun, ResizingTheWindowRescalesThePlayAreaAndKeepsTheHeaderBelowTheBanner) {
    if (!HasXvfb() || !HasXdotool()) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed (scripts/setup.sh installs them)";
    }
    const fs::path screenshot = scratch / "resized.png";
    const fs::path script = Script("wait-scene CoverScene\nwait 1\nclick Canvas/PlayButton\n"
                                   "wait-scene BattleScene\nwait 3\n");
    ASSERT_EQ(RunWindowed("",
                          "--script '" + script.string() + "' --screenshot '" + screenshot.string() + "' " +
                              StateArgument(),
                          "sleep 2.5; xdotool search --sync --name 'Slide Puzzle' windowsize 1000 900"),
              0)
        << Output();
    const engine::PixelSize started =
        engine::WindowSizeFor({720, 1280}, {}, {kDisplayWidth, kDisplayHeight}, 0.9f);
    const engine::PixelRect area = engine::FitPlayArea({1000, 900}, engine::PlayAreaShape::For(started));
    const engine::PixelImage image = DecodePng(screenshot);
    ASSERT_EQ(image.width, 1000) << "the window was not resized";
    ASSERT_EQ(image.height, 900);
    ExpectPlayAreaBetweenBars(image, area);

    const nlohmann::json state = State();
    EXPECT_EQ(state["screen"], (nlohmann::json{{"w", area.w}, {"h", area.h}})) << "the shape chosen at start";
    const int bannerBottom = platform::ads::BannerRect(platform::ads::AdPosition::Top,
                                                       platform::ads::AdSize::ScreenWideBanner(started.width),
                                                       static_cast<int>(area.w), static_cast<int>(area.h))
                                 .height;
    int header = 0;
    for (const nlohmann::json& entry : state["layout"]) {
        const nlohmann::json& rect = entry["rect"];
        if (entry["path"].get<std::string>().starts_with("Canvas/Header/")) {
            ++header;
            EXPECT_GE(rect["y"].get<int>(), bannerBottom) << entry.dump();
        }
        if (entry["kind"] == "tile" || entry["path"] == "Board") {
            EXPECT_GE(rect["x"].get<int>(), 0) << entry.dump();
            EXPECT_LE(rect["x"].get<int>() + rect["w"].get<int>(), static_cast<int>(area.w)) << entry.dump();
        }
    }
    EXPECT_GT(header, 0);
}

TEST_F(WindowRun, FullscreenComesFromTheFlagAndF11SwitchesInAndOutOfAWindowNamedInItsLanguage) {
    if (!HasXvfb() || !HasXdotool()) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed (scripts/setup.sh installs them)";
    }
    const fs::path shots[] = {scratch / "fullscreen.png", scratch / "windowed.png", scratch / "again.png"};
    const fs::path script = Script("wait-scene CoverScene\nwait 0.5\nscreenshot " + shots[0].string() +
                                   "\nkey F11\nwait 1\nscreenshot " + shots[1].string() +
                                   "\nkey F11\nwait 1\nscreenshot " + shots[2].string() + "\n");
    const fs::path title = scratch / "title.txt";
    // Any window of the game, once the cover is up: its title is the game's name in Chinese.
    ASSERT_EQ(RunWindowed("", "--lang zh_CN --fullscreen --script '" + script.string() + "'",
                          "sleep 2.5; xdotool search --name . getwindowname %@ > '" + title.string() + "'"),
              0)
        << Output();
    EXPECT_NE(ReadFile(title).find("数字华容道"), std::string::npos) << ReadFile(title);
    const engine::PixelSize display{kDisplayWidth, kDisplayHeight};
    const engine::PixelSize windowed = engine::WindowSizeFor({720, 1280}, {}, display, 0.9f);
    const engine::PixelSize expected[] = {display, windowed, display};
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::PixelImage image = DecodePng(shots[i]);
        EXPECT_EQ(image.width, expected[i].width) << shots[i].filename();
        EXPECT_EQ(image.height, expected[i].height) << shots[i].filename();
    }
    // Started fullscreen, the game takes its shape from the display: the widest, 3:4.
    ExpectPlayAreaBetweenBars(DecodePng(shots[0]),
                              engine::FitPlayArea(display, engine::PlayAreaShape::For(display)));
}

} // namespace
