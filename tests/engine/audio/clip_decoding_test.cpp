// Clips decoded whole into the mix format from WAV files of other formats, and bytes that are no
// sound.

#include "engine/audio/clip_decoding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void Put(std::vector<std::uint8_t>& out, const char* text) {
    for (; *text != '\0'; ++text) {
        out.push_back(static_cast<std::uint8_t>(*text));
    }
}

// A PCM WAV file whose every sample holds `sample` (the raw bytes of one sample, little-endian).
std::shared_ptr<const std::vector<std::uint8_t>> Wav(int bits, int channels, int rate, std::uint32_t frames,
                                                     std::uint32_t sample) {
    const auto frameBytes = static_cast<std::uint32_t>(bits / 8 * channels);
    const std::uint32_t dataBytes = frames * frameBytes;
    std::vector<std::uint8_t> wav;
    Put(wav, "RIFF");
    Put(wav, 36 + dataBytes, 4);
    Put(wav, "WAVEfmt ");
    Put(wav, 16, 4);
    Put(wav, 1, 2); // PCM
    Put(wav, static_cast<std::uint32_t>(channels), 2);
    Put(wav, static_cast<std::uint32_t>(rate), 4);
    Put(wav, static_cast<std::uint32_t>(rate) * frameBytes, 4);
    Put(wav, frameBytes, 2);
    Put(wav, static_cast<std::uint32_t>(bits), 2);
    Put(wav, "data");
    Put(wav, dataBytes, 4);
    for (std::uint32_t i = 0; i < frames * static_cast<std::uint32_t>(channels); ++i) {
        Put(wav, sample, bits / 8);
    }
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(wav));
}

TEST(ClipDecoding, WavOfAnyFormatBecomesTheMixFormatAndKeepsItsLength) {
    const struct {
        int bits;
        int channels;
        int rate;
        std::uint32_t sample;
        // The level of every decoded sample away from the clip's ends, where a resampler rings,
        // within the resampler's ripple.
        std::int16_t level;
    } cases[] = {
        {16, 2, 44100, 0x1234, 0x1234}, // already the mix format: copied as it is
        {16, 1, 22050, 0x0800, 0x0800}, {16, 2, 48000, 0xF800, -0x0800},
        {8, 1, 11025, 0x80, 0},     // unsigned: 0x80 is silence
        {8, 2, 8000, 0xC0, 0x4000}, // half way up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.bits << " bits, " << c.channels << " channels, " << c.rate << " Hz");
        const auto frames = static_cast<std::uint32_t>(c.rate / 4);
        const auto decoded = DecodeClip("wav", Wav(c.bits, c.channels, c.rate, frames, c.sample), 8.0);
        ASSERT_TRUE(decoded) << decoded.Error();
        const std::shared_ptr<const AudioClip>& clip = *decoded;
        EXPECT_FALSE(clip->IsStreamed());
        EXPECT_EQ(clip->Frames(),
                  static_cast<std::size_t>(std::llround(static_cast<double>(frames) * kMixRate / c.rate)));
        const std::span<const std::int16_t> samples = clip->Samples();
        const std::size_t margin = 200 * kMixChannels;
        for (std::size_t i = margin; i + margin < samples.size(); ++i) {
            ASSERT_NEAR(samples[i], c.level, 2 + std::abs(c.level) / 100) << "sample " << i;
        }
        if (c.level == 0) {
            // Silence stays silent up to the last sample: the resampler's tail is fed silence.
            for (std::size_t i = samples.size() - margin; i < samples.size(); ++i) {
                ASSERT_EQ(samples[i], 0) << "sample " << i;
            }
        }
    }
}

TEST(ClipDecoding, BytesThatAreNoSoundGiveNoClipAndAReason) {
    std::vector<std::uint8_t> notVorbis{'O', 'g', 'g', 'S'};
    notVorbis.resize(200, 7);
    std::vector<std::uint8_t> truncatedWav = *Wav(16, 1, 22050, 100, 0);
    truncatedWav.resize(30);
    std::vector<std::uint8_t> nothing;
    for (const std::vector<std::uint8_t>* bytes : std::vector{&notVorbis, &truncatedWav, &nothing}) {
        const auto decoded =
            DecodeClip("broken", std::make_shared<const std::vector<std::uint8_t>>(*bytes), 8.0);
        EXPECT_FALSE(decoded) << bytes->size() << " bytes";
        EXPECT_FALSE(decoded.Error().empty()) << bytes->size() << " bytes";
    }
}

} // namespace
} // namespace engine
