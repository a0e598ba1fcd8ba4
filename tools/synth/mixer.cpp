#include "tools/synth/mixer.h"

#include "tools/synth/note_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

// A sound that is cut at its length fades over this long, so the cut cannot click.
constexpr double kEndFadeSeconds = 0.005;

// FrameCount and Render both place notes through this rounding, so they agree on each start frame.
// The time must not be negative, as the unsigned result would become a huge count.
std::size_t ToFrames(double seconds, int sampleRate) {
    return static_cast<std::size_t>(std::llround(seconds * sampleRate));
}

std::size_t EchoFrames(const Score& score) {
    return ToFrames(score.echo.delayBeats * score.SecondsPerBeat(), score.sampleRate);
}

double GateSeconds(const Score& score, const Note& note) {
    return note.lengthBeats * score.SecondsPerBeat();
}

// Per-channel gains; equal-power panning keeps a centred voice as loud as a panned one.
std::vector<double> ChannelGains(const Score& score, const Voice& voice) {
    if (score.channels == 1) {
        return {1.0};
    }
    // Pan from -1 to 1 becomes an angle from 0 to a quarter turn. At 0 both gains are 1, at -1
    // they are the square root of 2 and 0; their squares add up to 2 in either case.
    const double angle = (voice.pan + 1.0) * std::numbers::pi / 4.0;
    return {std::cos(angle) * std::numbers::sqrt2, std::sin(angle) * std::numbers::sqrt2};
}

// Adds source, delayed by offset frames, into target; a loop wraps around its end.
void AddDelayed(std::vector<float>& target, const std::vector<float>& source, std::size_t offsetFrames,
                int channels, double gain, bool wrap) {
    const auto stride = static_cast<std::size_t>(channels);
    const std::size_t frames = target.size() / stride;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        std::size_t to = frame + offsetFrames;
        if (to >= frames) {
            if (!wrap) {
                break;
            }
            to %= frames;
        }
        for (std::size_t c = 0; c < stride; ++c) {
            target[to * stride + c] += static_cast<float>(gain * source[frame * stride + c]);
        }
    }
}

void FadeEnd(std::vector<float>& samples, int channels, int sampleRate) {
    const auto stride = static_cast<std::size_t>(channels);
    const std::size_t frames = samples.size() / stride;
    const std::size_t fade = std::min(frames, ToFrames(kEndFadeSeconds, sampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        const double x = static_cast<double>(i + 1) / static_cast<double>(fade);
        const double gain = 0.5 + 0.5 * std::cos(std::numbers::pi * x);
        const std::size_t frame = frames - fade + i;
        for (std::size_t c = 0; c < stride; ++c) {
            samples[frame * stride + c] = static_cast<float>(samples[frame * stride + c] * gain);
        }
    }
}

void Normalise(std::vector<float>& samples, double peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // Silence has no peak to scale to, and the division below would be by zero.
    if (loudest <= 0.0f) {
        return;
    }
    // Works both ways: with a peak of 0.9, a loudest sample of 1.8 halves the sound and one of
    // 0.45 doubles it.
    const double scale = peak / loudest;
    for (float& s : samples) {
        s = static_cast<float>(s * scale);
    }
}

} // namespace

std::size_t FrameCount(const Score& score) {
    // A set length decides alone, whatever the notes and echoes need. Either way the count is at
    // least 1, which keeps the remainders taken for loops from dividing by zero.
    if (score.lengthBeats > 0.0) {
        return std::max<std::size_t>(1,
                                     ToFrames(score.lengthBeats * score.SecondsPerBeat(), score.sampleRate));
    }
    std::size_t end = 1;
    for (const Note& note : score.notes) {
        const std::size_t start = ToFrames(note.startBeat * score.SecondsPerBeat(), score.sampleRate);
        end = std::max(end, start + NoteFrameCount(score.voices[note.voice], GateSeconds(score, note),
                                                   score.sampleRate));
    }
    if (score.echo.repeats > 0) {
        // Leaves room for the last repeat of the latest sound: a delay of 1000 frames with 3
        // repeats adds 3000.
        end += EchoFrames(score) * static_cast<std::size_t>(score.echo.repeats);
    }
    return end;
}

Audio Render(const Score& score) {
    const std::size_t frames = FrameCount(score);
    const int channels = score.channels;
    const auto stride = static_cast<std::size_t>(channels);
    std::vector<float> dry(frames * stride, 0.0f);
    std::vector<float> send(frames * stride, 0.0f);

    for (const Note& note : score.notes) {
        const Voice& voice = score.voices[note.voice];
        const std::vector<float> mono =
            RenderNote(voice, note.frequency, note.velocity, GateSeconds(score, note), score.sampleRate);
        const std::vector<double> gains = ChannelGains(score, voice);
        const std::size_t start = ToFrames(note.startBeat * score.SecondsPerBeat(), score.sampleRate);
        for (std::size_t i = 0; i < mono.size(); ++i) {
            std::size_t frame = start + i;
            if (frame >= frames) {
                if (!score.loop) {
                    break;
                }
                frame %= frames;
            }
            for (std::size_t c = 0; c < stride; ++c) {
                const double value = mono[i] * gains[c];
                dry[frame * stride + c] += static_cast<float>(value);
                send[frame * stride + c] += static_cast<float>(value * voice.echoSend);
            }
        }
    }

    double gain = 1.0;
    for (int repeat = 1; repeat <= score.echo.repeats; ++repeat) {
        gain *= score.echo.feedback;
        AddDelayed(dry, send, EchoFrames(score) * static_cast<std::size_t>(repeat), channels, gain,
                   score.loop);
    }
    if (!score.loop) {
        FadeEnd(dry, channels, score.sampleRate);
    }
    Normalise(dry, score.peak);
    return {score.sampleRate, channels, std::move(dry)};
}

} // namespace synth
