#pragma once
// Draws UTF-8 text into a rectangle through the renderer: font size, colour, alignment, word
// wrap or overflow, line spacing, the CJK fallback font per character, and in rich-text mode
// `<sprite=N>` tags drawn inline from a sprite sheet at the height of the line.
//
// Layouts and rendered runs (one texture per font, size, colour and stretch of text; the colour's
// alpha is applied when drawing) are cached, so a text that does not change costs no layout and
// no glyph rendering per frame. A run not drawn in the last frame goes when a new one is
// rendered: a running clock keeps only the textures it shows. Text is not clipped to its rectangle; push a
// clip for that. Main thread only, like the renderer it draws with.
//
// A label that draws the same text in the same box and style as in the frame before can keep what
// it drew (TextRenderer::Retained): it is drawn again from there, with no layout, font or run looked
// up, and the runs it shows are kept as if drawn afresh.

#include "engine/render/lru_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/text_fonts.h"
#include "engine/render/text_layout.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FontFace { Regular, Bold };
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Upper, Middle, Lower };
enum class TextWrap { Wrap, Overflow };

struct TextStyle {
    FontFace face = FontFace::Regular;
    // The font's size in pixels, rounded to whole pixels.
    float size = 32;
    Rgba color = Rgba::Black();
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Upper;
    TextWrap wrap = TextWrap::Wrap;
    // A multiple of the font's line height.
    float lineSpacing = 1.0f;
    bool richText = false;
    bool operator==(const TextStyle&) const = default;
};

// Cell N of the sheet is what `<sprite=N>` draws. Sprites take the text colour's alpha only.
struct SpriteSheet {
    const Texture* texture = nullptr;
    std::vector<PixelRect> cells{};
};

struct TextExtent {
    float width = 0;
    float height = 0;
    bool operator==(const TextExtent&) const = default;
};

class TextRenderer {
public:
    struct Stats {
        std::size_t layoutsMade = 0;
        std::size_t runsRendered = 0;
        // Draws that came from what a label retained.
        std::size_t retainedDraws = 0;
    };
    class Retained;

    // Both must outlive the text renderer.
    TextRenderer(Renderer& renderer, FontLibrary& fonts);

    // Wrapping text wraps at the width of the box.
    void Draw(std::string_view text, const PixelRect& box, const TextStyle& style,
              const SpriteSheet* sprites = nullptr);
    // The same, drawn from `retained` when it holds this text, box and style from this frame or the
    // one before; otherwise drawn afresh into it.
    void Draw(std::string_view text, const PixelRect& box, const TextStyle& style, const SpriteSheet* sprites,
              Retained& retained);
    // The size the text takes when its lines may be at most maxWidth wide (the preferred size
    // when unbounded). Wrapping style or not, only maxWidth decides where lines break.
    TextExtent Measure(std::string_view text, const TextStyle& style,
                       float maxWidth = std::numeric_limits<float>::infinity(),
                       const SpriteSheet* sprites = nullptr);

    // Counts of work done, for tests and benchmarks of the caches.
    const Stats& GetStats() const { return stats_; }
    std::size_t CachedRuns() const { return runs_.Size(); }

private:
    struct Run {
        std::unique_ptr<Texture> texture;
        // The renderer's frame it was last drawn in.
        std::uint64_t drawnIn = 0;
    };
    // What one stretch of the text draws: a run (with its cache entry) or a sprite.
    struct Piece {
        const Texture* texture = nullptr;
        SpriteDraw draw{};
        std::optional<LruCache<Run>::Handle> run{};
    };
    void DrawPieces(std::string_view text, const PixelRect& box, const TextStyle& style,
                    const SpriteSheet* sprites, std::vector<Piece>* pieces);
    bool DrawRetained(std::string_view text, const PixelRect& box, const TextStyle& style,
                      const SpriteSheet* sprites, Retained& retained);
    const TextLayout& Layout(std::string_view text, const TextStyle& style, float maxWidth,
                             const SpriteSheet* sprites);
    const Texture* RunTexture(FontSlot font, int pixelSize, Rgba color, const std::string& text);
    void Release(Run run);

    Renderer& renderer_;
    FontLibrary& fonts_;
    LruCache<TextLayout> layouts_;
    LruCache<Run> runs_;
    // Runs pushed out of the full cache: one may be held by a label's retained draw.
    std::uint64_t runsPushedOut_ = 0;
    // Tells the retained draws of one text renderer from another's.
    std::uint64_t serial_;
    Stats stats_;
};

class TextRenderer::Retained {
private:
    friend class TextRenderer;
    std::uint64_t owner = 0;
    std::uint64_t frame = 0;
    std::uint64_t runsPushedOut = 0;
    std::string text;
    PixelRect box{};
    TextStyle style{};
    std::uint64_t spriteTexture = 0;
    std::vector<PixelRect> spriteCells;
    std::vector<Piece> pieces;
};

} // namespace engine
