/*
 * Keeps the screen's size, density and change counter in one static that the accessors share.
 */
#include "engine/scene2d/screen.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    std::uint64_t changes = 0;
    float dpi = 0.0f;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

} // namespace

int Screen::width() {
    return State().width;
}

int Screen::height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    ScreenState& state = State();
    // Clamped before comparing, so repeating SetSize(0, 0) counts as a change at most once.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width != state.width || height != state.height) {
        state.width = width;
        state.height = height;
        ++state.changes;
    }
}

std::uint64_t Screen::changeCount() {
    return State().changes;
}

float Screen::dpi() {
    return State().dpi;
}

void Screen::SetDpi(float dpi) {
    State().dpi = std::max(dpi, 0.0f);
}

void Screen::Reset() {
    // The counter survives the reset and goes up even if the size stays the same, so a count saved
    // earlier no longer matches.
    const std::uint64_t changes = State().changes;
    State() = ScreenState{};
    State().changes = changes + 1;
}

} // namespace engine
