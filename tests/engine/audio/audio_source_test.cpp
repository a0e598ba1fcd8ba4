/*
 * Checks what an AudioSource reports as game time passes, without any sound file on disk.
 * SilentClip builds a WAV file in memory, NewSource puts it on a new object, and the tests then
 * alternate Play, Stop or enabling with Frames, which steps the world by 1/60 s. Whether a clip
 * has ended is therefore judged by counted frames, and the frame numbers are chosen to fall just
 * before and just after the clip's length.
 */
#include "support/world_fixture.h"

#include "engine/assets/asset_types.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// A mono 16-bit WAV file of silence, `seconds` long.
std::shared_ptr<AudioClipAsset> SilentClip(const std::string& name, float seconds) {
    constexpr std::uint32_t kRate = 22050;
    // The cast comes before the doubling so that the size is a whole number of two-byte samples:
    // 0.25 s gives 5512.5, cut to 5512 samples and 11024 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(seconds * kRate) * 2;
    std::vector<std::uint8_t> wav;
    auto text = [&wav](const char* chars) {
        for (; *chars != '\0'; ++chars) {
            wav.push_back(static_cast<std::uint8_t>(*chars));
        }
    };
    // WAV numbers are little-endian, so the lowest byte goes first: 22050 is 0x5622 and is written
    // as 22 56 00 00.
    auto number = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    text("RIFF");
    // The RIFF size leaves out the 8 bytes up to and including itself: the header has 44 bytes, so
    // 36 of them and the samples are counted.
    number(36 + dataBytes, 4);
    text("WAVEfmt ");
    number(16, 4);
    number(1, 2); // PCM
    number(1, 2); // mono
    number(kRate, 4);
    number(kRate * 2, 4);
    number(2, 2);
    number(16, 2);
    text("data");
    number(dataBytes, 4);
    wav.resize(wav.size() + dataBytes, 0);
    return std::make_shared<AudioClipAsset>(name, std::move(wav));
}

class AudioSourceTest : public testing_support::WorldTest {
protected:
    AudioSource& NewSource(std::shared_ptr<AudioClipAsset> clip, bool loop = false) {
        GameObject& object = GameObject::Create("Source");
        AudioSource& source = object.AddComponent<AudioSource>();
        source.clip = std::move(clip);
        source.loop = loop;
        return source;
    }
};

TEST_F(AudioSourceTest, StopsPlayingWhenTheClipHasPlayedOutInGameTime) {
    AudioSource& source = NewSource(SilentClip("half", 0.5f));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Frames(28); // 0.47 s
    EXPECT_TRUE(source.isPlaying());
    Frames(3); // 0.52 s
    EXPECT_FALSE(source.isPlaying());

    // The clip has already ended here, so looping takes effect with the next Play. The 90 frames
    // last 1.5 s, three times the clip's length.
    source.loop = true;
    source.Play();
    Frames(90);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsBeginning) {
    AudioSource& source = NewSource(SilentClip("half", 0.5f));
    source.Play();
    Frames(20);
    source.Play();
    Frames(20); // 0.67 s after the first start, 0.33 s after the second
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipPlayingOnlyStops) {
    AudioSource& source = NewSource(SilentClip("long", 2.0f));
    source.Play();
    // The source is still playing the long clip, so the second Play has to end that sound although
    // it has nothing new to start.
    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.isPlaying());

    // Four letters with no chunks after them can't be decoded, so Play must log an error and leave
    // the source stopped.
    source.clip = std::make_shared<AudioClipAsset>("noise", std::vector<std::uint8_t>{'R', 'I', 'F', 'F'});
    LogCapture capture;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(capture.Texts(LogLevel::Error).empty());
}

TEST_F(AudioSourceTest, VolumeIsClampedToZeroToOne) {
    const struct {
        float given;
        float expected;
    } cases[] = {
        {1.7f, 1.0f}, {-0.3f, 0.0f}, {0.25f, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    AudioSource& source = NewSource(SilentClip("half", 0.5f));
    // NaN compares false with everything, so it needs its own case to end up at 0 and not pass
    // through a clamp.
    for (const auto& c : cases) {
        source.SetVolume(c.given);
        EXPECT_EQ(source.volume(), c.expected) << c.given;
    }
}

TEST_F(AudioSourceTest, PlaysOnEnableWhenAskedToAndStopsWhenDisabled) {
    GameObject& object = GameObject::Create("Music");
    // Adding a component to an active object enables it at once, before a clip could be set.
    // Keeping the object inactive delays that until the clip is there.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = SilentClip("tune", 1.0f);
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());

    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.playOnAwake = false;
    source.SetEnabled(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ClipAtPointPlaysOnATemporaryObjectThatGoesWhenTheClipEnds) {
    AudioSource::PlayClipAtPoint(SilentClip("ping", 0.25f), {3, 4, 0});
    GameObject* temporary = GameObject::Find("One shot audio");
    ASSERT_NE(temporary, nullptr);
    // The raw pointer must not be used once the object is destroyed, while a Ref can still be
    // tested then.
    Ref<GameObject> handle(temporary);
    EXPECT_EQ(temporary->transform().position(), (Vec3{3, 4, 0}));
    EXPECT_TRUE(temporary->GetComponent<AudioSource>()->isPlaying());
    Frames(14); // 0.23 s
    EXPECT_TRUE(handle);
    // Frame 16 reaches 0.267 s, past the 0.25 s of the clip.
    Frames(2);
    EXPECT_FALSE(handle);

    AudioSource::PlayClipAtPoint(nullptr, {0, 0, 0});
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

} // namespace
} // namespace engine
