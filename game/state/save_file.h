#pragma once
// The save file gd.json: compact JSON with the members in a fixed order
// ({"rts":{"3":0.0,...},"Rank":3,"MusicEnable":true,"SoundEnable":true}), times as the shortest text
// that reads back as the same float, with at least one decimal place.
// It is read and written through save_file_io.h: replaced whole, never lost when unreadable.

#include "game/state/game_data.h"
#include "game/state/save_file_io.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

std::string SerializeGameData(const GameData& data);

// A rank written as the name of a JSON member ("4"), as gd.json and progress.json write them; none
// for any other text.
std::optional<int> RankFromKey(std::string_view key);

// Reads a saved text over `defaults`: members may come in any order, unknown members are ignored,
// "rts" entries are merged one by one and integers are taken for times. Values are stored as read:
// a "Rank" that is no board size, a negative best time. None when the text is not JSON for GameData
// (a member of the wrong type, a time no float holds). A "Rank" no int holds (4.5, 1e10) is logged
// and the default kept.
std::optional<GameData> ParseGameData(std::string_view text, const GameData& defaults = {});

// Replaces the file at `path` with the data. On failure the error is logged, the old file stays
// as it was and the result is false.
bool SaveGameData(const std::filesystem::path& path, const GameData& data);

struct LoadedGameData {
    GameData data;
    DataFileOrigin origin = DataFileOrigin::Missing;
};

// Loads the data at `path`. Without a usable file the defaults are used and, where that loses
// nothing, saved at once (see save_file_io.h for what happens to an unusable file).
LoadedGameData LoadGameData(const std::filesystem::path& path);

} // namespace Game
