#pragma once
// The component through which a scene drives the localization package. The package has one
// current language, so switching any selector switches every localized text.

#include "engine/core/component.h"

#include <string>

namespace platform::localization {

class LanguageSelector : public engine::Component {
    ENGINE_COMPONENT(LanguageSelector, "Platform.LanguageSelector", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<LanguageSelector>& t);

    // A language name or code; an unknown one is logged and changes nothing.
    void SetCurrentLanguage(std::string language);
};

} // namespace platform::localization
