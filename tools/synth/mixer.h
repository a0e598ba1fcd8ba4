#pragma once
// Renders a whole score: places every note, adds the echo, and normalises the result to the
// score's peak so that no sample clips.

#include "tools/synth/score.h"

#include <cstddef>
#include <vector>

namespace synth {

struct Audio {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples; // interleaved, within [-peak, peak]

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// Frames of the rendered sound: the score's length, or the end of its last sound when it has none.
std::size_t FrameCount(const Score& score);

Audio Render(const Score& score);

} // namespace synth
