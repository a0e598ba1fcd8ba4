// The real executable in a real window, under a virtual X server: it opens, draws the cover screen
// with the banner ad over it, and saves what the window shows.

#include "engine/backend/sdl_window.h"
#include "engine/render/pixel_types.h"
#include "framework/ads/ad_overlay_drawing.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) {
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return {};
    }
    engine::PixelImage image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            image.Set(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
        }
    }
    SDL_FreeSurface(rgba);
    return image;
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

    // Runs the game in a window of a virtual X server; the output goes to output.txt.
    int RunWindowed(const std::string& environment, const std::string& args) const {
        // The X and D-Bus client libraries keep small allocations for the life of the process,
        // which the sanitizer build's leak check would report as the game's; only these runs skip
        // that check.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0 " + environment + " xvfb-run -a -s '-screen 0 " +
            std::to_string(kDisplayWidth) + "x" + std::to_string(kDisplayHeight) +
            "x24' '" SLIDEPUZZLE_BINARY_DIR "/app/slidepuzzle' --data-dir '" + (scratch / "data").string() +
            "' " + args + " > '" + (scratch / "output.txt").string() + "' 2>&1";
        return RunShell(command);
    }
    std::string Output() const { return ReadFile(scratch / "output.txt"); }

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
    const engine::PixelSize window = engine::FitWindowToDisplay({720, 1280}, kDisplayHeight, 0.9f);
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

} // namespace
