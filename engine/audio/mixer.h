#pragma once
// The mix the audio device's callback writes: each playing voice's samples scaled by its volume,
// added, and held at the limits of 16 bits. Plain functions over buffers, so the mix can be run
// and checked without a device.

#include "engine/audio/audio_clip.h"
#include "engine/audio/vorbis_stream.h"

#include <cstdint>
#include <memory>
#include <span>

namespace engine {

// What one channel plays.
struct Voice {
    std::shared_ptr<const AudioClip> clip{};
    // Decodes a streamed clip as it plays; null for a decoded clip.
    std::unique_ptr<VorbisStream> stream{};
    // The next frame of a decoded clip.
    std::size_t frame = 0;
    float volume = 1.0f;
    bool loop = false;
    // Turns false when a clip that does not loop has played to its end.
    bool playing = false;
};

// Adds the voice's next sums.size() / kMixChannels frames, scaled by its volume, to `sums`; a
// looping voice goes on from its clip's start without a gap.
void AddVoice(Voice& voice, std::span<std::int32_t> sums);
// `out` gets `sums` held at the 16-bit limits.
void ClampSamples(std::span<const std::int32_t> sums, std::span<std::int16_t> out);

} // namespace engine
