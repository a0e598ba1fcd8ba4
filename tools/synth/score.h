#pragma once
// A score: what the synthesiser renders. Times of notes are in beats at the score's tempo, so a
// sound effect written at 60 beats per minute is timed in seconds.

#include <string>
#include <vector>

namespace synth {

enum class Waveform { Fm, Additive };

struct Partial {
    double ratio = 1.0;
    double amplitude = 1.0;
};

struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.05;
};

struct Voice {
    std::string name;
    Waveform waveform = Waveform::Fm;
    Envelope envelope;
    // FM: a sine modulator at ratio × pitch; its index falls by e every indexDecay seconds
    // (0 keeps it constant), which makes a bright onset mellow out like a struck bar.
    double ratio = 1.0;
    double index = 0.0;
    double indexDecay = 0.0;
    // Additive: sines at multiples of the pitch.
    std::vector<Partial> partials{{1.0, 1.0}};
    // The pitch starts at glide × pitch and settles on the pitch with this time constant.
    double glide = 1.0;
    double glideTime = 0.0;
    // Two extra copies at ± detune cents thicken pads.
    double detuneCents = 0.0;
    // Low-passed white noise mixed under the tone, shaped by the same envelope.
    double noise = 0.0;
    double noiseCutoff = 4000.0;
    double gain = 1.0;
    double pan = 0.0;
    double echoSend = 0.0;
};

struct Note {
    std::size_t voice = 0; // index into Score::voices
    double startBeat = 0.0;
    double lengthBeats = 1.0;
    double frequency = 440.0;
    double velocity = 1.0;
};

struct Echo {
    double delayBeats = 0.0;
    double feedback = 0.0;
    int repeats = 0;
};

struct Score {
    int sampleRate = 44100;
    int channels = 1;
    double tempo = 60.0;
    // Length in beats; 0 means up to the end of the last note's release and echoes.
    double lengthBeats = 0.0;
    // A loop wraps every tail that runs past the end onto the start, so it repeats seamlessly.
    bool loop = false;
    double peak = 0.89;
    std::vector<Voice> voices;
    std::vector<Note> notes;
    Echo echo;

    double SecondsPerBeat() const { return 60.0 / tempo; }
};

} // namespace synth
