/*
 * Encodes a few hand-picked samples and checks the header and the 16-bit values that come out. The
 * header test reads the bytes back through ParseWav, so it does not rely on the writer's own idea
 * of the layout.
 */
#include "tools/synth/wav_writer.h"

#include "wav_file.h"

#include <gtest/gtest.h>

namespace {

TEST(WavWriter, HeaderDescribesStereo16BitPcm) {
    const synth::Audio audio{
        .sampleRate = 22050, .channels = 2, .samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f}};
    const std::optional<synth_test::WavFile> wav = synth_test::ParseWav(synth::EncodeWav(audio));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->riff, "RIFF");
    EXPECT_EQ(wav->wave, "WAVE");
    EXPECT_EQ(wav->fmt, "fmt ");
    EXPECT_EQ(wav->data, "data");
    EXPECT_EQ(wav->fmtSize, 16u);
    EXPECT_EQ(wav->format, 1u);
    EXPECT_EQ(wav->channels, 2u);
    EXPECT_EQ(wav->sampleRate, 22050u);
    // Each frame holds two channels of 2 bytes, which makes 4 bytes per frame.
    EXPECT_EQ(wav->byteRate, 22050u * 4u);
    EXPECT_EQ(wav->blockAlign, 4u);
    EXPECT_EQ(wav->bitsPerSample, 16u);
    EXPECT_EQ(wav->dataSize, 12u);
    EXPECT_EQ(wav->riffSize, wav->fileSize - 8);
    EXPECT_EQ(wav->fileSize, 44u + 12u);
    // Samples are scaled by 32767 and rounded: 0.5 gives 16383.5 and becomes 16384. Full scale is
    // the same on both sides, so -1.0 gives -32767 and not -32768.
    EXPECT_EQ(wav->samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 8192}));
}

TEST(WavWriter, SamplesBeyondFullScaleAreHeldNotWrapped) {
    // The last two values test rounding, not limits: 0.99999 scales to 32766.67 and goes up to
    // 32767, while -0.00001 scales to -0.33 and becomes 0.
    EXPECT_EQ(synth::ToPcm16({1.5f, -3.0f, 0.99999f, -0.00001f}),
              (std::vector<std::int16_t>{32767, -32767, 32767, 0}));
}

} // namespace
