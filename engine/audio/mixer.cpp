#include "engine/audio/mixer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace engine {
namespace {

// Frames decoded from a stream at a time: small enough for the callback's stack.
constexpr std::size_t kStreamPieceFrames = 1024;

void AddScaled(std::span<const std::int16_t> samples, float volume, std::span<std::int32_t> sums) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sums[i] += static_cast<std::int32_t>(static_cast<float>(samples[i]) * volume);
    }
}

void AddDecoded(Voice& voice, std::span<std::int32_t> sums) {
    const std::span<const std::int16_t> samples = voice.clip->Samples();
    const std::size_t frames = voice.clip->Frames();
    std::size_t done = 0;
    while (done < sums.size() && voice.playing) {
        if (voice.frame >= frames) {
            voice.playing = false;
            break;
        }
        const std::size_t count = std::min(sums.size() - done, (frames - voice.frame) * kMixChannels);
        AddScaled(samples.subspan(voice.frame * kMixChannels, count), voice.volume,
                  sums.subspan(done, count));
        voice.frame += count / kMixChannels;
        done += count;
        if (voice.frame == frames) {
            // Ends at once, so that a one-shot frees its channel in the buffer it ends in.
            voice.frame = 0;
            voice.playing = voice.loop;
        }
    }
}

void AddStreamed(Voice& voice, std::span<std::int32_t> sums) {
    std::array<std::int16_t, kStreamPieceFrames * kMixChannels> piece{};
    std::size_t done = 0;
    // A clip that gives nothing right after a rewind would loop forever without a sound.
    bool rewoundToNothing = false;
    while (done < sums.size() && voice.playing) {
        const std::size_t wanted = std::min(sums.size() - done, piece.size());
        const std::size_t got = voice.stream->Read(std::span(piece).first(wanted)) * kMixChannels;
        AddScaled(std::span(piece).first(got), voice.volume, sums.subspan(done, got));
        done += got;
        if (got > 0) {
            rewoundToNothing = false;
        }
        if (got < wanted) {
            if (!voice.loop || rewoundToNothing || !voice.stream->Rewind()) {
                voice.playing = false;
                break;
            }
            rewoundToNothing = true;
        }
    }
}

} // namespace

void AddVoice(Voice& voice, std::span<std::int32_t> sums) {
    if (!voice.playing || voice.clip == nullptr) {
        return;
    }
    if (voice.clip->IsStreamed()) {
        if (voice.stream != nullptr) {
            AddStreamed(voice, sums);
        }
        return;
    }
    AddDecoded(voice, sums);
}

void ClampSamples(std::span<const std::int32_t> sums, std::span<std::int16_t> out) {
    constexpr std::int32_t kLow = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int16_t>::max();
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::clamp(sums[i], kLow, kHigh));
    }
}

} // namespace engine
