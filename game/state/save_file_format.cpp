#include "game/state/save_file.h"

#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace Game {

namespace {

using nlohmann::json;

// The shortest fixed-point text that reads back as the same float, with at least one decimal.
std::string TimeText(float time) {
    if (!std::isfinite(time)) {
        // JSON has no text for these; writing one would make the whole file unreadable.
        engine::Log::Warning("A best time that is not a number was saved as 0.0");
        return "0.0";
    }
    std::string result = engine::ShortestText(time, engine::FloatFormat::Fixed);
    if (result.find('.') == std::string::npos) {
        result += ".0";
    }
    return result;
}

bool ReadTimes(const json& rts, std::map<int, float>& times) {
    if (!rts.is_object()) {
        return false;
    }
    for (const auto& [key, value] : rts.items()) {
        const std::optional<int> rank = RankFromKey(key);
        const std::optional<float> time = engine::JsonNumberAs<float>(value);
        if (!rank || !time) {
            return false;
        }
        times[*rank] = *time;
    }
    return true;
}

bool ReadRank(const json& value, int& rank) {
    if (!value.is_number()) {
        return false;
    }
    // Any whole number is kept, a board size or not: the cover and the board look at it themselves.
    const double number = value.get<double>();
    if (number != std::floor(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        engine::Log::Warning("gd.json: Rank " + value.dump() +
                             " is not a whole number an int holds; keeping " + std::to_string(rank));
        return true;
    }
    rank = static_cast<int>(number);
    return true;
}

bool ReadSwitch(const json& value, bool& enabled) {
    if (!value.is_boolean()) {
        return false;
    }
    enabled = value.get<bool>();
    return true;
}

} // namespace

std::optional<int> RankFromKey(std::string_view key) {
    int rank = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), rank);
    if (error != std::errc{} || end != key.data() + key.size()) {
        return std::nullopt;
    }
    return rank;
}

std::string SerializeGameData(const GameData& data) {
    std::string text = "{\"rts\":{";
    bool first = true;
    for (const auto& [rank, time] : data.rts) {
        text += first ? "\"" : ",\"";
        text += std::to_string(rank) + "\":" + TimeText(time);
        first = false;
    }
    text += "},\"Rank\":" + std::to_string(data.Rank);
    text += std::string(",\"MusicEnable\":") + (data.MusicEnable ? "true" : "false");
    text += std::string(",\"SoundEnable\":") + (data.SoundEnable ? "true" : "false");
    text += "}";
    return text;
}

std::optional<GameData> ParseGameData(std::string_view text, const GameData& defaults) {
    // The last argument turns exceptions off; broken text then gives a discarded value, which is
    // not an object.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (!root.is_object()) {
        return std::nullopt;
    }
    GameData data = defaults;
    bool valid = true;
    for (const auto& [key, value] : root.items()) {
        if (key == "rts") {
            valid = valid && ReadTimes(value, data.rts);
        } else if (key == "Rank") {
            valid = valid && ReadRank(value, data.Rank);
        } else if (key == "MusicEnable") {
            valid = valid && ReadSwitch(value, data.MusicEnable);
        } else if (key == "SoundEnable") {
            valid = valid && ReadSwitch(value, data.SoundEnable);
        }
    }
    if (!valid) {
        return std::nullopt;
    }
    return data;
}

} // namespace Game
