#pragma once
// What the game keeps beside gd.json, in progress.json: per rank the statistics and the record of
// fewest moves, the game left in progress, and the theme chosen. gd.json keeps its own members and
// the best times, so older and newer versions of the game go on reading it; they ignore this file.
//
// {"version":4,"stats":{"3":{"started":5,"won":3,"fewestMoves":41,"wonSeconds":96.5}},
//  "games":{"4":{"board":[[1,2,3,4],[5,6,7,8],[9,10,0,12],[13,14,11,15]],"time":12.5,"moves":30,
//               "deal":"4...","kind":"daily","day":"2025-03-14","tiles":41,"log":"O312N150..."}},
//  "daily":{"streak":3,"longestStreak":5,"lastDay":"2025-03-14",
//           "ranks":{"4":{"won":9,"best":61250,"bestDay":"2025-03-02","lastDay":"2025-03-14"}}},
//  "keepShowingHints":true,"randomStateDeals":true,"theme":"dark"}
//
// Files of the first version have no "version"; the third added "keepShowingHints", written only
// when on; the fourth what a game in progress was dealt and its moves so far (so that its solve goes
// into the history whole), the daily deals' streak and records, the choice of random-state deals
// and the theme chosen, each written only when it has something to say. Members this version does
// not know, wherever a later version put them (at the top, in a rank's statistics, under a rank
// this version has not), are kept and written back, so playing an older copy loses nothing a newer
// one stored.
//
// It is read and written through save_file_io.h, as gd.json is.

#include "game/rules/board.h"
#include "game/rules/daily_record.h"
#include "game/rules/deal_kind.h"
#include "game/rules/move_log.h"
#include "game/state/save_file_io.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

// The counts stop at the largest int rather than wrap; never fewer started than won.
struct RankStats {
    int started = 0; // games begun: the start button pressed
    int won = 0;
    int fewestMoves = 0;     // 0: no record yet
    double wonSeconds = 0.0; // the times of the won games added up, for their mean
    nlohmann::json otherMembers = nlohmann::json::object(); // written by a later version

    bool operator==(const RankStats&) const = default;
};

// A game left before it was won: the position, the clock and the moves made.
struct GameInProgress {
    Board board;
    float gameTime = 0.0f;
    int moves = 0;
    // A hint was shown in this game: it sets no record when won.
    bool hinted = false;
    // How it was dealt: the position it started from (none for a game an older version began),
    // the kind of deal, and for a daily deal its day.
    std::optional<Board> deal = std::nullopt;
    DealKind kind = DealKind::Classic;
    std::optional<DayNumber> dealDay = std::nullopt;
    // The tiles its moves slid, and the moves with their times (empty when not known); the moves
    // play the deal to `board`.
    int tilesMoved = 0;
    MoveLog moveLog = {};

    bool operator==(const GameInProgress&) const = default;
};

// The daily deals' streak and, per rank, their records.
struct DailyProgress {
    DailyStreak streak;
    std::map<int, DailyRecord> ranks;
    // Written by a later version: members of "daily", entries of ranks this version has not, and
    // members of a rank's record.
    nlohmann::json otherMembers = nlohmann::json::object();
    nlohmann::json otherRanks = nlohmann::json::object();
    std::map<int, nlohmann::json> otherRankMembers;

    bool operator==(const DailyProgress&) const = default;
};

// The version this build writes.
inline constexpr int kProgressVersion = 4;

struct Progress {
    std::map<int, RankStats> stats;      // by rank, present once a game of it was started
    std::map<int, GameInProgress> games; // by rank
    DailyProgress daily;
    // The pause form's switch: a hint marks the next tile after every move.
    bool keepShowingHints = false;
    // New games are dealt a uniformly random solvable position instead of the classic walk.
    bool randomStateDeals = false;
    // The theme the player chose (game/screens/theme.h); empty before the first choice. Kept as
    // read, even a name this version has no theme of.
    std::string theme;
    // Written by a later version: members of the file and entries of ranks this version has not.
    nlohmann::json otherMembers = nlohmann::json::object();
    nlohmann::json otherRankStats = nlohmann::json::object();
    nlohmann::json otherRankGames = nlohmann::json::object();

    bool operator==(const Progress&) const = default;
};

// The statistics of a rank; all 0 before its first game.
RankStats StatsOf(const Progress& progress, int rank);

// The mean time of the won games; none before the first win.
std::optional<double> MeanWinTime(const RankStats& stats);

// A game of the rank begins: it counts as started, and no game of the rank is left in progress.
void CountStart(Progress& progress, int rank);

// A won game of the rank: counted with its time (and as started, if it was not); true when its moves
// are the fewest yet. A game won with a hint (`setsRecords` false) counts as won but never as the
// fewest moves.
bool CountWin(Progress& progress, int rank, float gameTime, int moves, bool setsRecords = true);

// A daily deal of the rank won: its day counts for the streak and, if it is the first win of that
// day's deal, for the rank's record. True when it sets the record.
bool CountDailyWin(Progress& progress, int rank, DayNumber day, std::int64_t milliseconds, bool hinted);

std::string SerializeProgress(const Progress& progress);

// The progress in a saved text, of any version. Members may come in any order and unknown ones are
// kept as they are, so a later version's file still reads. None when the text is not JSON of this shape (a
// member of the wrong type included). A game in progress that no player could go on with (not a position of
// its rank, unsolvable or already solved) is dropped with a warning; the rest of the file stays.
std::optional<Progress> ParseProgress(std::string_view text);

struct LoadedProgress {
    Progress data;
    DataFileOrigin origin = DataFileOrigin::Missing;
};

// Loads the progress at `path`; an empty progress without a usable file (nothing is written until
// there is something to keep).
LoadedProgress LoadProgress(const std::filesystem::path& path);

bool SaveProgress(const std::filesystem::path& path, const Progress& progress);

} // namespace Game
