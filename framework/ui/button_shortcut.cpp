#include "framework/ui/button_shortcut.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/focus.h"

#include <algorithm>

namespace TOOLS {

void ButtonShortcut::Reflect(engine::TypeBuilder<ButtonShortcut>& t) {
    t.Field("keys", &ButtonShortcut::keys);
}

void ButtonShortcut::Start() {
    button_ = gameObject().GetComponent<engine::Button>();
    if (!button_) {
        engine::Log::Warning("ButtonShortcut on \"" + gameObject().Name() + "\" has no Button");
    }
    for (const std::string& name : keys) {
        if (const std::optional<engine::Key> key = engine::KeyFromName(name)) {
            keys_.push_back(*key);
        } else {
            engine::Log::Warning("ButtonShortcut on \"" + gameObject().Name() + "\": no key named \"" + name +
                                 "\"");
        }
    }
}

bool ButtonShortcut::Reachable() const {
    const engine::Button* button = button_.Lock();
    return button != nullptr && engine::Focus::IsStop(*button);
}

void ButtonShortcut::Update() {
    // A key the keyboard focus took this frame pressed the focused control instead.
    const bool pressed = std::any_of(keys_.begin(), keys_.end(), [](engine::Key key) {
        return engine::Input::GetKeyDown(key) && !engine::Focus::TookKey(key);
    });
    if (pressed && Reachable()) {
        button_->Click();
    }
}

} // namespace TOOLS
