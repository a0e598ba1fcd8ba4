#include "engine/render/renderer.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

static_assert(sizeof(Rgba) == 4, "Rgba is read and written as SDL_PIXELFORMAT_RGBA32");

void InitImageLoader() {
    static const bool initialised = [] {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            Log::Error(std::string("PNG support unavailable: ") + IMG_GetError());
        }
        return true;
    }();
    (void)initialised;
}

// Edges are rounded, not truncated, so a clip lines up with rectangles filled at the same place.
SDL_Rect ToSdlRect(const PixelRect& r) {
    const int left = static_cast<int>(std::lround(r.x));
    const int top = static_cast<int>(std::lround(r.y));
    const int right = static_cast<int>(std::lround(r.Right()));
    const int bottom = static_cast<int>(std::lround(r.Bottom()));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

SDL_FRect ToSdlFRect(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

void ApplyTint(SDL_Texture* texture, Rgba tint) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererKind kind) {
    if (kind == RendererKind::Hardware) {
        if (SDL_Renderer* hardware = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
            return hardware;
        }
        Log::Warning(std::string("Hardware renderer unavailable, using the software renderer: ") +
                     SDL_GetError());
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, RendererKind kind) {
    InitImageLoader();
    if (window == nullptr) {
        Log::Error("Cannot create a renderer: no window");
        return nullptr;
    }
    SDL_Renderer* renderer = CreateWindowRenderer(window, kind);
    if (renderer == nullptr) {
        Log::Error(std::string("Cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr, software));
}

std::unique_ptr<Renderer> Renderer::Offscreen(PixelSize size) {
    InitImageLoader();
    if (size.width <= 0 || size.height <= 0) {
        Log::Error("Cannot create an offscreen renderer of size " + std::to_string(size.width) + "x" +
                   std::to_string(size.height));
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        Log::Error(std::string("Cannot create an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Error(std::string("Cannot create the offscreen renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface, true));
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* target, bool software)
    : renderer_(renderer), target_(target), software_(software) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    // Textures belong to the SDL renderer and go before it.
    textures_.clear();
    SDL_DestroyRenderer(renderer_);
    if (target_ != nullptr) {
        SDL_FreeSurface(target_);
    }
}

PixelSize Renderer::OutputSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

void Renderer::BeginFrame(Rgba clear) {
    clips_.clear();
    ApplyClip();
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void Renderer::Present() {
    SDL_RenderPresent(renderer_);
}

Texture* Renderer::LoadTexture(const std::string& key, std::span<const std::uint8_t> png) {
    if (Texture* cached = FindTexture(key)) {
        return cached;
    }
    if (png.empty() || png.size() > static_cast<std::size_t>(INT_MAX)) {
        Log::Error("Cannot decode image '" + key + "': " + std::to_string(png.size()) + " bytes");
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* surface = IMG_LoadTyped_RW(stream, 1, "PNG");
    if (surface == nullptr) {
        Log::Error("Cannot decode image '" + key + "': " + IMG_GetError());
        return nullptr;
    }
    std::unique_ptr<Texture> texture = TextureFromSurface(surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return nullptr;
    }
    Texture* result = texture.get();
    textures_[key] = std::move(texture);
    return result;
}

Texture* Renderer::CreateTexture(const std::string& key, const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0) {
        Log::Error("Cannot create texture '" + key + "' from an empty image");
        return nullptr;
    }
    SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            image.width, image.height);
    if (handle == nullptr) {
        Log::Error("Cannot create texture '" + key + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(handle, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    auto texture = std::make_unique<Texture>(handle, PixelSize{image.width, image.height});
    Texture* result = texture.get();
    textures_[key] = std::move(texture);
    return result;
}

Texture* Renderer::FindTexture(const std::string& key) const {
    const auto found = textures_.find(key);
    return found == textures_.end() ? nullptr : found->second.get();
}

void Renderer::ReleaseTexture(const std::string& key) {
    textures_.erase(key);
}

std::unique_ptr<Texture> Renderer::TextureFromSurface(SDL_Surface* surface) {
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

void Renderer::Draw(const Texture& texture, const SpriteDraw& draw) {
    if (draw.dest.IsEmpty() || draw.tint.a == 0) {
        return;
    }
    const PixelRect whole{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    const PixelRect source = draw.source.IsEmpty() ? whole : draw.source;
    const SDL_Rect src = ToSdlRect(source);
    const SDL_FRect dst = ToSdlFRect(draw.dest);
    ApplyTint(texture.Handle(), draw.tint);
    if (draw.rotationDegrees == 0) {
        SDL_RenderCopyF(renderer_, texture.Handle(), &src, &dst);
        return;
    }
    const PixelPoint pivot = draw.pivot.value_or(PixelPoint{draw.dest.w * 0.5f, draw.dest.h * 0.5f});
    const SDL_FPoint center{pivot.x, pivot.y};
    SDL_RenderCopyExF(renderer_, texture.Handle(), &src, &dst, draw.rotationDegrees, &center, SDL_FLIP_NONE);
}

void Renderer::DrawNineSlice(const Texture& texture, const PixelRect& source, const NineSliceBorders& borders,
                             const PixelRect& dest, Rgba tint, float borderScale) {
    const PixelRect whole{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    for (const SlicePiece& piece :
         ComputeNineSlice(source.IsEmpty() ? whole : source, borders, dest, borderScale)) {
        Draw(texture, {.source = piece.source, .dest = piece.dest, .tint = tint});
    }
}

void Renderer::FillRect(const PixelRect& rect, Rgba color) {
    if (rect.IsEmpty() || color.a == 0) {
        return;
    }
    const SDL_FRect r = ToSdlFRect(rect);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void Renderer::PushClip(const PixelRect& rect) {
    clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
    ApplyClip();
}

void Renderer::PopClip() {
    if (clips_.empty()) {
        Log::Warning("PopClip without a matching PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect clip = ToSdlRect(clips_.back());
    if (clip.w == 0 || clip.h == 0) {
        // SDL treats an empty clip rectangle as no clipping at all; a one-pixel rectangle
        // outside the output clips everything instead.
        const SDL_Rect nowhere{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &nowhere);
        return;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
}

PixelImage Renderer::ReadPixels() const {
    const PixelSize size = OutputSize();
    PixelImage image(size.width, size.height);
    if (image.pixels.empty()) {
        return image;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             size.width * 4) != 0) {
        Log::Error(std::string("Cannot read back the frame: ") + SDL_GetError());
        return PixelImage();
    }
    return image;
}

bool Renderer::SavePng(const std::filesystem::path& path) const {
    PixelImage image = ReadPixels();
    if (image.pixels.empty()) {
        Log::Error("Cannot save '" + path.string() + "': no frame to save");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error("Cannot save '" + path.string() + "': " + SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        Log::Error("Cannot save '" + path.string() + "': " + IMG_GetError());
    }
    return saved;
}

} // namespace engine
