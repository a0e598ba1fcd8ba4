#pragma once
// The interface language. The game is in Chinese on simplified-Chinese systems and in English on
// every other one, traditional Chinese included; start-up switches every text once, before the
// cover scene (SwitchToSystemLanguage).
//
// I18nManager is a small language setter that a scene may carry: it drives the one localization
// component it references, and the last one created is reachable through GetInstance.

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "platform/localization/language_selector.h"

#include <string>
#include <string_view>

namespace Game {

// "Chinese" for simplified Chinese, "English" for any other system language.
std::string_view InterfaceLanguageFor(engine::SystemLanguage language);

// Switches every localized text, and the window's title, to the interface language of
// Application::systemLanguage().
void SwitchToSystemLanguage();

class I18nManager : public engine::Component {
    ENGINE_COMPONENT(I18nManager, "Game.I18nManager", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<I18nManager>& t);

    // The I18nManager created last, or null when there is none (this never creates one).
    static I18nManager* GetInstance() { return instance.Lock(); }

    // Switches the referenced localization component to the language named l.
    void SetLanguage(std::string l);

protected:
    // Becomes the instance; its object survives scene loads.
    void Awake() override;

private:
    engine::Ref<platform::localization::LanguageSelector> localization;

    static engine::Ref<I18nManager> instance;
};

} // namespace Game
