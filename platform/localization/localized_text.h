#pragma once
// A text object's key into the string tables. While enabled it shows the key's text in the
// package's current language on the object's Text: from the moment it is enabled, and again at
// every language switch. Without a Text it still keeps the text, for code that reads it.

#include "engine/core/component.h"

#include <string>

namespace platform::localization {

class LocalizedText : public engine::Component {
    ENGINE_COMPONENT(LocalizedText, "Platform.LocalizedText", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<LocalizedText>& t);

    std::string key;

    // Looks the key up again and puts the result on the Text.
    void Refresh();
    // A new key, shown at once.
    void SetKey(std::string newKey);
    // What the object shows now.
    const std::string& text() const { return text_; }

protected:
    void OnEnable() override { Refresh(); }

private:
    std::string text_;
};

} // namespace platform::localization
