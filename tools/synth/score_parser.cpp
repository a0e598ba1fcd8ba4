#include "tools/synth/score_parser.h"

#include "tools/synth/pitch.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace synth {

namespace {

// Bounds only the length given in the sound statement, not the end of the last note.
constexpr double kMaxSeconds = 600.0;
constexpr double kMaxBeats = 4096.0;

// Empty parts are kept: "C5,,E5" gives three parts and an empty text gives one, so stray
// separators reach the callers and can be reported. The parts are views into the text and must not
// outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Unlike Split, a run of blanks counts as one separator and yields no empty words. Carriage
// returns count as blanks, so lines ending in CRLF parse the same way.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", pos);
        if (start == std::string_view::npos) {
            break;
        }
        // find_first_of returns npos for the last word; the min turns that into the end of the
        // line.
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        pos = end;
    }
    return words;
}

std::optional<double> ToDouble(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number, so "1.5x" is refused. from_chars does accept "inf" and
    // "nan", which leaves it to the callers' range checks to turn them down.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The key=value pairs of one statement; remembers which were read so leftovers can be reported.
struct Fields {
    // Both halves are views into the score text. used runs parallel to this list, so an entry must
    // be added to both together.
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    std::vector<bool> used;

    bool Has(std::string_view key) const {
        return std::any_of(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == key; });
    }

    std::optional<std::string_view> Take(std::string_view key) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (pairs[i].first == key) {
                // The pair stays in the list, so Has still finds it and a second Take returns the
                // same value.
                used[i] = true;
                return pairs[i].second;
            }
        }
        return std::nullopt;
    }
};

class Parser {
public:
    explicit Parser(std::string_view source) : source_(source) {}

    engine::Result<Score> Run(std::string_view text) {
        for (std::string_view line : Split(text, '\n')) {
            ++line_;
            line = line.substr(0, line.find('#'));
            const std::vector<std::string_view> words = Words(line);
            if (!words.empty() && !Statement(words)) {
                return engine::Fail(error_);
            }
        }
        if (!haveSound_) {
            line_ = 0;
            Fail("no 'sound' statement");
            return engine::Fail(error_);
        }
        if (score_.notes.empty()) {
            line_ = 0;
            Fail("the score has no notes");
            return engine::Fail(error_);
        }
        return std::move(score_);
    }

private:
    // Errors about the whole score (line 0) name no line.
    bool Fail(std::string reason) {
        error_ = std::string(source_) + (line_ > 0 ? ":" + std::to_string(line_) : "") + ": " + reason;
        return false;
    }

    bool Statement(const std::vector<std::string_view>& words) {
        const std::string_view keyword = words.front();
        Fields fields;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::size_t eq = words[i].find('=');
            // Refuses "at", "=5" and "at=", so handlers never see an empty key or value. Only the
            // first '=' separates: "name=a=b" has the value "a=b".
            if (eq == std::string_view::npos || eq == 0 || eq + 1 == words[i].size()) {
                return Fail("expected key=value, got '" + std::string(words[i]) + "'");
            }
            const std::string_view key = words[i].substr(0, eq);
            // Take finds only the first match, so a repeated key has to be caught here to be
            // reported as what it is.
            if (fields.Has(key)) {
                return Fail("key '" + std::string(key) + "' given twice");
            }
            fields.pairs.emplace_back(key, words[i].substr(eq + 1));
            fields.used.push_back(false);
        }
        using Handler = bool (Parser::*)(Fields&);
        struct Kind {
            std::string_view keyword;
            Handler handler;
        };
        // A new statement needs a row here and a handler that takes Fields and returns false after
        // calling Fail.
        static constexpr Kind kinds[] = {
            {"sound", &Parser::SoundStatement}, {"echo", &Parser::EchoStatement},
            {"voice", &Parser::VoiceStatement}, {"note", &Parser::NoteStatement},
            {"seq", &Parser::SeqStatement},
        };
        const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                       [&](const Kind& k) { return k.keyword == keyword; });
        if (kind == std::end(kinds)) {
            return Fail("unknown statement '" + std::string(keyword) + "'");
        }
        if (keyword != "sound" && !haveSound_) {
            return Fail("the first statement must be 'sound'");
        }
        // The handler has to run before the check for leftovers, because its Take calls are what
        // fill in used. By then score_ may already hold the statement, but on an error Run returns
        // no score.
        if (!(this->*kind->handler)(fields)) {
            return false;
        }
        for (std::size_t i = 0; i < fields.pairs.size(); ++i) {
            if (!fields.used[i]) {
                return Fail("unknown key '" + std::string(fields.pairs[i].first) + "' for '" +
                            std::string(keyword) + "'");
            }
        }
        return true;
    }

    // Tests presence only and does not mark the key as used; a Take must follow. Once it has
    // succeeded, the result of that Take can be dereferenced without a test.
    bool Required(const Fields& fields, std::string_view key) {
        return fields.Has(key) || Fail("missing key '" + std::string(key) + "'");
    }

    // Reads an optional number within [min, max]; an absent key keeps the default in value.
    bool Number(Fields& fields, std::string_view key, double& value, double min, double max) {
        const std::optional<std::string_view> text = fields.Take(key);
        if (!text) {
            return true;
        }
        const std::optional<double> parsed = ToDouble(*text);
        if (!parsed) {
            return Fail("'" + std::string(key) + "' is not a number: '" + std::string(*text) + "'");
        }
        // Written as a negated range so that NaN, for which both comparisons are false, is
        // rejected as well.
        if (!(*parsed >= min && *parsed <= max)) {
            return Fail("'" + std::string(key) + "' must be between " + ToText(min) + " and " + ToText(max));
        }
        value = *parsed;
        return true;
    }

    // Like Number, for values that must be greater than zero.
    bool Positive(Fields& fields, std::string_view key, double& value, double max) {
        // Works on a copy, so value is left alone if a check fails. The default passes through the
        // same test: with the key absent, a default of 0 would be an error.
        double parsed = value;
        if (!Number(fields, key, parsed, 0.0, max)) {
            return false;
        }
        if (!(parsed > 0.0)) {
            return Fail("'" + std::string(key) + "' must be greater than 0");
        }
        value = parsed;
        return true;
    }

    bool Integer(Fields& fields, std::string_view key, int& value, int min, int max) {
        double parsed = value;
        // The range check comes before the cast below, so the number is known to fit an int. "3.0"
        // is accepted as 3, while 2.5 is refused.
        if (!Number(fields, key, parsed, min, max)) {
            return false;
        }
        if (parsed != static_cast<int>(parsed)) {
            return Fail("'" + std::string(key) + "' must be a whole number");
        }
        value = static_cast<int>(parsed);
        return true;
    }

    bool Flag(Fields& fields, std::string_view key, bool& value) {
        const std::optional<std::string_view> text = fields.Take(key);
        if (!text) {
            return true;
        }
        if (*text == "yes" || *text == "true") {
            value = true;
        } else if (*text == "no" || *text == "false") {
            value = false;
        } else {
            return Fail("'" + std::string(key) + "' must be yes or no");
        }
        return true;
    }

    static std::string ToText(double value) {
        std::string text = std::to_string(value);
        // to_string writes six decimals, so 0.95 arrives as "0.950000" and is cut to "0.95". For
        // 600 the trimming stops at the point, which protects the zeros before it; the point is
        // then removed.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    }

    bool SoundStatement(Fields& fields) {
        if (haveSound_) {
            return Fail("'sound' given twice");
        }
        haveSound_ = true;
        // The chain stops at the first bad value, so the message from that check is the one kept.
        // An absent key leaves the default from Score.
        bool ok = Integer(fields, "rate", score_.sampleRate, 8000, 192000) &&
                  Integer(fields, "channels", score_.channels, 1, 2) &&
                  Positive(fields, "tempo", score_.tempo, 1000.0) &&
                  Number(fields, "length", score_.lengthBeats, 0.0, kMaxBeats) &&
                  Flag(fields, "loop", score_.loop) && Positive(fields, "peak", score_.peak, 0.99);
        if (!ok) {
            return false;
        }
        // Needs the tempo read above: 32 beats at tempo 80 last 32 * 0.75 = 24 seconds. The limit
        // in beats is not enough by itself, as 4096 beats at tempo 60 would take 4096 seconds.
        if (score_.lengthBeats * score_.SecondsPerBeat() > kMaxSeconds) {
            return Fail("the sound is longer than " + ToText(kMaxSeconds) + " seconds");
        }
        // Tails wrap around at the end of the sound, so that point has to be fixed; 0 would leave
        // it to depend on the last note.
        if (score_.loop && score_.lengthBeats <= 0.0) {
            return Fail("a loop needs a length");
        }
        return true;
    }

    bool EchoStatement(Fields& fields) {
        Echo& echo = score_.echo;
        // repeats doubles as the mark that an echo was given: it starts at 0, and an accepted
        // statement leaves it at 1 or more.
        if (echo.repeats > 0) {
            return Fail("'echo' given twice");
        }
        // These defaults apply only once an echo statement appears; without one, Score keeps 0
        // repeats.
        echo.feedback = 0.35;
        echo.repeats = 3;
        return Required(fields, "delay") && Positive(fields, "delay", echo.delayBeats, kMaxBeats) &&
               Number(fields, "feedback", echo.feedback, 0.0, 0.95) &&
               Integer(fields, "repeats", echo.repeats, 1, 32);
    }

    bool ReadPartials(Fields& fields, Voice& voice) {
        const std::optional<std::string_view> text = fields.Take("partials");
        if (!text) {
            return true;
        }
        // A given list replaces the default single partial instead of adding to it.
        voice.partials.clear();
        for (std::string_view item : Split(*text, ',')) {
            const std::vector<std::string_view> parts = Split(item, ':');
            // The count is tested before parts is indexed. "2:0.3" gives ratio 2 and amplitude
            // 0.3; "2" or "2:0.3:1" leaves both empty and ends in the error below.
            const std::optional<double> ratio = parts.size() == 2 ? ToDouble(parts[0]) : std::nullopt;
            const std::optional<double> amplitude = parts.size() == 2 ? ToDouble(parts[1]) : std::nullopt;
            // An amplitude of 0 is allowed, even for the whole list; RenderNote then skips the
            // division by the sum and the tone is silent.
            if (!ratio || !amplitude || !(*ratio > 0.0 && *ratio <= 64.0) ||
                !(*amplitude >= 0.0 && *amplitude <= 1.0)) {
                return Fail("bad partial '" + std::string(item) + "': expected ratio:amplitude");
            }
            voice.partials.push_back({*ratio, *amplitude});
        }
        return true;
    }

    bool VoiceStatement(Fields& fields) {
        Voice voice;
        if (!Required(fields, "name")) {
            return false;
        }
        voice.name = std::string(*fields.Take("name"));
        // Names must be unique because FindVoice returns the first match, which would hide a later
        // voice of the same name.
        if (FindVoice(voice.name)) {
            return Fail("voice '" + voice.name + "' declared twice");
        }
        if (const std::optional<std::string_view> wave = fields.Take("wave")) {
            if (*wave == "fm") {
                voice.waveform = Waveform::Fm;
            } else if (*wave == "additive") {
                voice.waveform = Waveform::Additive;
            } else {
                return Fail("'wave' must be fm or additive");
            }
        }
        Envelope& env = voice.envelope;
        // The keys of both waveforms are accepted whichever one is chosen: index on an additive
        // voice is range-checked and marked as used, but RenderNote does not apply it.
        const bool ok =
            Number(fields, "attack", env.attack, 0.0, 10.0) &&
            Number(fields, "decay", env.decay, 0.0, 30.0) &&
            Number(fields, "sustain", env.sustain, 0.0, 1.0) &&
            Number(fields, "release", env.release, 0.0, 10.0) &&
            Positive(fields, "ratio", voice.ratio, 64.0) && Number(fields, "index", voice.index, 0.0, 20.0) &&
            Number(fields, "index_decay", voice.indexDecay, 0.0, 30.0) && ReadPartials(fields, voice) &&
            Positive(fields, "glide", voice.glide, 8.0) &&
            Number(fields, "glide_time", voice.glideTime, 0.0, 10.0) &&
            Number(fields, "detune", voice.detuneCents, 0.0, 100.0) &&
            Number(fields, "noise", voice.noise, 0.0, 1.0) &&
            Positive(fields, "noise_cutoff", voice.noiseCutoff, 20000.0) &&
            Number(fields, "gain", voice.gain, 0.0, 4.0) && Number(fields, "pan", voice.pan, -1.0, 1.0) &&
            Number(fields, "echo", voice.echoSend, 0.0, 1.0);
        if (!ok) {
            return false;
        }
        // Added only after all values have passed. Voices are only ever appended, so the indexes
        // stored in earlier notes stay valid.
        score_.voices.push_back(std::move(voice));
        return true;
    }

    std::optional<std::size_t> FindVoice(std::string_view name) const {
        for (std::size_t i = 0; i < score_.voices.size(); ++i) {
            if (score_.voices[i].name == name) {
                return i;
            }
        }
        return std::nullopt;
    }

    // The keys that every note and sequence share: voice, at, vel.
    bool NoteBase(Fields& fields, Note& note) {
        if (!Required(fields, "voice") || !Required(fields, "at")) {
            return false;
        }
        // The view is kept for the error message; the note itself stores just the index.
        const std::string_view name = *fields.Take("voice");
        const std::optional<std::size_t> voice = FindVoice(name);
        if (!voice) {
            return Fail("unknown voice '" + std::string(name) + "'");
        }
        note.voice = *voice;
        return Number(fields, "at", note.startBeat, 0.0, kMaxBeats) &&
               Number(fields, "vel", note.velocity, 0.0, 1.0);
    }

    // Takes the note by value and fills in the pitch on that copy, so callers can reuse one Note
    // as a template for several pitches.
    bool AddNote(Note note, std::string_view pitchText) {
        const std::optional<double> frequency = ParsePitch(pitchText);
        if (!frequency) {
            return Fail("bad pitch '" + std::string(pitchText) + "'");
        }
        // Skipped when the length is 0, as the end then follows from the notes. With a length of
        // 32 a start at 31.9 is accepted and one at 32 is not; only the start counts, so a note
        // may ring past the end.
        if (score_.lengthBeats > 0.0 && note.startBeat >= score_.lengthBeats) {
            return Fail("note starts at or after the end of the sound");
        }
        note.frequency = *frequency;
        score_.notes.push_back(note);
        return true;
    }

    bool NoteStatement(Fields& fields) {
        Note note;
        if (!NoteBase(fields, note) || !Required(fields, "pitch") ||
            !Positive(fields, "len", note.lengthBeats, kMaxBeats)) {
            return false;
        }
        // Each pitch becomes a separate note with the same start, length and velocity, so C5,E5
        // adds two entries.
        for (std::string_view pitch : Split(*fields.Take("pitch"), ',')) {
            if (!AddNote(note, pitch)) {
                return false;
            }
        }
        return true;
    }

    bool SeqStatement(Fields& fields) {
        Note note;
        double step = 1.0;
        if (!NoteBase(fields, note) || !Required(fields, "step") || !Required(fields, "pitches") ||
            !Positive(fields, "step", step, kMaxBeats)) {
            return false;
        }
        // Makes step the default length, so that without len each note lasts until the next slot.
        // It must be set after step is read and before len is.
        note.lengthBeats = step;
        if (!Positive(fields, "len", note.lengthBeats, kMaxBeats)) {
            return false;
        }
        const double start = note.startBeat;
        const std::vector<std::string_view> pitches = Split(*fields.Take("pitches"), ',');
        for (std::size_t i = 0; i < pitches.size(); ++i) {
            // Multiplied from the start instead of added up step by step, so rounding errors do
            // not build up over a long sequence.
            note.startBeat = start + step * static_cast<double>(i);
            // A rest adds no note but still takes its slot: at=4 step=0.5 with C5,E5,.,G5 starts
            // notes at 4, 4.5 and 5.5.
            if (pitches[i] != "." && !AddNote(note, pitches[i])) {
                return false;
            }
        }
        return true;
    }

    std::string_view source_;
    std::string error_;
    // Raised before each line is handled, so the first line is number 1.
    int line_ = 0;
    bool haveSound_ = false;
    Score score_;
};

} // namespace

engine::Result<Score> ParseScore(std::string_view text, std::string_view sourceName) {
    return Parser(sourceName).Run(text);
}

} // namespace synth
