#pragma once
// InputField: a one-line text field that a player types into. It takes the typing while it has the
// keyboard focus (focus.h; a tap on it, or Tab, gives it): the text the keyboard types
// (Input::typedText), Backspace takes back the last character, Ctrl+V pastes the clipboard's text
// (clipboard.h; its first line). Control characters and malformed UTF-8 are never taken in, and
// characterLimit caps the characters (0: no cap). Enter with the focus ring on it raises onSubmit;
// Space types a space.
//
// It shows its text in textComponent, the placeholder object while the text is empty, and the
// caret object (a TextCaret after the text) while it has the focus. The text changes only by
// typing, pasting and SetText; each change raises onValueChanged.

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"

#include <string>
#include <string_view>

namespace engine {

class Text;

class InputField : public Selectable {
    ENGINE_COMPONENT(InputField, "engine.InputField", Selectable)
public:
    static void Reflect(TypeBuilder<InputField>& t);

    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    Ref<GameObject> caret;
    int characterLimit = 0;
    Event<> onValueChanged;
    Event<> onSubmit;

    const std::string& text() const { return text_; }
    // Sets the text as typing would take it in (no control characters, within the limit).
    void SetText(std::string_view text);
    // The field has the keyboard focus and takes the typing.
    bool IsFocused() const;

    void Submit() override { onSubmit.Invoke(); }
    bool TakesTyping() const override { return true; }

protected:
    void Start() override { Show(); }
    // Each frame with the focus: typing, Backspace and Ctrl+V.
    void Update() override;

private:
    // Appends what of `typed` the field takes; true when the text changed.
    bool Take(std::string_view typed);
    void Show();

    std::string text_;
    bool caretShown_ = false;
};

} // namespace engine
