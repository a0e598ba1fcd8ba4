#pragma once
// The SDL2 window of the desktop player.
//
// Implemented:
//   - a resizable portrait window with a title, sized from the 720 × 1280 design so that it
//     fills 90% of the display's usable height (smaller or larger than the design)
//   - high-DPI aware: the drawable may have more pixels than the window has points; renderers
//     and pointer positions work in drawable pixels
//   - SDL's video subsystem, started with the window and stopped with it
// Missing:
//   - fullscreen, window icon, remembering the size between runs, more than one window

#include "engine/render/pixel_types.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Slide Puzzle";
    PixelSize designSize{720, 1280};
    // Of the display's usable height.
    float displayFraction = 0.9f;
};

// The window size in points: the design scaled to the fraction of the display height. A display
// of unknown height gets the design size.
PixelSize FitWindowToDisplay(PixelSize design, int displayHeight, float fraction);

class SdlWindow {
public:
    // Null (after an error line) when there is no video driver or the window cannot be made.
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    std::uint32_t Id() const;
    // In window coordinates (points).
    PixelSize Size() const;
    // In pixels: what a renderer of the window draws on.
    PixelSize DrawableSize() const;

private:
    explicit SdlWindow(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
};

} // namespace engine
