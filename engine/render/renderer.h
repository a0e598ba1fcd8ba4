#pragma once
// The 2D renderer, drawing through SDL2's SDL_Renderer, either into a window or offscreen into a
// surface of its own (headless: needs no window and no video driver).
//
// Coordinates: screen pixels of the output, origin at the top-left corner, x right, y down.
// Main thread only, like SDL's renderer.
//
// Frames are recorded: BeginFrame starts a list of draw commands (draw_list.h) and EndFrame
// compares it with the frame on screen. A frame that would look the same draws nothing; one that
// differs is drawn again only where it differs (a window's software framebuffer and the offscreen
// surface keep their pixels between frames; a GPU renderer draws a changed frame whole), and
// Present shows only that. The result is the same, pixel for pixel, as drawing every frame whole.
// Reading pixels draws what is recorded so far. Commands given outside a frame draw at once.
//
// A viewport may take a part of the output for the frames: drawing then sees only that part, as
// if it were the whole output (OutputSize is its size, coordinates start at its top-left corner),
// and the rest of the output shows plain bars of kBarColor.
//
// Implemented:
//   - window output with the software renderer (default) or a hardware one; offscreen output
//   - textures decoded from PNG bytes (straight into the texture) or made from pixels, cached by
//     key; large decoded ones give up their pixels while composed copies stand in for them
//   - textured quads with source rectangle, tint (colour and alpha), rotation about a pivot
//   - nine-slice drawing for stretched panels
//   - filled rectangles with alpha blending
//   - nested clip rectangles
//   - reading back the frame and saving it as PNG
//   - frames drawn only where they changed, presented only when they changed
//   - a viewport with bars around it
//   - software rendering kept fast: quads that are scaled or tinted the same way on two frames
//     are composed once and then copied (see composite_cache.h); translucent rectangles are
//     copies of a solid texture with an alpha, which SDL blends on its fast path
// Missing:
//   - batching (each quad is one SDL call: enough for a board of at most 35 tiles)
//   - blend modes other than normal alpha blending; flipping; render targets

#include "engine/render/changed_areas.h"
#include "engine/render/composite_cache.h"
#include "engine/render/draw_list.h"
#include "engine/render/nine_slice.h"
#include "engine/render/pixel_types.h"
#include "engine/render/png_image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_store.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

enum class RendererKind { Software, Hardware };

// Around a viewport: a dark slate, like the edge of a phone.
inline constexpr Rgba kBarColor{27, 31, 39, 255};

class Renderer {
public:
    // A hardware renderer that cannot be created falls back to the software one. Null (after
    // an error line in the log) when no renderer can be made for the window.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window,
                                               RendererKind kind = RendererKind::Software);
    // Null (after an error line in the log) for a size that is not positive.
    static std::unique_ptr<Renderer> Offscreen(PixelSize size);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The viewport's size, or the whole output's without one.
    PixelSize OutputSize() const;
    // Every pixel of the window or surface, bars included.
    PixelSize WholeOutputSize() const;
    bool IsSoftware() const { return software_; }

    // Frames go into this part of the whole output from the next one on; an empty rectangle means
    // the whole output. A change draws the next frame whole.
    void SetViewport(const PixelRect& area);
    const PixelRect& Viewport() const { return viewport_; }

    // Starts recording a frame that clears the whole output (clip rectangles are dropped). A frame
    // still open is ended first.
    void BeginFrame(Rgba clear);
    // Draws the recorded frame where it differs from the one on screen; true when anything was
    // drawn. Nothing to do without an open frame.
    bool EndFrame();
    // Ends an open frame and shows what changed in the window; true when there was something new
    // to show (offscreen: when the surface changed).
    bool Present();
    // The next frame is drawn whole, whatever it looks like: the window was exposed or resized.
    void Invalidate() { invalidated_ = true; }
    // While kept, textures composed into scaled copies keep their decoded pixels instead of giving
    // them up once the frame is drawn: while the window is being resized every copy is made again
    // at each new size, from those pixels rather than from the image bytes. Ending it gives them
    // up. A frame whose output size changed composes its copies at once (every quad is new then).
    void KeepSourcePixels(bool keep);
    bool KeepsSourcePixels() const { return keepSourcePixels_; }
    // Pixels the last Present sent to the screen (the whole output, bars included, when it showed
    // all of it); 0 when it showed nothing new.
    std::size_t PresentedPixels() const { return presentedPixels_; }

    // The texture of a PNG, once per key: a key already cached returns its texture. Null (after an
    // error line) when the bytes are not a PNG. Its pixels are decoded when first drawn as they
    // are, and may go while a composed copy stands in for them (decoded again when needed); drawn
    // scaled, its composed copy is made from the bytes, which it shares with their owner.
    Texture* LoadTexture(const std::string& key, std::shared_ptr<const std::vector<std::uint8_t>> png);
    // Replaces any texture cached under the key.
    Texture* CreateTexture(const std::string& key, const PixelImage& image);
    Texture* FindTexture(const std::string& key) const;
    void ReleaseTexture(const std::string& key);
    // An uncached texture for callers that keep their own cache (text). Null on failure.
    std::unique_ptr<Texture> TextureFromSurface(SDL_Surface* surface);
    // Frees a texture of the caller's own once the open frame, which may draw it, is drawn.
    void ReleaseAfterFrame(std::unique_ptr<Texture> texture);

    void Draw(const Texture& texture, const SpriteDraw& draw);
    void DrawNineSlice(const Texture& texture, const PixelRect& source, const NineSliceBorders& borders,
                       const PixelRect& dest, Rgba tint = Rgba::White(), float borderScale = 1.0f);
    void FillRect(const PixelRect& rect, Rgba color);

    // Drawing is limited to the intersection of every pushed rectangle.
    void PushClip(const PixelRect& rect);
    void PopClip();

    // The whole output, bars included. Draws what is recorded of an open frame first.
    PixelImage ReadPixels();
    // Writes the current frame; false (after an error line) when the file cannot be written.
    bool SavePng(const std::filesystem::path& path);

    SDL_Renderer* Handle() const { return renderer_; }
    // Frames begun so far: the number of the one being recorded.
    std::uint64_t FramesBegun() const { return framesBegun_; }
    // Pixels held by composed copies (software rendering); 0 for a GPU renderer.
    std::size_t ComposedPixels() const { return composites_ != nullptr ? composites_->Pixels() : 0; }

private:
    // Composed quads kept for a software renderer: a few screens' worth of tiles and panels.
    static constexpr std::size_t kCompositePixels = 4 * 1024 * 1024;

    Renderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* target, bool software);
    // Records the command in an open frame, or draws it at once.
    void Submit(const DrawCommand& command);
    // Draws commands [from, end) of the open frame, the first time also its clear.
    void DrawRecorded(std::size_t from);
    // Before a frame is drawn: composed copies of quads the frame does not hold go (an earlier
    // scene's, a closed form's), so that they are freed before the frame composes its own.
    void DropCompositesNotInFrame();
    // Draws the whole frame again inside `area` only (clear included).
    void Redraw(const PixelRect& area);
    void Execute(const DrawCommand& command);
    void ExecuteQuad(const Texture& texture, const SpriteDraw& draw);
    void ExecuteNineSlice(const DrawCommand& command);
    void ExecuteClip(const DrawCommand& command);
    void ExecuteFill(const PixelRect& rect, Rgba color);
    // Whether the command draws the same pixels when drawn in part (see FrameDamage).
    bool ClipSafe(const DrawCommand& command) const;
    void ApplyClip();
    // SDL forgets the viewport when the render target changes or the window is resized.
    void ApplyViewport();
    // Bars around the viewport, and the viewport cleared with the frame's colour.
    void ClearAll();
    // The area cleared with the frame's colour, unless the frame's first quad covers it anyway.
    void ClearInside(const PixelRect& area);
    // The frame's first command is an opaque, unturned quad covering the area (output pixels).
    bool FirstCommandCovers(const SDL_Rect& area) const;
    void DrawDirect(const Texture& texture, const SpriteDraw& draw);
    // The composed texture of the key, composing it from source with drawAtOrigin when it is
    // worth it; null when the caller should draw directly. `shown` is where it goes on screen.
    // makeAtOnce, when given, makes the composed texture on first sight without drawing the
    // source (which then needs no pixels); when it gives null, composing goes on as usual.
    // `opaque`: the quad covers its copy with opaque pixels, which is then copied, not blended.
    const Texture* Composite(const std::string& key, const PixelRect& shown, const Texture& source,
                             bool opaque, const std::function<void()>& drawAtOrigin,
                             const std::function<SDL_Texture*()>& makeAtOnce = {});
    bool FillTranslucent(const PixelRect& rect, Rgba color);
    SDL_Renderer* renderer_;
    // The window drawn on; null offscreen.
    SDL_Window* window_;
    // The offscreen target; null for a window.
    SDL_Surface* target_;
    bool software_;
    // Empty: the whole output.
    PixelRect viewport_{};
    // Effective clips, innermost last; all inside baseClip_ while a part is redrawn.
    std::vector<PixelRect> clips_;
    std::optional<PixelRect> baseClip_;
    int recordedClipDepth_ = 0;

    // The frame being recorded, the frame on screen, and how much of the open one is drawn.
    bool recording_ = false;
    std::uint64_t framesBegun_ = 0;
    DrawList frame_;
    DrawList shown_;
    std::optional<std::size_t> drawnUpTo_;
    bool invalidated_ = true;
    ChangedAreas changed_;
    std::size_t presentedPixels_ = 0;
    std::vector<std::unique_ptr<Texture>> retired_;
    // Textures composed in the open frame, whose own pixels go once it is drawn.
    std::vector<const Texture*> composedSources_;
    bool keepSourcePixels_ = false;
    // Composed textures whose pixels are kept until KeepSourcePixels(false).
    std::vector<const Texture*> keptSources_;
    // The open frame's output has another size than the frame on screen.
    bool outputResized_ = false;
    // The output has the format of opaque composed copies: a quad scaled onto it directly gets
    // the pixels its copy would.
    bool scalesLikeComposites_ = false;
    // Per texture, the frame and size of its last copy scaled from its bytes.
    struct ScaledFromBytes {
        std::uint64_t frame = 0;
        PixelSize size{};
    };
    std::unordered_map<std::uint64_t, ScaledFromBytes> scaledFromBytes_;
    TextureStore textures_;
    // Software rendering only.
    std::unique_ptr<CompositeCache> composites_;
    std::unique_ptr<Texture> fillTexture_;
    std::optional<Rgba> fillColor_;
};

} // namespace engine
