#include "engine/input/keys.h"

#include "engine/core/ascii_case.h"

#include <algorithm>
#include <array>
#include <string>

namespace engine {
namespace {

using Names = std::array<std::string, kKeyCount>;

Names BuildNames() {
    Names names;
    for (int i = 0; i < 26; ++i) {
        names[static_cast<std::size_t>(static_cast<int>(Key::A) + i)] =
            std::string(1, static_cast<char>('A' + i));
    }
    for (int i = 0; i < 10; ++i) {
        names[static_cast<std::size_t>(static_cast<int>(Key::Digit0) + i)] =
            std::string(1, static_cast<char>('0' + i));
    }
    for (int i = 0; i < 12; ++i) {
        names[static_cast<std::size_t>(static_cast<int>(Key::F1) + i)] = "F" + std::to_string(i + 1);
    }
    const std::pair<Key, const char*> named[] = {
        {Key::Up, "Up"},
        {Key::Down, "Down"},
        {Key::Left, "Left"},
        {Key::Right, "Right"},
        {Key::Return, "Return"},
        {Key::Space, "Space"},
        {Key::Escape, "Escape"},
        {Key::Backspace, "Backspace"},
        {Key::Tab, "Tab"},
        {Key::LeftCtrl, "Left Ctrl"},
        {Key::RightCtrl, "Right Ctrl"},
        {Key::LeftShift, "Left Shift"},
        {Key::RightShift, "Right Shift"},
        {Key::LeftAlt, "Left Alt"},
        {Key::RightAlt, "Right Alt"},
    };
    for (const auto& [key, name] : named) {
        names[static_cast<std::size_t>(key)] = name;
    }
    return names;
}

const Names& AllNames() {
    static const Names names = BuildNames();
    return names;
}

} // namespace

std::string_view KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < AllNames().size() ? std::string_view(AllNames()[index]) : std::string_view();
}

std::optional<Key> KeyFromName(std::string_view name) {
    const Names& names = AllNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (SameIgnoringAsciiCase(names[i], name)) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

std::string_view TextTyped(Key key, bool shift) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
    static constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view kDigits = "0123456789";
    const int index = static_cast<int>(key);
    if (index >= static_cast<int>(Key::A) && index <= static_cast<int>(Key::Z)) {
        return (shift ? kCapitals : kLetters)
            .substr(static_cast<std::size_t>(index - static_cast<int>(Key::A)), 1);
    }
    if (index >= static_cast<int>(Key::Digit0) && index <= static_cast<int>(Key::Digit9)) {
        return kDigits.substr(static_cast<std::size_t>(index - static_cast<int>(Key::Digit0)), 1);
    }
    return key == Key::Space ? " " : "";
}

} // namespace engine
