// The least a window can do for a frame in which a tile slides: draw the part of a still
// 720 x 1280 frame that changed (its background and the tile over it) and send only that part to
// the screen, then take the window's events and sleep to the next slot of 60 frames a second. With
// --whole it draws and sends the whole frame instead. It draws with SDL's software renderer into
// the window's framebuffer, as the game does, and counts frames as the game's window does
// (engine/backend/frame_stats.h), so its summary line reads like the game's.
// scripts/measure-frames.sh runs it.
//
//   moving-floor [--pixels N | --whole] [--frames N]

#include "engine/backend/frame_stats.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kTile = 100;

SDL_Texture* Banded(SDL_Renderer* renderer, int width, int height, Uint8 blue) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < height; y += 10) {
        const SDL_Rect band{0, y, width, 10};
        const Uint8 shade = static_cast<Uint8>(y * 255 / height);
        SDL_FillRect(surface, &band, SDL_MapRGB(surface->format, shade, 255 - shade, blue));
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

struct Options {
    int pixels = 14'000;
    bool whole = false;
    int frames = 600;
};

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--whole") == 0) {
            options.whole = true;
        } else if (std::strcmp(argv[i], "--pixels") == 0 && i + 1 < argc) {
            options.pixels = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            options.frames = std::atoi(argv[++i]);
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "moving-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("moving floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* background = renderer != nullptr ? Banded(renderer, kWidth, kHeight, 128) : nullptr;
    SDL_Texture* tile = renderer != nullptr ? Banded(renderer, kTile, kTile, 255) : nullptr;
    if (background == nullptr || tile == nullptr) {
        std::fprintf(stderr, "moving-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderCopy(renderer, background, nullptr, nullptr);
    SDL_RenderPresent(renderer);

    // The changed part: a band as wide as a tile, as tall as the area asked for, in which the
    // tile slides down a pixel at a time and back.
    const int height = std::max(kTile, options.pixels / kTile);
    const SDL_Rect area{300, 500, kTile, height};
    const auto interval = std::chrono::nanoseconds(1'000'000'000 / 60);
    auto next = std::chrono::steady_clock::now();
    engine::FrameStats stats;
    double lastCpu = engine::FrameStats::ThreadCpuSeconds();
    double lastWall = engine::FrameStats::WallSeconds();
    bool quit = false;
    for (int frame = 0; frame < options.frames && !quit; ++frame) {
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            quit = quit || event.type == SDL_QUIT;
        }
        const int offset = frame % (2 * (height - kTile) + 1);
        const SDL_Rect at{area.x,
                          area.y + (offset <= height - kTile ? offset : 2 * (height - kTile) - offset), kTile,
                          kTile};
        if (options.whole) {
            SDL_RenderCopy(renderer, background, nullptr, nullptr);
            SDL_RenderCopy(renderer, tile, nullptr, &at);
            SDL_RenderPresent(renderer);
        } else {
            SDL_RenderCopy(renderer, background, &area, &area);
            SDL_RenderCopy(renderer, tile, nullptr, &at);
            SDL_RenderFlush(renderer);
            SDL_UpdateWindowSurfaceRects(window, &area, 1);
        }
        const double cpu = engine::FrameStats::ThreadCpuSeconds();
        const double wall = engine::FrameStats::WallSeconds();
        const std::size_t pixels = options.whole
                                       ? std::size_t{kWidth} * kHeight
                                       : static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h);
        stats.Add({.presented = true,
                   .pixels = pixels,
                   .cpuSeconds = cpu - lastCpu,
                   .wallSeconds = wall - lastWall});
        lastCpu = cpu;
        lastWall = wall;
        next += interval;
        std::this_thread::sleep_until(next);
    }
    std::printf("%s\n", stats.Summary().c_str());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
