#pragma once
// Sprite: an image asset as the 2D and UI drawing sees it. It holds the PNG bytes and their pixel
// size, the cells of its sprite sheet (what `<sprite=N>` draws), its nine-slice borders and its
// pixels per world unit. Nothing is decoded on load: each renderer makes its texture from the
// bytes the first time the sprite is drawn there, and keeps it.
//
// The sheet description (the `<image>.sprite.json` beside a PNG in content/) may hold
//   "cells":         [{"x", "y", "w", "h"}, ...]   in pixels from the top-left corner
//   "border":        {"left", "top", "right", "bottom"}   nine-slice borders in pixels
//   "pixelsPerUnit": 100

#include "engine/assets/bundle_format.h"
#include "engine/core/asset.h"
#include "engine/core/result.h"
#include "engine/render/nine_slice.h"
#include "engine/render/text_renderer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Renderer;
class Texture;

// What a sprite's sheet description says.
struct SpriteSheetData {
    std::vector<SpriteCell> cells{};
    NineSliceBorders border{};
    float pixelsPerUnit = 100.0f;
};

class Sprite : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    Sprite(std::string name, std::vector<std::uint8_t> png, ImageSize size, SpriteSheetData sheet = {});

    // A sprite from PNG bytes and an optional sheet description (null for none). Fails when the
    // bytes are no PNG or the description does not fit the image.
    static Result<std::shared_ptr<Sprite>> FromPng(std::string name, std::vector<std::uint8_t> png,
                                                   const nlohmann::json& sheet);

    std::span<const std::uint8_t> pngBytes() const { return *png_; }
    ImageSize size() const { return size_; }
    const std::vector<SpriteCell>& cells() const { return sheet_.cells; }
    const NineSliceBorders& border() const { return sheet_.border; }
    bool HasBorder() const;
    float pixelsPerUnit() const { return sheet_.pixelsPerUnit; }

    // The texture in this renderer, made on first use. Null when the bytes do not decode; that is
    // logged once, not on every frame.
    Texture* GetTexture(Renderer& renderer) const;
    // The cells, as the text renderer draws `<sprite=N>` tags from them.
    SpriteSheet SheetFor(Renderer& renderer) const;

private:
    // Shared with the renderers that may decode it again.
    std::shared_ptr<const std::vector<std::uint8_t>> png_;
    ImageSize size_;
    SpriteSheetData sheet_;
    std::string textureKey_;
    // A renderer the bytes failed to decode in; compared, never used.
    mutable const Renderer* failedIn_ = nullptr;
};

} // namespace engine
