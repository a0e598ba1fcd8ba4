#include "engine/audio/clip_decoding.h"

#include "engine/audio/pcm_converter.h"
#include "engine/audio/vorbis_stream.h"

#include <SDL_audio.h>
#include <SDL_error.h>
#include <SDL_rwops.h>

#include <climits>
#include <cstring>
#include <optional>

namespace engine {
namespace {

Result<std::vector<std::int16_t>> DecodeWav(std::span<const std::uint8_t> bytes) {
    SDL_AudioSpec loaded{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &loaded, &samples,
                       &length) == nullptr) {
        return Fail(SDL_GetError());
    }
    const PcmFormat format{.sampleFormat = loaded.format, .channels = loaded.channels, .rate = loaded.freq};
    Result<std::vector<std::int16_t>> converted = ConvertToMixFormat(format, {samples, length});
    SDL_FreeWAV(samples);
    return converted;
}

std::vector<std::int16_t> DecodeWhole(VorbisStream& stream) {
    std::vector<std::int16_t> samples;
    constexpr std::size_t kPieceFrames = 4096;
    for (;;) {
        const std::size_t start = samples.size();
        samples.resize(start + kPieceFrames * kMixChannels);
        const std::size_t frames = stream.Read(std::span(samples).subspan(start));
        samples.resize(start + frames * kMixChannels);
        if (frames < kPieceFrames) {
            break;
        }
    }
    samples.shrink_to_fit();
    return samples;
}

} // namespace

Result<std::shared_ptr<const AudioClip>> DecodeClip(const std::string& name,
                                                    std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                    double streamedAboveSeconds) {
    const std::size_t size = bytes != nullptr ? bytes->size() : 0;
    if (size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        return Fail(std::to_string(size) + " bytes");
    }
    if (size >= 4 && std::memcmp(bytes->data(), "OggS", 4) == 0) {
        // Opening reads the headers and the last page, for the length; nothing is decoded yet.
        Result<std::unique_ptr<VorbisStream>> stream = VorbisStream::Open(*bytes);
        if (!stream) {
            return Fail(stream.Error());
        }
        const double length = (*stream)->LengthSeconds();
        if (length > streamedAboveSeconds) {
            return std::make_shared<const AudioClip>(name, std::move(bytes), static_cast<float>(length));
        }
        return std::make_shared<const AudioClip>(name, DecodeWhole(**stream));
    }
    Result<std::vector<std::int16_t>> samples = DecodeWav(*bytes);
    if (!samples) {
        return Fail(samples.Error());
    }
    return std::make_shared<const AudioClip>(name, *std::move(samples));
}

} // namespace engine
