#pragma once
// The game state as JSON, written at exit with --dump-state: the scene, the board's statics, the
// board in play or the replay's (rows of numbers, 0 for the empty cell) and its moves, the open
// forms, the texts on screen, the clipboard's text, the screen's size and where every visible button, text,
// image and tile lies on it
// ("layout": path, kind and rectangle in pixels from the top-left corner, back to front), the saved
// data and the progress (statistics, games left) and the number of error lines logged.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Game {
class Battle;
}

namespace app {

// The board of the scene, if it has one.
Game::Battle* FindBattle();

// The objects of the forms the form manager lists, bottom first ("PauseForm(Clone)").
std::vector<std::string> OpenFormNames();

nlohmann::ordered_json CaptureState();
// The state as the file holds it.
std::string StateText();
// False (after an error line) when the file cannot be written.
bool WriteState(const std::string& file);

} // namespace app
