#pragma once
// How the battle scene writes its per-rank settings: {"rank": 4, "sc": 1.2, "moveTimes": 150}.
// The struct itself stays in the pure rules (board.h); members missing from the data keep their
// constructor defaults.

#include "engine/core/serial.h"
#include "game/play/board.h"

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
