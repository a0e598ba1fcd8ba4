// The game's sounds as the build ships them: compressed, the music streamed from the bundle's
// bytes as it plays, the effects decoded once.

#include "engine/assets/asset_loading.h"
#include "engine/assets/asset_types.h"
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(ShippedSound, TheMusicStreamsAndTheEffectsAreDecoded) {
    const auto bundle = engine::LoadAssetBundleFromFile(fs::path(SLIDEPUZZLE_BINARY_DIR) / "data" /
                                                        "StreamingAssets" / "audio");
    ASSERT_NE(bundle, nullptr);
    std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::Open(engine::AudioOutput::Headless);
    ASSERT_NE(device, nullptr);

    std::shared_ptr<engine::AudioClipAsset> music = bundle->LoadAsset<engine::AudioClipAsset>("music_loop");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(std::string(music->encodedBytes().begin(), music->encodedBytes().begin() + 4), "OggS");
    std::shared_ptr<const engine::AudioClip> streamed = music->Clip(*device);
    ASSERT_NE(streamed, nullptr);
    EXPECT_TRUE(streamed->IsStreamed());
    EXPECT_NEAR(streamed->LengthSeconds(), 24.0f, 0.1f) << "eight bars at 80 beats per minute";

    for (const char* effect : {"tile_click", "button_tap", "rank_change", "win_jingle"}) {
        std::shared_ptr<engine::AudioClipAsset> clip = bundle->LoadAsset<engine::AudioClipAsset>(effect);
        ASSERT_NE(clip, nullptr) << effect;
        std::shared_ptr<const engine::AudioClip> decoded = clip->Clip(*device);
        ASSERT_NE(decoded, nullptr) << effect;
        EXPECT_FALSE(decoded->IsStreamed()) << effect;
    }

    // The stream reads the asset's own bytes, which it keeps while it plays: the asset and its
    // bundle may go first.
    music.reset();
    bundle->Unload(true);
    const engine::AudioChannel first = device->AcquireChannel();
    const engine::AudioChannel second = device->AcquireChannel();
    device->Play(first, streamed, 1.0f, true);
    EXPECT_TRUE(device->IsPlaying(first));
    // One music stream: the channel that starts a streamed clip takes it from the other.
    device->Play(second, streamed, 1.0f, true);
    EXPECT_TRUE(device->IsPlaying(second));
    EXPECT_FALSE(device->IsPlaying(first));
}

} // namespace
