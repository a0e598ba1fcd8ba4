#include "game/state/history.h"

#include "game/rules/daily_deal.h"
#include "game/rules/deal_code.h"
#include "game/state/json_scanner.h"
#include "game/state/save_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace Game {

namespace {

// The last moment of 9999-12-31, the last day the calendar functions take.
constexpr std::int64_t kLatestMoment = 253'402'300'799'999;

const std::vector<Solve> kNoSolves;

std::vector<TimedSolve> TimedSolvesOf(const std::vector<Solve>& solves, int afterOrdinal = 0) {
    std::vector<TimedSolve> timed;
    timed.reserve(solves.size());
    for (const Solve& solve : solves) {
        if (solve.ordinal > afterOrdinal) {
            timed.push_back(
                {.ordinal = solve.ordinal, .milliseconds = solve.milliseconds, .hinted = solve.hinted});
        }
    }
    return timed;
}

bool IsNewBest(const Average& current, const Average& best) {
    return current.kind == Average::Kind::Time &&
           (best.kind != Average::Kind::Time || current.milliseconds < best.milliseconds);
}

// Drops what the bounds leave no room for: old solves that set no record and are in no best
// average's window, and the moves of all but the newest and the records.
void KeepWithinBounds(std::vector<Solve>& solves) {
    const std::vector<TimedSolve> timed = TimedSolvesOf(solves);
    std::vector<bool> keep(solves.size(), false);
    for (const std::size_t size : {std::size_t{5}, std::size_t{12}}) {
        if (const std::optional<std::size_t> start = BestAverageStart(timed, size)) {
            std::fill_n(keep.begin() + static_cast<std::ptrdiff_t>(*start), size, true);
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < solves.size(); ++i) {
        if (keep[i] || solves[i].record || i + kKeptSolves >= solves.size()) {
            if (kept != i) {
                solves[kept] = std::move(solves[i]);
            }
            ++kept;
        }
    }
    solves.resize(kept);
    for (std::size_t i = 0; i + kLoggedSolves < solves.size(); ++i) {
        if (!solves[i].record) {
            solves[i].moveLog.clear();
        }
    }
}

// --- writing ---------------------------------------------------------------------------------

void AppendString(std::string& out, std::string_view text) {
    constexpr std::string_view kHex = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendMember(std::string& out, std::string_view key, std::int64_t value) {
    out += ",\"";
    out += key;
    out += "\":";
    out += std::to_string(value);
}

void AppendMember(std::string& out, std::string_view key, std::string_view text) {
    out += ",\"";
    out += key;
    out += "\":";
    AppendString(out, text);
}

// Members kept as written, after those this version writes.
void AppendOthers(std::string& out, const std::string& others) {
    if (!others.empty()) {
        out += ',';
        out += others;
    }
}

void AppendSolve(std::string& out, const Solve& solve) {
    out += "{\"n\":";
    out += std::to_string(solve.ordinal);
    AppendMember(out, "at", solve.finishedAt);
    AppendMember(out, "time", solve.milliseconds);
    AppendMember(out, "moves", solve.moves);
    AppendMember(out, "tiles", solve.tilesMoved);
    AppendMember(out, "deal", solve.dealCode);
    if (solve.kind) {
        AppendMember(out, "kind", DealKindName(*solve.kind));
    } else {
        out += ",\"kind\":" + solve.otherKind;
    }
    if (solve.hinted) {
        out += ",\"hinted\":true";
    }
    if (solve.record) {
        out += ",\"record\":true";
    }
    if (!solve.moveLog.empty()) {
        AppendMember(out, "log", solve.moveLog);
    }
    AppendOthers(out, solve.otherMembers);
    out += '}';
}

// --- reading ---------------------------------------------------------------------------------

// Keeps a member as written, for writing back.
void KeepMember(std::string& others, const std::string& key, std::string_view value) {
    if (!others.empty()) {
        others += ',';
    }
    AppendString(others, key);
    others += ':';
    others += value;
}

bool ReadRanged(JsonScanner& in, std::int64_t lowest, std::int64_t highest, std::int64_t& value) {
    return in.ReadInteger(value) && value >= lowest && value <= highest;
}

bool ReadCount(JsonScanner& in, int& count) {
    std::int64_t value = 0;
    if (!ReadRanged(in, 0, std::numeric_limits<int>::max(), value)) {
        return false;
    }
    count = static_cast<int>(value);
    return true;
}

bool ReadSolve(JsonScanner& in, int rank, Solve& solve) {
    enum Required : unsigned { Ordinal = 1, At = 2, Time = 4, Moves = 8, Tiles = 16, Deal = 32, Kind = 64 };
    constexpr unsigned kAll = Ordinal | At | Time | Moves | Tiles | Deal | Kind;
    unsigned seen = 0;
    std::string key;
    std::string text;
    std::int64_t number = 0;
    bool valid = in.BeginObject();
    while (valid && in.NextMember(key)) {
        if (key == "n") {
            valid = ReadRanged(in, 1, kMostOrdinal, number);
            solve.ordinal = static_cast<int>(number);
            seen |= Ordinal;
        } else if (key == "at") {
            valid = ReadRanged(in, 0, kLatestMoment, solve.finishedAt);
            seen |= At;
        } else if (key == "time") {
            valid = ReadRanged(in, 0, std::numeric_limits<std::int64_t>::max(), solve.milliseconds);
            seen |= Time;
        } else if (key == "moves") {
            valid = ReadCount(in, solve.moves);
            seen |= Moves;
        } else if (key == "tiles") {
            valid = ReadCount(in, solve.tilesMoved);
            seen |= Tiles;
        } else if (key == "deal") {
            valid = in.ReadString(solve.dealCode) &&
                    (solve.dealCode.empty() || IsWellFormedDealCode(solve.dealCode, rank));
            seen |= Deal;
        } else if (key == "kind") {
            // A kind only a later version knows is kept as written.
            std::string_view raw;
            valid = in.SkipValue(&raw) && JsonScanner(raw).ReadString(text);
            solve.kind = DealKindNamed(text);
            solve.otherKind = solve.kind ? std::string() : std::string(raw);
            seen |= Kind;
        } else if (key == "hinted") {
            valid = in.ReadBool(solve.hinted);
        } else if (key == "record") {
            valid = in.ReadBool(solve.record);
        } else if (key == "log") {
            valid = in.ReadString(solve.moveLog) && IsWellFormedMoveLog(rank, solve.moveLog);
        } else {
            std::string_view raw;
            valid = in.SkipValue(&raw);
            KeepMember(solve.otherMembers, key, raw);
        }
    }
    return valid && !in.Failed() && seen == kAll;
}

bool ReadRankSolves(JsonScanner& in, int rank, std::vector<Solve>& solves) {
    bool valid = in.BeginArray();
    while (valid && in.NextElement()) {
        Solve& solve = solves.emplace_back();
        valid = ReadSolve(in, rank, solve) &&
                (solves.size() == 1 || solves[solves.size() - 2].ordinal < solve.ordinal);
    }
    return valid && !in.Failed();
}

bool ReadRanks(JsonScanner& in, History& history) {
    std::string key;
    bool valid = in.BeginObject();
    while (valid && in.NextMember(key)) {
        const std::optional<int> rank = RankFromKey(key);
        if (!rank) {
            return false;
        }
        if (!IsSupportedRank(*rank)) {
            std::string_view raw;
            valid = in.SkipValue(&raw);
            KeepMember(history.otherRanks, key, raw);
        } else {
            valid = !history.ranks.contains(*rank) && ReadRankSolves(in, *rank, history.ranks[*rank]);
        }
    }
    return valid && !in.Failed();
}

// "12.345": thousandths of a whole number.
std::string Thousandths(std::int64_t value, int digits) {
    std::string fraction = std::to_string(value % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(value / 1000) + "." + fraction.substr(0, static_cast<std::size_t>(digits));
}

} // namespace

double Solve::TilesPerSecond() const {
    return milliseconds > 0 ? tilesMoved * 1000.0 / static_cast<double>(milliseconds) : 0.0;
}

const Solve& AddSolve(History& history, const FinishedGame& game) {
    std::vector<Solve>& solves = history.ranks[game.rank];
    if (!solves.empty() && solves.back().ordinal >= kMostOrdinal) {
        return solves.back();
    }
    const std::vector<TimedSolve> before = TimedSolvesOf(solves);
    const Average best5 = BestAverage(before, 5);
    const Average best12 = BestAverage(before, 12);

    Solve solve;
    solve.ordinal = solves.empty() ? 1 : solves.back().ordinal + 1;
    solve.finishedAt = std::clamp<std::int64_t>(game.finishedAt, 0, kLatestMoment);
    solve.milliseconds = std::max<std::int64_t>(game.milliseconds, 0);
    solve.moves = game.moves;
    solve.tilesMoved = game.tilesMoved;
    solve.dealCode = game.dealCode;
    solve.kind = game.kind;
    solve.hinted = game.hinted;
    solve.record = game.setRecord && !game.hinted;
    if (game.moveLog.size() <= kMostLoggedMoves) {
        solve.moveLog = EncodeMoveLog(game.rank, game.moveLog);
    }
    solves.push_back(std::move(solve));

    const std::vector<TimedSolve> after = TimedSolvesOf(solves);
    if (IsNewBest(CurrentAverage(after, 5), best5) || IsNewBest(CurrentAverage(after, 12), best12)) {
        solves.back().record = true;
    }
    KeepWithinBounds(solves);
    return solves.back();
}

const std::vector<Solve>& SolvesOf(const History& history, int rank) {
    const auto found = history.ranks.find(rank);
    return found != history.ranks.end() ? found->second : kNoSolves;
}

int NewestOrdinal(const History& history, int rank) {
    const std::vector<Solve>& solves = SolvesOf(history, rank);
    return solves.empty() ? 0 : solves.back().ordinal;
}

Averages AveragesOf(const History& history, int rank, int afterOrdinal) {
    return AveragesOf(TimedSolvesOf(SolvesOf(history, rank), afterOrdinal));
}

const Solve* BestSolve(const History& history, int rank) {
    const Solve* best = nullptr;
    for (const Solve& solve : SolvesOf(history, rank)) {
        if (!solve.hinted && (best == nullptr || solve.milliseconds < best->milliseconds)) {
            best = &solve;
        }
    }
    return best;
}

const Solve* LastSolve(const History& history, int rank) {
    const std::vector<Solve>& solves = SolvesOf(history, rank);
    return solves.empty() ? nullptr : &solves.back();
}

std::optional<Replay> ReplayOf(const Solve& solve, int rank) {
    const DealCodeParse deal = ParseDealCode(solve.dealCode);
    std::optional<MoveLog> moves = DecodeMoveLog(rank, solve.moveLog);
    if (!deal.board || deal.board->Rank() != rank || !moves) {
        return std::nullopt;
    }
    return Replay::Of(*deal.board, std::move(*moves), solve.milliseconds);
}

std::string SerializeHistory(const History& history) {
    std::string out = "{\"version\":" + std::to_string(kHistoryVersion) + ",\"ranks\":{";
    bool firstRank = true;
    for (const auto& [rank, solves] : history.ranks) {
        if (!firstRank) {
            out += ',';
        }
        firstRank = false;
        out += "\"" + std::to_string(rank) + "\":[";
        for (std::size_t i = 0; i < solves.size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            AppendSolve(out, solves[i]);
        }
        out += ']';
    }
    if (!history.otherRanks.empty()) {
        if (!firstRank) {
            out += ',';
        }
        out += history.otherRanks;
    }
    out += '}';
    AppendOthers(out, history.otherMembers);
    out += '}';
    return out;
}

std::optional<History> ParseHistory(std::string_view text) {
    JsonScanner in(text);
    History history;
    std::string key;
    std::int64_t version = 0;
    bool valid = in.BeginObject();
    while (valid && in.NextMember(key)) {
        if (key == "version") {
            valid = in.ReadInteger(version); // any version reads: what this one does not know is kept
        } else if (key == "ranks") {
            valid = ReadRanks(in, history);
        } else {
            std::string_view raw;
            valid = in.SkipValue(&raw);
            KeepMember(history.otherMembers, key, raw);
        }
    }
    if (!valid || in.Failed() || !in.AtEnd()) {
        return std::nullopt;
    }
    return history;
}

std::string HistoryCsv(const History& history) {
    std::vector<std::pair<int, const Solve*>> all;
    for (const auto& [rank, solves] : history.ranks) {
        for (const Solve& solve : solves) {
            all.emplace_back(rank, &solve);
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return std::tie(a.second->finishedAt, a.first) < std::tie(b.second->finishedAt, b.first);
    });
    std::string csv = "date_utc,rank,time_s,moves,tiles_per_second,deal_kind,deal_code,hinted\n";
    for (const auto& [rank, solve] : all) {
        // Hundredths of tiles per second, rounded, written as whole numbers: the same text in every
        // locale. At most 2^31 tiles in a millisecond, so they fit.
        const std::int64_t hundredths = std::llround(solve->TilesPerSecond() * 100.0);
        csv += IsoDateTime(solve->finishedAt) + "," + std::to_string(rank) + "," +
               Thousandths(solve->milliseconds, 3) + "," + std::to_string(solve->moves) + "," +
               Thousandths(hundredths * 10, 2) + "," +
               std::string(solve->kind ? DealKindName(*solve->kind) : "") + "," + solve->dealCode + "," +
               (solve->hinted ? "true" : "false") + "\n";
    }
    return csv;
}

LoadedHistory LoadHistory(const std::filesystem::path& path) {
    LoadedHistory loaded;
    loaded.origin = LoadDataFile(
        path,
        [&loaded](std::string_view text) {
            std::optional<History> history = ParseHistory(text);
            if (history) {
                loaded.data = std::move(*history);
            }
            return history.has_value();
        },
        kMostHistoryFileBytes);
    return loaded;
}

bool SaveHistory(const std::filesystem::path& path, const History& history) {
    return WriteDataFile(path, SerializeHistory(history));
}

} // namespace Game
