// The mix itself, run on buffers: volumes, clamping, looping, clips that end mid-buffer and
// streamed clips that loop without a seam.

#include "engine/audio/clip_decoding.h"
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using Frame = std::array<std::int16_t, kMixChannels>;

std::shared_ptr<const AudioClip> Clip(const std::vector<Frame>& frames) {
    std::vector<std::int16_t> samples;
    for (const Frame& frame : frames) {
        samples.insert(samples.end(), frame.begin(), frame.end());
    }
    return std::make_shared<AudioClip>("test", std::move(samples));
}

// A clip whose frame i is (left[i], -left[i]).
std::shared_ptr<const AudioClip> Clip(std::initializer_list<std::int16_t> left) {
    std::vector<Frame> frames;
    for (std::int16_t value : left) {
        frames.push_back({value, static_cast<std::int16_t>(-value)});
    }
    return Clip(frames);
}

Voice Playing(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    Voice voice;
    voice.clip = std::move(clip);
    voice.volume = volume;
    voice.loop = loop;
    voice.playing = true;
    return voice;
}

// One buffer of the device: every voice added, then clamped.
std::vector<std::int16_t> Mix(std::span<Voice> voices, std::size_t frames) {
    std::vector<std::int32_t> sums(frames * kMixChannels, 0);
    for (Voice& voice : voices) {
        AddVoice(voice, sums);
    }
    std::vector<std::int16_t> out(sums.size());
    ClampSamples(sums, out);
    return out;
}

std::vector<std::int16_t> Mix(Voice& voice, std::size_t frames) {
    return Mix(std::span(&voice, 1), frames);
}

// The left channel of a mixed buffer.
std::vector<std::int16_t> Left(const std::vector<std::int16_t>& samples) {
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i < samples.size(); i += kMixChannels) {
        left.push_back(samples[i]);
    }
    return left;
}

TEST(Mixer, ChannelsAddScaledByTheirVolumesAndAreHeldAtSixteenBits) {
    const struct {
        Frame first;
        float firstVolume;
        Frame second;
        float secondVolume;
        Frame expected;
    } cases[] = {
        {{1000, -400}, 1.0f, {2000, 600}, 0.5f, {2000, -100}},
        {{1000, 1000}, 0.25f, {-1000, -1000}, 0.25f, {0, 0}},
        {{12000, 12000}, 0.0f, {300, -300}, 1.0f, {300, -300}},
        {{-20000, 20000}, 0.5f, {0, 0}, 1.0f, {-10000, 10000}},
        {{-32768, 1}, 0.5f, {0, 0}, 1.0f, {-16384, 0}},
        {{30000, -30000}, 1.0f, {10000, -10000}, 1.0f, {32767, -32768}},
        {{32767, -32768}, 1.0f, {32767, -32768}, 1.0f, {32767, -32768}},
        {{32767, -32768}, 1.0f, {32767, -32768}, 0.0f, {32767, -32768}},
    };
    for (const auto& c : cases) {
        std::vector<Voice> voices;
        voices.push_back(Playing(Clip(std::vector<Frame>{c.first, c.first}), c.firstVolume, false));
        voices.push_back(Playing(Clip(std::vector<Frame>{c.second, c.second}), c.secondVolume, false));
        const std::vector<std::int16_t> out = Mix(voices, 2);
        EXPECT_EQ(out,
                  (std::vector<std::int16_t>{c.expected[0], c.expected[1], c.expected[0], c.expected[1]}))
            << c.first[0] << "," << c.first[1] << " at " << c.firstVolume << " + " << c.second[0] << ","
            << c.second[1] << " at " << c.secondVolume;
    }
}

TEST(Mixer, AVoiceThatIsNotPlayingAddsNothing) {
    std::vector<Voice> voices;
    voices.push_back(Playing(Clip({500, 500}), 1.0f, false));
    voices.push_back(Playing(Clip({700, 700}), 1.0f, true));
    voices[1].playing = false;
    EXPECT_EQ(Left(Mix(voices, 2)), (std::vector<std::int16_t>{500, 500}));
}

TEST(Mixer, ALoopingClipGoesOnAcrossBufferBoundaries) {
    Voice voice = Playing(Clip({1, 2, 3}), 1.0f, true);
    EXPECT_EQ(Left(Mix(voice, 4)), (std::vector<std::int16_t>{1, 2, 3, 1}));
    EXPECT_EQ(Left(Mix(voice, 4)), (std::vector<std::int16_t>{2, 3, 1, 2}));
    EXPECT_EQ(Left(Mix(voice, 7)), (std::vector<std::int16_t>{3, 1, 2, 3, 1, 2, 3}));
    EXPECT_TRUE(voice.playing);
}

TEST(Mixer, AClipThatDoesNotLoopStopsInTheBufferItEndsIn) {
    Voice voice = Playing(Clip({1, 2, 3}), 1.0f, false);
    EXPECT_EQ(Left(Mix(voice, 2)), (std::vector<std::int16_t>{1, 2}));
    EXPECT_TRUE(voice.playing);
    EXPECT_EQ(Left(Mix(voice, 4)), (std::vector<std::int16_t>{3, 0, 0, 0}));
    EXPECT_FALSE(voice.playing);
    EXPECT_EQ(Left(Mix(voice, 2)), (std::vector<std::int16_t>{0, 0}));

    // Ending exactly at a buffer's end stops it there, not one buffer later.
    Voice exact = Playing(Clip({4, 5}), 1.0f, false);
    EXPECT_EQ(Left(Mix(exact, 2)), (std::vector<std::int16_t>{4, 5}));
    EXPECT_FALSE(exact.playing);

    Voice empty = Playing(Clip({}), 1.0f, true);
    EXPECT_EQ(Left(Mix(empty, 2)), (std::vector<std::int16_t>{0, 0}));
    EXPECT_FALSE(empty.playing) << "an empty clip cannot loop";
}

std::shared_ptr<const std::vector<std::uint8_t>> Fixture(const char* name) {
    const std::filesystem::path path =
        std::filesystem::path(SLIDEPUZZLE_SOURCE_DIR) / "tests/engine/audio/data" / name;
    std::ifstream in(path, std::ios::binary);
    return std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                             std::istreambuf_iterator<char>());
}

// Mixes `frames` frames of the voice in buffers of an odd size, so that no buffer lines up with
// the clip's end.
std::vector<std::int16_t> MixInBuffers(Voice& voice, std::size_t frames) {
    std::vector<std::int16_t> out;
    while (out.size() < frames * kMixChannels) {
        const std::vector<std::int16_t> buffer =
            Mix(voice, std::min<std::size_t>(1000, frames - out.size() / kMixChannels));
        out.insert(out.end(), buffer.begin(), buffer.end());
    }
    return out;
}

TEST(Mixer, AStreamedClipPlaysAsItsWholeDecodeAndLoopsWithoutASeam) {
    // The first is decoded and resampled from 22050 Hz mono, the second is in the mix format.
    for (const char* name : {"tone_half_second.ogg", "chord_one_second.ogg"}) {
        SCOPED_TRACE(name);
        const auto bytes = Fixture(name);
        const auto decodedWhole = DecodeClip(name, bytes, std::numeric_limits<double>::infinity());
        const auto decodedStreamed = DecodeClip(name, bytes, 0.0);
        ASSERT_TRUE(decodedWhole) << decodedWhole.Error();
        ASSERT_TRUE(decodedStreamed) << decodedStreamed.Error();
        const std::shared_ptr<const AudioClip>& whole = *decodedWhole;
        const std::shared_ptr<const AudioClip>& streamed = *decodedStreamed;
        ASSERT_FALSE(whole->IsStreamed());
        ASSERT_TRUE(streamed->IsStreamed());
        EXPECT_NEAR(streamed->LengthSeconds(), whole->LengthSeconds(), 1e-3);
        const std::span<const std::int16_t> once = whole->Samples();
        ASSERT_GT(once.size(), 10000u);

        Voice looping = Playing(streamed, 1.0f, true);
        looping.stream = VorbisStream::Open(streamed->EncodedBytes()).Value();
        std::vector<std::int16_t> thrice(once.begin(), once.end());
        thrice.insert(thrice.end(), once.begin(), once.end());
        thrice.insert(thrice.end(), once.begin(), once.end());
        EXPECT_TRUE(MixInBuffers(looping, thrice.size() / kMixChannels) == thrice);
        EXPECT_TRUE(looping.playing);

        Voice onePass = Playing(streamed, 1.0f, false);
        onePass.stream = VorbisStream::Open(streamed->EncodedBytes()).Value();
        std::vector<std::int16_t> thenSilence(once.begin(), once.end());
        thenSilence.resize(thenSilence.size() + 1500 * kMixChannels, 0);
        EXPECT_TRUE(MixInBuffers(onePass, thenSilence.size() / kMixChannels) == thenSilence);
        EXPECT_FALSE(onePass.playing);
    }
}

} // namespace
} // namespace engine
