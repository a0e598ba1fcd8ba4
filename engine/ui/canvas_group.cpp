#include "engine/ui/canvas_group.h"

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha).Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

} // namespace engine
