#include "game/state/progress.h"

#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "game/rules/saturating_count.h"
#include "game/rules/solver.h"
#include "game/state/save_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Game {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The float as the shortest decimal that reads back as it, so the file shows 12.5, not 12.5000001.
double ShortestDecimal(float value) {
    double result = 0.0;
    engine::ParseNumber(engine::ShortestText(value), result);
    return result;
}

// A JSON integer that an int holds; none for any other value (never the number it would wrap to).
std::optional<int> IntValue(const json& value) {
    return value.is_number_integer() ? engine::JsonNumberAs<int>(value) : std::nullopt;
}

// A whole number from 0 up.
bool ReadCount(const json& value, int& out) {
    const std::optional<int> count = IntValue(value);
    if (!count || *count < 0) {
        return false;
    }
    out = *count;
    return true;
}

bool ReadSeconds(const json& value, double& out) {
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0) {
        return false;
    }
    out = value.get<double>();
    return true;
}

bool ReadStats(const json& value, RankStats& stats) {
    if (!value.is_object()) {
        return false;
    }
    bool valid = true;
    for (const auto& [key, member] : value.items()) {
        if (key == "started") {
            valid = valid && ReadCount(member, stats.started);
        } else if (key == "won") {
            valid = valid && ReadCount(member, stats.won);
        } else if (key == "fewestMoves") {
            valid = valid && ReadCount(member, stats.fewestMoves);
        } else if (key == "wonSeconds") {
            valid = valid && ReadSeconds(member, stats.wonSeconds);
        } else {
            stats.otherMembers[key] = member;
        }
    }
    // Every won game was started.
    stats.started = std::max(stats.started, stats.won);
    return valid;
}

// The position of a rank from its rows, if it is one a player can go on with.
std::optional<Board> ReadBoard(int rank, const json& rows) {
    if (!rows.is_array() || rows.size() != static_cast<std::size_t>(rank)) {
        return std::nullopt;
    }
    std::vector<int> cells;
    for (const json& row : rows) {
        if (!row.is_array() || row.size() != static_cast<std::size_t>(rank)) {
            return std::nullopt;
        }
        for (const json& cell : row) {
            const std::optional<int> number = IntValue(cell);
            if (!number) {
                return std::nullopt;
            }
            cells.push_back(*number);
        }
    }
    std::optional<Board> board = Board::FromCells(rank, std::move(cells));
    if (!board || !IsSolvable(*board) || board->IsComplete()) {
        return std::nullopt;
    }
    return board;
}

// False when the text is not of the file's shape; a game that cannot be played is left out.
bool ReadGame(int rank, const json& value, std::map<int, GameInProgress>& games) {
    if (!value.is_object()) {
        return false;
    }
    const auto board = value.find("board");
    const auto time = value.find("time");
    const auto moves = value.find("moves");
    const auto hinted = value.find("hinted");
    double seconds = 0.0;
    int count = 0;
    // The clock is a float. The shortest decimal of the largest float, as the file has it, lies a
    // little above that float but still rounds to it.
    if (time == value.end() || !ReadSeconds(*time, seconds) || std::isinf(static_cast<float>(seconds)) ||
        moves == value.end() || !ReadCount(*moves, count) ||
        (hinted != value.end() && !hinted->is_boolean())) {
        return false;
    }
    std::optional<Board> position = board != value.end() ? ReadBoard(rank, *board) : std::nullopt;
    if (!position) {
        engine::Log::Warning("progress.json: the game of rank " + std::to_string(rank) +
                             " in progress is no playable position; dropped");
        return true;
    }
    games.insert_or_assign(rank, GameInProgress{.board = *position,
                                                .gameTime = static_cast<float>(seconds),
                                                .moves = count,
                                                .hinted = hinted != value.end() && hinted->get<bool>()});
    return true;
}

// Each member of `table` whose name is a supported rank, read by `read`; those of other ranks are
// kept in `others` as they are.
template <class Read> bool ReadByRank(const json& table, json& others, Read read) {
    if (!table.is_object()) {
        return false;
    }
    for (const auto& [key, value] : table.items()) {
        const std::optional<int> rank = RankFromKey(key);
        if (!rank) {
            return false;
        }
        if (!IsSupportedRank(*rank)) {
            others[key] = value;
        } else if (!read(*rank, value)) {
            return false;
        }
    }
    return true;
}

// The members of `from` that `to` has not yet, after those it has.
void AppendOthers(ordered_json& to, const json& from) {
    for (const auto& [key, value] : from.items()) {
        if (!to.contains(key)) {
            to[key] = ordered_json(value);
        }
    }
}

} // namespace

RankStats StatsOf(const Progress& progress, int rank) {
    const auto found = progress.stats.find(rank);
    return found != progress.stats.end() ? found->second : RankStats{};
}

std::optional<double> MeanWinTime(const RankStats& stats) {
    if (stats.won <= 0) {
        return std::nullopt;
    }
    return stats.wonSeconds / stats.won;
}

void CountStart(Progress& progress, int rank) {
    SaturatingIncrement(progress.stats[rank].started);
    progress.games.erase(rank);
}

bool CountWin(Progress& progress, int rank, float gameTime, int moves, bool setsRecords) {
    RankStats& stats = progress.stats[rank];
    SaturatingIncrement(stats.won);
    stats.started = std::max(stats.started, stats.won);
    stats.wonSeconds += gameTime;
    progress.games.erase(rank);
    if (setsRecords && (stats.fewestMoves == 0 || moves < stats.fewestMoves)) {
        stats.fewestMoves = moves;
        return true;
    }
    return false;
}

std::string SerializeProgress(const Progress& progress) {
    ordered_json stats = ordered_json::object();
    for (const auto& [rank, entry] : progress.stats) {
        ordered_json& written = stats[std::to_string(rank)];
        written = {{"started", entry.started},
                   {"won", entry.won},
                   {"fewestMoves", entry.fewestMoves},
                   {"wonSeconds", entry.wonSeconds}};
        AppendOthers(written, entry.otherMembers);
    }
    AppendOthers(stats, progress.otherRankStats);
    ordered_json games = ordered_json::object();
    for (const auto& [rank, game] : progress.games) {
        ordered_json rows = ordered_json::array();
        for (int row = 0; row < game.board.Rank(); ++row) {
            ordered_json cells = ordered_json::array();
            for (int col = 0; col < game.board.Rank(); ++col) {
                cells.push_back(game.board.At({row, col}));
            }
            rows.push_back(std::move(cells));
        }
        ordered_json& entry = games[std::to_string(rank)];
        entry = {{"board", std::move(rows)}, {"time", ShortestDecimal(game.gameTime)}, {"moves", game.moves}};
        // Written only when set, so that a game without hints reads back the same in any version.
        if (game.hinted) {
            entry["hinted"] = true;
        }
    }
    AppendOthers(games, progress.otherRankGames);
    ordered_json root = {
        {"version", kProgressVersion}, {"stats", std::move(stats)}, {"games", std::move(games)}};
    // Written only when on, so that a file with the switch off reads the same in every version.
    if (progress.keepShowingHints) {
        root["keepShowingHints"] = true;
    }
    AppendOthers(root, progress.otherMembers);
    return root.dump();
}

std::optional<Progress> ParseProgress(std::string_view text) {
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (!root.is_object()) {
        return std::nullopt;
    }
    Progress progress;
    bool valid = true;
    for (const auto& [key, member] : root.items()) {
        if (key == "version") {
            // Any version reads: what this one does not know is kept.
            valid = valid && member.is_number_integer();
        } else if (key == "stats") {
            valid = valid &&
                    ReadByRank(member, progress.otherRankStats, [&progress](int rank, const json& value) {
                        return ReadStats(value, progress.stats[rank]);
                    });
        } else if (key == "games") {
            valid = valid &&
                    ReadByRank(member, progress.otherRankGames, [&progress](int rank, const json& value) {
                        return ReadGame(rank, value, progress.games);
                    });
        } else if (key == "keepShowingHints") {
            valid = valid && member.is_boolean();
            progress.keepShowingHints = member.is_boolean() && member.get<bool>();
        } else {
            progress.otherMembers[key] = member;
        }
    }
    if (!valid) {
        return std::nullopt;
    }
    return progress;
}

LoadedProgress LoadProgress(const std::filesystem::path& path) {
    LoadedProgress loaded;
    loaded.origin = LoadDataFile(path, [&loaded](std::string_view text) {
        std::optional<Progress> progress = ParseProgress(text);
        if (progress) {
            loaded.data = std::move(*progress);
        }
        return progress.has_value();
    });
    return loaded;
}

bool SaveProgress(const std::filesystem::path& path, const Progress& progress) {
    return WriteDataFile(path, SerializeProgress(progress));
}

} // namespace Game
