#include "engine/backend/sdl_window.h"

#include "engine/core/log.h"
#include "engine/render/png_image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Small enough for any screen, large enough that the board stays usable in either shape.
constexpr PixelSize kMinimumSize{240, 240};

PixelSize UsableDisplaySize() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.h > 0) {
        return {bounds.w, bounds.h};
    }
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        return {mode.w, mode.h};
    }
    return {};
}

// The window takes a copy of the icon's pixels.
void SetIcon(SDL_Window* window, std::span<const std::uint8_t> png) {
    if (png.empty()) {
        return;
    }
    std::string error;
    PixelImage icon = DecodePngImage(png, error);
    if (icon.pixels.empty()) {
        Log::Warning("The window icon cannot be decoded: " + error);
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

} // namespace

PixelSize FitWindowToDisplay(PixelSize design, PixelSize display, float fraction) {
    if (display.height <= 0 || design.width <= 0 || design.height <= 0 || !(fraction > 0.0f)) {
        return design;
    }
    const double byHeight = static_cast<double>(display.height) * fraction / design.height;
    const double byWidth =
        display.width > 0 ? static_cast<double>(display.width) * fraction / design.width : byHeight;
    // The side that decides is rounded first and the other follows it, so the window keeps the
    // design's shape.
    if (byHeight <= byWidth) {
        const long height = std::lround(static_cast<double>(display.height) * fraction);
        const long width = std::lround(static_cast<double>(height) * design.width / design.height);
        return {std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height))};
    }
    const long width = std::lround(static_cast<double>(display.width) * fraction);
    const long height = std::lround(static_cast<double>(width) * design.height / design.width);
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
        FitWindowToDisplay(options.designSize, UsableDisplaySize(), options.displayFraction);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : Uint32{0});
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (window == nullptr) {
        Log::Error(std::string("Cannot create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kMinimumSize.width, kMinimumSize.height);
    SetIcon(window, options.iconPng);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, options.title, size));
}

void SdlWindow::SetTitle(const std::string& title) {
    if (!title.empty() && title != title_) {
        title_ = title;
        SDL_SetWindowTitle(window_, title_.c_str());
    }
}

bool SdlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) {
        return;
    }
    if (fullscreen) {
        windowedSize_ = Size();
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : Uint32{0}) !=
        0) {
        Log::Warning(std::string("Cannot change to or from fullscreen: ") + SDL_GetError());
        return;
    }
    // Without a window manager to do it (or with one that does not), the window gets back its size.
    if (!fullscreen && windowedSize_.width > 0) {
        SDL_SetWindowSize(window_, windowedSize_.width, windowedSize_.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

PixelSize SdlWindow::DisplaySize() const {
    SDL_DisplayMode mode{};
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0) {
        return {mode.w, mode.h};
    }
    return {};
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
