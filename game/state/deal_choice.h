#pragma once
// How the new games of this run are dealt. By default the classic walk (the game's own shuffle),
// or a uniformly random solvable position when the player chose random-state deals (saved in the
// progress) or the command line asked for them for this run. Once, a chosen deal comes first: a
// deal code's position, for the next new game of its size, or the day's deal, for the next new
// game of any size. It is used up when it is dealt (the start button), not before: a game left
// offered and taken up instead, or a board left before it was dealt, leaves it waiting.
//
// Held for the run, like the board size the cover chose; nothing of it is saved here.

#include "game/rules/board.h"
#include "game/rules/daily_deal.h"
#include "game/rules/deal_kind.h"

#include <functional>
#include <optional>

namespace Game {

struct Deal {
    Board board;
    DealKind kind = DealKind::Classic;
    std::optional<DayNumber> day; // the day of a daily deal

    bool operator==(const Deal&) const = default;
};

class DealChoice {
public:
    // Random-state deals for the rest of the run, whatever the saved choice.
    static void ChooseRandomState() { randomState_ = true; }
    static bool RandomStateChosen() { return randomState_; }
    // The next new game of the code's size gets its position.
    static void ChooseCode(Board board) { once_ = Once{.kind = DealKind::Code, .board = std::move(board)}; }
    // The next new game gets the day's deal of its size.
    static void ChooseDaily() { once_ = Once{.kind = DealKind::Daily, .board = std::nullopt}; }
    // The size of the code waiting to be dealt, if one is.
    static std::optional<int> WaitingCodeRank();

    // The day of daily deals and streaks: the one set (--date), or today in UTC by the clock.
    static void SetDay(std::optional<DayNumber> day) { day_ = day; }
    static DayNumber Today();

    // The deal for a new game of `rank`: the one chosen once if it fits, else a random-state deal
    // when chosen here or saved (`savedRandomState`), else `classic()`.
    static Deal Next(int rank, bool savedRandomState, const std::function<Board()>& classic);
    // The deal was dealt: a deal chosen once that it came from is used up.
    static void Dealt(const Deal& deal);

    // Back to the start of a run: classic deals, nothing waiting, today's date.
    static void Reset();

private:
    struct Once {
        DealKind kind;
        std::optional<Board> board;
    };

    static inline bool randomState_ = false;
    static inline std::optional<Once> once_;
    static inline std::optional<DayNumber> day_;
};

} // namespace Game
