/*
 * Converts pitch text to hertz by one of two routes, picked by the first character: a capital A to
 * G is read as a note name, anything else as a plain number. Either way the whole text must be
 * used up, or the result is empty.
 */
#include "tools/synth/pitch.h"

#include <charconv>
#include <cmath>

namespace synth {

namespace {

// Semitones of the natural notes above C.
std::optional<int> NaturalSemitone(char letter) {
    switch (letter) {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    case 'B':
        return 11;
    default:
        return std::nullopt;
    }
}

std::optional<double> ParseFrequency(std::string_view text) {
    double hz = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hz);
    // Negating hz > 0.0 also rejects NaN, which from_chars can parse.
    if (error != std::errc{} || end != text.data() + text.size() || !(hz > 0.0) || hz > 20000.0) {
        return std::nullopt;
    }
    return hz;
}

} // namespace

std::optional<double> ParsePitch(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::optional<int> natural = NaturalSemitone(text.front());
    if (!natural) {
        return ParseFrequency(text);
    }
    std::size_t pos = 1;
    int semitone = *natural;
    if (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) {
        // The result may leave 0 to 11, which carries into the next octave: Cb4 gives -1 and so
        // the same pitch as B3.
        semitone += text[pos] == '#' ? 1 : -1;
        ++pos;
    }
    int octave = 0;
    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, octave);
    // The octave is required, so "C" alone fails.
    if (first == last || error != std::errc{} || end != last || octave < 0 || octave > 9) {
        return std::nullopt;
    }
    // A4 gives 5 * 12 + 9 = 69, hence exactly 440; C5 gives 72, about 523.25.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

} // namespace synth
