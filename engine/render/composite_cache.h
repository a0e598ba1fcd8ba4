#pragma once
// Pre-scaled copies of what the software renderer would otherwise scale or tint on every frame.
// SDL's software blitter is fast only for plain copies of unscaled pixels; a scaled or tinted
// quad takes the slow per-pixel path. A quad drawn the same way on two frames is composed once
// into a texture of its final size and then only copied. A quad that changes every frame (an
// animation scaling a panel) is never composed, so it costs nothing extra.

#include "engine/render/lru_cache.h"
#include "engine/render/texture.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class CompositeCache {
public:
    // At most this many pixels of composed textures are kept; the least recently used go first.
    explicit CompositeCache(std::size_t pixelBudget);

    // Marks the entry as just used.
    const Texture* Find(const std::string& key);
    bool Contains(const std::string& key) const { return index_.contains(key); }
    // True the second time a key is asked about (while it is remembered): worth composing.
    bool SeenBefore(const std::string& key);
    // `source`: the id of the texture it is a copy of.
    const Texture* Insert(const std::string& key, std::unique_ptr<Texture> texture, std::uint64_t source);
    void Clear();
    // Pixels of the composed textures kept.
    std::size_t Pixels() const { return pixels_; }

    // Frames: entries found or inserted since NextFrame are the frame's. Once every key of the
    // frame was looked up, the others show nowhere and go, but for the latest few copies of each
    // texture the frame shows at a size a pixel away: a sliding tile whose size wobbles by a pixel as its
    // edges are rounded finds its other sizes again instead of making them on every move.
    void NextFrame() { ++frame_; }
    void DropAllButThisFrames();

private:
    struct Entry {
        std::string key;
        std::unique_ptr<Texture> texture;
        std::uint64_t source = 0;
        std::uint64_t lastFrame = 0;
    };
    using Entries = std::list<Entry>;
    void Erase(Entries::iterator entry);
    std::size_t pixelBudget_;
    std::uint64_t frame_ = 0;
    std::size_t pixels_ = 0;
    Entries entries_;
    std::unordered_map<std::string, Entries::iterator> index_;
    LruCache<bool> seen_;
};

} // namespace engine
