/*
 * Opens a resizable high-DPI window and ties SDL's video subsystem to its lifetime. Create starts
 * the subsystem before it asks for the display height and makes the window; the destructor goes
 * the other way, window first.
 */
#include "engine/backend/sdl_window.h"

#include "engine/core/log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Small enough for any screen, large enough that the board stays usable.
constexpr PixelSize kMinimumSize{180, 320};

// Prefers the usable height, which leaves out areas such as a taskbar, then falls back to the full
// desktop height. If both queries fail it returns 0, for which FitWindowToDisplay keeps the design
// size.
int UsableDisplayHeight() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.h > 0) {
        return bounds.h;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        return mode.h;
    }
    return 0;
}

} // namespace

PixelSize FitWindowToDisplay(PixelSize design, int displayHeight, float fraction) {
    // The negated comparison also catches a NaN fraction, which fails every ordering test.
    if (displayHeight <= 0 || design.height <= 0 || !(fraction > 0.0f)) {
        return design;
    }
    // The height is rounded first and the width follows it, so the window keeps the design's shape.
    const long height = std::lround(static_cast<double>(displayHeight) * fraction);
    // For a 720 × 1280 design, 1040 usable rows and a fraction of 0.9, the height is 936 and the
    // width 936 × 720 / 1280 = 526.5, rounded to 527.
    const long width = std::lround(static_cast<double>(height) * design.width / design.height);
    return {std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height))};
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options) {
    // Without it, Windows scales the window as a bitmap and the board looks blurred.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    const PixelSize size =
        FitWindowToDisplay(options.designSize, UsableDisplayHeight(), options.displayFraction);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        Log::Error(std::string("Cannot create the window: ") + SDL_GetError());
        // SDL counts the starts of a subsystem, so the one above has to be undone here: no
        // SdlWindow exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kMinimumSize.width, kMinimumSize.height);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t SdlWindow::Id() const {
    return SDL_GetWindowID(window_);
}

PixelSize SdlWindow::Size() const {
    PixelSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

PixelSize SdlWindow::DrawableSize() const {
    PixelSize size;
    SDL_GetWindowSizeInPixels(window_, &size.width, &size.height);
    return size;
}

} // namespace engine
