#pragma once
// How a game was dealt: the classic random walk of the empty cell (the game's own shuffle), a
// uniformly random solvable position ("random state", as speed-solvers require), the day's deal,
// or a position given by its deal code.

#include <optional>
#include <string_view>

namespace Game {

enum class DealKind { Classic, RandomState, Daily, Code };

// "classic", "random", "daily", "code": in saved files, the history's export and the state dump.
constexpr std::string_view DealKindName(DealKind kind) {
    switch (kind) {
    case DealKind::Classic:
        return "classic";
    case DealKind::RandomState:
        return "random";
    case DealKind::Daily:
        return "daily";
    case DealKind::Code:
        return "code";
    }
    return "classic";
}

constexpr std::optional<DealKind> DealKindNamed(std::string_view name) {
    for (const DealKind kind : {DealKind::Classic, DealKind::RandomState, DealKind::Daily, DealKind::Code}) {
        if (DealKindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

} // namespace Game
