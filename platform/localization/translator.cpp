/*
 * Looks texts up by key in a set of tables, one of which is current. Find resolves a name or code
 * to a table, Switch remembers that table as an index, and Translate tries it first, then the
 * English one, then returns the key. Nothing here changes the tables after construction, so the
 * index keeps meaning the same table.
 */
#include "platform/localization/translator.h"

#include "engine/core/log.h"

#include <algorithm>

namespace platform::localization {

Translator::Translator(std::vector<StringTable> tables) : tables_(std::move(tables)) {
    const auto fallback = std::find_if(tables_.begin(), tables_.end(), [](const StringTable& table) {
        return table.Names(kFallbackLanguage);
    });
    // With no tables the index is 0 too, which Current turns into null by its range check.
    current_ = fallback == tables_.end() ? 0 : static_cast<std::size_t>(fallback - tables_.begin());
}

bool Translator::Switch(std::string_view language) {
    const StringTable* table = Find(language);
    if (table == nullptr) {
        engine::Log::Warning("Localization: no texts for the language \"" + std::string(language) +
                             "\"; staying in " +
                             std::string(CurrentLanguage().empty() ? "none" : CurrentLanguage()));
        return false;
    }
    // Find returns a pointer into tables_, so the difference is the table's index.
    current_ = static_cast<std::size_t>(table - tables_.data());
    return true;
}

std::string_view Translator::CurrentLanguage() const {
    const StringTable* table = Current();
    return table == nullptr ? std::string_view() : std::string_view(table->language);
}

std::string Translator::Translate(std::string_view key) {
    if (const StringTable* table = Current()) {
        if (const auto it = table->texts.find(key); it != table->texts.end()) {
            return it->second;
        }
    }
    // Skipped when the fallback is already current, since the key has just been missed there.
    if (const StringTable* fallback = Find(kFallbackLanguage); fallback != nullptr && fallback != Current()) {
        if (const auto it = fallback->texts.find(key); it != fallback->texts.end()) {
            WarnOnce(key, "the " + fallback->language + " text");
            return it->second;
        }
    }
    WarnOnce(key, "the key");
    return std::string(key);
}

const StringTable* Translator::Find(std::string_view language) const {
    const auto it = std::find_if(tables_.begin(), tables_.end(),
                                 [language](const StringTable& table) { return table.Names(language); });
    return it == tables_.end() ? nullptr : &*it;
}

const StringTable* Translator::Current() const {
    return current_ < tables_.size() ? &tables_[current_] : nullptr;
}

void Translator::WarnOnce(std::string_view key, std::string_view shown) {
    const std::string language(CurrentLanguage());
    // The set remembers language and key together, so a key missed in Chinese is logged again
    // after a switch to another language that lacks it.
    if (!warned_.emplace(language, std::string(key)).second) {
        return;
    }
    engine::Log::Warning("Localization: no " +
                         (language.empty() ? std::string("string tables") : language + " text") + " for \"" +
                         std::string(key) + "\"; showing " + std::string(shown));
}

} // namespace platform::localization
