#include "tools/content_builder/content_checks.h"

#include "engine/core/scene_data_check.h"
#include "engine/core/utf8.h"

#include <algorithm>

namespace tools {
namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Gives the last extension with its dot, so "a.sprite.json" yields ".json". Case is kept, and
// ".PNG" will not match ".png".
std::string_view Extension(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/readme" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return path.substr(dot);
}

// The size is compared first, so a file too short for the magic simply does not match.
bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view magic) {
    return bytes.size() >= offset + magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

engine::Result<void> CheckUtf8(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const std::optional<std::size_t> bad = engine::FindBadUtf8(text)) {
        return engine::Fail("not UTF-8 text (bad byte at offset " + std::to_string(*bad) + ")");
    }
    return {};
}

engine::Result<void> Expect(bool good, std::string_view otherwise) {
    if (!good) {
        return engine::Fail(std::string(otherwise));
    }
    return {};
}

} // namespace

engine::Result<nlohmann::json> ParseJsonText(std::span<const std::uint8_t> bytes) {
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::parse_error& fault) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
        const std::string_view text = fault.what();
        const std::size_t start = text.find("] ");
        return engine::Fail("JSON syntax error: " +
                            std::string(start == std::string_view::npos ? text : text.substr(start + 2)));
    }
}

engine::Result<nlohmann::json> ParseJsonObject(std::span<const std::uint8_t> bytes) {
    engine::Result<nlohmann::json> json = ParseJsonText(bytes);
    if (json && !json->is_object()) {
        return engine::Fail("a JSON object is expected at the top level");
    }
    return json;
}

// Looks at the name alone. A sprite sheet ends in ".json" and comes out as a template here, so a
// caller that treats sheets differently has to ask IsSpriteSheetFile as well.
std::optional<engine::BundleAssetType> AssetTypeOfFile(std::string_view path) {
    const std::string_view extension = Extension(path);
    if (extension == ".json") {
        return engine::BundleAssetType::Template;
    }
    if (extension == ".png") {
        return engine::BundleAssetType::Texture;
    }
    if (extension == ".wav" || extension == ".ogg") {
        return engine::BundleAssetType::Audio;
    }
    if (extension == ".txt") {
        return engine::BundleAssetType::Text;
    }
    return std::nullopt;
}

engine::Result<void> CheckAssetBytes(std::string_view path, engine::BundleAssetType type,
                                     std::span<const std::uint8_t> bytes) {
    switch (type) {
    case engine::BundleAssetType::Template: {
        const engine::Result<nlohmann::json> json = ParseJsonObject(bytes);
        if (!json) {
            return engine::Fail(json.Error());
        }
        return engine::SceneData::CheckObjectData(*json);
    }
    case engine::BundleAssetType::Manifest: {
        const engine::Result<nlohmann::json> json = ParseJsonObject(bytes);
        return Expect(json.Ok(), json.Error());
    }
    case engine::BundleAssetType::Texture:
        return Expect(engine::ReadPngSize(bytes).has_value(), "not a PNG image");
    case engine::BundleAssetType::Audio:
        if (Extension(path) == ".ogg") {
            return Expect(StartsWith(bytes, 0, "OggS"), "not an Ogg file");
        }
        return Expect(StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE"), "not a WAV file");
    case engine::BundleAssetType::Text:
        return CheckUtf8(bytes);
    }
    return engine::Fail("unknown asset type");
}

bool IsSpriteSheetFile(std::string_view path) {
    return EndsWith(path, kSpriteSheetSuffix);
}

// The path must end in the sheet suffix, or the subtraction cuts in the wrong place.
// "ghost.sprite.json" gives "ghost.png".
std::string SpriteSheetImagePath(std::string_view sheetPath) {
    return std::string(sheetPath.substr(0, sheetPath.size() - kSpriteSheetSuffix.size())) + ".png";
}

} // namespace tools
