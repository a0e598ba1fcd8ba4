#pragma once
// Renders one note of a voice to mono samples, from its onset to the end of its release.

#include "tools/synth/score.h"

#include <cstddef>
#include <vector>

namespace synth {

// Frames from the onset to the end of the release.
std::size_t NoteFrameCount(const Voice& voice, double gateSeconds, int sampleRate);

std::vector<float> RenderNote(const Voice& voice, double frequency, double velocity, double gateSeconds,
                              int sampleRate);

} // namespace synth
