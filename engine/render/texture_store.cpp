#include "engine/render/texture_store.h"

#include "engine/core/log.h"

#include "engine/render/png_image.h"
#include "engine/render/sdl_rects.h"

#include <cstring>
#include <span>

namespace engine {
namespace {

// A texture of the header's size holding the decoded image.
Result<SDL_Texture*> DecodeTexture(SDL_Renderer* renderer, const PngHeader& header,
                                   std::span<const std::uint8_t> png) {
    // The formats SDL would pick for the decoded image, so blending gives the same pixels.
    const Uint32 format = header.hasAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888;
    SDL_Texture* handle =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, header.width, header.height);
    if (handle == nullptr) {
        return Fail(SDL_GetError());
    }
    void* pixels = nullptr;
    int pitch = 0;
    Result<void> decoded;
    if (SDL_LockTexture(handle, nullptr, &pixels, &pitch) == 0) {
        // Straight into the texture's own pixels: RGB888 is B, G, R, unused in memory.
        decoded = DecodePng(png, header.hasAlpha ? PngLayout::Rgba : PngLayout::Bgra, pixels, pitch);
        SDL_UnlockTexture(handle);
    } else {
        decoded = Fail(SDL_GetError());
    }
    if (!decoded) {
        SDL_DestroyTexture(handle);
        return Fail(decoded.Error());
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    return handle;
}

// The source part of the PNG scaled to the size as SDL's scaled copy would, decoded a row at a
// time; null when the image is not plain enough for that (see DecodePngRows) or broken.
SDL_Texture* ScaleImage(SDL_Renderer* renderer, std::span<const std::uint8_t> png, const SDL_Rect& source,
                        PixelSize size, bool opaque) {
    if (size.width <= 0 || size.height <= 0 || source.w <= 0 || source.h <= 0) {
        return nullptr;
    }
    // The source pixel each target pixel copies, as SDL's scaled copy picks it: the centre of the
    // target pixel, stepped in 16.16 fixed point.
    const auto pick = [](int from, int length, int count) {
        std::vector<int> picked(static_cast<std::size_t>(count));
        const std::int64_t step = (static_cast<std::int64_t>(length) << 16) / count;
        for (int i = 0; i < count; ++i) {
            picked[static_cast<std::size_t>(i)] = from + static_cast<int>((i * step + step / 2) >> 16);
        }
        return picked;
    };
    const std::vector<int> columns = pick(source.x, source.w, size.width);
    const std::vector<int> rows = pick(source.y, source.h, size.height);
    SDL_Texture* target = SDL_CreateTexture(renderer, CompositeFormat(opaque), SDL_TEXTUREACCESS_STREAMING,
                                            size.width, size.height);
    if (target == nullptr) {
        return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(target, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(target);
        return nullptr;
    }
    std::size_t next = 0;
    const Result<void> decoded = DecodePngRows(png, PngLayout::Bgra, [&](int y, const std::uint8_t* row) {
        for (; next < rows.size() && rows[next] == y; ++next) {
            auto* out = static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(next) * pitch;
            for (std::size_t x = 0; x < columns.size(); ++x) {
                std::memcpy(out + x * 4, row + static_cast<std::size_t>(columns[x]) * 4, 4);
            }
        }
        return next < rows.size();
    });
    SDL_UnlockTexture(target);
    if (!decoded || next < rows.size()) {
        // Not a plain image, or broken: the caller draws from the decoded pixels instead.
        SDL_DestroyTexture(target);
        return nullptr;
    }
    SDL_SetTextureBlendMode(target, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return target;
}

} // namespace

Texture* TextureStore::Load(const std::string& key, std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    if (Texture* cached = Find(key)) {
        return cached;
    }
    const std::span<const std::uint8_t> png =
        bytes != nullptr ? std::span<const std::uint8_t>(*bytes) : std::span<const std::uint8_t>();
    const Result<PngHeader> header = ReadPngHeader(png);
    if (!header) {
        Log::Error("Cannot decode image '" + key + "': " + header.Error());
        return nullptr;
    }
    // Decoded when first drawn as it is; drawn scaled, only its scaled copy is ever made. Either
    // way its pixels may go while a composed copy stands in for them.
    SDL_Renderer* renderer = renderer_;
    Texture::Remake remake = [renderer, key, header = *header, bytes,
                              failed = false]() mutable -> SDL_Texture* {
        if (failed) {
            return nullptr;
        }
        const Result<SDL_Texture*> made = DecodeTexture(renderer, header, *bytes);
        if (!made) {
            Log::Error("Cannot decode image '" + key + "': " + made.Error());
            failed = true;
            return nullptr;
        }
        return *made;
    };
    const bool opaque = !header->hasAlpha;
    Texture::ScaledCopy scaledCopy = [renderer, bytes, opaque](const SDL_Rect& source, PixelSize to) {
        return ScaleImage(renderer, *bytes, source, to, opaque);
    };
    auto texture = std::make_unique<Texture>(nullptr, PixelSize{header->width, header->height},
                                             std::move(remake), std::move(scaledCopy), opaque);
    Texture* result = texture.get();
    textures_[key] = std::move(texture);
    return result;
}

Texture* TextureStore::Create(const std::string& key, const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0) {
        Log::Error("Cannot create texture '" + key + "' from an empty image");
        return nullptr;
    }
    // Through a surface, so SDL picks the texture format its blitter copies fastest.
    std::vector<Rgba> pixels = image.pixels;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    std::unique_ptr<Texture> texture = FromSurface(surface);
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
    if (texture == nullptr) {
        Log::Error("Cannot create texture '" + key + "'");
        return nullptr;
    }
    Texture* result = texture.get();
    textures_[key] = std::move(texture);
    return result;
}

Texture* TextureStore::Find(const std::string& key) const {
    const auto found = textures_.find(key);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureStore::Release(const std::string& key) {
    textures_.erase(key);
}

std::unique_ptr<Texture> TextureStore::FromSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer_, surface);
    if (handle == nullptr) {
        Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    return std::make_unique<Texture>(handle, PixelSize{surface->w, surface->h});
}

} // namespace engine
