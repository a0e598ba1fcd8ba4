#include "engine/backend/sdl_window.h"

#include "engine/core/log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

PixelSize WindowSizeFor(PixelSize asked, PixelSize least, PixelSize display, float fraction) {
    const PixelSize wanted{std::max({asked.width, least.width, 1}),
                           std::max({asked.height, least.height, 1})};
    if (display.width <= 0 || display.height <= 0 || !(fraction > 0.0f)) {
        return wanted;
    }
    const double limitWidth = static_cast<double>(display.width) * fraction;
    const double limitHeight = static_cast<double>(display.height) * fraction;
    if (wanted.width <= limitWidth && wanted.height <= limitHeight) {
        return wanted;
    }
    // The side that decides is rounded first and the other follows it, so the window keeps the
    // shape asked.
    if (limitHeight / wanted.height <= limitWidth / wanted.width) {
        const long height = std::lround(limitHeight);
        const long width = std::lround(static_cast<double>(height) * wanted.width / wanted.height);
        return {std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height))};
    }
    const long width = std::lround(limitWidth);
    const long height = std::lround(static_cast<double>(width) * wanted.height / wanted.width);
    return {std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height))};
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
