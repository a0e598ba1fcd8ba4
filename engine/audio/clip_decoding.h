#pragma once
// Makes audio clips from the bytes of a WAV or Ogg Vorbis file, without an audio device.

#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Ogg clips longer than `streamedAboveSeconds` keep `bytes` and stream from them; every other
// clip is decoded whole into the mix format. Fails for bytes that are no sound.
Result<std::shared_ptr<const AudioClip>> DecodeClip(const std::string& name,
                                                    std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                    double streamedAboveSeconds);

} // namespace engine
