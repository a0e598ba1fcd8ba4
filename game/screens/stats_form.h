#pragma once
// The statistics form, opened from the cover: for every rank the games started and won, the best
// time, the fewest moves, the mean time of the won games, the best and current averages of 5 and
// of 12 ("-" for none yet, "—" for a window with two hinted solves), and buttons that play
// the best and the last solve back. Its template holds one text per figure, named after the row
// and the rank ("Won4"), which the form fills when it opens, and per rank a replay button
// ("ReplayBest4") beside a dash ("ReplayBest4None") shown in its place when there is nothing to
// play back.

#include "framework/ui/base_ui_form.h"

namespace Game {

class StatsForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(StatsForm, "Game.StatsForm", TOOLS::BaseUIForm)
public:
    static void Reflect(engine::TypeBuilder<StatsForm>& t);

    // Bound to the replay buttons: the replay scene plays the rank's best or last solve.
    void ReplayBest(int rank);
    void ReplayLast(int rank);

protected:
    // Before the first frame: what the base form does, then the figures.
    void Start() override;

private:
    void ShowReplayButtons(int rank);
};

} // namespace Game
