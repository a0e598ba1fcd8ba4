#include "app/input_script.h"

#include "app/game_time_limit.h"
#include "engine/core/number_text.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace app {
namespace {

constexpr double kDefaultWaitLimit = 30.0;

// Finite numbers only: a wait of "inf" would never end, and a point at infinity is nowhere.
template <class T> bool Number(const std::string& text, T& out) {
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
        if (!engine::ParseNumber(text, value)) {
            return false;
        }
    } else {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || ptr != end) {
            return false;
        }
    }
    if (!std::isfinite(static_cast<double>(value))) {
        return false;
    }
    out = value;
    return true;
}

// The first # cuts the line even inside a word, so a name or path can't contain one. Without a #
// find returns npos, and substr keeps everything.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// Reads numbers words[from..] into the outputs; false if any is missing or not a number.
template <class... T> bool Numbers(const std::vector<std::string>& words, std::size_t from, T&... out) {
    std::size_t i = from;
    // The fold runs left to right and stops at the first failure, so i moves through the words in
    // the order of the outputs.
    return ((i < words.size() && Number(words[i++], out)) && ...);
}

// "Z", "Left Ctrl", "Ctrl+Shift+Z": modifiers by their short names, then the key.
engine::Result<PressKey> ParseKeys(const std::vector<std::string>& words) {
    std::string name;
    for (std::size_t i = 1; i < words.size(); ++i) {
        name += (i > 1 ? " " : "") + words[i];
    }
    PressKey press;
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = name.find('+', start);
        const std::string part =
            name.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        const bool last = plus == std::string::npos;
        std::optional<engine::Key> key = engine::KeyFromName(part);
        if (!last) {
            static const std::pair<const char*, engine::Key> modifiers[] = {{"Ctrl", engine::Key::LeftCtrl},
                                                                            {"Shift", engine::Key::LeftShift},
                                                                            {"Alt", engine::Key::LeftAlt}};
            for (const auto& [modifier, modifierKey] : modifiers) {
                if (part == modifier) {
                    key = modifierKey;
                }
            }
        }
        if (!key) {
            return engine::Fail("unknown key '" + part + "'");
        }
        press.keys.push_back(*key);
        if (last) {
            return press;
        }
        start = plus + 1;
    }
}

engine::Result<ScriptCommand> ParseCommand(const std::vector<std::string>& w) {
    const std::string& verb = w[0];
    const std::size_t n = w.size();
    if (verb == "wait" && n == 2) {
        double s = 0;
        if (Numbers(w, 1, s) && s >= 0 && s <= kLongestGameSeconds) {
            return WaitSeconds{s};
        }
    } else if ((verb == "wait-scene" || verb == "wait-form") && (n == 2 || n == 3)) {
        double limit = kDefaultWaitLimit;
        if (n == 2 || (Numbers(w, 2, limit) && limit > 0 && limit <= kLongestGameSeconds)) {
            if (verb == "wait-scene") {
                return WaitScene{w[1], limit};
            }
            return WaitForm{w[1], limit};
        }
    } else if (verb == "tap" && n == 3) {
        float x = 0, y = 0;
        if (Numbers(w, 1, x, y)) {
            return Tap{x, y};
        }
    } else if (verb == "click" && n == 2) {
        return Click{w[1]};
    } else if (verb == "drag" && (n == 5 || n == 6)) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        double seconds = 0.2;
        if (Numbers(w, 1, x1, y1, x2, y2) &&
            (n == 5 || (Numbers(w, 5, seconds) && seconds > 0 && seconds <= kLongestGameSeconds))) {
            return Drag{x1, y1, x2, y2, seconds};
        }
    } else if (verb == "key" && n >= 2) {
        engine::Result<PressKey> keys = ParseKeys(w);
        if (!keys) {
            return engine::Fail(keys.Error());
        }
        return *std::move(keys);
    } else if (verb == "wheel" && (n == 2 || n == 4)) {
        Wheel wheel{};
        float x = 0, y = 0;
        if (Numbers(w, 1, wheel.dy) && (n == 2 || Numbers(w, 2, x, y))) {
            if (n == 4) {
                wheel.x = x;
                wheel.y = y;
            }
            return wheel;
        }
    } else if (verb == "screenshot" && n == 2) {
        return Screenshot{w[1]};
    } else if (verb == "quit" && n == 1) {
        return Quit{};
    } else if (verb == "keep-running" && n == 1) {
        return KeepRunning{};
    } else if (verb != "wait" && verb != "wait-scene" && verb != "wait-form" && verb != "tap" &&
               verb != "click" && verb != "drag" && verb != "key" && verb != "wheel" &&
               verb != "screenshot" && verb != "quit" && verb != "keep-running") {
        return engine::Fail("unknown command '" + verb + "'");
    }
    return engine::Fail("bad arguments for '" + verb + "'");
}

} // namespace

engine::Result<std::vector<ScriptLine>> ParseScript(const std::string& text) {
    std::vector<ScriptLine> lines;
    std::istringstream stream(text);
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> words = Words(line);
        if (words.empty()) {
            continue;
        }
        engine::Result<ScriptCommand> command = ParseCommand(words);
        if (!command) {
            return engine::Fail("line " + std::to_string(number) + ": " + command.Error());
        }
        lines.push_back({number, *std::move(command)});
    }
    return lines;
}

} // namespace app
