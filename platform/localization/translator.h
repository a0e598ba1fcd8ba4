#pragma once
// Texts by key in the current language. A key that the current language lacks shows the fallback
// language's text, and failing that the key itself, so a label is never left empty; each such miss
// is logged once per language and key, not on every refresh.

#include "platform/localization/string_table.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::localization {

class Translator {
public:
    static constexpr std::string_view kFallbackLanguage = "English";

    // Starts in the fallback language, or in the first table when there is none for it.
    explicit Translator(std::vector<StringTable> tables = {});

    // Switches to the language with this name or code. Without a table for it: a warning, and the
    // current language stays, so the texts do not all turn into fallbacks.
    bool Switch(std::string_view language);
    // The current language's name; empty when there are no tables.
    std::string_view CurrentLanguage() const;

    std::string Translate(std::string_view key);

private:
    const StringTable* Find(std::string_view language) const;
    const StringTable* Current() const;
    void WarnOnce(std::string_view key, std::string_view shown);

    std::vector<StringTable> tables_;
    std::size_t current_ = 0;
    std::set<std::pair<std::string, std::string>> warned_;
};

} // namespace platform::localization
