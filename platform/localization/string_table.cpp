#include "platform/localization/string_table.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace platform::localization {

namespace {

namespace fs = std::filesystem;

std::optional<std::string> NonEmptyString(const nlohmann::json& object, const char* member) {
    const auto it = object.find(member);
    // The type test must come before get_ref, which throws when the value is not a string.
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

std::vector<fs::path> TableFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code overloads keep a missing folder from throwing: the iterator becomes the end
    // and the list stays empty. A successful increment clears the error, so an entry whose type
    // cannot be read is just skipped.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".json" && it->is_regular_file(error)) {
            files.push_back(it->path());
        }
    }
    if (error) {
        engine::Log::Error("Localization: cannot list " + folder.string() + ": " + error.message());
    }
    // Directory order is unspecified; sorting makes it predictable which of two clashing tables is
    // kept and which table comes first.
    std::sort(files.begin(), files.end());
    return files;
}

// Both of b's names are tried against both of a's, so {"English", "en"} and {"British", "en"}
// clash on the code alone.
bool NamesSameLanguage(const StringTable& a, const StringTable& b) {
    return a.Names(b.language) || a.Names(b.code);
}

} // namespace

engine::Result<StringTable> ParseStringTable(std::string_view json) {
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return engine::Fail("not a JSON object");
    }
    StringTable table;
    const std::optional<std::string> language = NonEmptyString(root, "language");
    const std::optional<std::string> code = NonEmptyString(root, "code");
    if (!language || !code) {
        return engine::Fail("\"language\" and \"code\" must be non-empty strings");
    }
    table.language = *language;
    table.code = *code;
    const auto texts = root.find("texts");
    if (texts == root.end() || !texts->is_object()) {
        return engine::Fail("\"texts\" must be an object");
    }
    for (const auto& [key, text] : texts->items()) {
        if (!text.is_string()) {
            return engine::Fail("the text of \"" + key + "\" is not a string");
        }
        table.texts.emplace(key, text.get<std::string>());
    }
    return table;
}

std::vector<StringTable> LoadStringTables(const fs::path& folder) {
    std::vector<StringTable> tables;
    for (const fs::path& file : TableFiles(folder)) {
        const std::optional<std::string> text = ReadFile(file);
        engine::Result<StringTable> table = text ? ParseStringTable(*text) : engine::Fail("cannot be read");
        if (!table) {
            engine::Log::Error("Localization: " + file.string() + ": " + table.Error());
            continue;
        }
        const bool taken = std::any_of(tables.begin(), tables.end(), [&](const StringTable& other) {
            return NamesSameLanguage(other, *table);
        });
        if (taken) {
            engine::Log::Error("Localization: " + file.string() + ": a second table for " + table->language);
            continue;
        }
        tables.push_back(*std::move(table));
    }
    return tables;
}

} // namespace platform::localization
