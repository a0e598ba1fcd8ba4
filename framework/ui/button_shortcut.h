#pragma once
// Presses the button on the same object when one of its keys goes down, as a tap on it would: only
// while a tap could reach it, that is while it is active and interactable and no form, mask or open
// list lies over its centre. So Escape on the pause button pauses a game, and the same key on the
// pause form's continue button (which lies over it while the form is open) plays on.
//
// A button that appears in the frame a key goes down (a form opened by that key) takes its first
// look at the keys in the next frame, so one press never presses two buttons one after the other.
// A press that the keyboard focus takes (Enter on the focused control while its ring shows,
// engine/ui/focus.h) is not the shortcut's.

#include "engine/core/component.h"
#include "engine/input/keys.h"

#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace TOOLS {

class ButtonShortcut : public engine::Component {
    ENGINE_COMPONENT(ButtonShortcut, "TOOLS.ButtonShortcut", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<ButtonShortcut>& t);

    // Key names as input scripts write them ("Return", "Space", "Escape").
    std::vector<std::string> keys;

    // A tap at the button's centre would reach it: it is a focus stop.
    bool Reachable() const;

protected:
    // Finds the button and reads the key names.
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Button> button_;
    std::vector<engine::Key> keys_;
};

} // namespace TOOLS
