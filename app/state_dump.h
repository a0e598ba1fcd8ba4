#pragma once
// The game state as JSON, written at exit with --dump-state: the scene, the board's statics, the
// open forms, the texts on screen, the saved data and the number of error lines logged.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace app {

// The objects of the forms the form manager lists, bottom first ("PauseForm(Clone)").
std::vector<std::string> OpenFormNames();

nlohmann::ordered_json CaptureState();
// False (after an error line) when the file cannot be written.
bool WriteState(const std::string& file);

} // namespace app
