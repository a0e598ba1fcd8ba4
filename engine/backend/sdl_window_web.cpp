#include "engine/backend/sdl_window.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// The page's canvas, which SDL draws on.
constexpr const char* kCanvas = "#canvas";

// The canvas's size in the page times the device pixel ratio: one pixel of the window for each
// pixel of the screen, so that the software renderer draws sharp. (SDL's own high-DPI mode scales
// only its GPU renderers.)
PixelSize CanvasPixels() {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    return {std::max(1, static_cast<int>(std::lround(width * ratio))),
            std::max(1, static_cast<int>(std::lround(height * ratio)))};
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // Neither resizable nor high-DPI: with either, SDL would size the window in the page's units.
    // The page sizes the canvas; FollowHost follows it.
    const PixelSize size = CanvasPixels();
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, size.width, size.height, 0);
    if (window == nullptr) {
        Log::Error(std::string("Cannot create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, options.title, size));
}

void SdlWindow::FollowHost() {
    const PixelSize wanted = CanvasPixels();
    const PixelSize size = Size();
    if (wanted.width != size.width || wanted.height != size.height) {
        SDL_SetWindowSize(window_, wanted.width, wanted.height);
    }
}

} // namespace engine
