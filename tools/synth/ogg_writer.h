#pragma once
// Ogg Vorbis encoding of rendered audio (libvorbis), for sounds that ship compressed: a music loop
// of half a minute is a few hundred kilobytes instead of megabytes of PCM.

#include "tools/synth/mixer.h"

#include <cstdint>
#include <vector>

namespace synth {

// Variable bit rate at `quality`, from -0.1 (smallest) to 1 (best); samples beyond full scale
// are held at it. Empty when libvorbis refuses the format.
std::vector<std::uint8_t> EncodeOggVorbis(const Audio& audio, float quality = 0.3f);

} // namespace synth
