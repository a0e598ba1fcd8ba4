#pragma once
// Pitches in scores: note names in scientific notation ("A4" is 440 Hz, "C#5", "Bb2") or a plain
// frequency in hertz ("261.6").

#include <optional>
#include <string_view>

namespace synth {

std::optional<double> ParsePitch(std::string_view text);

} // namespace synth
