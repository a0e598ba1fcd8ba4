#include "engine/render/renderer.h"

#include "engine/core/log.h"

#include "engine/render/png_image.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

static_assert(sizeof(Rgba) == 4, "Rgba is read and written as SDL_PIXELFORMAT_RGBA32");

// Edges are rounded, not truncated, so a clip lines up with rectangles filled at the same place.
SDL_Rect ToSdlRect(const PixelRect& r) {
    const int left = static_cast<int>(std::lround(r.x));
    const int top = static_cast<int>(std::lround(r.y));
    const int right = static_cast<int>(std::lround(r.Right()));
    const int bottom = static_cast<int>(std::lround(r.Bottom()));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_FRect ToSdlFRect(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// Composed quads kept for a software renderer: a few screens' worth of tiles and panels.
constexpr std::size_t kCompositePixels = 4 * 1024 * 1024;

// Rows of the solid strip that translucent rectangles are copied from.
constexpr int kFillStripRows = 64;

PixelRect ToPixelRect(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

// The part of a quad inside the output: a quad larger than the screen (a background) is composed
// only as far as it shows.
SDL_Rect VisiblePart(const SDL_Rect& dst, PixelSize output) {
    SDL_Rect visible{};
    const SDL_Rect screen{0, 0, output.width, output.height};
    if (SDL_IntersectRect(&dst, &screen, &visible) == SDL_FALSE) {
        return {0, 0, 0, 0};
    }
    return visible;
}

SDL_Rect SourceRect(const Texture& texture, const PixelRect& source) {
    const PixelRect whole{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    return ToSdlRect(source.IsEmpty() ? whole : source);
}

template <typename T> void AppendBytes(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

// Where a quad is drawn from the texture and where it goes, as the renderer rounds them.
struct QuadPlacement {
    SDL_Rect src;
    SDL_Rect dst;
    SDL_Rect visible;
};

QuadPlacement PlaceQuad(const Texture& texture, const SpriteDraw& draw, PixelSize output) {
    const SDL_Rect dst = ToSdlRect(draw.dest);
    return {SourceRect(texture, draw.source), dst, VisiblePart(dst, output)};
}

std::string QuadKey(const Texture& texture, const QuadPlacement& at, Rgba tint) {
    std::string key = "quad";
    AppendBytes(key, texture.Id());
    AppendBytes(key, at.src);
    AppendBytes(key, at.dst.w);
    AppendBytes(key, at.dst.h);
    // Where the shown part lies in the quad: (0, 0) and the whole quad when it is all on screen.
    AppendBytes(key, at.visible.x - at.dst.x);
    AppendBytes(key, at.visible.y - at.dst.y);
    AppendBytes(key, at.visible.w);
    AppendBytes(key, at.visible.h);
    AppendBytes(key, tint);
    return key;
}

std::string NineSliceKey(const DrawCommand& command) {
    const Texture& texture = *command.texture;
    const PixelRect whole{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    const SDL_Rect dst = ToSdlRect(command.draw.dest);
    std::string key = "nine";
    AppendBytes(key, texture.Id());
    AppendBytes(key, command.draw.source.IsEmpty() ? whole : command.draw.source);
    AppendBytes(key, command.borders);
    AppendBytes(key, dst.w);
    AppendBytes(key, dst.h);
    AppendBytes(key, command.borderScale);
    AppendBytes(key, command.draw.tint);
    return key;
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

// An image without an alpha channel, drawn unrotated with an opaque tint, covers what lies below:
// blended, SDL would take its slow per-pixel path to write the same pixels a copy writes.
bool CoversWhatIsBelow(SDL_Texture* texture, const SpriteDraw& draw) {
    Uint32 format = 0;
    return texture != nullptr && draw.tint.a == 255 && draw.rotationDegrees == 0 &&
           SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 &&
           !SDL_ISPIXELFORMAT_ALPHA(format);
}

// Composed copies: of an opaque image without an alpha channel, so that they are copied rather
// than blended (the same pixels, on SDL's fast path). Both are B, G, R and alpha or unused in memory.
Uint32 CompositeFormat(bool opaque) {
    return opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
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
    // The software renderer draws into the window's framebuffer. Unless told otherwise, SDL backs
    // that framebuffer with an OpenGL texture on X11, which loads the GL driver (a software one on
    // most machines: ~90 MB and a dozen threads) to copy pixels the X server can take directly.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, RendererKind kind) {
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
    return std::unique_ptr<Renderer>(new Renderer(renderer, window, nullptr, software));
}

std::unique_ptr<Renderer> Renderer::Offscreen(PixelSize size) {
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
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr, surface, true));
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* target, bool software)
    : renderer_(renderer), window_(window), target_(target), software_(software),
      composites_(software ? std::make_unique<CompositeCache>(kCompositePixels) : nullptr) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const Uint32 format = target_ != nullptr ? target_->format->format : SDL_GetWindowPixelFormat(window_);
    scalesLikeComposites_ = format == CompositeFormat(true);
}

Renderer::~Renderer() {
    // Textures belong to the SDL renderer and go before it.
    retired_.clear();
    textures_.clear();
    composites_.reset();
    fillTexture_.reset();
    SDL_DestroyRenderer(renderer_);
    if (target_ != nullptr) {
        SDL_FreeSurface(target_);
    }
}

PixelSize Renderer::WholeOutputSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

PixelSize Renderer::OutputSize() const {
    if (viewport_.IsEmpty()) {
        return WholeOutputSize();
    }
    return {static_cast<int>(viewport_.w), static_cast<int>(viewport_.h)};
}

void Renderer::SetViewport(const PixelRect& area) {
    const PixelRect whole = area.IsEmpty() ? PixelRect{} : area;
    if (!(whole == viewport_)) {
        viewport_ = whole;
        invalidated_ = true;
    }
}

void Renderer::ApplyViewport() {
    if (viewport_.IsEmpty()) {
        SDL_RenderSetViewport(renderer_, nullptr);
        return;
    }
    const SDL_Rect area = ToSdlRect(viewport_);
    SDL_RenderSetViewport(renderer_, &area);
}

void Renderer::ClearAll() {
    if (!viewport_.IsEmpty()) {
        // Only the bars: the viewport is filled next, and each pixel is written once.
        SDL_RenderSetViewport(renderer_, nullptr);
        const PixelSize whole = WholeOutputSize();
        const SDL_Rect area = ToSdlRect(viewport_);
        const SDL_Rect bars[] = {{0, 0, whole.width, area.y},
                                 {0, area.y + area.h, whole.width, whole.height - area.y - area.h},
                                 {0, area.y, area.x, area.h},
                                 {area.x + area.w, area.y, whole.width - area.x - area.w, area.h}};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
        for (const SDL_Rect& bar : bars) {
            if (bar.w > 0 && bar.h > 0) {
                SDL_RenderFillRect(renderer_, &bar);
            }
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        ApplyViewport();
        const PixelSize size = OutputSize();
        ClearInside({0, 0, static_cast<float>(size.width), static_cast<float>(size.height)});
        return;
    }
    if (!FirstCommandCovers(ToSdlRect(
            {0, 0, static_cast<float>(frame_.output.width), static_cast<float>(frame_.output.height)}))) {
        SDL_SetRenderDrawColor(renderer_, frame_.clear.r, frame_.clear.g, frame_.clear.b, frame_.clear.a);
        SDL_RenderClear(renderer_);
    }
}

bool Renderer::FirstCommandCovers(const SDL_Rect& area) const {
    if (frame_.commands.empty()) {
        return false;
    }
    const DrawCommand& first = frame_.commands.front();
    if (first.kind != DrawKind::Quad || !first.texture->Opaque() || first.draw.tint.a != 255 ||
        first.draw.rotationDegrees != 0) {
        return false;
    }
    // A source beyond the texture would be cut, and its quad with it.
    const SDL_Rect bounds{0, 0, first.texture->Width(), first.texture->Height()};
    return Contains(bounds, SourceRect(*first.texture, first.draw.source)) &&
           Contains(ToSdlRect(first.draw.dest), area);
}

void Renderer::ClearInside(const PixelRect& area) {
    const SDL_Rect r = ToSdlRect(area);
    if (FirstCommandCovers(r)) {
        return;
    }
    // SDL's clear ignores the clip rectangle and the viewport's bounds; a fill keeps to them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, frame_.clear.r, frame_.clear.g, frame_.clear.b, frame_.clear.a);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::BeginFrame(Rgba clear) {
    EndFrame();
    ApplyViewport();
    recording_ = true;
    ++framesBegun_;
    recordedClipDepth_ = 0;
    frame_.output = OutputSize();
    frame_.clear = clear;
    frame_.commands.clear();
    drawnUpTo_.reset();
    if (composites_ != nullptr) {
        composites_->NextFrame();
    }
}

bool Renderer::EndFrame() {
    if (!recording_) {
        return false;
    }
    recording_ = false;
    bool drew = true;
    // Not the first frame: start-up draws its quads as it always has.
    outputResized_ = frame_.output != shown_.output && shown_.output.width > 0;
    if (drawnUpTo_) {
        // Its pixels were read: it was drawn from its start, and only its rest is left.
        DrawRecorded(*drawnUpTo_);
        presentAll_ = true;
    } else if (invalidated_ || !software_) {
        if (invalidated_ || !(frame_ == shown_)) {
            DropCompositesNotInFrame();
            DrawRecorded(0);
            presentAll_ = true;
        } else {
            drew = false;
        }
    } else {
        std::vector<PixelRect> carried;
        carried.swap(provisional_);
        const std::vector<PixelRect> damage = FrameDamage(
            shown_, frame_, [this](const DrawCommand& command) { return ClipSafe(command); }, carried);
        const PixelRect screen{0, 0, static_cast<float>(frame_.output.width),
                               static_cast<float>(frame_.output.height)};
        if (damage.empty()) {
            drew = false;
        } else if (damage.size() == 1 && damage.front() == screen) {
            DropCompositesNotInFrame();
            DrawRecorded(0);
            presentAll_ = true;
        } else {
            DropCompositesNotInFrame();
            for (const PixelRect& area : damage) {
                Redraw(area);
                presentRects_.push_back(area);
            }
        }
    }
    invalidated_ = false;
    std::swap(shown_, frame_);
    retired_.clear();
    for (const Texture* source : composedSources_) {
        if (!keepSourcePixels_) {
            source->ReleasePixels();
        } else if (std::find(keptSources_.begin(), keptSources_.end(), source) == keptSources_.end()) {
            keptSources_.push_back(source);
        }
    }
    composedSources_.clear();
    outputResized_ = false;
    return drew;
}

void Renderer::KeepSourcePixels(bool keep) {
    keepSourcePixels_ = keep;
    if (!keep) {
        for (const Texture* source : keptSources_) {
            source->ReleasePixels();
        }
        keptSources_.clear();
    }
}

void Renderer::DropCompositesNotInFrame() {
    if (composites_ == nullptr) {
        return;
    }
    // Looking a key up marks its copy as the frame's.
    for (const DrawCommand& command : frame_.commands) {
        if (command.kind == DrawKind::Quad && command.draw.rotationDegrees == 0) {
            composites_->Find(QuadKey(*command.texture,
                                      PlaceQuad(*command.texture, command.draw, frame_.output),
                                      command.draw.tint));
        } else if (command.kind == DrawKind::NineSlice) {
            composites_->Find(NineSliceKey(command));
        }
    }
    composites_->DropAllButThisFrames();
}

void Renderer::ReleaseAfterFrame(std::unique_ptr<Texture> texture) {
    if (recording_) {
        retired_.push_back(std::move(texture));
    }
}

bool Renderer::Present() {
    EndFrame();
    const bool fresh = presentAll_ || !presentRects_.empty();
    presentedPixels_ = 0;
    if (presentAll_) {
        const PixelSize whole = WholeOutputSize();
        presentedPixels_ = static_cast<std::size_t>(whole.width) * static_cast<std::size_t>(whole.height);
    }
    std::vector<SDL_Rect> rects;
    for (const PixelRect& area : presentRects_) {
        // The window's framebuffer counts from its own corner, not the viewport's.
        rects.push_back(ToSdlRect({area.x + viewport_.x, area.y + viewport_.y, area.w, area.h}));
        presentedPixels_ +=
            static_cast<std::size_t>(rects.back().w) * static_cast<std::size_t>(rects.back().h);
    }
    if (fresh && target_ == nullptr) {
        if (software_ && !presentAll_ && window_ != nullptr) {
            // The window's framebuffer keeps its pixels: only what changed goes to the screen.
            SDL_RenderFlush(renderer_);
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        } else {
            SDL_RenderPresent(renderer_);
        }
    }
    presentAll_ = false;
    presentRects_.clear();
    return fresh;
}

void Renderer::DrawRecorded(std::size_t from) {
    if (from == 0) {
        provisional_.clear();
        baseClip_.reset();
        clips_.clear();
        ApplyClip();
        ClearAll();
    }
    for (std::size_t i = from; i < frame_.commands.size(); ++i) {
        Execute(frame_.commands[i]);
    }
    drawnUpTo_ = frame_.commands.size();
}

void Renderer::Redraw(const PixelRect& area) {
    baseClip_ = area;
    clips_.clear();
    ApplyClip();
    ClearInside(area);
    for (const DrawCommand& command : frame_.commands) {
        const bool draws = command.kind != DrawKind::PushClip && command.kind != DrawKind::PopClip;
        if (!draws || !Intersect(command.Bounds(), area).IsEmpty()) {
            Execute(command);
        }
    }
    baseClip_.reset();
    clips_.clear();
    ApplyClip();
}

void Renderer::Submit(const DrawCommand& command) {
    if (recording_) {
        frame_.commands.push_back(command);
    } else {
        Execute(command);
    }
}

void Renderer::Execute(const DrawCommand& command) {
    switch (command.kind) {
    case DrawKind::Quad:
        ExecuteQuad(*command.texture, command.draw);
        break;
    case DrawKind::NineSlice:
        ExecuteNineSlice(command);
        break;
    case DrawKind::Fill:
        ExecuteFill(command.draw.dest, command.draw.tint);
        break;
    case DrawKind::PushClip:
    case DrawKind::PopClip:
        ExecuteClip(command);
        break;
    }
}

bool Renderer::ClipSafe(const DrawCommand& command) const {
    switch (command.kind) {
    case DrawKind::Quad: {
        if (command.draw.rotationDegrees != 0) {
            return false;
        }
        const QuadPlacement at = PlaceQuad(*command.texture, command.draw, frame_.output);
        // Unscaled pixels are copied one for one, tinted or not.
        return (at.src.w == at.dst.w && at.src.h == at.dst.h) ||
               (composites_ != nullptr &&
                composites_->Contains(QuadKey(*command.texture, at, command.draw.tint)));
    }
    case DrawKind::NineSlice:
        return composites_ != nullptr && composites_->Contains(NineSliceKey(command));
    case DrawKind::Fill:
    case DrawKind::PushClip:
    case DrawKind::PopClip:
        return true;
    }
    return false;
}

Texture* Renderer::LoadTexture(const std::string& key,
                               std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    if (Texture* cached = FindTexture(key)) {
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
    Texture::Remake remake = [this, key, header = *header, bytes, failed = false]() mutable -> SDL_Texture* {
        if (failed) {
            return nullptr;
        }
        const Result<SDL_Texture*> made = DecodeTexture(header, *bytes);
        if (!made) {
            Log::Error("Cannot decode image '" + key + "': " + made.Error());
            failed = true;
            return nullptr;
        }
        return *made;
    };
    const bool opaque = !header->hasAlpha;
    Texture::ScaledCopy scaledCopy = [this, bytes, opaque](const SDL_Rect& source, PixelSize to) {
        return ScaleImage(*bytes, source, to, opaque);
    };
    auto texture = std::make_unique<Texture>(nullptr, PixelSize{header->width, header->height},
                                             std::move(remake), std::move(scaledCopy), opaque);
    Texture* result = texture.get();
    textures_[key] = std::move(texture);
    return result;
}

Result<SDL_Texture*> Renderer::DecodeTexture(const PngHeader& header, std::span<const std::uint8_t> png) {
    // The formats SDL would pick for the decoded image, so blending gives the same pixels.
    const Uint32 format = header.hasAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888;
    SDL_Texture* handle =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, header.width, header.height);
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

SDL_Texture* Renderer::ScaleImage(std::span<const std::uint8_t> png, const SDL_Rect& source, PixelSize size,
                                  bool opaque) {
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
    SDL_Texture* target = SDL_CreateTexture(renderer_, CompositeFormat(opaque), SDL_TEXTUREACCESS_STREAMING,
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
    if (const Texture* texture = FindTexture(key)) {
        std::erase(composedSources_, texture);
        std::erase(keptSources_, texture);
        scaledFromBytes_.erase(texture->Id());
    }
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
    Submit({.kind = DrawKind::Quad, .texture = &texture, .textureId = texture.Id(), .draw = draw});
}

void Renderer::ExecuteQuad(const Texture& texture, const SpriteDraw& draw) {
    const QuadPlacement at = PlaceQuad(texture, draw, OutputSize());
    const bool plainCopy = draw.tint == Rgba::White() && at.src.w == at.dst.w && at.src.h == at.dst.h;
    if (composites_ == nullptr || draw.rotationDegrees != 0 || plainCopy) {
        if (CoversWhatIsBelow(texture.Handle(), draw)) {
            const BlendModeScope copy(texture.Handle(), SDL_BLENDMODE_NONE);
            DrawDirect(texture, draw);
            return;
        }
        DrawDirect(texture, draw);
        return;
    }
    if (at.visible.w <= 0 || at.visible.h <= 0) {
        return;
    }
    const SDL_Rect bounds{0, 0, texture.Width(), texture.Height()};
    const std::string key = QuadKey(texture, at, draw.tint);
    // A frame drawn whole at a new size (a resize) copies an opaque, untinted quad that it shows
    // whole straight to the screen, scaled as its composed copy would be: the same pixels, and no
    // copy that the next size throws away. A later frame that draws the quad again composes it.
    if (outputResized_ && scalesLikeComposites_ && draw.tint == Rgba::White() && texture.Opaque() &&
        SDL_RectEquals(&at.visible, &at.dst) && Contains(bounds, at.src) && clips_.empty() && !baseClip_) {
        composites_->SeenBefore(key);
        const BlendModeScope copy(texture.Handle(), SDL_BLENDMODE_NONE);
        DrawDirect(texture, draw);
        return;
    }
    // An image not decoded yet, shown whole and untinted, is scaled straight from its bytes,
    // unless it was so at another size a frame ago: a scale animation draws from its pixels.
    const PixelSize size{at.dst.w, at.dst.h};
    const auto last = scaledFromBytes_.find(texture.Id());
    const bool resizing = last != scaledFromBytes_.end() && last->second.frame + 1 >= framesBegun_ &&
                          !(last->second.size == size);
    // Pixels kept for a resize are decoded once instead.
    const bool fromBytes = !keepSourcePixels_ && !texture.HoldsPixels() && draw.tint == Rgba::White() &&
                           SDL_RectEquals(&at.visible, &at.dst) && Contains(bounds, at.src) && !resizing;
    const Texture* composed = Composite(
        key, ToPixelRect(at.visible), texture, texture.Opaque() && draw.tint.a == 255,
        [&] {
            // Drawn where it lies relative to its shown part, so the target cuts it as the screen would.
            const SDL_Rect placed{at.dst.x - at.visible.x, at.dst.y - at.visible.y, at.dst.w, at.dst.h};
            ApplyTint(texture.Handle(), draw.tint);
            SDL_RenderCopy(renderer_, texture.Handle(), &at.src, &placed);
        },
        fromBytes ?
            [&] {
                scaledFromBytes_[texture.Id()] = {.frame = framesBegun_, .size = size};
                return texture.MakeScaledCopy(at.src, size);
            } :
            std::function<SDL_Texture*()>());
    if (composed == nullptr) {
        DrawDirect(texture, draw);
        return;
    }
    ApplyTint(composed->Handle(), Rgba::White());
    SDL_RenderCopy(renderer_, composed->Handle(), nullptr, &at.visible);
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

const Texture* Renderer::Composite(const std::string& key, const PixelRect& shown, const Texture& source,
                                   bool opaque, const std::function<void()>& drawAtOrigin,
                                   const std::function<SDL_Texture*()>& makeAtOnce) {
    if (const Texture* found = composites_->Find(key)) {
        return found;
    }
    const PixelSize size{static_cast<int>(shown.w), static_cast<int>(shown.h)};
    const PixelSize output = OutputSize();
    const auto pixels = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    // A single quad may take a quarter of the cache, or the whole screen (a background).
    const std::size_t largest = std::max(kCompositePixels / 4, static_cast<std::size_t>(output.width) *
                                                                   static_cast<std::size_t>(output.height));
    if (size.width <= 0 || size.height <= 0 || pixels > largest) {
        return nullptr;
    }
    if (makeAtOnce) {
        if (SDL_Texture* made = makeAtOnce()) {
            return composites_->Insert(key, std::make_unique<Texture>(made, size), source.Id());
        }
    }
    if (!composites_->SeenBefore(key) && !outputResized_) {
        provisional_.push_back(shown);
        return nullptr;
    }
    SDL_Texture* target = SDL_CreateTexture(renderer_, CompositeFormat(opaque), SDL_TEXTUREACCESS_TARGET,
                                            size.width, size.height);
    if (target == nullptr) {
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!opaque) {
        // An opaque quad covers all of its copy; pieces of others may leave parts transparent.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    {
        // Pieces never overlap, so they are copied with their alpha instead of blended onto the
        // transparent target, which would darken every translucent edge.
        const BlendModeScope copy(source.Handle(), SDL_BLENDMODE_NONE);
        drawAtOrigin();
    }
    SDL_SetRenderTarget(renderer_, previous);
    ApplyViewport();
    ApplyClip();
    SDL_SetTextureBlendMode(target, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The source's pixels go once the frame is drawn (other quads of the frame may compose it too).
    if (source.CanReleasePixels()) {
        composedSources_.push_back(&source);
    }
    return composites_->Insert(key, std::make_unique<Texture>(target, size), source.Id());
}

void Renderer::DrawNineSlice(const Texture& texture, const PixelRect& source, const NineSliceBorders& borders,
                             const PixelRect& dest, Rgba tint, float borderScale) {
    if (dest.IsEmpty() || tint.a == 0) {
        return;
    }
    Submit({.kind = DrawKind::NineSlice,
            .texture = &texture,
            .textureId = texture.Id(),
            .draw = {.source = source, .dest = dest, .tint = tint},
            .borders = borders,
            .borderScale = borderScale});
}

void Renderer::ExecuteNineSlice(const DrawCommand& command) {
    const Texture& texture = *command.texture;
    const PixelRect whole{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    const PixelRect from = command.draw.source.IsEmpty() ? whole : command.draw.source;
    const Rgba tint = command.draw.tint;
    const SDL_Rect dst = ToSdlRect(command.draw.dest);
    if (composites_ != nullptr) {
        const PixelRect origin{0, 0, static_cast<float>(dst.w), static_cast<float>(dst.h)};
        const Texture* composed = Composite(NineSliceKey(command), ToPixelRect(dst), texture, false, [&] {
            for (const SlicePiece& piece :
                 ComputeNineSlice(from, command.borders, origin, command.borderScale)) {
                DrawDirect(texture, {.source = piece.source, .dest = piece.dest, .tint = tint});
            }
        });
        if (composed != nullptr) {
            ApplyTint(composed->Handle(), Rgba::White());
            SDL_RenderCopy(renderer_, composed->Handle(), nullptr, &dst);
            return;
        }
    }
    for (const SlicePiece& piece :
         ComputeNineSlice(from, command.borders, command.draw.dest, command.borderScale)) {
        DrawDirect(texture, {.source = piece.source, .dest = piece.dest, .tint = tint});
    }
}

void Renderer::FillRect(const PixelRect& rect, Rgba color) {
    if (rect.IsEmpty() || color.a == 0) {
        return;
    }
    Submit({.kind = DrawKind::Fill, .draw = {.dest = rect, .tint = color}});
}

void Renderer::ExecuteFill(const PixelRect& rect, Rgba color) {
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
    // A strip of the output's width, copied band by band: a screen-sized texture would cost a
    // screen of pixels (12 MB on a phone at 3x) to blend the same rows.
    const PixelSize strip{output.width, std::min(output.height, kFillStripRows)};
    if (fillTexture_ == nullptr || fillTexture_->Size() != strip) {
        SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                                SDL_TEXTUREACCESS_STREAMING, strip.width, strip.height);
        if (handle == nullptr) {
            return false;
        }
        fillTexture_ = std::make_unique<Texture>(handle, strip);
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
        for (int y = 0; y < strip.height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * pitch);
            std::fill(row, row + strip.width, value);
        }
        SDL_UnlockTexture(fillTexture_->Handle());
        fillColor_ = opaque;
    }
    // A solid texture copied with an alpha takes SDL's fast blending path; filling a rectangle
    // with a translucent colour takes the slow one.
    SDL_SetTextureAlphaMod(fillTexture_->Handle(), color.a);
    for (int top = 0; top < dst.h; top += strip.height) {
        const int rows = std::min(strip.height, dst.h - top);
        const SDL_Rect src{0, 0, dst.w, rows};
        const SDL_Rect band{dst.x, dst.y + top, dst.w, rows};
        SDL_RenderCopy(renderer_, fillTexture_->Handle(), &src, &band);
    }
    return true;
}

void Renderer::PushClip(const PixelRect& rect) {
    if (recording_) {
        ++recordedClipDepth_;
    }
    Submit({.kind = DrawKind::PushClip, .draw = {.dest = rect}});
}

void Renderer::PopClip() {
    if (recording_ ? recordedClipDepth_ == 0 : clips_.empty()) {
        Log::Warning("PopClip without a matching PushClip");
        return;
    }
    if (recording_) {
        --recordedClipDepth_;
    }
    Submit({.kind = DrawKind::PopClip});
}

void Renderer::ExecuteClip(const DrawCommand& command) {
    if (command.kind == DrawKind::PushClip) {
        const std::optional<PixelRect> outer = clips_.empty() ? baseClip_ : clips_.back();
        clips_.push_back(outer ? Intersect(*outer, command.draw.dest) : command.draw.dest);
    } else if (!clips_.empty()) {
        clips_.pop_back();
    }
    ApplyClip();
}

void Renderer::ApplyClip() {
    const std::optional<PixelRect> effective = clips_.empty() ? baseClip_ : clips_.back();
    if (!effective) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect clip = ToSdlRect(*effective);
    if (clip.w == 0 || clip.h == 0) {
        // SDL treats an empty clip rectangle as no clipping at all; a one-pixel rectangle
        // outside the output clips everything instead.
        const SDL_Rect nowhere{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &nowhere);
        return;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
}

PixelImage Renderer::ReadPixels() {
    if (recording_) {
        DrawRecorded(drawnUpTo_.value_or(0));
        presentAll_ = true;
    }
    const PixelSize size = WholeOutputSize();
    PixelImage image(size.width, size.height);
    if (image.pixels.empty()) {
        return image;
    }
    // SDL reads inside the viewport only.
    SDL_RenderSetViewport(renderer_, nullptr);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                                           size.width * 4) == 0;
    ApplyViewport();
    ApplyClip();
    if (!read) {
        Log::Error(std::string("Cannot read back the frame: ") + SDL_GetError());
        return PixelImage();
    }
    return image;
}

bool Renderer::SavePng(const std::filesystem::path& path) {
    const PixelImage image = ReadPixels();
    const Result<void> written = image.pixels.empty() ? Fail("no frame to save") : WritePng(path, image);
    if (!written) {
        Log::Error("Cannot save '" + path.string() + "': " + written.Error());
        return false;
    }
    return true;
}

} // namespace engine
