#pragma once
// Makes audio clips from the bytes of a WAV or Ogg Vorbis file, without an audio device.

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Ogg clips longer than `streamedAboveSeconds` keep `bytes` and stream from them; every other
// clip is decoded whole into the mix format. Null, with the reason in error, for bytes that are no
// sound.
std::shared_ptr<const AudioClip> DecodeClip(const std::string& name,
                                            std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                            double streamedAboveSeconds, std::string& error);

} // namespace engine
