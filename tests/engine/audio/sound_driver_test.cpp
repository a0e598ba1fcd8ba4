// The device end to end on SDL's "disk" driver, which writes the mix to a file instead of a sound
// card: told to wait 1 ms a buffer, it runs some twenty times faster than real time.

#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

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

TEST(SoundDriver, TheMixReachesTheDriverAndAOneShotFreesItsChannelWhenItEnds) {
    const std::filesystem::path output =
        std::filesystem::temp_directory_path() / ("slidepuzzle-mix-" + std::to_string(getpid()) + ".raw");
    constexpr std::size_t kFrames = 4000;
    {
        const ScopedVariable driver("SDL_AUDIODRIVER", "disk");
        const ScopedVariable file("SDL_DISKAUDIOFILE", output.string());
        const ScopedVariable delay("SDL_DISKAUDIODELAY", "1");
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
    std::ifstream in(output, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(output);
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    // Silence, the clip at half its level in both channels, silence.
    const auto first = std::ranges::find_if(samples, [](std::int16_t sample) { return sample != 0; });
    ASSERT_NE(first, samples.end());
    const auto start = static_cast<std::size_t>(first - samples.begin());
    ASSERT_LE(start + kFrames * kMixChannels, samples.size());
    EXPECT_TRUE(std::all_of(first, first + kFrames * kMixChannels,
                            [](std::int16_t sample) { return sample == 500; }));
    EXPECT_TRUE(std::all_of(first + kFrames * kMixChannels, samples.end(),
                            [](std::int16_t sample) { return sample == 0; }));
    EXPECT_EQ(start % kMixChannels, 0u);
}

} // namespace
} // namespace engine
