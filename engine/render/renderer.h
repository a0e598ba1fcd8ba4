#pragma once
// The 2D renderer, drawing through SDL2's SDL_Renderer, either into a window or offscreen into a
// surface of its own (headless: needs no window and no video driver).
//
// Coordinates: screen pixels of the output, origin at the top-left corner, x right, y down.
// Main thread only, like SDL's renderer.
//
// Implemented:
//   - window output with the software renderer (default) or a hardware one; offscreen output
//   - textures decoded from PNG bytes or made from pixels, cached by key
//   - textured quads with source rectangle, tint (colour and alpha), rotation about a pivot
//   - nine-slice drawing for stretched panels
//   - filled rectangles with alpha blending
//   - nested clip rectangles
//   - reading back the frame and saving it as PNG
//   - software rendering kept fast: quads that are scaled or tinted the same way on two frames
//     are composed once and then copied (see composite_cache.h); translucent rectangles are
//     copies of a solid texture with an alpha, which SDL blends on its fast path
// Missing:
//   - batching (each quad is one SDL call: enough for a board of at most 35 tiles)
//   - blend modes other than normal alpha blending; flipping; render targets

#include "engine/render/composite_cache.h"
#include "engine/render/nine_slice.h"
#include "engine/render/pixel_types.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

enum class RendererKind { Software, Hardware };

struct SpriteDraw {
    // In texture pixels; an empty rectangle means the whole texture.
    PixelRect source{};
    PixelRect dest{};
    // Clockwise on screen, in degrees, about the pivot.
    float rotationDegrees = 0;
    // Relative to the top-left corner of dest; the centre of dest when not given.
    std::optional<PixelPoint> pivot{};
    // Multiplies the texture's colour and alpha.
    Rgba tint = Rgba::White();
};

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

    PixelSize OutputSize() const;
    bool IsSoftware() const { return software_; }

    // Clears the whole output (clip rectangles are dropped) and starts a frame.
    void BeginFrame(Rgba clear);
    // Shows the frame in the window; nothing to do offscreen.
    void Present();

    // Decodes the PNG once per key: a key already cached returns its texture without decoding.
    // Null (after an error line) when the bytes are not an image.
    Texture* LoadTexture(const std::string& key, std::span<const std::uint8_t> png);
    // Replaces any texture cached under the key.
    Texture* CreateTexture(const std::string& key, const PixelImage& image);
    Texture* FindTexture(const std::string& key) const;
    void ReleaseTexture(const std::string& key);
    // An uncached texture for callers that keep their own cache (text). Null on failure.
    std::unique_ptr<Texture> TextureFromSurface(SDL_Surface* surface);

    void Draw(const Texture& texture, const SpriteDraw& draw);
    void DrawNineSlice(const Texture& texture, const PixelRect& source, const NineSliceBorders& borders,
                       const PixelRect& dest, Rgba tint = Rgba::White(), float borderScale = 1.0f);
    void FillRect(const PixelRect& rect, Rgba color);

    // Drawing is limited to the intersection of every pushed rectangle.
    void PushClip(const PixelRect& rect);
    void PopClip();

    PixelImage ReadPixels() const;
    // Writes the current frame; false (after an error line) when the file cannot be written.
    bool SavePng(const std::filesystem::path& path) const;

    SDL_Renderer* Handle() const { return renderer_; }

private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* target, bool software);
    void ApplyClip();
    void DrawDirect(const Texture& texture, const SpriteDraw& draw);
    // The composed texture of the key, composing it from source with drawAtOrigin when it is
    // worth it; null when the caller should draw directly.
    const Texture* Composite(const std::string& key, PixelSize size, const Texture& source,
                             const std::function<void()>& drawAtOrigin);
    bool FillTranslucent(const PixelRect& rect, Rgba color);

    SDL_Renderer* renderer_;
    // The offscreen target; null for a window.
    SDL_Surface* target_;
    bool software_;
    std::vector<PixelRect> clips_;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
    // Software rendering only.
    std::unique_ptr<CompositeCache> composites_;
    std::unique_ptr<Texture> fillTexture_;
    std::optional<Rgba> fillColor_;
};

} // namespace engine
