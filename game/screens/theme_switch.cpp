#include "game/screens/theme_switch.h"

#include "game/screens/theme.h"

namespace Game {

void ThemeSwitch::Reflect(engine::TypeBuilder<ThemeSwitch>& t) {
    t.Method("NextTheme", &ThemeSwitch::NextTheme);
}

void ThemeSwitch::NextTheme() {
    ChooseTheme(Game::NextTheme(CurrentTheme()));
}

} // namespace Game
