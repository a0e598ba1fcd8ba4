#pragma once
// The statistics form, opened from the cover: for every rank the games started and won, the best
// time, the fewest moves and the mean time of the won games. Its template holds one text per
// figure, named after the row and the rank ("Won4"), which the form fills when it opens.

#include "framework/ui/base_ui_form.h"

namespace Game {

class StatsForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(StatsForm, "Game.StatsForm", TOOLS::BaseUIForm)
public:
    static void Reflect(engine::TypeBuilder<StatsForm>& t);

protected:
    // Before the first frame: what the base form does, then the figures.
    void Start() override;
};

} // namespace Game
