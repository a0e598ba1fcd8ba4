#pragma once
// Per-rank settings that the battle scene fills in, and how the scene writes them:
// {"rank": 4, "sc": 1.2, "moveTimes": 150}. Members missing from the data keep their constructor
// defaults.

#include "engine/core/serial.h"

namespace Game {

struct RankConfig {
    int rank = 3;        // informational: entries are looked up by position (rank - 3)
    float sc = 1.0f;     // size of one cell in world units
    int moveTimes = 100; // random steps of the shuffle
};

} // namespace Game

template <> struct engine::Serial<Game::RankConfig> {
    static void Read(const Json& json, Game::RankConfig& out, ReadContext&) {
        out.rank = json.value("rank", out.rank);
        out.sc = json.value("sc", out.sc);
        out.moveTimes = json.value("moveTimes", out.moveTimes);
    }
    static Json Write(const Game::RankConfig& value, WriteContext&) {
        return Json{{"rank", value.rank}, {"sc", value.sc}, {"moveTimes", value.moveTimes}};
    }
};
