#include "engine/render/composite_cache.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// Keys of quads seen once; enough for every quad of a busy screen.
constexpr std::size_t kRememberedKeys = 2048;
// Copies kept of a texture the frame shows a pixel larger or smaller: a tile sliding one way or
// the other.
constexpr int kSparesPerTexture = 2;

std::size_t PixelsOf(const Texture& texture) {
    return static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height());
}

PixelSize SizeOf(const Texture& texture) {
    return {texture.Width(), texture.Height()};
}

bool WithinAPixel(PixelSize a, PixelSize b) {
    return std::abs(a.width - b.width) <= 1 && std::abs(a.height - b.height) <= 1;
}

} // namespace

CompositeCache::CompositeCache(std::size_t pixelBudget) : pixelBudget_(pixelBudget), seen_(kRememberedKeys) {
}

const Texture* CompositeCache::Find(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) {
        return nullptr;
    }
    entries_.splice(entries_.begin(), entries_, found->second);
    found->second->lastFrame = frame_;
    return found->second->texture.get();
}

bool CompositeCache::SeenBefore(const std::string& key) {
    if (seen_.Find(key) != nullptr) {
        return true;
    }
    seen_.Insert(key, true);
    return false;
}

const Texture* CompositeCache::Insert(const std::string& key, std::unique_ptr<Texture> texture,
                                      std::uint64_t source) {
    const std::size_t pixels = PixelsOf(*texture);
    if (pixels > pixelBudget_) {
        return nullptr;
    }
    if (const auto found = index_.find(key); found != index_.end()) {
        Erase(found->second);
    }
    while (!entries_.empty() && pixels_ + pixels > pixelBudget_) {
        Erase(std::prev(entries_.end()));
    }
    pixels_ += pixels;
    entries_.push_front({.key = key, .texture = std::move(texture), .source = source, .lastFrame = frame_});
    index_.emplace(key, entries_.begin());
    return entries_.front().texture.get();
}

void CompositeCache::DropAllButThisFrames() {
    // The frame's entries were all moved to the front; the others follow, latest first.
    struct Shown {
        std::vector<PixelSize> sizes;
        int spares = 0;
    };
    std::unordered_map<std::uint64_t, Shown> shown;
    auto entry = entries_.begin();
    for (; entry != entries_.end() && entry->lastFrame == frame_; ++entry) {
        shown[entry->source].sizes.push_back(SizeOf(*entry->texture));
    }
    while (entry != entries_.end()) {
        const auto same = shown.find(entry->source);
        if (same != shown.end() && same->second.spares < kSparesPerTexture &&
            std::any_of(same->second.sizes.begin(), same->second.sizes.end(),
                        [&](PixelSize size) { return WithinAPixel(size, SizeOf(*entry->texture)); })) {
            ++same->second.spares;
            ++entry;
            continue;
        }
        const auto next = std::next(entry);
        Erase(entry);
        entry = next;
    }
}

void CompositeCache::Erase(Entries::iterator entry) {
    pixels_ -= PixelsOf(*entry->texture);
    index_.erase(entry->key);
    entries_.erase(entry);
}

// seen_ is kept, so a quad it still remembers is composed again at its next draw.
void CompositeCache::Clear() {
    index_.clear();
    entries_.clear();
    pixels_ = 0;
}

} // namespace engine
