#pragma once
// The keys of the keyboard as the engine knows them, and their names. The names are SDL's key
// names ("Up", "Return", "Escape", "Space", "F11", "A", "Left Ctrl"), which input scripts use too.
// Keys the game has no use for are not listed; the backend drops them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Up, Down, Left, Right,
    Return, Space, Escape, Backspace, Tab,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftCtrl, RightCtrl, LeftShift, RightShift, LeftAlt, RightAlt,
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::RightAlt) + 1;

std::string_view KeyName(Key key);
// Case does not matter ("escape", "ESCAPE"); nullopt for a name that is no key here.
std::optional<Key> KeyFromName(std::string_view name);

// The text a key types on its own (with Shift when `shift`), as a keyboard's system composes it:
// a letter (a capital with Shift), a digit, a space; empty for every other key.
std::string_view TextTyped(Key key, bool shift);

// A key going down or up. Auto-repeat of a held key is not an event: one press, one action.
struct KeyEvent {
    Key key = Key::A;
    bool down = true;
    bool operator==(const KeyEvent&) const = default;
};

} // namespace engine
