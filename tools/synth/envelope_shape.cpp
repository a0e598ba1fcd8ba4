/*
 * Gives the gain of a note at a time in seconds from its start. Level chooses between silence, the
 * open gate and the release, and HeldLevel supplies the curve for the open gate.
 */
#include "tools/synth/envelope_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

// Rises from 0 to 1 over x in [0, 1] with zero slope at both ends.
double RaisedCosine(double x) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0));
}

} // namespace

// The minimum times also keep the divisions by attack_ and release_ away from zero.
EnvelopeShape::EnvelopeShape(const Envelope& envelope, double gateSeconds)
    : attack_(std::max(envelope.attack, kMinAttackSeconds)), decay_(envelope.decay),
      sustain_(envelope.sustain), release_(std::max(envelope.release, kMinReleaseSeconds)),
      gate_(std::max(gateSeconds, 0.0)) {
}

double EnvelopeShape::HeldLevel(double seconds) const {
    if (seconds < attack_) {
        return RaisedCosine(seconds / attack_);
    }
    if (decay_ <= 0.0) {
        return sustain_;
    }
    return sustain_ + (1.0 - sustain_) * std::exp(-(seconds - attack_) / decay_);
}

double EnvelopeShape::Level(double seconds) const {
    if (seconds < 0.0 || seconds >= EndSeconds()) {
        return 0.0;
    }
    if (seconds < gate_) {
        return HeldLevel(seconds);
    }
    // Starts from the level reached when the gate closed, so there is no jump: a gate that closes
    // halfway through the attack releases from 0.5, not from 1.
    return HeldLevel(gate_) * (1.0 - RaisedCosine((seconds - gate_) / release_));
}

} // namespace synth
