#pragma once
// A button of the battle header that has nothing to do takes no press and shows faded.

namespace engine {
class Button;
} // namespace engine

namespace Game {

// Does nothing for a missing button or one already shown so.
void ShowUsable(engine::Button* button, bool usable);

} // namespace Game
