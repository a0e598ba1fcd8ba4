#include "platform/localization/language_selector.h"

#include "platform/localization/localization.h"

namespace platform::localization {

void LanguageSelector::Reflect(engine::TypeBuilder<LanguageSelector>& t) {
    t.Method("SetCurrentLanguage", &LanguageSelector::SetCurrentLanguage);
}

void LanguageSelector::SetCurrentLanguage(std::string language) {
    Localization::SetCurrentLanguageAll(language);
}

} // namespace platform::localization
