#pragma once
// The SDL2 window of the desktop player.
//
// Implemented:
//   - a resizable window of the size asked (720 × 1280 unless asked otherwise), made smaller, in
//     the same shape, where 90% of the display's usable height or width is smaller, and never
//     smaller than a least size, down to which it can also be resized
//   - its title, which can change later, and its icon
//   - fullscreen on the desktop's own mode, at start or toggled
//   - high-DPI aware: the drawable may have more pixels than the window has points; renderers
//     and pointer positions work in drawable pixels
//   - SDL's video subsystem, started with the window and stopped with it
//   - in a browser page: the page's canvas, at its size in the page times the device pixel ratio
//     (so that it is drawn sharp), following the canvas when the page changes its size
// Missing:
//   - remembering the size between runs, more than one window

#include "engine/render/pixel_types.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Slide Puzzle";
    PixelSize size{720, 1280};
    // The window is never smaller than this, unless the display is (see WindowSizeFor).
    PixelSize leastSize{240, 240};
    // Of the display's usable height or width: the largest the window opens at.
    float displayFraction = 0.9f;
    bool fullscreen = false;
    // A PNG; none leaves the system's icon.
    std::span<const std::uint8_t> iconPng{};
};

// The window size in points: the size asked, at least `least` each way, and scaled down, keeping
// its shape, to the fraction of the display's height or width where it is larger than that. A
// display of unknown size limits nothing.
PixelSize WindowSizeFor(PixelSize asked, PixelSize least, PixelSize display, float fraction);

class SdlWindow {
public:
    // Null (after an error line) when there is no video driver or the window cannot be made.
    // (sdl_window_desktop.cpp, sdl_window_web.cpp: the hosts make their windows differently.)
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options = {});
    // Brings the window to the size its host gives it now, where the host decides (a page's
    // canvas); a size change event follows a change. Once a frame, before the events are read.
    void FollowHost();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    std::uint32_t Id() const;
    // In window coordinates (points).
    PixelSize Size() const;
    // In pixels: what a renderer of the window draws on.
    PixelSize DrawableSize() const;
    // The desktop mode of the display the window is on; empty when unknown.
    PixelSize DisplaySize() const;

    // An empty title or the one shown already changes nothing.
    void SetTitle(const std::string& title);
    bool IsFullscreen() const;
    // Takes effect when the system has made the change (a size change event follows).
    void SetFullscreen(bool fullscreen);

private:
    SdlWindow(SDL_Window* window, std::string title, PixelSize windowedSize)
        : window_(window), title_(std::move(title)), windowedSize_(windowedSize) {}
    SDL_Window* window_;
    std::string title_;
    // The size to come back to from fullscreen.
    PixelSize windowedSize_;
};

} // namespace engine
