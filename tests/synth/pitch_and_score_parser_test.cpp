#include "tools/synth/pitch.h"
#include "tools/synth/score_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Note names are read in equal temperament with A4 at 440 Hz, and a bare number is taken as a
// frequency in Hz. C4 lies nine semitones below A4: 440 × 2^(-9/12) = 261.6256. Bb2 is one
// semitone above A2: 110 × 2^(1/12) = 116.5409.
TEST(Pitch, NamesAndFrequencies) {
    struct Case {
        const char* text;
        double hz;
    };
    const Case cases[] = {
        {"A4", 440.0},   {"C4", 261.6256}, {"C#5", 554.3653}, {"Bb2", 116.5409},
        {"C0", 16.3516}, {"B9", 15804.27}, {"261.5", 261.5},
    };
    for (const Case& c : cases) {
        const std::optional<double> hz = synth::ParsePitch(c.text);
        // The value is dereferenced next, so an empty result has to end the test here.
        ASSERT_TRUE(hz) << c.text;
        EXPECT_NEAR(*hz, c.hz, 0.01) << c.text;
    }
    // Refused are empty text, a letter outside A to G, a missing or two-digit octave, an unknown
    // accidental, trailing characters, and zero or negative frequencies. 30000 is a well-formed
    // number but too high, and 1e400 does not fit in a double.
    for (const char* bad : {"", "H4", "C", "C10", "C#", "Cx4", "A4x", "0", "-5", "30000", "1e400"}) {
        EXPECT_FALSE(synth::ParsePitch(bad)) << bad;
    }
}

TEST(ScoreParser, ReadsEveryStatement) {
    const char* text = R"(# a comment line
sound rate=22050 channels=2 tempo=120 length=8 loop=yes peak=0.7
echo delay=0.5 feedback=0.25 repeats=2
voice name=pad wave=additive partials=1:1,2.5:0.25 attack=0.1 decay=0.2 sustain=0.5 release=0.3 detune=5 gain=0.8 pan=-0.5 echo=0.4
voice name=tick noise=0.3 noise_cutoff=900 glide=1.5 glide_time=0.01 ratio=3 index=2 index_decay=0.1   # trailing comment
note voice=pad at=1 len=2 pitch=C4,E4,440 vel=0.5
seq voice=tick at=4 step=0.5 pitches=A4,.,B4
)";
    const engine::Result<synth::Score> result = synth::ParseScore(text, "test.score");
    ASSERT_TRUE(result) << result.Error();
    const synth::Score& score = *result;
    EXPECT_EQ(score.sampleRate, 22050);
    EXPECT_EQ(score.channels, 2);
    EXPECT_DOUBLE_EQ(score.tempo, 120.0);
    EXPECT_DOUBLE_EQ(score.lengthBeats, 8.0);
    EXPECT_TRUE(score.loop);
    EXPECT_DOUBLE_EQ(score.peak, 0.7);
    EXPECT_DOUBLE_EQ(score.echo.delayBeats, 0.5);
    EXPECT_DOUBLE_EQ(score.echo.feedback, 0.25);
    EXPECT_EQ(score.echo.repeats, 2);

    ASSERT_EQ(score.voices.size(), 2u);
    const synth::Voice& pad = score.voices[0];
    EXPECT_EQ(pad.waveform, synth::Waveform::Additive);
    ASSERT_EQ(pad.partials.size(), 2u);
    EXPECT_DOUBLE_EQ(pad.partials[1].ratio, 2.5);
    EXPECT_DOUBLE_EQ(pad.partials[1].amplitude, 0.25);
    EXPECT_DOUBLE_EQ(pad.envelope.sustain, 0.5);
    EXPECT_DOUBLE_EQ(pad.pan, -0.5);
    EXPECT_DOUBLE_EQ(pad.echoSend, 0.4);
    const synth::Voice& tick = score.voices[1];
    EXPECT_EQ(tick.waveform, synth::Waveform::Fm);
    EXPECT_DOUBLE_EQ(tick.noiseCutoff, 900.0);
    EXPECT_DOUBLE_EQ(tick.indexDecay, 0.1);

    // The chord gives three notes at once; the sequence skips its rest and keeps the step.
    ASSERT_EQ(score.notes.size(), 5u);
    EXPECT_NEAR(score.notes[1].frequency, 329.63, 0.01);
    EXPECT_DOUBLE_EQ(score.notes[2].frequency, 440.0);
    EXPECT_DOUBLE_EQ(score.notes[2].startBeat, 1.0);
    EXPECT_DOUBLE_EQ(score.notes[3].startBeat, 4.0);
    EXPECT_DOUBLE_EQ(score.notes[4].startBeat, 5.0);
    EXPECT_DOUBLE_EQ(score.notes[4].lengthBeats, 0.5);
    EXPECT_EQ(score.notes[4].voice, 1u);
}

TEST(ScoreParser, AcceptsWindowsLineEndings) {
    const engine::Result<synth::Score> result =
        synth::ParseScore("sound length=1\r\nvoice name=v\r\nnote voice=v at=0 pitch=A4\r\n", "crlf.score");
    ASSERT_TRUE(result) << result.Error();
    EXPECT_DOUBLE_EQ(result->notes.at(0).frequency, 440.0);
}

TEST(ScoreParser, ErrorsNameTheLineAndTheReason) {
    const std::string head = "sound length=4\nvoice name=v\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "x.score: no 'sound' statement"},
        {"voice name=v\n", "x.score:1: the first statement must be 'sound'"},
        {"sound\n", "x.score: the score has no notes"},
        {"sound\nsound\n", "x.score:2: 'sound' given twice"},
        {"sound rate=abc\n", "x.score:1: 'rate' is not a number: 'abc'"},
        {"sound channels=3\n", "x.score:1: 'channels' must be between 1 and 2"},
        {"sound rate=44100.5\n", "x.score:1: 'rate' must be a whole number"},
        {"sound tempo=0\n", "x.score:1: 'tempo' must be greater than 0"},
        {"sound loop=yes\n", "x.score:1: a loop needs a length"},
        {"sound loop=maybe\n", "x.score:1: 'loop' must be yes or no"},
        {"sound tempo=1 length=4000\n", "x.score:1: the sound is longer than 600 seconds"},
        {"sound peak=1.2\n", "x.score:1: 'peak' must be between 0 and 0.99"},
        {"sound colour=red\n", "x.score:1: unknown key 'colour' for 'sound'"},
        {"sound rate=1 rate=2\n", "x.score:1: key 'rate' given twice"},
        {"sound rate\n", "x.score:1: expected key=value, got 'rate'"},
        {"sound rate=\n", "x.score:1: expected key=value, got 'rate='"},
        {head + "chord voice=v\n", "x.score:3: unknown statement 'chord'"},
        {head + "voice name=v\n", "x.score:3: voice 'v' declared twice"},
        {head + "voice name=w wave=square\n", "x.score:3: 'wave' must be fm or additive"},
        {head + "voice name=w partials=1:1,2\n", "x.score:3: bad partial '2': expected ratio:amplitude"},
        {head + "voice name=w sustain=2\n", "x.score:3: 'sustain' must be between 0 and 1"},
        {head + "voice wave=fm\n", "x.score:3: missing key 'name'"},
        {head + "note voice=w at=0 pitch=A4\n", "x.score:3: unknown voice 'w'"},
        {head + "note voice=v at=0\n", "x.score:3: missing key 'pitch'"},
        {head + "note voice=v pitch=A4\n", "x.score:3: missing key 'at'"},
        {head + "note voice=v at=0 pitch=A4,Q4\n", "x.score:3: bad pitch 'Q4'"},
        {head + "note voice=v at=0 len=0 pitch=A4\n", "x.score:3: 'len' must be greater than 0"},
        {head + "note voice=v at=4 pitch=A4\n", "x.score:3: note starts at or after the end of the sound"},
        {head + "seq voice=v at=0 pitches=A4\n", "x.score:3: missing key 'step'"},
        {head + "seq voice=v at=0 step=1 pitches=A4,A4,A4,A4,A4\n",
         "x.score:3: note starts at or after the end of the sound"},
        {head + "echo delay=1\necho delay=2\n", "x.score:4: 'echo' given twice"},
        {head + "echo feedback=0.5\n", "x.score:3: missing key 'delay'"},
        {head + "echo delay=1 feedback=1\n", "x.score:3: 'feedback' must be between 0 and 0.95"},
    };
    for (const Case& c : cases) {
        const engine::Result<synth::Score> result = synth::ParseScore(c.text, "x.score");
        EXPECT_FALSE(result) << c.text;
        EXPECT_EQ(result.Error(), c.error) << c.text;
    }
}

} // namespace
