#include "game/screens/i18n_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "platform/localization/localization.h"

namespace Game {

engine::Ref<I18nManager> I18nManager::instance;

// Every system language other than simplified Chinese falls back to English.
std::string_view InterfaceLanguageFor(engine::SystemLanguage language) {
    return language == engine::SystemLanguage::ChineseSimplified ? "Chinese" : "English";
}

void SwitchToSystemLanguage() {
    using platform::localization::Localization;
    Localization::SetCurrentLanguageAll(InterfaceLanguageFor(engine::Application::systemLanguage()));
    // The window's title is the game's name in that language too.
    engine::Application::SetTitle(Localization::Translate("cover.title"));
}

void I18nManager::Reflect(engine::TypeBuilder<I18nManager>& t) {
    t.Field("localization", &I18nManager::localization).Method("SetLanguage", &I18nManager::SetLanguage);
}

void I18nManager::SetLanguage(std::string l) {
    // An unset component is logged with the object's name and the requested language, and the
    // language stays as it is.
    if (!localization) {
        engine::Log::Warning("I18nManager on " + gameObject().Name() +
                             ": no localization component to switch to " + l);
        return;
    }
    localization->SetCurrentLanguage(std::move(l));
}

void I18nManager::Awake() {
    // The latest manager to awake replaces the earlier reference, and its object is kept across
    // scene loads.
    instance = engine::Ref<I18nManager>(*this);
    engine::DontDestroyOnLoad(gameObject());
}

} // namespace Game
