#include "engine/audio/pcm_converter.h"

#include "engine/audio/audio_clip.h"

#include <SDL_error.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr int kMixFrameBytes = kMixChannels * static_cast<int>(sizeof(std::int16_t));

// The bytes of one silent frame: zero but for unsigned formats, whose silence is their middle.
std::vector<std::uint8_t> SilentFrame(const PcmFormat& format) {
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(format.FrameBytes()), 0);
    if (format.sampleFormat == AUDIO_U8) {
        std::fill(frame.begin(), frame.end(), std::uint8_t{0x80});
    } else if (format.sampleFormat == AUDIO_U16LSB || format.sampleFormat == AUDIO_U16MSB) {
        const std::size_t high = format.sampleFormat == AUDIO_U16LSB ? 1 : 0;
        for (std::size_t i = high; i < frame.size(); i += 2) {
            frame[i] = 0x80;
        }
    }
    return frame;
}

} // namespace

bool PcmFormat::IsMixFormat() const {
    return sampleFormat == AUDIO_S16SYS && channels == kMixChannels && rate == kMixRate;
}

int PcmFormat::FrameBytes() const {
    return static_cast<int>(SDL_AUDIO_BITSIZE(sampleFormat)) / 8 * channels;
}

Result<std::unique_ptr<PcmConverter>> PcmConverter::Create(const PcmFormat& from) {
    if (from.channels <= 0 || from.channels > 8 || from.rate <= 0 || from.FrameBytes() <= 0) {
        return Fail("unsupported sample format");
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(from.sampleFormat, static_cast<Uint8>(from.channels),
                                                 from.rate, AUDIO_S16SYS, kMixChannels, kMixRate);
    if (stream == nullptr) {
        return Fail(SDL_GetError());
    }
    return std::unique_ptr<PcmConverter>(new PcmConverter(stream, from));
}

PcmConverter::~PcmConverter() {
    SDL_FreeAudioStream(stream_);
}

bool PcmConverter::Put(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return true;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) ||
        SDL_AudioStreamPut(stream_, bytes.data(), static_cast<int>(bytes.size())) != 0) {
        return false;
    }
    framesIn_ += bytes.size() / static_cast<std::size_t>(from_.FrameBytes());
    return true;
}

void PcmConverter::Flush() {
    // SDL's resampler keeps the last few hundred frames back even when flushed: silence after the
    // end (a tenth of a second, more than it keeps back at any rate) pushes them out, and Get
    // stops where the input ends.
    const std::vector<std::uint8_t> frame = SilentFrame(from_);
    const int paddingFrames = std::max(4096, from_.rate / 10);
    std::vector<std::uint8_t> padding;
    padding.reserve(frame.size() * static_cast<std::size_t>(paddingFrames));
    for (int i = 0; i < paddingFrames; ++i) {
        padding.insert(padding.end(), frame.begin(), frame.end());
    }
    SDL_AudioStreamPut(stream_, padding.data(), static_cast<int>(padding.size()));
    SDL_AudioStreamFlush(stream_);
    flushed_ = true;
}

std::size_t PcmConverter::AvailableFrames() const {
    const auto available = static_cast<std::uint64_t>(SDL_AudioStreamAvailable(stream_) / kMixFrameBytes);
    if (!flushed_) {
        return static_cast<std::size_t>(available);
    }
    const auto total = static_cast<std::uint64_t>(
        std::llround(static_cast<double>(framesIn_) * kMixRate / static_cast<double>(from_.rate)));
    return static_cast<std::size_t>(std::min(available, total > framesOut_ ? total - framesOut_ : 0));
}

std::size_t PcmConverter::Get(std::span<std::int16_t> out) {
    const std::size_t frames = std::min(out.size() / kMixChannels, AvailableFrames());
    if (frames == 0) {
        return 0;
    }
    const int got = SDL_AudioStreamGet(stream_, out.data(), static_cast<int>(frames) * kMixFrameBytes);
    const std::size_t gotFrames = got > 0 ? static_cast<std::size_t>(got / kMixFrameBytes) : 0;
    framesOut_ += gotFrames;
    return gotFrames;
}

void PcmConverter::Clear() {
    SDL_AudioStreamClear(stream_);
    framesIn_ = 0;
    framesOut_ = 0;
    flushed_ = false;
}

Result<std::vector<std::int16_t>> ConvertToMixFormat(const PcmFormat& from,
                                                     std::span<const std::uint8_t> bytes) {
    if (from.IsMixFormat()) {
        std::vector<std::int16_t> samples(bytes.size() / kMixFrameBytes * kMixChannels);
        if (!samples.empty()) {
            std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
        }
        return samples;
    }
    Result<std::unique_ptr<PcmConverter>> created = PcmConverter::Create(from);
    if (!created) {
        return Fail(created.Error());
    }
    const std::unique_ptr<PcmConverter> converter = *std::move(created);
    const auto frameBytes = static_cast<std::size_t>(from.FrameBytes());
    if (!converter->Put(bytes.first(bytes.size() / frameBytes * frameBytes))) {
        return Fail(SDL_GetError());
    }
    converter->Flush();
    std::vector<std::int16_t> samples(converter->AvailableFrames() * kMixChannels);
    samples.resize(converter->Get(samples) * kMixChannels);
    return samples;
}

} // namespace engine
