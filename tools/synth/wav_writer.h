#pragma once
// 16-bit PCM WAV encoding: a 44-byte RIFF header ("fmt " chunk of 16 bytes, then "data"),
// little-endian, interleaved samples.

#include "tools/synth/mixer.h"

#include <cstdint>
#include <vector>

namespace synth {

// Rounds to the nearest 16-bit value; anything beyond full scale is held at ±32767.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

std::vector<std::uint8_t> EncodeWav(const Audio& audio);

} // namespace synth
