// What the audio callback costs for one 1024-frame buffer (23 ms of sound at 44100 Hz): the
// shipped music decoded from its Ogg bytes as it plays, and effects mixed on top of it.

#include "engine/assets/asset_loading.h"
#include "engine/assets/asset_types.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr std::size_t kBufferFrames = 1024;

// The build tree keeps the benchmark in <build>/bench and the game's data in <build>/data.
std::shared_ptr<const AudioClip> ShippedClip(AudioDevice& device, const char* name) {
    const fs::path bundle =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data" / "StreamingAssets" / "audio";
    const auto loaded = LoadAssetBundleFromFile(bundle);
    if (loaded == nullptr) {
        return nullptr;
    }
    const auto asset = loaded->LoadAsset<AudioClipAsset>(name);
    return asset != nullptr ? asset->Clip(device) : nullptr;
}

void MixBuffers(benchmark::State& state, int effects) {
    const auto device = AudioDevice::Open(AudioOutput::Headless);
    const auto music = ShippedClip(*device, "music_loop");
    const auto effect = ShippedClip(*device, "tile_click");
    if (music == nullptr || !music->IsStreamed() || effect == nullptr) {
        state.SkipWithError("the built audio bundle is missing");
        return;
    }
    std::vector<Voice> voices(static_cast<std::size_t>(1 + effects));
    voices[0] = Voice{.clip = music,
                      .stream = VorbisStream::Open(music->EncodedBytes()).Value(),
                      .loop = true,
                      .playing = true};
    for (std::size_t i = 1; i < voices.size(); ++i) {
        voices[i] = Voice{.clip = effect, .loop = true, .playing = true};
    }
    std::vector<std::int32_t> sums(kBufferFrames * kMixChannels);
    std::vector<std::int16_t> out(sums.size());
    for (auto _ : state) {
        std::ranges::fill(sums, 0);
        for (Voice& voice : voices) {
            AddVoice(voice, sums);
        }
        ClampSamples(sums, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kBufferFrames));
}

void BM_AudioBufferMusicOnly(benchmark::State& state) {
    MixBuffers(state, 0);
}
BENCHMARK(BM_AudioBufferMusicOnly);

void BM_AudioBufferMusicAndEightEffects(benchmark::State& state) {
    MixBuffers(state, 8);
}
BENCHMARK(BM_AudioBufferMusicAndEightEffects);

} // namespace
