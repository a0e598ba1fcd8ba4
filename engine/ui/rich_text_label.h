#pragma once
// RichTextLabel: a Text that also draws `<sprite=N>` tags as cell N of its sprite sheet, inline at
// the height of the line (a tile of the board shows "<sprite=1><sprite=2>" for 12). Sprites take
// the alpha of the label's colour only. A tag naming no cell of the sheet, or any tag without a
// sheet, stays text so the mistake shows.

#include "engine/assets/sprite.h"
#include "engine/ui/text.h"

#include <memory>

namespace engine {

class RichTextLabel : public Text {
    ENGINE_COMPONENT(RichTextLabel, "engine.RichTextLabel", Text)
public:
    static void Reflect(TypeBuilder<RichTextLabel>& t);

    std::shared_ptr<Sprite> spriteAsset;

    void Draw(const DrawContext& context) const override;
};

} // namespace engine
