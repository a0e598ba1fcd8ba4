#pragma once
// The save file gd.json: compact JSON with the members in a fixed order
// ({"rts":{"3":0.0,...},"Rank":3,"MusicEnable":true,"SoundEnable":true}), times as the shortest text
// that reads back as the same float, with at least one decimal place.
//
// Saving replaces the file atomically: the text goes to "gd.json.tmp" beside it, is flushed to disk,
// then renamed over the old file, so a crash or a full disk never leaves a half-written file.

#include "game/state/game_data.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

inline constexpr std::string_view kGameDataFileName = "gd.json";

std::string SerializeGameData(const GameData& data);

// Reads a saved text over `defaults`: members may come in any order, unknown members are ignored,
// "rts" entries are merged one by one and integers are taken for times. None when the text is not
// JSON for GameData (a member of the wrong type included). A "Rank" outside 3..6 would break the
// board, so it is logged and the default kept.
std::optional<GameData> ParseGameData(std::string_view text, const GameData& defaults = {});

// Replaces the file at `path` with the data. On failure the error is logged, the old file stays
// as it was and the result is false.
bool SaveGameData(const std::filesystem::path& path, const GameData& data);

enum class GameDataOrigin {
    File,      // read from the file
    Defaults,  // no file, or an empty one: defaults, saved at once
    Recovered, // the file could not be read: kept aside, defaults saved in its place
};

struct LoadedGameData {
    GameData data;
    GameDataOrigin origin = GameDataOrigin::Defaults;
};

// Loads the data at `path`. A file that exists but cannot be read or parsed is not lost: it is
// renamed to "gd.json.bad" (or "gd.json.bad.1", ... when that is taken), an error says so, and the
// defaults are used and saved.
LoadedGameData LoadGameData(const std::filesystem::path& path);

} // namespace Game
