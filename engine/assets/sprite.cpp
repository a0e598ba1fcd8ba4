#include "engine/assets/sprite.h"

#include "engine/core/json_number.h"
#include "engine/render/renderer.h"

#include <atomic>
#include <optional>

namespace engine {
namespace {

// Each sprite has a texture key of its own, so sprites with the same name never share a texture.
std::string NextTextureKey(const std::string& name) {
    static std::atomic<std::uint64_t> next{0};
    return "sprite/" + std::to_string(++next) + "/" + name;
}

Result<NineSliceBorders> ReadBorder(const nlohmann::json& border) {
    if (!border.is_object()) {
        return Fail("the sprite border is not an object of left, top, right and bottom");
    }
    NineSliceBorders read;
    for (const auto& [key, value] : {std::pair{"left", &read.left}, std::pair{"top", &read.top},
                                     std::pair{"right", &read.right}, std::pair{"bottom", &read.bottom}}) {
        const auto it = border.find(key);
        if (it == border.end()) {
            continue;
        }
        const std::optional<float> number = JsonNumberAs<float>(*it);
        if (!number || *number < 0.0f) {
            return Fail(std::string("the sprite border's ") + key + " is not a number of at least 0");
        }
        *value = *number;
    }
    return read;
}

} // namespace

Sprite::Sprite(std::string name, std::vector<std::uint8_t> png, ImageSize size, SpriteSheetData sheet)
    : Asset(std::move(name)), png_(std::make_shared<const std::vector<std::uint8_t>>(std::move(png))),
      size_(size), sheet_(std::move(sheet)), textureKey_(NextTextureKey(Name())) {
}

Result<std::shared_ptr<Sprite>> Sprite::FromPng(std::string name, std::vector<std::uint8_t> png,
                                                const nlohmann::json& sheet) {
    const auto size = ReadPngSize(png);
    if (!size) {
        return Fail("the sprite is not a PNG image");
    }
    SpriteSheetData parsed;
    if (!sheet.is_null()) {
        if (!sheet.is_object()) {
            return Fail("the sprite sheet description is not a JSON object");
        }
        Result<std::vector<SpriteCell>> cells = ParseSpriteCells(sheet, *size);
        if (!cells) {
            return Fail(cells.Error());
        }
        parsed.cells = *std::move(cells);
        if (const auto border = sheet.find("border"); border != sheet.end()) {
            const Result<NineSliceBorders> read = ReadBorder(*border);
            if (!read) {
                return Fail(read.Error());
            }
            parsed.border = *read;
        }
        if (const auto ppu = sheet.find("pixelsPerUnit"); ppu != sheet.end()) {
            const std::optional<float> number = JsonNumberAs<float>(*ppu);
            if (!number || *number <= 0.0f) {
                return Fail("the sprite's pixelsPerUnit is not a number above 0");
            }
            parsed.pixelsPerUnit = *number;
        }
    }
    return std::make_shared<Sprite>(std::move(name), std::move(png), *size, std::move(parsed));
}

bool Sprite::HasBorder() const {
    const NineSliceBorders& b = sheet_.border;
    // One side is enough: borders of 0, 0, 0 and 4 count as a border.
    return b.left > 0.0f || b.top > 0.0f || b.right > 0.0f || b.bottom > 0.0f;
}

Texture* Sprite::GetTexture(Renderer& renderer) const {
    // Looked up on each call rather than held as a pointer, so one sprite can be drawn in several
    // renderers, each with its own texture.
    if (Texture* cached = renderer.FindTexture(textureKey_)) {
        return cached;
    }
    // Without this a bad image would be loaded again on each draw. Another renderer still gets its
    // own try.
    if (failedIn_ == &renderer) {
        return nullptr;
    }
    Texture* made = renderer.LoadTexture(textureKey_, png_);
    if (made == nullptr) {
        failedIn_ = &renderer;
    }
    return made;
}

SpriteSheet Sprite::SheetFor(Renderer& renderer) const {
    SpriteSheet sheet{.texture = GetTexture(renderer)};
    sheet.cells.reserve(sheet_.cells.size());
    for (const SpriteCell& cell : sheet_.cells) {
        // The order is kept, so cell N of the sheet is cell N of the description. The cells are
        // filled in even when the texture is null.
        sheet.cells.push_back({static_cast<float>(cell.x), static_cast<float>(cell.y),
                               static_cast<float>(cell.w), static_cast<float>(cell.h)});
    }
    return sheet;
}

} // namespace engine
