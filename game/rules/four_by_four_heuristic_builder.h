#pragma once
// Builds FourByFourHeuristic's databases in slices, one database after another: each Step does one
// slice of the database under way (PatternDatabaseBuilder), about a millisecond, on the calling
// thread. The build may be left between any two steps; dropping the builder frees what it holds.

#include "game/rules/four_by_four_heuristic.h"
#include "game/rules/pattern_database_builder.h"

#include <optional>
#include <vector>

namespace Game {

class FourByFourHeuristicBuilder {
public:
    // One slice; true once every database is built (and for every call after).
    bool Step();
    bool Done() const;
    // The heuristic, once Done(); the builder is empty afterwards.
    FourByFourHeuristic Take();

private:
    std::vector<PatternDatabase> databases_;
    std::optional<PatternDatabaseBuilder> building_;
};

} // namespace Game
