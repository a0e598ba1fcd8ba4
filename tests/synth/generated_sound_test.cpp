// Checks the clips that the build synthesised from content/sound against their scores.

#include "tools/synth/score_parser.h"

#include "wav_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path kSoundSources = fs::path(SLIDEPUZZLE_SOURCE_DIR) / "content" / "sound";
// The clips as rendered; the game ships them as Ogg Vorbis, made from the same rendering.
const fs::path kSoundOutputs = fs::path(SLIDEPUZZLE_BINARY_DIR) / "generated" / "sound";

// One score together with the decoded WAV file of the same stem, so that a test can hold the clip
// against what the score asks for.
struct Clip {
    std::string name;
    synth::Score score;
    synth_test::WavFile wav;
};

std::vector<Clip> LoadClips() {
    std::vector<Clip> clips;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSoundSources)) {
        if (entry.path().extension() != ".score") {
            continue;
        }
        const std::vector<std::uint8_t> text = synth_test::ReadBytes(entry.path());
        engine::Result<synth::Score> parsed =
            synth::ParseScore(std::string(text.begin(), text.end()), entry.path().filename().string());
        EXPECT_TRUE(parsed) << parsed.Error();
        const fs::path wavPath = kSoundOutputs / (entry.path().stem().string() + ".wav");
        std::optional<synth_test::WavFile> wav = synth_test::ParseWav(synth_test::ReadBytes(wavPath));
        EXPECT_TRUE(wav) << wavPath;
        if (parsed && wav) {
            clips.push_back({entry.path().stem().string(), std::move(*parsed), std::move(*wav)});
        }
    }
    std::sort(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.name < b.name; });
    return clips;
}

// Loads the clips on the first call and keeps them for the rest of the process. Failures recorded
// while loading therefore count against whichever test calls this first.
const std::vector<Clip>& Clips() {
    static const std::vector<Clip> clips = LoadClips();
    return clips;
}

// Samples are interleaved by channel: in a stereo clip, frame 3 of channel 1 is samples[3 * 2 +
// 1], which is samples[7]. Nothing is range-checked here, so callers must keep frame below
// Frames() and channel below the channel count.
std::int16_t Sample(const Clip& clip, std::size_t frame, int channel) {
    return clip.wav.samples[frame * clip.wav.channels + static_cast<std::size_t>(channel)];
}

TEST(GeneratedSound, EveryClipTheGameUsesIsThere) {
    std::vector<std::string> names;
    for (const Clip& clip : Clips()) {
        names.push_back(clip.name);
    }
    // The match is exact and in sorted order, so adding, renaming or removing a score means
    // changing this list too.
    EXPECT_EQ(names, (std::vector<std::string>{"button_tap", "music_loop", "rank_change", "tile_click",
                                               "win_jingle"}));
}

TEST(GeneratedSound, HeaderMatchesTheScore) {
    for (const Clip& clip : Clips()) {
        SCOPED_TRACE(clip.name);
        const synth_test::WavFile& wav = clip.wav;
        EXPECT_EQ(wav.riff, "RIFF");
        EXPECT_EQ(wav.wave, "WAVE");
        EXPECT_EQ(wav.fmt, "fmt ");
        EXPECT_EQ(wav.data, "data");
        // Format 1 is plain PCM in the WAV format.
        EXPECT_EQ(wav.format, 1u);
        EXPECT_EQ(wav.bitsPerSample, 16u);
        EXPECT_EQ(wav.channels, static_cast<unsigned>(clip.score.channels));
        EXPECT_EQ(wav.sampleRate, static_cast<unsigned>(clip.score.sampleRate));
        EXPECT_EQ(wav.blockAlign, wav.channels * 2u);
        EXPECT_EQ(wav.byteRate, wav.sampleRate * wav.blockAlign);
        // The RIFF size does not count the 8 bytes of its own tag and size field.
        EXPECT_EQ(wav.riffSize + 8, wav.fileSize);
        // The samples must start right after a 44-byte header and run to the end of the file, with
        // no chunk before or behind them.
        EXPECT_EQ(wav.dataSize + 44, wav.fileSize);
    }
}

TEST(GeneratedSound, LengthIsTheOneWritten) {
    for (const Clip& clip : Clips()) {
        SCOPED_TRACE(clip.name);
        // The expected frame count below is worked out from this length, so the test stops here
        // when a score leaves it out.
        ASSERT_GT(clip.score.lengthBeats, 0.0) << "every clip states its length";
        // Beats become seconds through the tempo: 3 beats at 120 a minute last 1.5 s, which at
        // 8000 Hz is 12000 frames.
        const double seconds = clip.score.lengthBeats * 60.0 / clip.score.tempo;
        EXPECT_EQ(clip.wav.Frames(), static_cast<std::size_t>(std::llround(seconds * clip.score.sampleRate)));
    }
}

TEST(GeneratedSound, NoSampleClipsAndEachIsNormalised) {
    for (const Clip& clip : Clips()) {
        SCOPED_TRACE(clip.name);
        int loudest = 0;
        for (std::int16_t s : clip.wav.samples) {
            loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        }
        // A sample at full scale already counts as clipped, hence the strict comparison.
        EXPECT_LT(loudest, 32767);
        // The tolerance of 0.001 is about 33 of the 32767 steps, far more than rounding to 16 bits
        // can cost.
        EXPECT_NEAR(loudest / 32767.0, clip.score.peak, 0.001);
    }
}

// A one-shot has died away before its end, so nothing is cut off and nothing clicks when it stops.
TEST(GeneratedSound, OneShotsEndInSilence) {
    for (const Clip& clip : Clips()) {
        // Loops are meant to be sounding at their end; MusicLoopsSeamlessly checks them instead.
        if (clip.score.loop) {
            continue;
        }
        SCOPED_TRACE(clip.name);
        const std::size_t frames = clip.wav.Frames();
        // With 4000 frames the last tenth starts at frame 3600.
        const std::size_t lastTenth = frames - frames / 10;
        for (int c = 0; c < clip.wav.channels; ++c) {
            EXPECT_EQ(Sample(clip, 0, c), 0);
            EXPECT_EQ(Sample(clip, frames - 1, c), 0);
            int tail = 0;
            for (std::size_t frame = lastTenth; frame < frames; ++frame) {
                tail = std::max(tail, std::abs(static_cast<int>(Sample(clip, frame, c))));
            }
            // -60 dB is a thousandth of full scale, 32767 / 1000 = 32.8, so 33 is the first level
            // that is too loud.
            EXPECT_LT(tail, 33) << "still sounding (above -60 dB) in the last tenth";
        }
    }
}

// Across the seam, from the last sample back to the first, a loop moves no further than its
// neighbouring samples on either side of the seam do.
TEST(GeneratedSound, MusicLoopsSeamlessly) {
    int loops = 0;
    for (const Clip& clip : Clips()) {
        if (!clip.score.loop) {
            continue;
        }
        ++loops;
        SCOPED_TRACE(clip.name);
        const std::size_t frames = clip.wav.Frames();
        const double seconds = static_cast<double>(frames) / clip.wav.sampleRate;
        EXPECT_GE(seconds, 16.0);
        EXPECT_LE(seconds, 30.0);
        for (int c = 0; c < clip.wav.channels; ++c) {
            const std::size_t window = 32;
            int nearbyStep = 0;
            // Starting at 1 makes frames - i the last sample on the first pass. The 31 steps on
            // each side show how fast the wave moves near the seam; the clip needs at least 32
            // frames for these indices to stay in range.
            for (std::size_t i = 1; i < window; ++i) {
                nearbyStep = std::max(nearbyStep, std::abs(Sample(clip, i, c) - Sample(clip, i - 1, c)));
                nearbyStep = std::max(
                    nearbyStep, std::abs(Sample(clip, frames - i, c) - Sample(clip, frames - i - 1, c)));
            }
            const int seam = std::abs(Sample(clip, 0, c) - Sample(clip, frames - 1, c));
            // The seam may be half as large again as the largest nearby step, plus 2 so that
            // rounding does not fail a quiet passage. The division is whole-number: a nearby step
            // of 5 allows 15 / 2 + 2 = 9.
            EXPECT_LE(seam, nearbyStep * 3 / 2 + 2) << "channel " << c;
            // The seam sits inside sound, not in a silence that would hide a gap.
            EXPECT_GT(std::abs(Sample(clip, 0, c)) + std::abs(Sample(clip, frames - 1, c)), 0)
                << "channel " << c;
        }
    }
    // Exactly one clip loops. Without this count the test would also pass if no score were marked
    // as a loop.
    EXPECT_EQ(loops, 1);
}

} // namespace
