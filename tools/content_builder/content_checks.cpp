#include "tools/content_builder/content_checks.h"

#include "engine/core/scene_data_check.h"

#include <algorithm>
#include <array>

namespace tools {
namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string_view Extension(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return path.substr(dot);
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view magic) {
    return bytes.size() >= offset + magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// Length of the UTF-8 sequence that starts at `i`, or 0 when it is malformed (overlong forms,
// surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceLength(std::span<const std::uint8_t> bytes, std::size_t i) {
    const std::uint8_t lead = bytes[i];
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2;
        point = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        point = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() - i < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((bytes[i + k] & 0xc0) != 0x80) {
            return 0;
        }
        point = (point << 6) | (bytes[i + k] & 0x3f);
    }
    constexpr std::array<std::uint32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
        return 0;
    }
    return length;
}

std::string CheckUtf8(std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0) {
            return "not UTF-8 text (bad byte at offset " + std::to_string(i) + ")";
        }
        i += length;
    }
    return {};
}

} // namespace

std::optional<nlohmann::json> ParseJsonText(std::span<const std::uint8_t> bytes, std::string& error) {
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::parse_error& fault) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
        const std::string_view text = fault.what();
        const std::size_t start = text.find("] ");
        error = "JSON syntax error: " +
                std::string(start == std::string_view::npos ? text : text.substr(start + 2));
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ParseJsonObject(std::span<const std::uint8_t> bytes, std::string& error) {
    auto json = ParseJsonText(bytes, error);
    if (json && !json->is_object()) {
        error = "a JSON object is expected at the top level";
        return std::nullopt;
    }
    return json;
}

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

std::string CheckAssetBytes(std::string_view path, engine::BundleAssetType type,
                            std::span<const std::uint8_t> bytes) {
    std::string error;
    switch (type) {
    case engine::BundleAssetType::Template:
        if (const auto json = ParseJsonObject(bytes, error)) {
            return engine::SceneData::CheckObjectData(*json);
        }
        return error;
    case engine::BundleAssetType::Manifest:
        ParseJsonObject(bytes, error);
        return error;
    case engine::BundleAssetType::Texture:
        return engine::ReadPngSize(bytes) ? "" : "not a PNG image";
    case engine::BundleAssetType::Audio:
        if (Extension(path) == ".ogg") {
            return StartsWith(bytes, 0, "OggS") ? "" : "not an Ogg file";
        }
        return StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE") ? "" : "not a WAV file";
    case engine::BundleAssetType::Text:
        return CheckUtf8(bytes);
    }
    return "unknown asset type";
}

bool IsSpriteSheetFile(std::string_view path) {
    return EndsWith(path, kSpriteSheetSuffix);
}

std::string SpriteSheetImagePath(std::string_view sheetPath) {
    return std::string(sheetPath.substr(0, sheetPath.size() - kSpriteSheetSuffix.size())) + ".png";
}

} // namespace tools
