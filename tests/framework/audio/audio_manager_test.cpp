// The audio manager on an "audio" bundle packed by the content builder, in headless game time.

#include "framework/audio/audio_manager.h"

#include "engine/assets/asset_memory.h"
#include "engine/assets/asset_test_content.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "framework/assets/asset_boundle_manager.h"
#include "framework/audio/audio_button_player.h"
#include "framework/audio/audio_player.h"
#include "framework/core/manager_group.h"
#include "support/world_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TOOLS {
namespace {

namespace fs = std::filesystem;
using engine::AudioSource;
using engine::GameObject;
using engine::LogLevel;
using engine::Ref;

// A silent mono 16-bit WAV file `seconds` long.
std::string SilentWav(float seconds) {
    // Writes the lowest byte first, as WAV files need. For example, 22050 is 0x5622, so four bytes
    // give 22 56 00 00 in hexadecimal.
    const auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<char>(value >> (8 * i)));
        }
        return out;
    };
    constexpr std::uint32_t kRate = 22050;
    // The cast drops the fraction before the doubling, so the data stays a whole number of
    // two-byte samples. For 0.25 s, 5512.5 becomes 5512 samples and 11024 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(seconds * kRate) * 2;
    // The size after "RIFF" counts everything that follows it: 36 bytes of header plus the data.
    // The format block is 16 bytes long and says PCM, one channel, the rate, bytes per second, two
    // bytes per sample and 16 bits.
    return "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(kRate, 4) +
           le(kRate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(dataBytes, 4) + std::string(dataBytes, '\0');
}

// "short" lasts 0.25 s, "long" 1 s.
class AudioContent {
public:
    // The folder under "bundles" gives the bundle its name, "audio", and the clips are asked for
    // by file name without folder or extension, as "short" and "long".
    AudioContent() {
        const fs::path content = scratch_.Path() / "content";
        asset_test::WriteBytes(content / "bundles/audio/sounds/short.wav", SilentWav(0.25f));
        asset_test::WriteBytes(content / "bundles/audio/music/long.wav", SilentWav(1.0f));
        built_ = asset_test::BuildContent(content, scratch_.Path() / "data");
    }
    fs::path Streaming() const { return scratch_.Path() / "data/StreamingAssets"; }
    const testing::AssertionResult& Built() const { return built_; }

private:
    asset_test::ScratchFolder scratch_;
    testing::AssertionResult built_ = testing::AssertionFailure();
};

// Built once, on first use, and shared by the tests below, which only read from it.
const AudioContent& Content() {
    static const AudioContent content;
    return content;
}

class AudioManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(Content().Built());
        scenes["Other"] = engine::Json::parse(R"({"objects": []})");
        engine::Application::SetStreamingAssetsPath(Content().Streaming().string());
        AssetBoundleManager::GetInstance().LoadAssetBoundle("audio");
        audio().AudioAbName = "audio";
    }

    static AudioManager& audio() { return AudioManager::GetInstance(); }
    static std::string ClipOf(const AudioSource& player) { return player.clip ? player.clip->Name() : ""; }
    static std::vector<std::string> PoolNames() {
        std::vector<std::string> names;
        for (const Ref<AudioSource>& player : audio().GetMultipleAudioPlayers()) {
            // A pool entry whose player has been destroyed tests false, so it is listed by a
            // marker and not followed to an object that is gone.
            names.push_back(player ? player->gameObject().Name() : "(destroyed)");
        }
        return names;
    }
};

TEST_F(AudioManagerTest, MusicAndSoundPlayersAreChildrenOfTheGroupThatSurviveASceneLoad) {
    audio().PlayMusic("long");
    audio().PlayMultipleClip("long");
    audio().PlaySpecialClip("voice", "long");
    engine::World::Get().LoadScene("Other");
    Frames(1);
    for (const char* name : {"_MusicPlayer", "_SoundPlayer", "_AudioClipPlayer_0", "voice"}) {
        GameObject* player = GameObject::Find(name);
        ASSERT_NE(player, nullptr) << name;
        EXPECT_EQ(player->transform().parent(), &ManagerGroup::_managerGroup()->transform()) << name;
        EXPECT_FALSE(player->GetComponent<AudioSource>()->playOnAwake) << name;
    }
    EXPECT_TRUE(audio().MusicPlayer()->isPlaying());
}

TEST_F(AudioManagerTest, VolumesAreClampedAndOnlyTheirOwnPlayerChanges) {
    const struct {
        float given;
        float expected;
    } cases[] = {{1.7f, 1.0f}, {-0.3f, 0.0f}, {0.25f, 0.25f}};
    audio().PlayMultipleClip("short");
    for (const auto& c : cases) {
        audio().SetMusicVolume(c.given);
        audio().SetSoundVolume(c.given);
        EXPECT_EQ(audio().MusicPlayer()->volume(), c.expected) << c.given;
        EXPECT_EQ(audio().SoundPlayer()->volume(), c.expected) << c.given;
    }
    // The pool player was playing while both volumes were changed, and still has its full volume.
    EXPECT_EQ(audio().GetMultipleAudioPlayers().front()->volume(), 1.0f);

    engine::Destroy(audio().MusicPlayer()->gameObject());
    audio().SetMusicVolume(0.5f); // a destroyed player is left alone
    EXPECT_EQ(audio().MusicPlayer(), nullptr);
}

TEST_F(AudioManagerTest, PoolGrowsWhileSoundsOverlapAndReusesAPlayerThatHasFinished) {
    // The three calls come without a frame between them, so each finds the earlier players busy
    // and a new one is made.
    audio().PlayMultipleClip("short");
    audio().PlayMultipleClip("long");
    audio().PlayMultipleClip("long");
    EXPECT_THAT(PoolNames(),
                ::testing::ElementsAre("_AudioClipPlayer_0", "_AudioClipPlayer_1", "_AudioClipPlayer_2"));

    Frames(18); // 0.3 s: "short" has played out on player 0
    audio().PlayMultipleClip("long", false, true);
    ASSERT_EQ(PoolNames().size(), 3u);
    const AudioSource& first = *audio().GetMultipleAudioPlayers().front();
    EXPECT_EQ(ClipOf(first), "long");
    EXPECT_TRUE(first.loop);
    EXPECT_TRUE(first.isPlaying());

    engine::LogCapture capture;
    audio().PlayMultipleClip("missing"); // nothing to play: the pool stays as it is
    EXPECT_EQ(PoolNames().size(), 3u);
}

TEST_F(AudioManagerTest, ClearingThePoolDestroysItsPlayersAndNumbersFromZeroAgain) {
    audio().PlayMultipleClip("long");
    audio().PlayMultipleClip("long");
    // Held as a Ref so that the test can see the player destroyed; it turns false without a frame
    // having run.
    const Ref<AudioSource> old = audio().GetMultipleAudioPlayers().back();
    audio().ClearMultipleAudioPlayer();
    EXPECT_TRUE(audio().GetMultipleAudioPlayers().empty());
    EXPECT_FALSE(old);

    audio().PlayMultipleClip("short");
    EXPECT_THAT(PoolNames(), ::testing::ElementsAre("_AudioClipPlayer_0"));
}

TEST_F(AudioManagerTest, NamedPlayerIsMadeOnceRemovedAndMadeAnew) {
    audio().PlaySpecialClip("voice", "long");
    AudioSource* first = audio().GetSpecialAudioPlayer("voice");
    ASSERT_NE(first, nullptr);
    // The plain pointer serves to show that the second call reuses the same player. After the
    // removal it must not be followed, so the Ref is what is checked then.
    const Ref<AudioSource> firstHandle(first);
    audio().PlaySpecialClip("voice", "short", false, true);
    EXPECT_EQ(audio().GetSpecialAudioPlayer("voice"), first);
    EXPECT_EQ(ClipOf(*first), "short");
    EXPECT_TRUE(first->loop);
    EXPECT_EQ(first->gameObject().Name(), "voice");
    EXPECT_TRUE(audio().GetMultipleAudioPlayers().empty());

    audio().RemoveSpecialAudioPlayer("voice");
    EXPECT_FALSE(firstHandle);
    EXPECT_EQ(audio().GetSpecialAudioPlayer("voice"), nullptr);
    audio().RemoveSpecialAudioPlayer("voice"); // an unknown name changes nothing

    audio().PlaySpecialClip("voice", "short");
    ASSERT_NE(audio().GetSpecialAudioPlayer("voice"), nullptr);
    EXPECT_TRUE(audio().GetSpecialAudioPlayer("voice")->isPlaying());

    audio().PlaySpecialClip("other", "short");
    const Ref<AudioSource> other(audio().GetSpecialAudioPlayer("other"));
    audio().ClearALlSpecialAudioPlayers();
    EXPECT_FALSE(other);
    EXPECT_EQ(audio().GetSpecialAudioPlayer("voice"), nullptr);
}

TEST_F(AudioManagerTest, EmptyPlayerNameMakesANewPoolPlayerOnEveryCall) {
    audio().PlaySpecialClip("", "short");
    // Thirty frames are 0.5 s, twice the length of "short". A call to PlayMultipleClip would take
    // the idle player again, but an empty name makes another, and neither is kept as a named
    // player.
    Frames(30); // the first player is idle again, and still not taken
    audio().PlaySpecialClip("", "short");
    EXPECT_THAT(PoolNames(), ::testing::ElementsAre("_AudioClipPlayer_0", "_AudioClipPlayer_1"));
    EXPECT_EQ(audio().GetSpecialAudioPlayer(""), nullptr);
}

TEST_F(AudioManagerTest, NewMusicReplacesTheOldFromItsBeginningAndLoopsByDefault) {
    audio().PlayMusic("long");
    AudioSource& music = *audio().MusicPlayer();
    EXPECT_TRUE(music.loop);
    // Two seconds, twice the length of the clip, so it can still be playing only because it loops.
    Frames(120);
    EXPECT_TRUE(music.isPlaying());

    audio().PlayMusic("short", false, false);
    EXPECT_EQ(ClipOf(music), "short");
    // The clip lasts 0.25 s: it must still play after 12 frames, or 0.2 s, and be over after 18,
    // or 0.3 s. A start at the old clip's position would not fit both checks.
    Frames(12); // 0.2 s
    EXPECT_TRUE(music.isPlaying());
    Frames(6);
    EXPECT_FALSE(music.isPlaying());

    audio().PlaySound("short");
    Frames(6);
    audio().PlaySound("long"); // a new sound cuts the old one off
    EXPECT_EQ(ClipOf(*audio().SoundPlayer()), "long");
    EXPECT_FALSE(audio().SoundPlayer()->loop);
}

TEST_F(AudioManagerTest, FailedLoadStopsThePlayerAndLeavesItWithoutAClip) {
    audio().PlayMusic("long");
    engine::LogCapture capture;
    audio().PlayMusic("missing");
    // The music that was playing does not go on: the player is stopped and its clip cleared, so
    // the failed request leaves nothing of the earlier one behind.
    EXPECT_FALSE(audio().MusicPlayer()->isPlaying());
    EXPECT_EQ(audio().MusicPlayer()->clip, nullptr);
    EXPECT_THAT(capture.Texts(LogLevel::Error),
                ::testing::ElementsAre("The asset named \"missing\" is NULL!"));
}

TEST_F(AudioManagerTest, EmptyBundleNameIsReportedAndTheLoadStillTried) {
    // Something has to be playing first, so that the later checks show the player being stopped
    // and its clip taken away. The two errors come from two places: the audio manager reports its
    // empty bundle name, then the bundle manager refuses the request.
    audio().PlaySound("long");
    audio().AudioAbName.clear();
    engine::LogCapture capture;
    audio().PlaySound("short");
    EXPECT_THAT(
        capture.Texts(LogLevel::Error),
        ::testing::ElementsAre("AudioAbName Is Null Or Empty!", "AbName or/and AssetName is NULL or EMPTY!"));
    EXPECT_EQ(audio().SoundPlayer()->clip, nullptr);
    EXPECT_FALSE(audio().SoundPlayer()->isPlaying());
}

TEST_F(AudioManagerTest, ClipAtPointPlaysOnceOnATemporaryObject) {
    audio().PlayClipAtPoint("short", {1, 2, 0});
    GameObject* temporary = GameObject::Find("One shot audio");
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->transform().position(), (engine::Vec3{1, 2, 0}));
    const Ref<GameObject> handle(temporary);
    // Twenty frames are a third of a second, longer than the 0.25 s clip, so the temporary object
    // must be gone. That also makes the last check meaningful, as no earlier object of that name
    // is left to be found.
    Frames(20);
    EXPECT_FALSE(handle);

    engine::LogCapture capture;
    audio().PlayClipAtPoint("missing", {0, 0, 0});
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(AudioManagerTest, AudioPlayerStartsItsClipOnItsFirstFrame) {
    const struct {
        const char* clip;
        bool music;
    } cases[] = {{"long", true}, {"short", false}, {"", true}};
    for (const auto& c : cases) {
        // Both players are stopped in each round, so that one found playing was started by this
        // round's component.
        audio().MusicPlayer()->Stop();
        audio().SoundPlayer()->Stop();
        AudioPlayer& player = GameObject::Create("Starter").AddComponent<AudioPlayer>();
        // The fields are set after the component is added but before its first frame, which is
        // when it reads them. The empty name in the last case starts nothing.
        player.audioClipName = c.clip;
        player.musicOrNot = c.music;
        player.isLoop = true;
        Frames(1);
        AudioSource& expected = c.music ? *audio().MusicPlayer() : *audio().SoundPlayer();
        const bool plays = *c.clip != '\0';
        EXPECT_EQ(expected.isPlaying(), plays) << c.clip;
        if (plays) {
            EXPECT_EQ(ClipOf(expected), c.clip);
            EXPECT_TRUE(expected.loop);
        }
    }
}

TEST_F(AudioManagerTest, ButtonPlaysMusicLoopedAndSoundsOnceAndNothingWithoutAName) {
    const struct {
        const char* clip;
        bool music;
    } cases[] = {{"short", true}, {"long", false}, {"", true}};
    for (const auto& c : cases) {
        audio().MusicPlayer()->Stop();
        audio().SoundPlayer()->Stop();
        GameObject& object = GameObject::Create("AudioButton", GameObject::Kind::Rect);
        engine::Button& button = object.AddComponent<engine::Button>();
        AudioButtonPlayer& player = object.AddComponent<AudioButtonPlayer>();
        player.audioClipName = c.clip;
        player.musicOrNot = c.music;
        // No frame runs between the click and the checks, so the sound must start within the click
        // itself.
        button.Click();
        AudioSource& expected = c.music ? *audio().MusicPlayer() : *audio().SoundPlayer();
        const bool plays = *c.clip != '\0';
        EXPECT_EQ(expected.isPlaying(), plays) << c.clip;
        if (plays) {
            EXPECT_EQ(ClipOf(expected), c.clip);
            // The expected loop flag is the music flag: a button's music repeats and its sound
            // plays once.
            EXPECT_EQ(expected.loop, c.music);
        }
    }
}

} // namespace
} // namespace TOOLS
