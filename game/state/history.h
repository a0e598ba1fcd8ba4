#pragma once
// Every finished game, kept in history.json beside progress.json: per board size its solves,
// oldest first.
//
// {"version":1,"ranks":{"3":[{"n":1,"at":1710411751250,"time":12350,"moves":41,"tiles":52,
//   "deal":"31D4S8","kind":"classic","hinted":true,"record":true,"log":"H312G150"}]}}
//
// "n" numbers the solves of a size from 1; "at" is when the game was won (milliseconds since
// 1970-01-01 UTC); "time" is its clock in milliseconds; "moves" counts the touches that slid
// something, as the header shows them; "tiles" the tiles those touches slid. "hinted", "record" and
// "log" are written only when there is something to say.
//
// Bounded: per size the newest kKeptSolves solves stay, and older ones only when they set a record
// (the best time, the fewest moves, or a best average of 5 or 12: "record") or belong to the
// window of a best average, so the averages still add up. The moves themselves ("log", move_log.h)
// stay with the newest kLoggedSolves and with every record. What is dropped is gone for good;
// the solve numbers show the gap, and averages never span it.
//
// Members a later version wrote (at the top, in a solve, under a size this version has not) are
// kept as written and written back. The file is read by a scanner that builds no tree, so thousands
// of solves load in a millisecond or two; it is read and written through save_file_io.h.

#include "game/rules/deal_kind.h"
#include "game/rules/move_log.h"
#include "game/rules/replay.h"
#include "game/rules/solve_averages.h"
#include "game/state/save_file_io.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

inline constexpr int kHistoryVersion = 1;
inline constexpr std::size_t kKeptSolves = 1000;
inline constexpr std::size_t kLoggedSolves = 100;
// Solves are numbered up to this, far beyond any player's count (a file that says otherwise was
// not written by the game): a size whose numbering reached it takes no more solves.
inline constexpr int kMostOrdinal = 1'000'000'000;
// Far above what the bounds above let the file grow to.
inline constexpr std::size_t kMostHistoryFileBytes = 32 << 20;

struct Solve {
    int ordinal = 0;
    std::int64_t finishedAt = 0; // milliseconds since 1970-01-01 UTC
    std::int64_t milliseconds = 0;
    int moves = 0;
    int tilesMoved = 0;
    std::string dealCode = {}; // empty when not known (a game begun in an older version)
    // None for a kind only a later version knows, which is kept as written.
    std::optional<DealKind> kind = std::nullopt;
    std::string otherKind = {};
    bool hinted = false;
    bool record = false;
    std::string moveLog = {}; // empty when the moves are not kept
    // Members a later version wrote, as written: "name":value, separated by commas.
    std::string otherMembers = {};

    // Tiles slid per second of the clock; 0 for a time of 0.
    double TilesPerSecond() const;
    bool operator==(const Solve&) const = default;
};

struct History {
    std::map<int, std::vector<Solve>> ranks; // oldest first, the numbers rising
    // Written by a later version, as written: the entries of sizes this version has not, and
    // members of the file.
    std::string otherRanks;
    std::string otherMembers;

    bool operator==(const History&) const = default;
};

// A game just won, as the board saw it.
struct FinishedGame {
    int rank = 3;
    std::int64_t finishedAt = 0;
    std::int64_t milliseconds = 0;
    int moves = 0;
    int tilesMoved = 0;
    std::string dealCode = {};
    DealKind kind = DealKind::Classic;
    bool hinted = false;
    // It set the best time or the fewest moves of its size.
    bool setRecord = false;
    MoveLog moveLog = {};
};

// Adds the game as the newest solve of its size (it also sets a record when it makes a best
// average) and keeps the history within its bounds. Returns the newest solve of the size: this one,
// unless the numbering is full.
const Solve& AddSolve(History& history, const FinishedGame& game);

// The solves of a size, oldest first; empty before the first.
const std::vector<Solve>& SolvesOf(const History& history, int rank);
// The number of the newest solve of a size; 0 before the first.
int NewestOrdinal(const History& history, int rank);

// The averages of a size: of every solve kept, or of those numbered after `afterOrdinal` (the
// solves of this session, when that is the newest number at its start).
Averages AveragesOf(const History& history, int rank, int afterOrdinal = 0);

// The fastest solve of a size won without a hint, and the newest; null when there is none.
const Solve* BestSolve(const History& history, int rank);
const Solve* LastSolve(const History& history, int rank);

// The replay of a solve; none when its moves are not kept (or do not play its deal to the end).
std::optional<Replay> ReplayOf(const Solve& solve, int rank);

std::string SerializeHistory(const History& history);
// The history of a saved text, of any version; none when the text is not one.
std::optional<History> ParseHistory(std::string_view text);

// The history as CSV, oldest first: a header line, then one solve a line.
// date_utc,rank,time_s,moves,tiles_per_second,deal_kind,deal_code,hinted
std::string HistoryCsv(const History& history);

struct LoadedHistory {
    History data;
    DataFileOrigin origin = DataFileOrigin::Missing;
};

// Loads the history at `path`; empty without a usable file (nothing is written until a game is won).
LoadedHistory LoadHistory(const std::filesystem::path& path);
bool SaveHistory(const std::filesystem::path& path, const History& history);

} // namespace Game
