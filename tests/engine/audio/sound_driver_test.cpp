// The device end to end on SDL's "disk" driver, which writes the mix to a file instead of a sound
// card: told to wait 1 ms a buffer, it runs some twenty times faster than real time.

#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* previous = std::getenv(name)) {
            previous_ = previous;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// The disk driver writing to a file of the test's own.
class SoundDriver : public ::testing::Test {
protected:
    const std::filesystem::path output =
        std::filesystem::temp_directory_path() / ("slidepuzzle-mix-" + std::to_string(getpid()) + ".raw");
    const ScopedVariable driver{"SDL_AUDIODRIVER", "disk"};
    const ScopedVariable file{"SDL_DISKAUDIOFILE", output.string()};
    const ScopedVariable delay{"SDL_DISKAUDIODELAY", "1"};

    // The driver announces itself as a critical message on every open; a passing test prints nothing.
    SoundDriver() { SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES); }
    ~SoundDriver() override {
        SDL_LogResetPriorities();
        std::filesystem::remove(output);
    }

    std::vector<std::int16_t> Written() const {
        std::ifstream in(output, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
        return samples;
    }
};

TEST_F(SoundDriver, TheMixReachesTheDriverAndAOneShotFreesItsChannelWhenItEnds) {
    constexpr std::size_t kFrames = 4000;
    {
        std::unique_ptr<AudioDevice> device = AudioDevice::Open(AudioOutput::Device);
        ASSERT_FALSE(device->IsHeadless());
        device->PlayOneShot(
            std::make_shared<AudioClip>("level", std::vector<std::int16_t>(kFrames * kMixChannels, 1000)),
            0.5f);
        // The one-shot took channel 0; it is handed out again once the clip has played.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        AudioChannel channel = device->AcquireChannel();
        while (channel != 0 && std::chrono::steady_clock::now() < deadline) {
            device->ReleaseChannel(channel);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            channel = device->AcquireChannel();
        }
        EXPECT_EQ(channel, 0);
    }
    const std::vector<std::int16_t> samples = Written();
    // Silence, the clip at half its level in both channels, silence.
    const auto first = std::ranges::find_if(samples, [](std::int16_t sample) { return sample != 0; });
    ASSERT_NE(first, samples.end());
    const auto start = static_cast<std::size_t>(first - samples.begin());
    ASSERT_LE(start + kFrames * kMixChannels, samples.size());
    EXPECT_EQ(start % kMixChannels, 0u);
    EXPECT_TRUE(std::all_of(first, first + kFrames * kMixChannels,
                            [](std::int16_t sample) { return sample == 500; }));
    EXPECT_TRUE(std::all_of(first + kFrames * kMixChannels, samples.end(),
                            [](std::int16_t sample) { return sample == 0; }));
}

TEST_F(SoundDriver, ChannelsChangeFromSeveralThreadsWhileTheDriverMixes) {
    std::unique_ptr<AudioDevice> device = AudioDevice::Open(AudioOutput::Device);
    ASSERT_FALSE(device->IsHeadless());
    const auto effect =
        std::make_shared<AudioClip>("effect", std::vector<std::int16_t>(600 * kMixChannels, 100));
    std::ifstream in(std::filesystem::path(SLIDEPUZZLE_SOURCE_DIR) /
                         "tests/engine/audio/data/chord_one_second.ogg",
                     std::ios::binary);
    const auto music =
        std::make_shared<AudioClip>("music",
                                    std::make_shared<const std::vector<std::uint8_t>>(
                                        std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                                    1.0f);
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&, t] {
            const AudioChannel channel = device->AcquireChannel();
            for (int i = 0; i < 100; ++i) {
                // Each streamed start takes the one stream from the channel that had it.
                device->Play(channel, (i + t) % 2 == 0 ? music : effect, 0.5f, true);
                device->SetVolume(channel, 0.25f);
                device->PlayOneShot(effect, 1.0f);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                (void)device->IsPlaying(channel);
            }
            device->Stop(channel);
            EXPECT_FALSE(device->IsPlaying(channel));
            device->ReleaseChannel(channel);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    device.reset();
    const std::vector<std::int16_t> samples = Written();
    EXPECT_TRUE(std::ranges::any_of(samples, [](std::int16_t sample) { return sample != 0; }));
}

} // namespace
} // namespace engine
