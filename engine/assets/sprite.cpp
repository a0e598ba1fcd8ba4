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

bool ReadBorder(const nlohmann::json& border, NineSliceBorders& out, std::string& error) {
    if (!border.is_object()) {
        error = "the sprite border is not an object of left, top, right and bottom";
        return false;
    }
    const auto side = [&](const char* key, float& value) {
        const auto it = border.find(key);
        if (it == border.end()) {
            return true;
        }
        const std::optional<float> number = JsonNumberAs<float>(*it);
        if (!number || *number < 0.0f) {
            error = std::string("the sprite border's ") + key + " is not a number of at least 0";
            return false;
        }
        value = *number;
        return true;
    };
    return side("left", out.left) && side("top", out.top) && side("right", out.right) &&
           side("bottom", out.bottom);
}

} // namespace

Sprite::Sprite(std::string name, std::vector<std::uint8_t> png, ImageSize size, SpriteSheetData sheet)
    : Asset(std::move(name)), png_(std::make_shared<const std::vector<std::uint8_t>>(std::move(png))),
      size_(size), sheet_(std::move(sheet)), textureKey_(NextTextureKey(Name())) {
}

std::shared_ptr<Sprite> Sprite::FromPng(std::string name, std::vector<std::uint8_t> png,
                                        const nlohmann::json& sheet, std::string& error) {
    const auto size = ReadPngSize(png);
    if (!size) {
        error = "the sprite is not a PNG image";
        return nullptr;
    }
    SpriteSheetData parsed;
    if (!sheet.is_null()) {
        if (!sheet.is_object()) {
            error = "the sprite sheet description is not a JSON object";
            return nullptr;
        }
        Result<std::vector<SpriteCell>> cells = ParseSpriteCells(sheet, *size);
        if (!cells) {
            error = cells.Error();
            return nullptr;
        }
        parsed.cells = *std::move(cells);
        if (const auto border = sheet.find("border");
            border != sheet.end() && !ReadBorder(*border, parsed.border, error)) {
            return nullptr;
        }
        if (const auto ppu = sheet.find("pixelsPerUnit"); ppu != sheet.end()) {
            const std::optional<float> number = JsonNumberAs<float>(*ppu);
            if (!number || *number <= 0.0f) {
                error = "the sprite's pixelsPerUnit is not a number above 0";
                return nullptr;
            }
            parsed.pixelsPerUnit = *number;
        }
    }
    return std::make_shared<Sprite>(std::move(name), std::move(png), *size, std::move(parsed));
}

bool Sprite::HasBorder() const {
    const NineSliceBorders& b = sheet_.border;
    return b.left > 0.0f || b.top > 0.0f || b.right > 0.0f || b.bottom > 0.0f;
}

Texture* Sprite::GetTexture(Renderer& renderer) const {
    if (Texture* cached = renderer.FindTexture(textureKey_)) {
        return cached;
    }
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
        sheet.cells.push_back({static_cast<float>(cell.x), static_cast<float>(cell.y),
                               static_cast<float>(cell.w), static_cast<float>(cell.h)});
    }
    return sheet;
}

} // namespace engine
