#pragma once
// CanvasGroup: fades and shields a whole branch of a canvas. Its alpha multiplies the alpha of
// every graphic below it (nested groups multiply), and with blocksRaycasts off nothing below it
// takes touches.

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup, "engine.CanvasGroup", Component)
public:
    static void Reflect(TypeBuilder<CanvasGroup>& t);

    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

} // namespace engine
