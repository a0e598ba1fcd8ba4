// The renderer's draw commands as SDL calls: quads (composed into scaled or tinted copies where
// worth it), nine-slices, fills and clips.
#include "engine/render/renderer.h"

#include "engine/core/log.h"

#include "engine/render/quad_keys.h"
#include "engine/render/sdl_rects.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// Rows of the solid strip that translucent rectangles are copied from.
constexpr int kFillStripRows = 64;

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

void ApplyTint(SDL_Texture* texture, Rgba tint) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}

} // namespace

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
        changed_.DrewProvisionally(shown);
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

} // namespace engine
