#include "engine/input/clipboard.h"

#include <utility>

namespace engine {
namespace {

struct ClipboardState {
    Clipboard::Access access;
    std::string standIn;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

} // namespace

void Clipboard::SetText(const std::string& text) {
    ClipboardState& state = State();
    if (state.access.set) {
        state.access.set(text);
    } else {
        state.standIn = text;
    }
}

std::string Clipboard::Text() {
    const ClipboardState& state = State();
    return state.access.get ? state.access.get() : state.standIn;
}

void Clipboard::Install(Access access) {
    State().access = std::move(access);
}

} // namespace engine
