/*
 * Builds one note sample by sample. RenderNote sizes the buffer through NoteFrameCount, sets up
 * the oscillators with MakeCopies, then for each frame sums their tone, blends in filtered noise
 * and scales the result by the envelope. Oscillator state lives in the Copy entries and moves
 * forward a frame at a time, so frames must be computed in order, and a gliding pitch bends
 * without jumps in the waveform.
 */
#include "tools/synth/note_renderer.h"

#include "tools/synth/envelope_shape.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One oscillator of the note; detuned copies each get their own.
struct Copy {
    double detune;   // frequency multiplier
    double weight;   // share of the note's level
    double phase;    // in cycles
    double modPhase; // FM modulator, in cycles
    std::vector<double> partialPhases;
};

double Wrap(double cycles) {
    return cycles - std::floor(cycles);
}

// Deterministic white noise, so that builds are reproducible.
class Noise {
public:
    // A state of zero would stay zero through the shifts and xors for good; setting the low bit
    // rules that out. Seeds 6 and 7 therefore give the same sequence.
    explicit Noise(std::uint32_t seed) : state_(seed | 1u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 2^32 - 1, so the result lies strictly between -1 and 1; a state
        // of 2^31 gives 0.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

std::vector<Copy> MakeCopies(const Voice& voice) {
    std::vector<Copy> copies;
    if (voice.detuneCents <= 0.0) {
        copies.push_back({.detune = 1.0, .weight = 1.0, .phase = 0.0, .modPhase = 0.0, .partialPhases = {}});
    } else {
        // There are 1200 cents to an octave: detuneCents of 6 gives 2^0.005, about 1.0035. The
        // weights 0.5, 0.25 and 0.25 add up to 1, as with the single copy, so detuning does not
        // raise the peak level.
        const double spread = std::pow(2.0, voice.detuneCents / 1200.0);
        // Offset start phases keep the copies from beating in unison at the onset.
        copies.push_back({.detune = 1.0, .weight = 0.5, .phase = 0.0, .modPhase = 0.0, .partialPhases = {}});
        copies.push_back(
            {.detune = spread, .weight = 0.25, .phase = 0.31, .modPhase = 0.0, .partialPhases = {}});
        copies.push_back(
            {.detune = 1.0 / spread, .weight = 0.25, .phase = 0.67, .modPhase = 0.0, .partialPhases = {}});
    }
    for (Copy& copy : copies) {
        // RenderNote indexes partialPhases with the index of voice.partials, so the two must have
        // the same length.
        copy.partialPhases.assign(voice.partials.size(), copy.phase);
    }
    return copies;
}

double PartialSum(const Voice& voice) {
    double sum = 0.0;
    for (const Partial& partial : voice.partials) {
        sum += partial.amplitude;
    }
    return sum;
}

} // namespace

std::size_t NoteFrameCount(const Voice& voice, double gateSeconds, int sampleRate) {
    const EnvelopeShape envelope(voice.envelope, gateSeconds);
    // Rounded first, so that float error in a whole number of frames does not add one.
    const double frames = std::round(envelope.EndSeconds() * sampleRate * 1e6) / 1e6;
    // A part of a frame still gets a whole one: 4410.3 becomes 4411, while 4410.00000001 was
    // already rounded to 4410.
    return static_cast<std::size_t>(std::ceil(frames));
}

std::vector<float> RenderNote(const Voice& voice, double frequency, double velocity, double gateSeconds,
                              int sampleRate) {
    const EnvelopeShape envelope(voice.envelope, gateSeconds);
    const double rate = sampleRate;
    const double nyquist = rate * 0.5;
    const std::size_t frames = NoteFrameCount(voice, gateSeconds, sampleRate);
    std::vector<float> out(frames, 0.0f);

    std::vector<Copy> copies = MakeCopies(voice);
    const double partialSum = PartialSum(voice);
    Noise noise(static_cast<std::uint32_t>(frequency * 1000.0));
    // Coefficient of a one-pole low-pass: a cutoff of 4000 at a rate of 44100 gives about 0.43,
    // the fraction of the gap to the new noise value closed in each frame.
    const double noiseAlpha = 1.0 - std::exp(-kTwoPi * voice.noiseCutoff / rate);
    double noiseLow = 0.0;
    const double level = velocity * voice.gain;

    for (std::size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / rate;
        const double amplitude = envelope.Level(t) * level;
        double glide = 1.0;
        if (voice.glideTime > 0.0) {
            // Starts at voice.glide and decays towards 1: with glide 2 and glideTime 0.1 the
            // factor is 2 at the onset and about 1.37 after 0.1 seconds.
            glide += (voice.glide - 1.0) * std::exp(-t / voice.glideTime);
        }
        const double index =
            voice.indexDecay > 0.0 ? voice.index * std::exp(-t / voice.indexDecay) : voice.index;
        double tone = 0.0;
        for (Copy& copy : copies) {
            const double f = frequency * copy.detune * glide;
            double value = 0.0;
            if (voice.waveform == Waveform::Fm) {
                value = std::sin(kTwoPi * copy.phase + index * std::sin(kTwoPi * copy.modPhase));
                copy.modPhase = Wrap(copy.modPhase + f * voice.ratio / rate);
            } else if (partialSum > 0.0) {
                for (std::size_t k = 0; k < voice.partials.size(); ++k) {
                    const Partial& partial = voice.partials[k];
                    const double partialFrequency = f * partial.ratio;
                    // Partials above the Nyquist frequency would fold back as noise.
                    if (partialFrequency < nyquist) {
                        value += partial.amplitude * std::sin(kTwoPi * copy.partialPhases[k]);
                    }
                    // The phase advances even while the partial is muted, so one that drops below
                    // the limit during a downward glide comes in at the right point of its cycle.
                    copy.partialPhases[k] = Wrap(copy.partialPhases[k] + partialFrequency / rate);
                }
                // Keeps the sum within ±1 whatever the amplitudes. The partialSum test above
                // prevents a division by zero; such a voice has a silent tone.
                value /= partialSum;
            }
            tone += copy.weight * value;
            copy.phase = Wrap(copy.phase + f / rate);
        }
        noiseLow += noiseAlpha * (noise.Next() - noiseLow);
        out[n] = static_cast<float>(amplitude * ((1.0 - voice.noise) * tone + voice.noise * noiseLow));
    }
    return out;
}

} // namespace synth
