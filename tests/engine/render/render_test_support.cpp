#include "engine/render/render_test_support.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace engine::test {

namespace {

// One folder per test process, removed with everything in it when the process ends.
class ProcessTempFolder {
public:
    ProcessTempFolder()
        : path_(std::filesystem::temp_directory_path() / ("slidepuzzle_render_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ProcessTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ProcessTempFolder(const ProcessTempFolder&) = delete;
    ProcessTempFolder& operator=(const ProcessTempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

std::filesystem::path TempPath(const std::string& name) {
    static const ProcessTempFolder folder;
    return folder.Path() / name;
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> EncodePng(const PixelImage& image, bool opaque) {
    std::vector<Rgba> pixels = image.pixels;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (opaque) {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(surface);
        surface = rgb;
    }
    const auto path = TempPath("encoded.png");
    IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    return ReadFileBytes(path);
}

PixelImage PatternImage(int width, int height) {
    PixelImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 5),
                       static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(80 + (x + y) % 176)});
        }
    }
    return image;
}

PixelImage CheckerImage(int cellSize, int cols, const std::vector<Rgba>& colors) {
    // Rounds up, so a last row that is not full still gets its place: 5 colours in 3 columns give
    // (5 + 2) / 3 = 2 rows. cols must not be 0.
    const int rows = (static_cast<int>(colors.size()) + cols - 1) / cols;
    PixelImage image(cellSize * cols, cellSize * rows);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const int cellX = static_cast<int>(i) % cols * cellSize;
        const int cellY = static_cast<int>(i) / cols * cellSize;
        for (int y = 0; y < cellSize; ++y) {
            for (int x = 0; x < cellSize; ++x) {
                image.Set(cellX + x, cellY + y, colors[i]);
            }
        }
    }
    return image;
}

} // namespace engine::test
