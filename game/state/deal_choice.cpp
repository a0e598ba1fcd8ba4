#include "game/state/deal_choice.h"

#include "game/rules/deal_random.h"

namespace Game {

std::optional<int> DealChoice::WaitingCodeRank() {
    if (once_ && once_->board) {
        return once_->board->Rank();
    }
    return std::nullopt;
}

DayNumber DealChoice::Today() {
    return day_ ? *day_ : UtcDayOf(UnixMillisecondsNow());
}

Deal DealChoice::Next(int rank, bool savedRandomState, const std::function<Board()>& classic) {
    if (once_ && once_->kind == DealKind::Daily) {
        const DayNumber day = Today();
        return {.board = DailyDeal(day, rank), .kind = DealKind::Daily, .day = day};
    }
    if (once_ && once_->board && once_->board->Rank() == rank) {
        return {.board = *once_->board, .kind = DealKind::Code, .day = std::nullopt};
    }
    if (randomState_ || savedRandomState) {
        DealRandom random(UnforeseeableSeed());
        return {.board = RandomSolvablePosition(rank, random),
                .kind = DealKind::RandomState,
                .day = std::nullopt};
    }
    return {.board = classic(), .kind = DealKind::Classic, .day = std::nullopt};
}

void DealChoice::Dealt(const Deal& deal) {
    if (once_ && once_->kind == deal.kind) {
        once_.reset();
    }
}

void DealChoice::Reset() {
    randomState_ = false;
    once_.reset();
    day_.reset();
}

} // namespace Game
