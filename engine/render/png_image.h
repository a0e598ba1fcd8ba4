#pragma once
// PNG files in and out, through libpng's simplified interface: decoding straight into memory the
// caller owns (a texture's own pixels), so that an image is never held twice while it is decoded.
// 8-bit images without a gamma chunk decode to their stored bytes, as the file has them.

#include "engine/core/result.h"
#include "engine/render/pixel_types.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace engine {

struct PngHeader {
    int width = 0;
    int height = 0;
    // An alpha channel or a transparent colour.
    bool hasAlpha = false;
};

// The byte order of each decoded pixel.
enum class PngLayout { Rgba, Bgra };

// Fails when the bytes are not a PNG of a sensible size.
Result<PngHeader> ReadPngHeader(std::span<const std::uint8_t> png);

// Decodes into `pixels`, `pitch` bytes per row, 4 bytes per pixel (alpha 255 where the image has
// none); the rows must hold the header's size. Fails when the data is broken.
Result<void> DecodePng(std::span<const std::uint8_t> png, PngLayout layout, void* pixels, int pitch);

// Calls `row` with each row in turn, 4 bytes per pixel as DecodePng gives them, until it returns
// false or the image ends; the row's bytes are valid during the call only. Only one row is held at
// a time. Plain 8-bit RGB and RGBA images without interlacing, transparent colour or colour space
// chunks decode this way; other images (DecodePng reads them all) and broken data fail.
Result<void> DecodePngRows(std::span<const std::uint8_t> png, PngLayout layout,
                           const std::function<bool(int y, const std::uint8_t* row)>& row);

// The whole image as RGBA pixels.
Result<PixelImage> DecodePngImage(std::span<const std::uint8_t> png);

// Writes the image as an 8-bit RGBA PNG; fails when it cannot (a full disk too).
Result<void> WritePng(const std::filesystem::path& path, const PixelImage& image);

} // namespace engine
