/*
 * Turns float samples into the bytes of a complete WAV file in memory. EncodeWav converts them
 * with ToPcm16 first, because the header written ahead of the samples contains their size in
 * bytes.
 */
#include "tools/synth/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace synth {

namespace {

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Lowest byte first: 44100 is 0xAC44 and comes out in four bytes as 44 AC 00 00.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
    }
}

} // namespace

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (float s : samples) {
        // Clamping has to come before the cast, as a larger value would not fit 16 bits. 0.5
        // scales to 16383.5, which lround takes to 16384.
        const double scaled = std::clamp(static_cast<double>(s) * 32767.0, -32767.0, 32767.0);
        pcm.push_back(static_cast<std::int16_t>(std::lround(scaled)));
    }
    return pcm;
}

std::vector<std::uint8_t> EncodeWav(const Audio& audio) {
    const std::vector<std::int16_t> pcm = ToPcm16(audio.samples);
    const auto channels = static_cast<std::uint32_t>(audio.channels);
    const auto rate = static_cast<std::uint32_t>(audio.sampleRate);
    const std::uint32_t blockAlign = channels * 2;
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutText(out, "RIFF");
    // The RIFF size leaves out its own eight leading bytes, hence 44 - 8 = 36.
    PutLittleEndian(out, 36 + dataBytes, 4);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2); // PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, rate, 4);
    // Bytes per second: 44100 frames of 4 bytes in stereo make 176400.
    PutLittleEndian(out, rate * blockAlign, 4);
    PutLittleEndian(out, blockAlign, 2);
    PutLittleEndian(out, 16, 2);
    PutText(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    for (std::int16_t sample : pcm) {
        PutLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

} // namespace synth
