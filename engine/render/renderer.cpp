#include "engine/render/renderer.h"

#include "engine/core/log.h"

#include "engine/render/png_image.h"
#include "engine/render/quad_keys.h"
#include "engine/render/sdl_rects.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

// Pixel arrays are handed to SDL with a pitch of width * 4, so an Rgba of another size would skew
// the rows.
static_assert(sizeof(Rgba) == 4, "Rgba is read and written as SDL_PIXELFORMAT_RGBA32");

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
    : renderer_(renderer), window_(window), target_(target), software_(software), textures_(renderer),
      composites_(software ? std::make_unique<CompositeCache>(kCompositePixels) : nullptr) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const Uint32 format = target_ != nullptr ? target_->format->format : SDL_GetWindowPixelFormat(window_);
    scalesLikeComposites_ = format == CompositeFormat(true);
}

Renderer::~Renderer() {
    // Textures belong to the SDL renderer and go before it.
    retired_.clear();
    textures_.Clear();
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
        changed_.DrewAll();
    } else if (invalidated_ || !software_) {
        if (invalidated_ || !(frame_ == shown_)) {
            DropCompositesNotInFrame();
            DrawRecorded(0);
            changed_.DrewAll();
        } else {
            drew = false;
        }
    } else {
        const std::vector<PixelRect> carried = changed_.TakeProvisional();
        const std::vector<PixelRect> damage = FrameDamage(
            shown_, frame_, [this](const DrawCommand& command) { return ClipSafe(command); }, carried);
        const PixelRect screen{0, 0, static_cast<float>(frame_.output.width),
                               static_cast<float>(frame_.output.height)};
        if (damage.empty()) {
            drew = false;
        } else if (damage.size() == 1 && damage.front() == screen) {
            DropCompositesNotInFrame();
            DrawRecorded(0);
            changed_.DrewAll();
        } else {
            DropCompositesNotInFrame();
            for (const PixelRect& area : damage) {
                Redraw(area);
                changed_.Drew(area);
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
    const bool fresh = changed_.Fresh();
    const ChangedAreas::Shown shown = changed_.Take(viewport_, WholeOutputSize());
    presentedPixels_ = shown.pixels;
    if (fresh && target_ == nullptr) {
        if (software_ && !shown.all && window_ != nullptr) {
            // The window's framebuffer keeps its pixels: only what changed goes to the screen.
            std::vector<SDL_Rect> rects;
            for (const PixelRect& area : shown.areas) {
                rects.push_back(ToSdlRect(area));
            }
            SDL_RenderFlush(renderer_);
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        } else {
            SDL_RenderPresent(renderer_);
        }
    }
    return fresh;
}

void Renderer::DrawRecorded(std::size_t from) {
    if (from == 0) {
        changed_.ForgetProvisional();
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

Texture* Renderer::LoadTexture(const std::string& key, std::shared_ptr<const std::vector<std::uint8_t>> png) {
    return textures_.Load(key, std::move(png));
}

Texture* Renderer::CreateTexture(const std::string& key, const PixelImage& image) {
    return textures_.Create(key, image);
}

Texture* Renderer::FindTexture(const std::string& key) const {
    return textures_.Find(key);
}

void Renderer::ReleaseTexture(const std::string& key) {
    if (const Texture* texture = FindTexture(key)) {
        std::erase(composedSources_, texture);
        std::erase(keptSources_, texture);
        scaledFromBytes_.erase(texture->Id());
    }
    textures_.Release(key);
}

std::unique_ptr<Texture> Renderer::TextureFromSurface(SDL_Surface* surface) {
    return textures_.FromSurface(surface);
}

PixelImage Renderer::ReadPixels() {
    if (recording_) {
        DrawRecorded(drawnUpTo_.value_or(0));
        changed_.DrewAll();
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