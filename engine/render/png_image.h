#pragma once
// PNG files in and out, through libpng's simplified interface: decoding straight into memory the
// caller owns (a texture's own pixels), so that an image is never held twice while it is decoded.
// 8-bit images without a gamma chunk decode to their stored bytes, as the file has them.

#include "engine/render/pixel_types.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct PngHeader {
    int width = 0;
    int height = 0;
    // An alpha channel or a transparent colour.
    bool hasAlpha = false;
};

// The byte order of each decoded pixel.
enum class PngLayout { Rgba, Bgra };

// Null, with the reason in `error`, when the bytes are not a PNG of a sensible size.
std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> png, std::string& error);

// Decodes into `pixels`, `pitch` bytes per row, 4 bytes per pixel (alpha 255 where the image has
// none); the rows must hold the header's size. False, with the reason, when the data is broken.
bool DecodePng(std::span<const std::uint8_t> png, PngLayout layout, void* pixels, int pitch,
               std::string& error);

// Calls `row` with each row in turn, 4 bytes per pixel as DecodePng gives them, until it returns
// false or the image ends; the row's bytes are valid during the call only. Only one row is held at
// a time. Plain 8-bit RGB and RGBA images without interlacing, transparent colour or colour space
// chunks decode this way; false, with the reason, for other images (DecodePng reads them all) and
// for broken data.
bool DecodePngRows(std::span<const std::uint8_t> png, PngLayout layout,
                   const std::function<bool(int y, const std::uint8_t* row)>& row, std::string& error);

// The whole image as RGBA pixels; empty (with the reason) when it cannot be decoded.
PixelImage DecodePngImage(std::span<const std::uint8_t> png, std::string& error);

// Writes the image as an 8-bit RGBA PNG; false, with the reason, when it cannot (a full disk too).
bool WritePng(const std::filesystem::path& path, const PixelImage& image, std::string& error);

} // namespace engine
