#include "engine/render/text_renderer.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Enough for every label of a few screens; a clock changing each frame only churns the oldest.
constexpr std::size_t kCachedLayouts = 512;
constexpr std::size_t kCachedRuns = 1024;

// 13.5 becomes 14, and anything lower than 1 becomes 1, because FontLibrary::Get gives no font for
// a size of 0 or less. Styles whose sizes round alike can share layouts and runs.
int PixelSizeOf(const TextStyle& style) {
    return std::max(1, static_cast<int>(std::lround(style.size)));
}

FontSlot PrimaryOf(const TextStyle& style) {
    return style.face == FontFace::Bold ? FontSlot::Bold : FontSlot::Regular;
}

// Answers the layout's questions from SDL_ttf for one primary slot and size. Draw builds one with
// the same arguments as Layout, so sprite heights and baselines agree with the measured widths. A
// font that cannot be opened gives text of width 0, but lines still advance by the pixel size.
class FontMetrics final : public TextMetrics {
public:
    FontMetrics(FontLibrary& fonts, FontSlot primary, int pixelSize, const SpriteSheet* sprites)
        : fonts_(&fonts), primary_(primary), pixelSize_(pixelSize), sprites_(sprites) {}

    FontSlot FontFor(char32_t c) const override { return fonts_->SlotFor(primary_, c, pixelSize_); }

    float TextWidth(FontSlot font, std::string_view utf8) const override {
        TTF_Font* ttf = fonts_->Get(font, pixelSize_);
        int width = 0;
        // The view need not end in a null character, which TTF_SizeUTF8 relies on, hence the copy.
        if (ttf == nullptr || utf8.empty() ||
            TTF_SizeUTF8(ttf, std::string(utf8).c_str(), &width, nullptr) != 0) {
            return 0;
        }
        return static_cast<float>(width);
    }

    float SpriteWidth(int sprite) const override {
        if (sprites_ == nullptr || sprite < 0 || static_cast<std::size_t>(sprite) >= sprites_->cells.size()) {
            return 0;
        }
        const PixelRect& cell = sprites_->cells[static_cast<std::size_t>(sprite)];
        // The cell keeps its proportions at the primary font's height: a 32 by 16 cell at height
        // 20 is 32 * 20 / 16 = 40 wide. The check avoids dividing by zero.
        return cell.h > 0 ? cell.w * SpriteHeight() / cell.h : 0;
    }

    float LineHeight() const override {
        TTF_Font* ttf = fonts_->Get(primary_, pixelSize_);
        return static_cast<float>(ttf != nullptr ? TTF_FontLineSkip(ttf) : pixelSize_);
    }

    float SpriteHeight() const {
        TTF_Font* ttf = fonts_->Get(primary_, pixelSize_);
        return static_cast<float>(ttf != nullptr ? TTF_FontHeight(ttf) : pixelSize_);
    }

    // Where a run's top goes below the line's top, so runs of both fonts share one baseline.
    float RunOffset(FontSlot font) const {
        TTF_Font* primary = fonts_->Get(primary_, pixelSize_);
        TTF_Font* ttf = fonts_->Get(font, pixelSize_);
        if (primary == nullptr || ttf == nullptr) {
            return 0;
        }
        // With an ascent of 15 for the primary font and 18 for the run's, the offset is -3: the
        // run starts 3 pixels higher, and both baselines lie 15 below the line's top.
        return static_cast<float>(TTF_FontAscent(primary) - TTF_FontAscent(ttf));
    }

private:
    FontLibrary* fonts_;
    FontSlot primary_;
    int pixelSize_;
    const SpriteSheet* sprites_;
};

// Appends the value's raw bytes, so T must be trivially copyable. It should have no padding
// either, or equal values could give different keys.
template <typename T> void AppendBytes(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

// The space is negative when a line is wider than the box: a line of 140 centred in 100 starts at
// -20 and sticks out equally on both sides.
float HorizontalOffset(float space, HorizontalAlign align) {
    switch (align) {
    case HorizontalAlign::Center:
        return space * 0.5f;
    case HorizontalAlign::Right:
        return space;
    case HorizontalAlign::Left:
        break;
    }
    return 0;
}

float VerticalOffset(float space, VerticalAlign align) {
    switch (align) {
    case VerticalAlign::Middle:
        return space * 0.5f;
    case VerticalAlign::Lower:
        return space;
    case VerticalAlign::Upper:
        break;
    }
    return 0;
}

std::uint64_t NextSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

TextRenderer::TextRenderer(Renderer& renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), layouts_(kCachedLayouts), runs_(kCachedRuns),
      serial_(NextSerial()) {
}

const TextLayout& TextRenderer::Layout(std::string_view text, const TextStyle& style, float maxWidth,
                                       const SpriteSheet* sprites) {
    const int pixelSize = PixelSizeOf(style);
    const int spriteCount =
        style.richText && sprites != nullptr ? static_cast<int>(sprites->cells.size()) : 0;
    // Without sprites every width is whole pixels, so the fraction of a pixel in the box's width
    // never moves a line break: a sliding tile's box, whose width wobbles in its last bits, finds
    // its layout again.
    if (spriteCount == 0 && std::isfinite(maxWidth)) {
        maxWidth = std::floor(maxWidth);
    }
    // The text's length first, so no text can run into the fields after it.
    std::string key;
    AppendBytes(key, text.size());
    key.append(text);
    AppendBytes(key, PrimaryOf(style));
    AppendBytes(key, pixelSize);
    AppendBytes(key, maxWidth);
    AppendBytes(key, style.lineSpacing);
    AppendBytes(key, style.richText);
    // Sprite widths follow the cells' proportions, so the cells are part of the layout's key.
    for (int i = 0; i < spriteCount; ++i) {
        AppendBytes(key, sprites->cells[static_cast<std::size_t>(i)]);
    }
    if (const TextLayout* cached = layouts_.Find(key)) {
        return *cached;
    }
    const FontMetrics metrics(fonts_, PrimaryOf(style), pixelSize, sprites);
    const LayoutOptions options{
        .maxWidth = maxWidth,
        .lineSpacing = style.lineSpacing,
        .richText = style.richText,
        .spriteCount = spriteCount,
    };
    ++stats_.layoutsMade;
    return layouts_.Insert(key, LayOutText(text, options, metrics));
}

const Texture* TextRenderer::RunTexture(FontSlot font, int pixelSize, Rgba color, const std::string& text) {
    std::string key;
    AppendBytes(key, font);
    AppendBytes(key, pixelSize);
    AppendBytes(key, color);
    key += text;
    const std::uint64_t frame = renderer_.FramesBegun();
    if (Run* cached = runs_.Find(key)) {
        cached->drawnIn = frame;
        return cached->texture.get();
    }
    TTF_Font* ttf = fonts_.Get(font, pixelSize);
    std::unique_ptr<Texture> texture;
    if (ttf != nullptr) {
        // Rendered in its colour rather than tinted when drawn: SDL's software blitter copies
        // untinted pixels several times faster.
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
        texture = renderer_.TextureFromSurface(surface);
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
    }
    ++stats_.runsRendered;
    runs_.EvictOldestWhile([frame](const Run& run) { return run.drawnIn + 1 < frame; },
                           [this](Run run) { Release(std::move(run)); });
    // A run that cannot be rendered is remembered as empty so it is not retried every frame.
    std::optional<Run> evicted;
    const Texture* made = runs_.Insert(key, Run{std::move(texture), frame}, &evicted).texture.get();
    if (evicted) {
        ++runsPushedOut_;
        Release(std::move(*evicted));
    }
    return made;
}

void TextRenderer::Release(Run run) {
    // A run pushed out may still be in the frame being recorded.
    if (run.texture != nullptr) {
        renderer_.ReleaseAfterFrame(std::move(run.texture));
    }
}

TextExtent TextRenderer::Measure(std::string_view text, const TextStyle& style, float maxWidth,
                                 const SpriteSheet* sprites) {
    const TextLayout& layout = Layout(text, style, maxWidth, sprites);
    return {layout.width, layout.height};
}

void TextRenderer::Draw(std::string_view text, const PixelRect& box, const TextStyle& style,
                        const SpriteSheet* sprites) {
    DrawPieces(text, box, style, sprites, nullptr);
}

void TextRenderer::Draw(std::string_view text, const PixelRect& box, const TextStyle& style,
                        const SpriteSheet* sprites, Retained& retained) {
    if (DrawRetained(text, box, style, sprites, retained)) {
        ++stats_.retainedDraws;
        return;
    }
    // Counted before drawing: a run of its own pushed out on the way makes it stale.
    retained.runsPushedOut = runsPushedOut_;
    retained.pieces.clear();
    DrawPieces(text, box, style, sprites, &retained.pieces);
    retained.owner = serial_;
    retained.frame = renderer_.FramesBegun();
    retained.text.assign(text);
    retained.box = box;
    retained.style = style;
    retained.spriteTexture = sprites != nullptr && sprites->texture != nullptr ? sprites->texture->Id() : 0;
    retained.spriteCells = sprites != nullptr ? sprites->cells : std::vector<PixelRect>{};
}

bool TextRenderer::DrawRetained(std::string_view text, const PixelRect& box, const TextStyle& style,
                                const SpriteSheet* sprites, Retained& retained) {
    const std::uint64_t frame = renderer_.FramesBegun();
    // Its runs were drawn in this frame or the one before, so none has gone as unused since; one
    // pushed out of a full cache may be any.
    const bool current =
        retained.owner == serial_ && retained.frame + 1 >= frame && retained.runsPushedOut == runsPushedOut_;
    if (!current || retained.text != text || retained.box != box || !(retained.style == style)) {
        return false;
    }
    const std::uint64_t spriteTexture =
        sprites != nullptr && sprites->texture != nullptr ? sprites->texture->Id() : 0;
    const bool sameSprites =
        sprites != nullptr ? retained.spriteCells == sprites->cells : retained.spriteCells.empty();
    if (spriteTexture != retained.spriteTexture || !sameSprites) {
        return false;
    }
    for (const Piece& piece : retained.pieces) {
        if (piece.run) {
            runs_.Touch(*piece.run);
            (*piece.run)->second.drawnIn = frame;
        }
        renderer_.Draw(*piece.texture, piece.draw);
    }
    retained.frame = frame;
    return true;
}

void TextRenderer::DrawPieces(std::string_view text, const PixelRect& box, const TextStyle& style,
                              const SpriteSheet* sprites, std::vector<Piece>* pieces) {
    if (text.empty() || style.color.a == 0) {
        return;
    }
    const float maxWidth = style.wrap == TextWrap::Wrap ? box.w : std::numeric_limits<float>::infinity();
    const TextLayout& layout = Layout(text, style, maxWidth, sprites);
    const int pixelSize = PixelSizeOf(style);
    const FontMetrics metrics(fonts_, PrimaryOf(style), pixelSize, sprites);
    const float spriteHeight = metrics.SpriteHeight();
    // Runs are rendered opaque and faded when drawn, so a fading text renders no new runs.
    const Rgba opaque{style.color.r, style.color.g, style.color.b, 255};
    const Rgba fade{255, 255, 255, style.color.a};
    const auto draw = [&](const Texture& texture, const SpriteDraw& where, bool isRun) {
        renderer_.Draw(texture, where);
        if (pieces != nullptr) {
            pieces->push_back({.texture = &texture,
                               .draw = where,
                               .run = isRun ? std::optional(runs_.MostRecent()) : std::nullopt});
        }
    };

    float lineTop = box.y + VerticalOffset(box.h - layout.height, style.vertical);
    for (const LayoutLine& line : layout.lines) {
        const float left = box.x + HorizontalOffset(box.w - line.width, style.horizontal);
        for (const LayoutRun& run : line.runs) {
            const float x = std::round(left + run.x);
            if (run.kind == RichSegment::Kind::Sprite) {
                const bool drawable = sprites != nullptr && sprites->texture != nullptr && run.sprite >= 0 &&
                                      static_cast<std::size_t>(run.sprite) < sprites->cells.size();
                if (drawable) {
                    draw(*sprites->texture,
                         {.source = sprites->cells[static_cast<std::size_t>(run.sprite)],
                          .dest = {x, std::round(lineTop), run.width, spriteHeight},
                          .tint = fade},
                         false);
                }
                continue;
            }
            if (run.width <= 0) {
                continue;
            }
            const Texture* texture = RunTexture(run.font, pixelSize, opaque, run.text);
            if (texture == nullptr) {
                continue;
            }
            const float y = std::round(lineTop + metrics.RunOffset(run.font));
            draw(*texture,
                 {.dest = {x, y, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                  .tint = fade},
                 true);
        }
        lineTop += layout.lineAdvance;
    }
}

} // namespace engine
