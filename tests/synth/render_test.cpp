#include "tools/synth/envelope_shape.h"
#include "tools/synth/mixer.h"
#include "tools/synth/score_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

synth::Score Parse(const std::string& text) {
    engine::Result<synth::Score> result = synth::ParseScore(text, "test.score");
    EXPECT_TRUE(result) << result.Error();
    return result ? *result : synth::Score{};
}

// Finds the largest absolute sample across all channels together, and gives 0 for an empty list.
// Tests pass a copied range to measure only part of a sound.
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

float LargestStep(const std::vector<float>& samples, int channels, int channel) {
    float step = 0.0f;
    const auto stride = static_cast<std::size_t>(channels);
    for (auto i = static_cast<std::size_t>(channels + channel); i < samples.size(); i += stride) {
        step = std::max(step, std::abs(samples[i] - samples[i - stride]));
    }
    return step;
}

TEST(Envelope, StartsAndEndsSilentAndMovesSmoothly) {
    const synth::Envelope envelope{.attack = 0.01, .decay = 0.05, .sustain = 0.5, .release = 0.02};
    const synth::EnvelopeShape shape(envelope, 0.1);
    EXPECT_DOUBLE_EQ(shape.Level(0.0), 0.0);
    EXPECT_NEAR(shape.Level(0.01), 1.0, 1e-9);
    // Just before the gate closes at 0.1 s the level is still falling towards the sustain level,
    // with decay as the time constant: 0.5 + 0.5 × e^(-1.798) is about 0.583.
    EXPECT_NEAR(shape.Level(0.0999), 0.5 + 0.5 * std::exp(-0.0899 / 0.05), 1e-3);
    // The release starts when the gate closes, so the shape ends at 0.1 + 0.02 s.
    EXPECT_DOUBLE_EQ(shape.EndSeconds(), 0.12);
    EXPECT_DOUBLE_EQ(shape.Level(0.12), 0.0);
    double largestStep = 0.0;
    double previous = 0.0;
    // Walks in steps of 0.1 ms to 0.14 s, past the end, so a jump at the start, at the gate or at
    // the end would show.
    for (int i = 1; i <= 1400; ++i) {
        const double level = shape.Level(i / 10000.0);
        largestStep = std::max(largestStep, std::abs(level - previous));
        previous = level;
    }
    // The attack climbs from 0 to 1 in 100 of these steps, 0.01 each on average. The limit of
    // twice that leaves room for a curved rise but not for a jump.
    EXPECT_LT(largestStep, 0.02);
}

TEST(Envelope, InstantTimesAreStretchedToAvoidClicks) {
    const synth::Envelope envelope{.attack = 0.0, .decay = 0.0, .sustain = 1.0, .release = 0.0};
    const synth::EnvelopeShape shape(envelope, 0.05);
    // An attack of zero taken literally would already be at full level here.
    EXPECT_LT(shape.Level(0.0005), 0.5);
    EXPECT_DOUBLE_EQ(shape.EndSeconds(), 0.05 + synth::kMinReleaseSeconds);
    // The level is still above zero after nine tenths of the shortest release, so the sound fades
    // and is not switched off.
    EXPECT_GT(shape.Level(0.05 + synth::kMinReleaseSeconds * 0.9), 0.0);
}

TEST(Render, LengthFollowsTheScore) {
    struct Case {
        std::string sound;
        std::size_t frames;
    };
    // The same note serves every case; only the sound and echo settings before it change.
    const std::string notes =
        "voice name=v attack=0.01 decay=0 release=0.1\nnote voice=v at=0.5 len=0.25 pitch=A4\n";
    // The lengths are in beats and the results in frames, not samples: 4 beats at tempo 90 last
    // 2.667 s, which at 22050 Hz is 58800 frames whether there are one or two channels.
    const Case cases[] = {
        {"sound rate=8000 length=1.5", 12000},
        {"sound rate=8000 tempo=120 length=3", 12000},
        {"sound rate=22050 channels=2 tempo=90 length=4 loop=yes", 58800},
        // Without a length the sound lasts until the release is over: 0.5 + 0.25 + 0.1 s.
        {"sound rate=8000", 6800},
        // An echo extends it by its repeats: 3 × 0.2 s.
        {"sound rate=8000\necho delay=0.2 repeats=3", 11600},
    };
    for (const Case& c : cases) {
        const synth::Score score = Parse(c.sound + "\n" + notes);
        const synth::Audio audio = synth::Render(score);
        // FrameCount has to agree with what Render really produces.
        EXPECT_EQ(synth::FrameCount(score), c.frames) << c.sound;
        EXPECT_EQ(audio.Frames(), c.frames) << c.sound;
        EXPECT_EQ(audio.samples.size(), c.frames * static_cast<std::size_t>(score.channels)) << c.sound;
    }
}

// Five notes at once with a gain of 4 ask for far more than full scale, so the result only meets
// the peak if the mix is scaled down as a whole.
TEST(Render, LoudChordsAreNormalisedToThePeak) {
    const synth::Audio audio = synth::Render(Parse("sound rate=8000 peak=0.8\n"
                                                   "voice name=v gain=4 attack=0.01 release=0.05\n"
                                                   "note voice=v at=0 len=0.2 pitch=C4,E4,G4,C5,E5 vel=1\n"));
    EXPECT_NEAR(Peak(audio.samples), 0.8f, 1e-6f);
}

// The note is held for 5 s but the sound ends after 0.1 s, so it is cut while still at full
// sustain. The last sample can only be zero if the cut is faded.
TEST(Render, OneShotCutAtItsLengthFadesToSilence) {
    const synth::Audio audio = synth::Render(Parse("sound rate=8000 length=0.1\n"
                                                   "voice name=v sustain=1 attack=0.005\n"
                                                   "note voice=v at=0 len=5 pitch=A4\n"));
    // Makes sure there was a sound to fade; pure silence would pass the next check.
    EXPECT_GT(Peak(audio.samples), 0.5f);
    EXPECT_FLOAT_EQ(audio.samples.back(), 0.0f);
}

// A note that rings past the end of a loop continues at its start, so that playing the sound
// over and over has no seam.
TEST(Render, LoopWrapsTailsOntoTheStart) {
    // The gate closes at 1.1 s and the release ends at 1.3 s, so 0.3 s of the note lies beyond the
    // 1 s sound.
    const std::string body = "voice name=v wave=additive sustain=1 attack=0.01 release=0.2\n"
                             "note voice=v at=0.7 len=0.4 pitch=211\n";
    const synth::Audio loop = synth::Render(Parse("sound rate=8000 length=1 loop=yes\n" + body));
    const synth::Audio cut = synth::Render(Parse("sound rate=8000 length=1\n" + body));
    // The ranges below reach 800 frames into the samples, so a wrong length must stop the test
    // first.
    ASSERT_EQ(loop.Frames(), 8000u);
    // The tail (0.1 s of gate and the release) sounds at the loop's start; the one-shot is silent there.
    EXPECT_GT(Peak({loop.samples.begin(), loop.samples.begin() + 800}), 0.3f);
    // The note starts at frame 5600, so without wrapping nothing has been mixed into the first 800
    // frames.
    EXPECT_EQ(Peak({cut.samples.begin(), cut.samples.begin() + 800}), 0.0f);
    const float seam = std::abs(loop.samples.front() - loop.samples.back());
    // The jump from the last sample to the first may be no larger than the steps inside the loop,
    // with 1% allowed for float rounding.
    EXPECT_LE(seam, LargestStep(loop.samples, 1, 0) * 1.01f);
    // At the seam the note has run for 0.3 s, which at 211 Hz is 63.3 cycles. The wave is thus
    // partway through a cycle, and the seam check is not met merely by silence.
    EXPECT_GT(std::abs(loop.samples.back()), 0.05f);
}

TEST(Render, EchoRepeatsTheSendFeedbackTimesQuieter) {
    const synth::Audio audio = synth::Render(Parse("sound rate=8000 length=1 peak=0.5\n"
                                                   "echo delay=0.25 feedback=0.5 repeats=2\n"
                                                   "voice name=v echo=1 attack=0.002 decay=0.01 sustain=0 "
                                                   "release=0.01\n"
                                                   "note voice=v at=0 len=0.02 pitch=A4\n"));
    auto windowPeak = [&](std::size_t from) {
        const auto first = audio.samples.begin() + static_cast<std::ptrdiff_t>(from);
        return Peak({first, first + 400});
    };
    EXPECT_NEAR(windowPeak(0), 0.5f, 1e-4f);
    EXPECT_NEAR(windowPeak(2000), 0.25f, 1e-3f);
    EXPECT_NEAR(windowPeak(4000), 0.125f, 1e-3f);
    EXPECT_EQ(windowPeak(6000), 0.0f);
}

TEST(Render, PanningPlacesAVoiceInTheStereoField) {
    const synth::Audio audio = synth::Render(Parse("sound rate=8000 channels=2\n"
                                                   "voice name=left pan=-1\nvoice name=middle\n"
                                                   "note voice=left at=0 len=0.1 pitch=A4\n"
                                                   "note voice=middle at=0.5 len=0.1 pitch=A4\n"));
    float leftOnlyRight = 0.0f, leftOnlyLeft = 0.0f, middleLeft = 0.0f, middleRight = 0.0f;
    for (std::size_t frame = 0; frame < audio.Frames(); ++frame) {
        const float l = std::abs(audio.samples[2 * frame]);
        const float r = std::abs(audio.samples[2 * frame + 1]);
        // The middle voice starts at 0.5 s, which is frame 4000. The split only works while the
        // left voice, release included, has finished by then.
        if (frame < 4000) {
            leftOnlyLeft = std::max(leftOnlyLeft, l);
            leftOnlyRight = std::max(leftOnlyRight, r);
        } else {
            middleLeft = std::max(middleLeft, l);
            middleRight = std::max(middleRight, r);
        }
    }
    EXPECT_GT(leftOnlyLeft, 0.5f);
    EXPECT_LT(leftOnlyRight, 1e-6f);
    // If the hard-left voice peaks at 0.8, the centred one should reach about 0.566 on each side,
    // since 2 × 0.566² = 0.64 = 0.8².
    EXPECT_NEAR(middleLeft, middleRight, 1e-6f);
    // Equal power: a centred voice is as loud, summed over both sides, as a hard-panned one.
    EXPECT_NEAR(middleLeft * middleLeft * 2.0f, leftOnlyLeft * leftOnlyLeft, 0.02f);
}

} // namespace
