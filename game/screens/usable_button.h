#pragma once
// A button of the battle header that has nothing to do takes no press and shows so: its picture
// becomes the one of the same name with "_disabled" (content/art: flat and hollow, quieter, yet
// standing out from what lies around it as much as any control), or, for a picture without one,
// it fades.

namespace engine {
class Button;
} // namespace engine

namespace Game {

// Does nothing for a missing button or one already shown so.
void ShowUsable(engine::Button* button, bool usable);

} // namespace Game
