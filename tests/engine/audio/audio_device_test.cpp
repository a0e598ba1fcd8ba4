#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

namespace engine {
namespace {

// Writes the lowest byte first, as WAV files require: 22050 is 0x5622, so four bytes come out as
// 22 56 00 00. A count below four drops the high bytes.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A mono 16-bit PCM WAV file holding a quiet 440 Hz tone.
std::vector<std::uint8_t> MakeWav(float seconds, int sampleRate = 22050) {
    // The product is cut to whole samples. Half a second at 22050 Hz gives 11025 samples, which is
    // 22050 bytes of data.
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(sampleRate));
    const std::uint32_t dataBytes = samples * 2;
    std::vector<std::uint8_t> wav;
    for (char c : std::string("RIFF")) {
        wav.push_back(static_cast<std::uint8_t>(c));
    }
    // The size field counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data chunk's head, then the samples.
    PutLittleEndian(wav, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) {
        wav.push_back(static_cast<std::uint8_t>(c));
    }
    PutLittleEndian(wav, 16, 4); // format chunk size
    PutLittleEndian(wav, 1, 2);  // PCM
    PutLittleEndian(wav, 1, 2);  // mono
    PutLittleEndian(wav, static_cast<std::uint32_t>(sampleRate), 4);
    PutLittleEndian(wav, static_cast<std::uint32_t>(sampleRate * 2), 4); // bytes per second
    PutLittleEndian(wav, 2, 2);                                          // block align
    PutLittleEndian(wav, 16, 2);                                         // bits per sample
    for (char c : std::string("data")) {
        wav.push_back(static_cast<std::uint8_t>(c));
    }
    PutLittleEndian(wav, dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double phase = 2.0 * 3.14159265358979 * 440.0 * i / sampleRate;
        const auto sample = static_cast<std::int16_t>(3000.0 * std::sin(phase));
        // Negative samples go out in two's complement, so -1 becomes the bytes ff ff.
        PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

std::shared_ptr<const std::vector<std::uint8_t>> Shared(std::vector<std::uint8_t> bytes) {
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

class HeadlessAudio : public ::testing::Test {
protected:
    void SetUp() override {
        device = AudioDevice::Open(AudioOutput::Headless);
        ASSERT_NE(device, nullptr);
        clip = device->LoadClip("click", Shared(MakeWav(0.5f)));
        ASSERT_NE(clip, nullptr);
    }

    std::unique_ptr<AudioDevice> device;
    std::shared_ptr<const AudioClip> clip;
};

TEST_F(HeadlessAudio, WavClipKnowsItsNameAndLength) {
    EXPECT_TRUE(device->IsHeadless());
    EXPECT_EQ(clip->Name(), "click");
    EXPECT_NEAR(clip->LengthSeconds(), 0.5f, 0.005f);
    const auto longer = device->LoadClip("bgm", Shared(MakeWav(2.25f, 44100)));
    ASSERT_NE(longer, nullptr);
    EXPECT_NEAR(longer->LengthSeconds(), 2.25f, 0.005f);
}

TEST_F(HeadlessAudio, OggClipKnowsItsLength) {
    const std::filesystem::path path =
        std::filesystem::path(SLIDEPUZZLE_SOURCE_DIR) / "tests/engine/audio/data/tone_half_second.ogg";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        GTEST_SKIP() << "OGG fixture " << path << " is missing: OGG decoding not tested";
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const auto ogg = device->LoadClip("tone", Shared(bytes));
    ASSERT_NE(ogg, nullptr);
    EXPECT_NEAR(ogg->LengthSeconds(), 0.5f, 0.02f);
}

TEST_F(HeadlessAudio, BytesThatAreNoSoundLogAnError) {
    LogCapture capture;
    const std::vector<std::uint8_t> garbage{'R', 'I', 'F', 'F', 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(device->LoadClip("broken", Shared(garbage)), nullptr);
    EXPECT_EQ(device->LoadClip("empty", Shared({})), nullptr);
    const auto errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[0].starts_with("Cannot decode audio clip 'broken': ")) << errors[0];
    EXPECT_EQ(errors[1], "Cannot decode audio clip 'empty': 0 bytes");
}

TEST_F(HeadlessAudio, PlayingFollowsTheCallersClock) {
    const AudioChannel channel = device->AcquireChannel();
    EXPECT_FALSE(device->IsPlaying(channel));
    device->Play(channel, clip, 1.0f, false);
    EXPECT_TRUE(device->IsPlaying(channel));
    // 0.3 seconds is inside the half-second clip; the further 0.25 makes 0.55 and passes its end.
    device->Advance(0.3f);
    EXPECT_TRUE(device->IsPlaying(channel));
    device->Advance(0.25f);
    EXPECT_FALSE(device->IsPlaying(channel));

    device->Play(channel, clip, 1.0f, false);
    EXPECT_TRUE(device->IsPlaying(channel)) << "playing again starts from the clip's start";
    device->Stop(channel);
    EXPECT_FALSE(device->IsPlaying(channel));
}

TEST_F(HeadlessAudio, LoopingPlaysUntilStoppedOrReplaced) {
    const AudioChannel channel = device->AcquireChannel();
    device->Play(channel, clip, 1.0f, true);
    // Ten seconds is twenty times the clip's length, so only looping can keep the channel busy.
    device->Advance(10.0f);
    EXPECT_TRUE(device->IsPlaying(channel));
    // Playing a null clip stops the channel, even with looping asked for.
    device->Play(channel, nullptr, 1.0f, true);
    EXPECT_FALSE(device->IsPlaying(channel));
}

TEST_F(HeadlessAudio, VolumeIsClampedToZeroToOne) {
    const AudioChannel channel = device->AcquireChannel();
    // NaN compares false with every number, so a plain clamp could let it through; here it must
    // become silence.
    const std::vector<std::pair<float, float>> cases{
        {1.7f, 1.0f}, {-0.3f, 0.0f}, {0.25f, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [given, expected] : cases) {
        device->SetVolume(channel, given);
        EXPECT_EQ(device->Volume(channel), expected) << given;
    }
    device->Play(channel, clip, 3.0f, false);
    EXPECT_EQ(device->Volume(channel), 1.0f);
}

TEST_F(HeadlessAudio, ChannelsAreHandedOutOnceAndReused) {
    const AudioChannel first = device->AcquireChannel();
    const AudioChannel second = device->AcquireChannel();
    EXPECT_NE(first, second);
    device->Play(first, clip, 1.0f, true);
    // Releasing stops a looping sound too, and the freed number is the next one handed out.
    device->ReleaseChannel(first);
    EXPECT_FALSE(device->IsPlaying(first));
    EXPECT_EQ(device->AcquireChannel(), first);
}

TEST_F(HeadlessAudio, OneShotKeepsItsChannelUntilTheClipEnds) {
    // The one-shot occupies channel 0 for as long as it sounds, so the channel acquired next must
    // have another number.
    device->PlayOneShot(clip, 0.5f);
    const AudioChannel other = device->AcquireChannel();
    EXPECT_NE(other, 0);
    device->ReleaseChannel(other);
    device->Advance(0.6f);
    // The one-shot channel is free again, and is the first one.
    EXPECT_EQ(device->AcquireChannel(), 0);
}

TEST_F(HeadlessAudio, ChannelsNotAcquiredAreRefused) {
    LogCapture capture;
    // Neither number was handed out. The calls must do nothing and return, and the warning has to
    // name the channel.
    device->Play(42, clip, 1.0f, false);
    device->Play(-1, clip, 1.0f, false);
    EXPECT_FALSE(device->IsPlaying(42));
    device->Stop(42);
    device->SetVolume(-5, 1.0f);
    device->ReleaseChannel(42);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Play on audio channel 42, which is not acquired"));
}

TEST_F(HeadlessAudio, ClipsOutliveTheDevice) {
    const AudioChannel channel = device->AcquireChannel();
    device->Play(channel, clip, 1.0f, true);
    // The device goes away while the clip is still playing in a loop. The clip must stay readable,
    // and letting go of it afterwards must work with no device left.
    device.reset();
    EXPECT_NEAR(clip->LengthSeconds(), 0.5f, 0.005f);
    clip.reset();
    // The mixer opens again afterwards.
    EXPECT_NE(AudioDevice::Open(AudioOutput::Headless), nullptr);
}

TEST_F(HeadlessAudio, StartAndStopFromSeveralThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The threads capture the fixture's members by reference, which holds because they are
        // joined before the test ends.
        threads.emplace_back([&] {
            const AudioChannel channel = device->AcquireChannel();
            for (int i = 0; i < 500; ++i) {
                // Even rounds loop and odd rounds play once, so both kinds of start race with the
                // stops and with the clock thread, which adds up to 5 seconds.
                device->Play(channel, clip, 0.5f, i % 2 == 0);
                (void)device->IsPlaying(channel);
                device->PlayOneShot(clip, 0.2f);
                device->Stop(channel);
            }
            device->ReleaseChannel(channel);
        });
    }
    threads.emplace_back([&] {
        for (int i = 0; i < 500; ++i) {
            device->Advance(0.01f);
        }
    });
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Longer than the clip, so one-shots still sounding after the join run out before a channel is
    // checked.
    device->Advance(1.0f);
    const AudioChannel channel = device->AcquireChannel();
    EXPECT_FALSE(device->IsPlaying(channel));
}

TEST(AudioDeviceFallback, MissingDeviceWarnsOnceAndGoesOnSilently) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture capture;
    auto device = AudioDevice::Open(AudioOutput::Device);
    if (previous != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsHeadless());
    const auto warnings = capture.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("No sound device (")) << warnings[0];
    EXPECT_TRUE(capture.Texts(LogLevel::Error).empty());

    const auto clip = device->LoadClip("click", Shared(MakeWav(0.25f)));
    ASSERT_NE(clip, nullptr);
    const AudioChannel channel = device->AcquireChannel();
    device->Play(channel, clip, 1.0f, false);
    EXPECT_TRUE(device->IsPlaying(channel));
}

} // namespace
} // namespace engine
