#include "engine/render/png_image.h"

#include <png.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Larger images are refused before any memory is taken for them.
constexpr png_uint_32 kMaxSide = 16384;

// A png_image reading the bytes; it frees what libpng took for it when it goes.
class PngReader {
public:
    PngReader() {
        std::memset(&image_, 0, sizeof image_);
        image_.version = PNG_IMAGE_VERSION;
    }
    ~PngReader() { png_image_free(&image_); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool Begin(std::span<const std::uint8_t> png, std::string& error) {
        if (png.empty()) {
            error = "no bytes";
            return false;
        }
        if (png_image_begin_read_from_memory(&image_, png.data(), png.size()) == 0) {
            error = image_.message;
            return false;
        }
        if (image_.width == 0 || image_.height == 0 || image_.width > kMaxSide || image_.height > kMaxSide) {
            error = "unsupported size " + std::to_string(image_.width) + "x" + std::to_string(image_.height);
            return false;
        }
        return true;
    }
    png_image& image() { return image_; }

private:
    png_image image_;
};

} // namespace

std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> png, std::string& error) {
    PngReader reader;
    if (!reader.Begin(png, error)) {
        return std::nullopt;
    }
    const png_image& image = reader.image();
    return PngHeader{.width = static_cast<int>(image.width),
                     .height = static_cast<int>(image.height),
                     .hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0};
}

bool DecodePng(std::span<const std::uint8_t> png, PngLayout layout, void* pixels, int pitch,
               std::string& error) {
    PngReader reader;
    if (!reader.Begin(png, error)) {
        return false;
    }
    png_image& image = reader.image();
    image.format = layout == PngLayout::Rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_BGRA;
    if (pitch < static_cast<int>(image.width) * 4) {
        error = "rows too short";
        return false;
    }
    if (png_image_finish_read(&image, nullptr, pixels, pitch, nullptr) == 0) {
        error = image.message;
        return false;
    }
    return true;
}

PixelImage DecodePngImage(std::span<const std::uint8_t> png, std::string& error) {
    const std::optional<PngHeader> header = ReadPngHeader(png, error);
    if (!header) {
        return PixelImage();
    }
    PixelImage decoded(header->width, header->height);
    if (!DecodePng(png, PngLayout::Rgba, decoded.pixels.data(), header->width * 4, error)) {
        return PixelImage();
    }
    return decoded;
}

bool WritePng(const std::filesystem::path& path, const PixelImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        error = "no image";
        return false;
    }
    // Through a stream of our own, whose flush and close report a full disk.
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    png_image out;
    std::memset(&out, 0, sizeof out);
    out.version = PNG_IMAGE_VERSION;
    out.width = static_cast<png_uint_32>(image.width);
    out.height = static_cast<png_uint_32>(image.height);
    out.format = PNG_FORMAT_RGBA;
    errno = 0;
    const bool encoded =
        png_image_write_to_stdio(&out, file, 0, image.pixels.data(), image.width * 4, nullptr) != 0;
    if (!encoded) {
        // A failed write says why better than the encoder's "Write Error".
        error = errno != 0 ? std::strerror(errno) : out.message;
    }
    png_image_free(&out);
    errno = 0;
    bool written = std::fflush(file) == 0 && std::ferror(file) == 0;
    written = std::fclose(file) == 0 && written;
    if (encoded && !written) {
        error = errno != 0 ? std::strerror(errno) : "write error";
    }
    return encoded && written;
}

} // namespace engine
