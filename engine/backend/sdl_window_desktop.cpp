#include "engine/backend/sdl_window.h"

#include "engine/core/log.h"
#include "engine/render/png_image.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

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
    Result<PixelImage> decoded = DecodePngImage(png);
    if (!decoded) {
        Log::Warning("The window icon cannot be decoded: " + decoded.Error());
        return;
    }
    PixelImage& icon = *decoded;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options) {
    // Without it, Windows scales the window as a bitmap and the board looks blurred.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // Events that came while the loop waited are taken in the round after the wait, not one
    // round later: otherwise a resize is drawn once at its new size and then again for its event.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    const PixelSize size =
        WindowSizeFor(options.size, options.leastSize, UsableDisplaySize(), options.displayFraction);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : Uint32{0});
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (window == nullptr) {
        Log::Error(std::string("Cannot create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // No smaller than asked, nor than the display let it open at.
    SDL_SetWindowMinimumSize(window, std::min(options.leastSize.width, size.width),
                             std::min(options.leastSize.height, size.height));
    SetIcon(window, options.iconPng);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, options.title, size));
}

void SdlWindow::FollowHost() {
}

} // namespace engine
