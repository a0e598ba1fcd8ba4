#include "engine/ui/rich_text_label.h"

#include "engine/assets/look.h"

namespace engine {

void RichTextLabel::Reflect(TypeBuilder<RichTextLabel>& t) {
    t.Field("spriteAsset", &RichTextLabel::spriteAsset);
}

void RichTextLabel::Draw(const DrawContext& context) const {
    if (!spriteAsset) {
        const SpriteSheet none{};
        DrawWith(context, &none);
        return;
    }
    const SpriteSheet sheet = Look::SpriteFor(*spriteAsset).SheetFor(context.renderer);
    DrawWith(context, &sheet);
}

} // namespace engine
