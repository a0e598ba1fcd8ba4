#pragma once
// Plain value types of the renderer. Everything here is in screen pixels: origin at the top-left
// corner of the output, x to the right, y down.

#include <cstdint>
#include <vector>

namespace engine {

// An 8-bit colour with straight (not premultiplied) alpha.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    bool operator==(const Rgba&) const = default;

    static constexpr Rgba White() { return {255, 255, 255, 255}; }
    static constexpr Rgba Black() { return {0, 0, 0, 255}; }
    static constexpr Rgba Transparent() { return {0, 0, 0, 0}; }
};

struct PixelPoint {
    float x = 0;
    float y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    bool operator==(const PixelRect&) const = default;

    bool IsEmpty() const { return w <= 0 || h <= 0; }
    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    bool Contains(PixelPoint p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }
    PixelPoint Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// The overlap of two rectangles; empty (zero size) when they do not meet.
PixelRect Intersect(const PixelRect& a, const PixelRect& b);

// A block of pixels in row order, top row first.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    PixelImage() = default;
    PixelImage(int w, int h, Rgba fill = Rgba::Transparent());
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Outside the image At answers transparent and Set does nothing.
    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba c);
};

} // namespace engine
