#include "engine/render/composite_cache.h"

namespace engine {
namespace {

// Keys of quads seen once; enough for every quad of a busy screen.
constexpr std::size_t kRememberedKeys = 2048;

std::size_t PixelsOf(const Texture& texture) {
    return static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height());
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

const Texture* CompositeCache::Insert(const std::string& key, std::unique_ptr<Texture> texture) {
    const std::size_t pixels = PixelsOf(*texture);
    if (pixels > pixelBudget_) {
        return nullptr;
    }
    if (const auto found = index_.find(key); found != index_.end()) {
        pixels_ -= PixelsOf(*found->second->texture);
        entries_.erase(found->second);
        index_.erase(found);
    }
    while (!entries_.empty() && pixels_ + pixels > pixelBudget_) {
        pixels_ -= PixelsOf(*entries_.back().texture);
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    pixels_ += pixels;
    entries_.push_front({.key = key, .texture = std::move(texture), .lastFrame = frame_});
    index_.emplace(key, entries_.begin());
    return entries_.front().texture.get();
}

void CompositeCache::DropAllButThisFrames() {
    // The frame's entries were all moved to the front.
    while (!entries_.empty() && entries_.back().lastFrame != frame_) {
        pixels_ -= PixelsOf(*entries_.back().texture);
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
}

void CompositeCache::Clear() {
    index_.clear();
    entries_.clear();
    pixels_ = 0;
}

} // namespace engine
