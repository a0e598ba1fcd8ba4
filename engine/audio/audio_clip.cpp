#include "engine/audio/audio_clip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)),
      lengthSeconds_(static_cast<float>(static_cast<double>(Frames()) / kMixRate)) {
}

AudioClip::AudioClip(std::string name, std::shared_ptr<const std::vector<std::uint8_t>> encoded,
                     float lengthSeconds)
    : name_(std::move(name)), encoded_(std::move(encoded)), lengthSeconds_(lengthSeconds) {
}

std::span<const std::uint8_t> AudioClip::EncodedBytes() const {
    if (encoded_ == nullptr) {
        return {};
    }
    return *encoded_;
}

} // namespace engine
