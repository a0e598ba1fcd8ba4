#pragma once
// The pieces of the asset-bundle file format that the reader and the content builder share: the
// catalogue's name and version, the asset types, the rules for asset paths and names, and sprite
// sheet cells. docs/bundle-format.md describes the format as a whole.

#include "engine/core/result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

inline constexpr std::string_view kBundleCatalogName = "catalog.json";
inline constexpr int kBundleFormatVersion = 1;

// Limits that keep a hostile archive from making the reader allocate without bound.
inline constexpr std::uint64_t kMaxBundleAssetBytes = 64ull << 20;
inline constexpr std::uint64_t kMaxBundleTotalBytes = 256ull << 20;
inline constexpr std::uint64_t kMaxBundleCatalogBytes = 4ull << 20;
inline constexpr std::uint64_t kMaxBundleEntries = 65536;
inline constexpr std::uint64_t kMaxBundleFileBytes = kMaxBundleTotalBytes + (64ull << 20);
inline constexpr std::size_t kMaxAssetPathLength = 1024;

enum class BundleAssetType {
    Template, // a scene-object tree, JSON
    Texture,  // a PNG image, optionally with a sprite sheet description
    Audio,    // a WAV or Ogg Vorbis clip
    Text,     // UTF-8 text
    Manifest, // the bundle manifest, JSON
};

std::string_view BundleAssetTypeName(BundleAssetType type);
std::optional<BundleAssetType> ParseBundleAssetType(std::string_view name);

// A relative path of '/'-separated segments: none empty, "." or "..", no backslash, colon or
// control character, at most kMaxAssetPathLength bytes. Such a path cannot leave its folder.
bool IsSafeAssetPath(std::string_view path);

// A bundle name is one safe path segment: it names a file directly in the streaming-assets folder.
bool IsSafeBundleName(std::string_view name);

// The name an asset is found by: the last path segment without its extension.
std::string AssetShortName(std::string_view path);

// One cell of a sprite sheet, in pixels from the image's top-left corner.
struct SpriteCell {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const SpriteCell&) const = default;
};

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Width and height from a PNG's header, or nothing when the bytes do not start like a PNG.
std::optional<ImageSize> ReadPngSize(std::span<const std::uint8_t> bytes);

// Reads the cells of a sprite sheet description, a JSON object whose optional "cells" is an array
// of {"x", "y", "w", "h"}; other members (nine-slice borders, say) are its users' business. Every
// cell must be non-empty and inside an image of the given size, or it fails; a description
// without "cells" has none.
Result<std::vector<SpriteCell>> ParseSpriteCells(const nlohmann::json& sheet, ImageSize image);

} // namespace engine
