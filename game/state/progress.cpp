#include "game/state/progress.h"

#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "game/rules/deal_code.h"
#include "game/rules/puzzle.h"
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

// A day written "YYYY-MM-DD".
bool ReadDay(const json& value, std::optional<DayNumber>& day) {
    day = value.is_string() ? ParseIsoDate(value.get<std::string>()) : std::nullopt;
    return day.has_value();
}

// What a game in progress was dealt and its moves so far. A deal or moves that do not lead to its
// position are dropped, with a warning: the game still plays on, its solve without a replay.
bool ReadDeal(int rank, const json& value, GameInProgress& game) {
    const auto deal = value.find("deal");
    const auto kind = value.find("kind");
    const auto day = value.find("day");
    const auto tiles = value.find("tiles");
    const auto log = value.find("log");
    if ((deal != value.end() && !deal->is_string()) || (kind != value.end() && !kind->is_string()) ||
        (day != value.end() && !ReadDay(*day, game.dealDay)) ||
        (tiles != value.end() && !ReadCount(*tiles, game.tilesMoved)) ||
        (log != value.end() && !log->is_string())) {
        return false;
    }
    game.kind = kind != value.end() ? DealKindNamed(kind->get<std::string>()).value_or(DealKind::Classic)
                                    : DealKind::Classic;
    if (deal != value.end()) {
        game.deal = ParseDealCode(deal->get<std::string>()).board;
    }
    if (log != value.end()) {
        game.moveLog = DecodeMoveLog(rank, log->get<std::string>()).value_or(MoveLog{});
    }
    // The moves must play the deal to the position kept; without them (too many to keep) the deal
    // can only be taken as it is.
    bool leads = game.deal && game.deal->Rank() == rank;
    if (leads && (!game.moveLog.empty() || game.moves == 0)) {
        Puzzle replay(*game.deal);
        for (const TimedMove& move : game.moveLog) {
            leads = leads && replay.Touch(move.cell, move.milliseconds);
        }
        leads = leads && replay.Position() == game.board;
    }
    if (!leads && (deal != value.end() || log != value.end())) {
        engine::Log::Warning("progress.json: the deal or the moves of the game of rank " +
                             std::to_string(rank) +
                             " in progress do not lead to its position; its solve will have no replay");
        game.deal.reset();
        game.moveLog.clear();
    }
    // How a game was dealt belongs to its deal: without one it is unknown, and only a daily deal
    // has a day.
    if (!game.deal) {
        game.kind = DealKind::Classic;
    }
    if (game.kind != DealKind::Daily) {
        game.dealDay.reset();
    }
    return true;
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
    GameInProgress game{.board = *position,
                        .gameTime = static_cast<float>(seconds),
                        .moves = count,
                        .hinted = hinted != value.end() && hinted->get<bool>()};
    if (!ReadDeal(rank, value, game)) {
        return false;
    }
    games.insert_or_assign(rank, std::move(game));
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

bool ReadMilliseconds(const json& value, std::int64_t& out) {
    const std::optional<std::int64_t> number =
        value.is_number_integer() ? engine::JsonNumberAs<std::int64_t>(value) : std::nullopt;
    if (!number || *number < 0) {
        return false;
    }
    out = *number;
    return true;
}

bool ReadDailyRecord(const json& value, DailyRecord& record, json& others) {
    if (!value.is_object()) {
        return false;
    }
    bool valid = true;
    for (const auto& [key, member] : value.items()) {
        if (key == "won") {
            valid = valid && ReadCount(member, record.won);
        } else if (key == "best") {
            valid = valid && ReadMilliseconds(member, record.bestMilliseconds);
        } else if (key == "bestDay") {
            valid = valid && ReadDay(member, record.bestDay);
        } else if (key == "lastDay") {
            valid = valid && ReadDay(member, record.lastDay);
        } else {
            others[key] = member;
        }
    }
    return valid;
}

bool ReadDaily(const json& value, DailyProgress& daily) {
    if (!value.is_object()) {
        return false;
    }
    bool valid = true;
    for (const auto& [key, member] : value.items()) {
        if (key == "streak") {
            valid = valid && ReadCount(member, daily.streak.current);
        } else if (key == "longestStreak") {
            valid = valid && ReadCount(member, daily.streak.longest);
        } else if (key == "lastDay") {
            valid = valid && ReadDay(member, daily.streak.lastDay);
        } else if (key == "ranks") {
            valid = valid && ReadByRank(member, daily.otherRanks, [&daily](int rank, const json& entry) {
                        json others = json::object();
                        const bool read = ReadDailyRecord(entry, daily.ranks[rank], others);
                        if (!others.empty()) {
                            daily.otherRankMembers[rank] = std::move(others);
                        }
                        return read;
                    });
        } else {
            daily.otherMembers[key] = member;
        }
    }
    daily.streak.longest = std::max(daily.streak.longest, daily.streak.current);
    return valid;
}

// The members of `from` that `to` has not yet, after those it has.
void AppendOthers(ordered_json& to, const json& from) {
    for (const auto& [key, value] : from.items()) {
        if (!to.contains(key)) {
            to[key] = ordered_json(value);
        }
    }
}

std::string DayText(DayNumber day) {
    return IsoDate(day);
}

ordered_json DailyJson(const DailyProgress& daily) {
    ordered_json written = {{"streak", daily.streak.current}, {"longestStreak", daily.streak.longest}};
    if (daily.streak.lastDay) {
        written["lastDay"] = DayText(*daily.streak.lastDay);
    }
    ordered_json ranks = ordered_json::object();
    for (const auto& [rank, record] : daily.ranks) {
        ordered_json& entry = ranks[std::to_string(rank)];
        entry = {{"won", record.won}, {"best", record.bestMilliseconds}};
        if (record.bestDay) {
            entry["bestDay"] = DayText(*record.bestDay);
        }
        if (record.lastDay) {
            entry["lastDay"] = DayText(*record.lastDay);
        }
        if (const auto others = daily.otherRankMembers.find(rank); others != daily.otherRankMembers.end()) {
            AppendOthers(entry, others->second);
        }
    }
    AppendOthers(ranks, daily.otherRanks);
    written["ranks"] = std::move(ranks);
    AppendOthers(written, daily.otherMembers);
    return written;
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

bool CountDailyWin(Progress& progress, int rank, DayNumber day, std::int64_t milliseconds, bool hinted) {
    CountDailyWin(progress.daily.streak, day);
    return CountDailyWin(progress.daily.ranks[rank], day, milliseconds, hinted);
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
        if (game.deal) {
            entry["deal"] = DealCode(*game.deal);
            entry["kind"] = DealKindName(game.kind);
        }
        if (game.dealDay) {
            entry["day"] = DayText(*game.dealDay);
        }
        if (game.tilesMoved > 0) {
            entry["tiles"] = game.tilesMoved;
        }
        if (!game.moveLog.empty()) {
            entry["log"] = EncodeMoveLog(rank, game.moveLog);
        }
    }
    AppendOthers(games, progress.otherRankGames);
    ordered_json root = {
        {"version", kProgressVersion}, {"stats", std::move(stats)}, {"games", std::move(games)}};
    if (progress.daily != DailyProgress{}) {
        root["daily"] = DailyJson(progress.daily);
    }
    // Written only when on, so that a file with the switch off reads the same in every version.
    if (progress.keepShowingHints) {
        root["keepShowingHints"] = true;
    }
    if (progress.randomStateDeals) {
        root["randomStateDeals"] = true;
    }
    // Written only once one is chosen, so that a file without a choice reads back the same.
    if (!progress.theme.empty()) {
        root["theme"] = progress.theme;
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
        } else if (key == "daily") {
            valid = valid && ReadDaily(member, progress.daily);
        } else if (key == "randomStateDeals") {
            valid = valid && member.is_boolean();
            progress.randomStateDeals = member.is_boolean() && member.get<bool>();
        } else if (key == "theme") {
            valid = valid && member.is_string();
            progress.theme = member.is_string() ? member.get<std::string>() : std::string();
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
