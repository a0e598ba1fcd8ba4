#include "engine/assets/bundle_format.h"

#include <algorithm>
#include <array>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

struct TypeName {
    BundleAssetType type;
    std::string_view name;
};

// Both directions of the name lookup search this table, so a new asset type needs a row here.
// Without one its name reads "unknown" and no catalogue can use it.
constexpr std::array kTypeNames{
    TypeName{BundleAssetType::Template, "template"}, TypeName{BundleAssetType::Texture, "texture"},
    TypeName{BundleAssetType::Audio, "audio"},       TypeName{BundleAssetType::Text, "text"},
    TypeName{BundleAssetType::Manifest, "manifest"},
};

bool IsSafeSegment(std::string_view segment) {
    // The whole segment is compared, so "..." or ".hidden" is allowed while ".." would climb out
    // of the folder.
    return !segment.empty() && segment != "." && segment != "..";
}

bool HasForbiddenCharacter(std::string_view path) {
    for (char c : path) {
        // Where char is signed, the bytes of non-ASCII UTF-8 letters are negative and would count
        // as control characters; the cast lets them through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '\\' || c == ':') {
            return true;
        }
    }
    return false;
}

// The caller must make sure that four bytes exist from offset on. Each byte is widened before its
// shift, so the top one cannot run into an int's sign bit. The bytes 0, 0, 1, 0 give 256.
std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
           (std::uint32_t{bytes[offset + 2]} << 8) | std::uint32_t{bytes[offset + 3]};
}

// A cell coordinate: a non-negative integer that fits an int.
std::optional<int> ReadCoordinate(const nlohmann::json& cell, const char* key) {
    const auto it = cell.find(key);
    if (it == cell.end() || !it->is_number_unsigned()) {
        return std::nullopt;
    }
    const auto value = it->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace

std::string_view BundleAssetTypeName(BundleAssetType type) {
    for (const TypeName& entry : kTypeNames) {
        if (entry.type == type) {
            return entry.name;
        }
    }
    return "unknown";
}

std::optional<BundleAssetType> ParseBundleAssetType(std::string_view name) {
    for (const TypeName& entry : kTypeNames) {
        if (entry.name == name) {
            return entry.type;
        }
    }
    return std::nullopt;
}

bool IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.size() > kMaxAssetPathLength || HasForbiddenCharacter(path)) {
        return false;
    }
    std::size_t start = 0;
    // For "forms/CoverForm.json" the slash is at 5, so "forms" is tested, start becomes 6 and the
    // rest is the last segment. A leading, doubled or trailing slash yields an empty segment and
    // is refused; with "a/" the last search starts right at the end, which substr permits.
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!IsSafeSegment(segment)) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

bool IsSafeBundleName(std::string_view name) {
    return name.find('/') == std::string_view::npos && IsSafeAssetPath(name);
}

// The folders go first, so a dot in a folder name does not matter. Only the last extension is cut:
// "a.tar.gz" gives "a.tar", and ".json" gives an empty name.
std::string AssetShortName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

std::optional<ImageSize> ReadPngSize(std::span<const std::uint8_t> bytes) {
    // Signature, then the IHDR chunk: length 13, type "IHDR", width, height.
    static constexpr std::array<std::uint8_t, 16> kStart{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                         0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // 24 is the 16 fixed bytes plus four each for width and height. The length test must come
    // first, as the comparison and the reads below rely on it.
    if (bytes.size() < 24 || !std::equal(kStart.begin(), kStart.end(), bytes.begin())) {
        return std::nullopt;
    }
    const std::uint32_t width = ReadBigEndian32(bytes, 16);
    const std::uint32_t height = ReadBigEndian32(bytes, 20);
    constexpr auto kMaxSide = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    // Sides above the int range would change value in the casts below, and a zero side leaves no
    // room for a cell.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

Result<std::vector<SpriteCell>> ParseSpriteCells(const nlohmann::json& sheet, ImageSize image) {
    if (!sheet.is_object()) {
        return Fail("a sprite sheet description is a JSON object");
    }
    std::vector<SpriteCell> result;
    const auto cells = sheet.find("cells");
    if (cells == sheet.end()) {
        return result;
    }
    if (!cells->is_array()) {
        return Fail("the sprite sheet's \"cells\" are not an array");
    }
    for (std::size_t i = 0; i < cells->size(); ++i) {
        const nlohmann::json& cell = (*cells)[i];
        const std::string where = "sprite cell " + std::to_string(i);
        if (!cell.is_object()) {
            return Fail(where + " is not an object");
        }
        const auto x = ReadCoordinate(cell, "x");
        const auto y = ReadCoordinate(cell, "y");
        const auto w = ReadCoordinate(cell, "w");
        const auto h = ReadCoordinate(cell, "h");
        if (!x || !y || !w || !h) {
            return Fail(where + " needs non-negative integers \"x\", \"y\", \"w\" and \"h\"");
        }
        // Compared as subtractions so that no sum can overflow.
        if (*w == 0 || *h == 0 || *x >= image.width || *y >= image.height || *w > image.width - *x ||
            *h > image.height - *y) {
            return Fail(where + " is empty or reaches outside the " + std::to_string(image.width) + " x " +
                        std::to_string(image.height) + " image");
        }
        result.push_back({.x = *x, .y = *y, .w = *w, .h = *h});
    }
    return result;
}

} // namespace engine
