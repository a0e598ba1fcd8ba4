#pragma once
// Converts PCM samples of any format, channel count and rate that SDL knows to the mix format,
// piece by piece (a stream as it decodes) or all at once (a clip decoded whole).

#include "engine/core/result.h"

#include <SDL_audio.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PcmFormat {
    SDL_AudioFormat sampleFormat = AUDIO_S16SYS;
    int channels = 0;
    int rate = 0;

    bool IsMixFormat() const;
    int FrameBytes() const;
};

class PcmConverter {
public:
    // Fails for a format SDL cannot convert.
    static Result<std::unique_ptr<PcmConverter>> Create(const PcmFormat& from);
    ~PcmConverter();
    PcmConverter(const PcmConverter&) = delete;
    PcmConverter& operator=(const PcmConverter&) = delete;

    // Whole frames only; false if SDL refuses them.
    bool Put(std::span<const std::uint8_t> bytes);
    // The input has ended: the rest of the output becomes available, as many frames as the input
    // lasts at the mix rate.
    void Flush();
    // Whole frames ready to get.
    std::size_t AvailableFrames() const;
    // Fills `out` with as many whole frames as are available; returns the frames written.
    std::size_t Get(std::span<std::int16_t> out);
    // Forgets all input, for a new start.
    void Clear();

private:
    PcmConverter(SDL_AudioStream* stream, const PcmFormat& from) : stream_(stream), from_(from) {}

    SDL_AudioStream* stream_;
    PcmFormat from_;
    std::uint64_t framesIn_ = 0;
    std::uint64_t framesOut_ = 0;
    bool flushed_ = false;
};

// The whole of `bytes` in the mix format; fails if it cannot convert. A partial frame at the end (a
// truncated file) is dropped.
Result<std::vector<std::int16_t>> ConvertToMixFormat(const PcmFormat& from,
                                                     std::span<const std::uint8_t> bytes);

} // namespace engine
