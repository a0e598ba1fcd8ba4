#pragma once
// The renderer's textures by key: decoded from PNG bytes (when first drawn, or scaled straight
// from the bytes a row at a time) or made from pixels. Textures belong to the SDL renderer that
// made them and go before it.

#include "engine/render/pixel_types.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class TextureStore {
public:
    explicit TextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The texture of a PNG, once per key: a key already cached returns its texture. Null (after an
    // error line) when the bytes are not a PNG. See Renderer::LoadTexture.
    Texture* Load(const std::string& key, std::shared_ptr<const std::vector<std::uint8_t>> png);
    // Replaces any texture cached under the key.
    Texture* Create(const std::string& key, const PixelImage& image);
    Texture* Find(const std::string& key) const;
    void Release(const std::string& key);
    void Clear() { textures_.clear(); }
    // An uncached texture. Null on failure.
    std::unique_ptr<Texture> FromSurface(SDL_Surface* surface);

private:
    SDL_Renderer* renderer_;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
};

} // namespace engine
