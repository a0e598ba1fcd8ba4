#pragma once
// Reads a WAV file's header fields and 16-bit samples for the tests, independently of the writer.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace synth_test {

struct WavFile {
    std::string riff, wave, fmt, data;
    std::uint32_t riffSize = 0, fmtSize = 0, dataSize = 0;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bitsPerSample = 0;
    std::uint32_t sampleRate = 0, byteRate = 0;
    std::vector<std::int16_t> samples;
    // The number of bytes parsed, kept so that tests can check the sizes stated in the header
    // against it.
    std::size_t fileSize = 0;

    // Counts samples per channel. A header that claims no channels gives 0 instead of a division
    // by zero.
    std::size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

// Reads a little-endian number of up to 4 bytes, starting from the highest: the bytes 0x44 0xAC
// give 0xAC44, or 44100. The caller makes sure that the bytes exist.
inline std::uint32_t ReadLe(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

inline std::optional<WavFile> ParseWav(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 44) {
        return std::nullopt;
    }
    WavFile wav;
    auto text = [&](std::size_t at) {
        const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(at);
        return std::string(first, first + 4);
    };
    wav.fileSize = bytes.size();
    wav.riff = text(0);
    wav.riffSize = ReadLe(bytes, 4, 4);
    wav.wave = text(8);
    wav.fmt = text(12);
    wav.fmtSize = ReadLe(bytes, 16, 4);
    wav.format = static_cast<std::uint16_t>(ReadLe(bytes, 20, 2));
    wav.channels = static_cast<std::uint16_t>(ReadLe(bytes, 22, 2));
    wav.sampleRate = ReadLe(bytes, 24, 4);
    wav.byteRate = ReadLe(bytes, 28, 4);
    wav.blockAlign = static_cast<std::uint16_t>(ReadLe(bytes, 32, 2));
    wav.bitsPerSample = static_cast<std::uint16_t>(ReadLe(bytes, 34, 2));
    wav.data = text(36);
    wav.dataSize = ReadLe(bytes, 40, 4);
    if (44 + static_cast<std::size_t>(wav.dataSize) > bytes.size()) {
        return std::nullopt;
    }
    for (std::size_t at = 44; at + 1 < 44 + static_cast<std::size_t>(wav.dataSize); at += 2) {
        wav.samples.push_back(static_cast<std::int16_t>(ReadLe(bytes, at, 2)));
    }
    return wav;
}

// A file that cannot be opened gives an empty list, which ParseWav then refuses as too short.
inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace synth_test
