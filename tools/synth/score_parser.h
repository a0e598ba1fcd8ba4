#pragma once
// Reads the text score format. One statement per line, "#" starts a comment:
//
//   sound rate=44100 channels=2 tempo=80 length=32 loop=yes peak=0.8
//   echo  delay=0.75 feedback=0.3 repeats=4
//   voice name=bell wave=fm ratio=3.5 index=2 index_decay=0.3 attack=0.005 decay=0.6 sustain=0
//         release=0.4 gain=0.5 pan=-0.2 echo=0.3          (all on one line)
//   voice name=pad wave=additive partials=1:1,2:0.3,3:0.1 detune=6 ...
//   note  voice=bell at=0 len=1 pitch=C5,E5 vel=0.8       (several pitches make a chord)
//   seq   voice=bell at=4 step=0.5 len=0.4 vel=0.6 pitches=C5,E5,.,G5   ("." is a rest)
//
// "sound" comes once; a voice is declared before the notes that use it. Every key is checked:
// an unknown key, a bad number or a value out of range is an error naming the line.

#include "engine/core/result.h"
#include "tools/synth/score.h"

#include <string_view>

namespace synth {

// The score, or why not: "<source>:<line>: <reason>".
engine::Result<Score> ParseScore(std::string_view text, std::string_view sourceName);

} // namespace synth
