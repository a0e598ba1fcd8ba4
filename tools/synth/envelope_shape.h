#pragma once
// The amplitude envelope of one note: a raised-cosine attack, an exponential decay towards the
// sustain level, and a raised-cosine release once the gate closes. Both cosine ends start and stop
// with zero slope, so a note never clicks at its edges.

#include "tools/synth/score.h"

namespace synth {

// Shortest attack and release the renderer allows; anything quicker is heard as a click.
inline constexpr double kMinAttackSeconds = 0.002;
inline constexpr double kMinReleaseSeconds = 0.005;

class EnvelopeShape {
public:
    EnvelopeShape(const Envelope& envelope, double gateSeconds);

    double Level(double seconds) const;
    // The note is silent from here on.
    double EndSeconds() const { return gate_ + release_; }

private:
    double HeldLevel(double seconds) const;

    double attack_;
    double decay_;
    double sustain_;
    double release_;
    double gate_;
};

} // namespace synth
