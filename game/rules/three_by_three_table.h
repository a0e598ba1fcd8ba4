#pragma once
// The exact distance of every solvable 3 x 3 position to the solved one, both in single-tile moves and
// in touches (a touch slides the whole run of tiles between the touched tile and the empty cell, the
// game's own move), from breadth-first passes out of the solved position. Optimal solutions walk the
// tables downhill. Pure code: cells are row-major, values 1..8 with 0 for the empty cell, solved as
// 1, 2, ... 8 with the empty cell last.

#include "game/rules/direction.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Game {

using ThreeByThreeCells = std::array<std::uint8_t, 9>;

class ThreeByThreeTable {
public:
    // The tables of the run, built on first use (the first caller builds, others wait for it).
    static const ThreeByThreeTable& Get();
    // A fresh build, for measuring it.
    static ThreeByThreeTable Build();

    // Fewest single-tile moves, or fewest touches, to the solved position; none when the cells are not
    // a solvable permutation of 0..8.
    std::optional<int> Moves(const ThreeByThreeCells& cells) const;
    std::optional<int> Touches(const ThreeByThreeCells& cells) const;

    // The steps of the empty cell, one single-tile move each: fewest moves and, among the solutions
    // with that many moves, fewest touches. None when not solvable.
    std::optional<std::vector<Direction>> SolveInMoves(const ThreeByThreeCells& cells) const;
    // The cells to touch: fewest touches and, among those solutions, fewest single-tile moves.
    std::optional<std::vector<Cell>> SolveInTouches(const ThreeByThreeCells& cells) const;

    std::size_t MemoryBytes() const { return moves_.size() + touches_.size(); }

private:
    ThreeByThreeTable() = default;

    std::vector<std::uint8_t> moves_;
    std::vector<std::uint8_t> touches_;
};

} // namespace Game
