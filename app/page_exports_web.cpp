// What the browser page's script asks of the game (web/page.js), by these C names.

#include "app/state_dump.h"

#include <string>

// The state as --dump-state writes it, for window.slidePuzzle.state(). Valid until the next call.
extern "C" const char* slidepuzzle_state() {
    static std::string text;
    text = app::StateText();
    return text.c_str();
}
