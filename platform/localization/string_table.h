#pragma once
// One language's texts, read from a string table file in the resource store:
//
//     {"language": "English", "code": "en", "texts": {"cover.start": "Start", ...}}
//
// A language is named either way: by its name ("Chinese") or by its code ("zh-CN").

#include "engine/core/result.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::localization {

struct StringTable {
    std::string language;
    std::string code;
    std::map<std::string, std::string, std::less<>> texts;

    bool Names(std::string_view nameOrCode) const { return nameOrCode == language || nameOrCode == code; }
};

// The table in `json`; it fails unless the text is an object with a non-empty "language" and
// "code" and a "texts" object whose values are all strings.
engine::Result<StringTable> ParseStringTable(std::string_view json);

// Every "*.json" table in `folder`, in file name order. A broken file is logged and skipped, and
// so is a second table for a language that is already named.
std::vector<StringTable> LoadStringTables(const std::filesystem::path& folder);

} // namespace platform::localization
