// The least a window can do on a resize: scale one still 720 x 1280 frame into the new window,
// keeping its shape with bars beside it, and present it. It draws with SDL's software renderer
// into the window's framebuffer, as the game does, and waits for events in between, so the CPU it
// takes over a run of resizes is the floor for the game's. scripts/measure-frames.sh runs it.
//
//   resize-floor [frame.png]     (without a picture, a frame of bands stands in)

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// Bands of colour down the frame: any picture costs the same to scale.
SDL_Surface* BandedFrame() {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (frame == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < kHeight; y += 40) {
        const SDL_Rect band{0, y, kWidth, 40};
        const Uint8 shade = static_cast<Uint8>(y * 255 / kHeight);
        SDL_FillRect(frame, &band, SDL_MapRGB(frame->format, shade, 255 - shade, 128));
    }
    return frame;
}

// The frame's shape, as large as the window allows, centred.
SDL_Rect Fit(int width, int height) {
    int w = width;
    int h = w * kHeight / kWidth;
    if (h > height) {
        h = height;
        w = std::min(width, h * kWidth / kHeight);
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

void Show(SDL_Renderer* renderer, SDL_Texture* frame) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_SetRenderDrawColor(renderer, 27, 31, 39, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect area = Fit(width, height);
    SDL_RenderCopy(renderer, frame, nullptr, &area);
    SDL_RenderPresent(renderer);
}

} // namespace

int main(int argc, char** argv) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "resize-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("resize floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Surface* picture = argc > 1 ? IMG_Load(argv[1]) : BandedFrame();
    SDL_Texture* frame =
        renderer != nullptr && picture != nullptr ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
    if (frame == nullptr) {
        std::fprintf(stderr, "resize-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(picture);
    Show(renderer, frame);
    // Every event waiting is taken before the frame is shown again, once.
    for (bool quit = false; !quit && SDL_WaitEvent(nullptr) != 0;) {
        bool changed = false;
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            quit = quit || event.type == SDL_QUIT;
            changed = changed ||
                      (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                         event.window.event == SDL_WINDOWEVENT_EXPOSED));
        }
        if (changed && !quit) {
            Show(renderer, frame);
        }
    }
    SDL_DestroyTexture(frame);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
