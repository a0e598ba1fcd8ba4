#pragma once
// A sound ready to play: decoded whole into the mix format (short effects), or kept in its
// compressed bytes and decoded as it plays (long clips: music). A clip needs no audio device, so
// it may outlive the device that loaded it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The format every decoded clip holds and the mixer writes: interleaved stereo 16-bit samples.
inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

class AudioClip {
public:
    // A decoded clip: interleaved samples in the mix format.
    AudioClip(std::string name, std::vector<std::int16_t> samples);
    // A streamed clip, which reads `encoded` (Ogg Vorbis) each time it plays: the clip keeps the bytes.
    AudioClip(std::string name, std::shared_ptr<const std::vector<std::uint8_t>> encoded,
              float lengthSeconds);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    float LengthSeconds() const { return lengthSeconds_; }
    bool IsStreamed() const { return encoded_ != nullptr; }
    // Empty for a streamed clip.
    std::span<const std::int16_t> Samples() const { return samples_; }
    std::size_t Frames() const { return samples_.size() / kMixChannels; }
    // Empty for a decoded clip.
    std::span<const std::uint8_t> EncodedBytes() const;

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
    float lengthSeconds_;
};

} // namespace engine
