#include "game/rules/four_by_four_heuristic_builder.h"

#include <stdexcept>
#include <utility>

namespace Game {

bool FourByFourHeuristicBuilder::Step() {
    const std::vector<std::vector<int>>& groups = FourByFourHeuristic::DatabaseTiles();
    if (Done()) {
        return true;
    }
    if (!building_) {
        building_.emplace(groups[databases_.size()]);
    }
    if (building_->Step()) {
        databases_.push_back(building_->Take());
        building_.reset();
    }
    return Done();
}

bool FourByFourHeuristicBuilder::Done() const {
    return databases_.size() == FourByFourHeuristic::DatabaseTiles().size();
}

FourByFourHeuristic FourByFourHeuristicBuilder::Take() {
    if (!Done()) {
        throw std::logic_error("the 4 x 4 pattern databases are not built yet");
    }
    return FourByFourHeuristic(std::exchange(databases_, {}));
}

} // namespace Game
