#pragma once
// The theme button of the cover and the pause form: each press shows the next theme (light, dark,
// high contrast, round again) at once and keeps it for later runs.

#include "engine/core/component.h"

namespace Game {

class ThemeSwitch : public engine::Component {
    ENGINE_COMPONENT(ThemeSwitch, "Game.ThemeSwitch", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<ThemeSwitch>& t);

    // Bound to the button.
    void NextTheme();
};

} // namespace Game
