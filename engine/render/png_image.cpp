#include "engine/render/png_image.h"

#include "engine/core/byte_source.h"

#include <png.h>

#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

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

    Result<void> Begin(std::span<const std::uint8_t> png) {
        if (png.empty()) {
            return Fail("no bytes");
        }
        if (png_image_begin_read_from_memory(&image_, png.data(), png.size()) == 0) {
            return Fail(image_.message);
        }
        if (image_.width == 0 || image_.height == 0 || image_.width > kMaxSide || image_.height > kMaxSide) {
            return Fail("unsupported size " + std::to_string(image_.width) + "x" +
                        std::to_string(image_.height));
        }
        return {};
    }
    png_image& image() { return image_; }

private:
    png_image image_;
};

// libpng's sequential reader over bytes in memory: where it is, the row it decodes into and the
// message of its error.
struct RowSource {
    ByteSource bytes;
    std::vector<std::uint8_t> row;
    char message[256] = {};
};

void ReadFromMemory(png_structp read, png_bytep out, png_size_t length) {
    auto* source = static_cast<RowSource*>(png_get_io_ptr(read));
    if (!source->bytes.ReadExactly(std::span(out, length))) {
        png_error(read, "data ends early");
    }
}

void OnReadError(png_structp read, png_const_charp message) {
    auto* source = static_cast<RowSource*>(png_get_error_ptr(read));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(read, 1);
}

void OnReadWarning(png_structp, png_const_charp) {
}

// Reads the rows into source.row, one at a time. libpng's errors jump back to the setjmp here, so
// this frame holds plain values only and changes none of them before a call that may jump.
bool ReadRows(png_structp read, png_infop info, RowSource& source, PngLayout layout,
              const std::function<bool(int y, const std::uint8_t* row)>& row) {
    if (setjmp(png_jmpbuf(read)) != 0) {
        return false;
    }
    png_set_read_fn(read, &source, ReadFromMemory);
    png_read_info(read, info);
    const int colorType = png_get_color_type(read, info);
    const bool plain =
        png_get_image_width(read, info) * 4 == source.row.size() && png_get_bit_depth(read, info) == 8 &&
        (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_RGB_ALPHA) &&
        png_get_interlace_type(read, info) == PNG_INTERLACE_NONE &&
        png_get_valid(read, info,
                      PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP | PNG_INFO_cHRM) == 0;
    if (!plain) {
        std::snprintf(source.message, sizeof source.message, "not a plain 8-bit RGB or RGBA image");
        return false;
    }
    if (colorType == PNG_COLOR_TYPE_RGB) {
        png_set_filler(read, 0xff, PNG_FILLER_AFTER);
    }
    if (layout == PngLayout::Bgra) {
        png_set_bgr(read);
    }
    png_read_update_info(read, info);
    if (png_get_rowbytes(read, info) != source.row.size()) {
        std::snprintf(source.message, sizeof source.message, "unexpected row size");
        return false;
    }
    const png_uint_32 height = png_get_image_height(read, info);
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(read, source.row.data(), nullptr);
        if (!row(static_cast<int>(y), source.row.data())) {
            break;
        }
    }
    return true;
}

} // namespace

Result<PngHeader> ReadPngHeader(std::span<const std::uint8_t> png) {
    PngReader reader;
    if (Result<void> begun = reader.Begin(png); !begun) {
        return Fail(begun.Error());
    }
    const png_image& image = reader.image();
    return PngHeader{.width = static_cast<int>(image.width),
                     .height = static_cast<int>(image.height),
                     .hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0};
}

Result<void> DecodePng(std::span<const std::uint8_t> png, PngLayout layout, void* pixels, int pitch) {
    PngReader reader;
    if (Result<void> begun = reader.Begin(png); !begun) {
        return begun;
    }
    png_image& image = reader.image();
    image.format = layout == PngLayout::Rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_BGRA;
    if (pitch < static_cast<int>(image.width) * 4) {
        return Fail("rows too short");
    }
    if (png_image_finish_read(&image, nullptr, pixels, pitch, nullptr) == 0) {
        return Fail(image.message);
    }
    return {};
}

Result<void> DecodePngRows(std::span<const std::uint8_t> png, PngLayout layout,
                           const std::function<bool(int y, const std::uint8_t* row)>& row) {
    const Result<PngHeader> header = ReadPngHeader(png);
    if (!header) {
        return Fail(header.Error());
    }
    RowSource source{.bytes = ByteSource(png),
                     .row = std::vector<std::uint8_t>(static_cast<std::size_t>(header->width) * 4)};
    png_structp read = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnReadError, OnReadWarning);
    png_infop info = read != nullptr ? png_create_info_struct(read) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&read, nullptr, nullptr);
        return Fail("out of memory");
    }
    const bool readAll = ReadRows(read, info, source, layout, row);
    png_destroy_read_struct(&read, &info, nullptr);
    if (!readAll) {
        return Fail(source.message);
    }
    return {};
}

Result<PixelImage> DecodePngImage(std::span<const std::uint8_t> png) {
    const Result<PngHeader> header = ReadPngHeader(png);
    if (!header) {
        return Fail(header.Error());
    }
    PixelImage decoded(header->width, header->height);
    if (Result<void> done = DecodePng(png, PngLayout::Rgba, decoded.pixels.data(), header->width * 4);
        !done) {
        return Fail(done.Error());
    }
    return decoded;
}

Result<void> WritePng(const std::filesystem::path& path, const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        return Fail("no image");
    }
    // Through a stream of our own, whose flush and close report a full disk.
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) {
        return Fail(std::strerror(errno));
    }
    std::string error;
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
    if (!encoded || !written) {
        return Fail(std::move(error));
    }
    return {};
}

} // namespace engine
