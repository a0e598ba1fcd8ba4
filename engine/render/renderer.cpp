#include "engine/render/renderer.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cmath>
#include <cstring>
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

// Composed quads kept for a software renderer: a few screens' worth of tiles and panels.
constexpr std::size_t kCompositePixels = 4 * 1024 * 1024;

template <typename T> void AppendBytes(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

// Restores a texture's blending when the scope ends.
class BlendModeScope {
public:
    BlendModeScope(SDL_Texture* texture, SDL_BlendMode mode) : texture_(texture) {
        SDL_SetTextureBlendMode(texture_, mode);
    }
    ~BlendModeScope() { SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND); }
    BlendModeScope(const BlendModeScope&) = delete;
    BlendModeScope& operator=(const BlendModeScope&) = delete;

private:
    SDL_Texture* texture_;
};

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
    // The software renderer draws into the window's framebuffer. Unless told otherwise, SDL backs
    // that framebuffer with an OpenGL texture on X11, which loads the GL driver (a software one on
    // most machines: ~90 MB and a dozen threads) to copy pixels the X server can take directly.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    // Without an alpha channel, like a window: every pixel of a frame or screenshot is opaque.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGB888);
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
    : renderer_(renderer), target_(target), software_(software),
      composites_(software ? std::make_unique<CompositeCache>(kCompositePixels) : nullptr) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    // Textures belong to the SDL renderer and go before it.
    textures_.clear();
    composites_.reset();
    fillTexture_.reset();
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
    // Through a surface, so SDL picks the texture format its blitter copies fastest.
    std::vector<Rgba> pixels = image.pixels;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    std::unique_ptr<Texture> texture = TextureFromSurface(surface);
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
    const SDL_Rect src = ToSdlRect(draw.source.IsEmpty() ? whole : draw.source);
    const SDL_Rect dst = ToSdlRect(draw.dest);
    const bool plainCopy = draw.tint == Rgba::White() && src.w == dst.w && src.h == dst.h;
    if (composites_ == nullptr || draw.rotationDegrees != 0 || plainCopy) {
        DrawDirect(texture, draw);
        return;
    }
    std::string key = "quad";
    AppendBytes(key, texture.Id());
    AppendBytes(key, src);
    AppendBytes(key, dst.w);
    AppendBytes(key, dst.h);
    AppendBytes(key, draw.tint);
    const Texture* composed = Composite(key, {dst.w, dst.h}, texture, [&] {
        const SDL_Rect origin{0, 0, dst.w, dst.h};
        ApplyTint(texture.Handle(), draw.tint);
        SDL_RenderCopy(renderer_, texture.Handle(), &src, &origin);
    });
    if (composed == nullptr) {
        DrawDirect(texture, draw);
        return;
    }
    ApplyTint(composed->Handle(), Rgba::White());
    SDL_RenderCopy(renderer_, composed->Handle(), nullptr, &dst);
}

void Renderer::DrawDirect(const Texture& texture, const SpriteDraw& draw) {
    const PixelRect whole{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    const SDL_Rect src = ToSdlRect(draw.source.IsEmpty() ? whole : draw.source);
    ApplyTint(texture.Handle(), draw.tint);
    if (draw.rotationDegrees == 0) {
        // Snapped to whole pixels like composed quads, so a quad does not move when its
        // composed copy takes over on the next frame.
        const SDL_Rect dst = ToSdlRect(draw.dest);
        SDL_RenderCopy(renderer_, texture.Handle(), &src, &dst);
        return;
    }
    const SDL_FRect dst = ToSdlFRect(draw.dest);
    const PixelPoint pivot = draw.pivot.value_or(PixelPoint{draw.dest.w * 0.5f, draw.dest.h * 0.5f});
    const SDL_FPoint center{pivot.x, pivot.y};
    SDL_RenderCopyExF(renderer_, texture.Handle(), &src, &dst, draw.rotationDegrees, &center, SDL_FLIP_NONE);
}

const Texture* Renderer::Composite(const std::string& key, PixelSize size, const Texture& source,
                                   const std::function<void()>& drawAtOrigin) {
    if (const Texture* found = composites_->Find(key)) {
        return found;
    }
    const auto pixels = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    if (size.width <= 0 || size.height <= 0 || pixels > kCompositePixels / 4 ||
        !composites_->SeenBefore(key)) {
        return nullptr;
    }
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            size.width, size.height);
    if (target == nullptr) {
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    {
        // Pieces never overlap, so they are copied with their alpha instead of blended onto the
        // transparent target, which would darken every translucent edge.
        const BlendModeScope copy(source.Handle(), SDL_BLENDMODE_NONE);
        drawAtOrigin();
    }
    SDL_SetRenderTarget(renderer_, previous);
    ApplyClip();
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    return composites_->Insert(key, std::make_unique<Texture>(target, size));
}

void Renderer::DrawNineSlice(const Texture& texture, const PixelRect& source, const NineSliceBorders& borders,
                             const PixelRect& dest, Rgba tint, float borderScale) {
    if (dest.IsEmpty() || tint.a == 0) {
        return;
    }
    const PixelRect whole{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    const PixelRect from = source.IsEmpty() ? whole : source;
    const SDL_Rect dst = ToSdlRect(dest);
    if (composites_ != nullptr) {
        std::string key = "nine";
        AppendBytes(key, texture.Id());
        AppendBytes(key, from);
        AppendBytes(key, borders);
        AppendBytes(key, dst.w);
        AppendBytes(key, dst.h);
        AppendBytes(key, borderScale);
        AppendBytes(key, tint);
        const PixelRect origin{0, 0, static_cast<float>(dst.w), static_cast<float>(dst.h)};
        const Texture* composed = Composite(key, {dst.w, dst.h}, texture, [&] {
            for (const SlicePiece& piece : ComputeNineSlice(from, borders, origin, borderScale)) {
                DrawDirect(texture, {.source = piece.source, .dest = piece.dest, .tint = tint});
            }
        });
        if (composed != nullptr) {
            ApplyTint(composed->Handle(), Rgba::White());
            SDL_RenderCopy(renderer_, composed->Handle(), nullptr, &dst);
            return;
        }
    }
    for (const SlicePiece& piece : ComputeNineSlice(from, borders, dest, borderScale)) {
        DrawDirect(texture, {.source = piece.source, .dest = piece.dest, .tint = tint});
    }
}

void Renderer::FillRect(const PixelRect& rect, Rgba color) {
    if (rect.IsEmpty() || color.a == 0) {
        return;
    }
    const SDL_Rect r = ToSdlRect(rect);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    if (color.a == 255) {
        // Without blending SDL fills whole rows at once.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    if (software_ && FillTranslucent(rect, color)) {
        return;
    }
    SDL_RenderFillRect(renderer_, &r);
}

bool Renderer::FillTranslucent(const PixelRect& rect, Rgba color) {
    const PixelSize output = OutputSize();
    const PixelRect visible =
        Intersect(rect, {0, 0, static_cast<float>(output.width), static_cast<float>(output.height)});
    const SDL_Rect dst = ToSdlRect(visible);
    if (dst.w == 0 || dst.h == 0) {
        return true;
    }
    if (fillTexture_ == nullptr || fillTexture_->Size() != output) {
        SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                                SDL_TEXTUREACCESS_STREAMING, output.width, output.height);
        if (handle == nullptr) {
            return false;
        }
        fillTexture_ = std::make_unique<Texture>(handle, output);
        fillColor_.reset();
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    }
    const Rgba opaque{color.r, color.g, color.b, 255};
    if (fillColor_ != opaque) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(fillTexture_->Handle(), nullptr, &pixels, &pitch) != 0) {
            return false;
        }
        const Uint32 value = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b};
        for (int y = 0; y < output.height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * pitch);
            std::fill(row, row + output.width, value);
        }
        SDL_UnlockTexture(fillTexture_->Handle());
        fillColor_ = opaque;
    }
    // A solid texture copied with an alpha takes SDL's fast blending path; filling a rectangle
    // with a translucent colour takes the slow one.
    SDL_SetTextureAlphaMod(fillTexture_->Handle(), color.a);
    const SDL_Rect src{0, 0, dst.w, dst.h};
    SDL_RenderCopy(renderer_, fillTexture_->Handle(), &src, &dst);
    return true;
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
