#pragma once
// The localization package: one current language for the whole game. Every active LocalizedText
// shows its key's text in that language, switching the language refreshes them all, and texts that
// appear later start in it. Main thread only.
//
// The string tables are read on first use from "<resource store>/localization/*.json", unless a
// test gave tables of its own.

#include "platform/localization/string_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::localization {

class Localization {
public:
    Localization() = delete;

    // Switches every localized text, present and future, to the language with this name or code
    // ("Chinese", "zh-CN"). An unknown language is logged and changes nothing.
    static bool SetCurrentLanguageAll(std::string_view language);
    static std::string CurrentLanguage();

    // The key's text in the current language, falling back as the translator does.
    static std::string Translate(std::string_view key);

    // These tables instead of the resource store's, starting again in the fallback language.
    static void UseTables(std::vector<StringTable> tables);
    // Forgets the tables and the language; the next use reads the resource store again.
    static void Reset();
};

} // namespace platform::localization
