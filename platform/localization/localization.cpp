/*
 * Keeps one Translator for the whole process and routes the static Localization calls through it.
 * It is built from the resource folder by the first call that needs it, or beforehand by
 * UseTables, and lives until Reset. A successful switch then refreshes the enabled texts in the
 * world.
 */
#include "platform/localization/localization.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/localization/localized_text.h"
#include "platform/localization/translator.h"

#include <filesystem>
#include <optional>

namespace platform::localization {

namespace {

std::optional<Translator>& SharedSlot() {
    static std::optional<Translator> translator;
    return translator;
}

Translator& Shared() {
    std::optional<Translator>& translator = SharedSlot();
    if (!translator) {
        const std::filesystem::path folder =
            std::filesystem::path(engine::Application::resourcesPath()) / "localization";
        std::vector<StringTable> tables = LoadStringTables(folder);
        // The translator is built even from no tables, so the folder is read and this error logged
        // once, not at every lookup.
        if (tables.empty()) {
            engine::Log::Error("Localization: no string tables in " + folder.string());
        }
        translator.emplace(std::move(tables));
    }
    return *translator;
}

void RefreshActiveTexts() {
    // Texts on inactive objects refresh when they are enabled again.
    for (engine::GameObject* root : std::vector<engine::GameObject*>(engine::World::Get().roots())) {
        for (LocalizedText* text : root->GetComponentsInChildren<LocalizedText>()) {
            if (text->enabled()) {
                text->Refresh();
            }
        }
    }
}

} // namespace

bool Localization::SetCurrentLanguageAll(std::string_view language) {
    // The switch comes first because each Refresh translates through the shared translator; a
    // failed one leaves the labels untouched.
    if (!Shared().Switch(language)) {
        return false;
    }
    RefreshActiveTexts();
    return true;
}

std::string Localization::CurrentLanguage() {
    return std::string(Shared().CurrentLanguage());
}

std::string Localization::Translate(std::string_view key) {
    return Shared().Translate(key);
}

// Also drops the old translator's record of logged misses. Texts already shown keep their content
// until their next Refresh.
void Localization::UseTables(std::vector<StringTable> tables) {
    SharedSlot().emplace(std::move(tables));
}

void Localization::Reset() {
    SharedSlot().reset();
}

} // namespace platform::localization
