#include "game/play/hint_search.h"

#include "game/rules/four_by_four_heuristic.h"

#include <stdexcept>

namespace Game {

HintSearch::HintSearch(const Board& position, const std::atomic<bool>* cancelled)
    : position_(position), cancelled_(cancelled) {
}

bool HintSearch::Step() {
    if (!search_) {
        const bool patterns = position_.Rank() >= 4;
        if (patterns && !FourByFourHeuristic::BuildSharedSlice()) {
            return false;
        }
        // Fewest touches, the game's moves, where they are known (3 x 3); else fewest single-tile
        // moves (4 x 4) or near that many (5 x 5, 6 x 6).
        SolveRequest request;
        request.fewest = position_.Rank() == 3 ? Fewest::Touches : Fewest::Moves;
        request.patterns = patterns ? &FourByFourHeuristic::Shared() : nullptr;
        request.limits.cancelled = cancelled_;
        request.limits.deadline = std::chrono::steady_clock::now() + kSearchBudget;
        search_.emplace(position_, request);
    }
    return search_->Step();
}

const std::optional<Solution>& HintSearch::Result() const {
    if (!search_) {
        throw std::logic_error("a hint is read before it is found");
    }
    return search_->Result();
}

} // namespace Game
