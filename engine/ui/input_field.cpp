#include "engine/ui/input_field.h"

#include "engine/core/utf8.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"
#include "engine/ui/focus.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += ReadUtf8Char(text, at).length) {
        ++count;
    }
    return count;
}

// Where the last character of well-formed UTF-8 text begins.
std::size_t LastCharacterStart(std::string_view text) {
    std::size_t at = text.size();
    while (at > 0 && (static_cast<unsigned char>(text[at - 1]) & 0xC0) == 0x80) {
        --at;
    }
    return at > 0 ? at - 1 : 0;
}

} // namespace

void InputField::Reflect(TypeBuilder<InputField>& t) {
    t.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("caret", &InputField::caret)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onSubmit", &InputField::onSubmit);
}

bool InputField::IsFocused() const {
    return Focus::Current() == this && Focus::IsStop(*this);
}

void InputField::SetText(std::string_view text) {
    const std::string before = text_;
    text_.clear();
    Take(text);
    Show();
    if (text_ != before) {
        onValueChanged.Invoke();
    }
}

bool InputField::Take(std::string_view typed) {
    bool changed = false;
    std::size_t count = CharacterCount(text_);
    for (std::size_t at = 0; at < typed.size();) {
        const Utf8Char c = ReadUtf8Char(typed, at);
        if (c.length == 0) {
            ++at;
            continue;
        }
        const bool control = c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0);
        if (!control && (characterLimit <= 0 || count < static_cast<std::size_t>(characterLimit))) {
            text_.append(typed.substr(at, c.length));
            ++count;
            changed = true;
        }
        at += c.length;
    }
    return changed;
}

void InputField::Update() {
    const bool focused = IsFocused();
    bool changed = false;
    if (focused) {
        if (Input::ControlHeld()) {
            if (Input::GetKeyDown(Key::V)) {
                const std::string pasted = Clipboard::Text();
                changed = Take(std::string_view(pasted).substr(0, pasted.find_first_of("\r\n")));
            }
        } else {
            changed = Take(Input::typedText());
            if (Input::GetKeyDown(Key::Backspace) && !text_.empty()) {
                text_.erase(LastCharacterStart(text_));
                changed = true;
            }
        }
    }
    if (changed || focused != caretShown_) {
        caretShown_ = focused;
        Show();
    }
    if (changed) {
        onValueChanged.Invoke();
    }
}

void InputField::Show() {
    if (Text* shown = textComponent.Lock(); shown != nullptr && shown->text != text_) {
        shown->text = text_;
    }
    if (GameObject* hint = placeholder.Lock(); hint != nullptr && hint->activeSelf() != text_.empty()) {
        hint->SetActive(text_.empty());
    }
    if (GameObject* bar = caret.Lock(); bar != nullptr && bar->activeSelf() != caretShown_) {
        bar->SetActive(caretShown_);
    }
}

} // namespace engine
