#pragma once
// Sizes a child offers to the layout group above it. A value below 0 is unset. Without this
// component a child offers nothing (0) unless it carries a layout group of its own, which offers
// the room its children need.

#include "engine/core/component.h"

namespace engine {

class LayoutElement : public Component {
    ENGINE_COMPONENT(LayoutElement, "engine.LayoutElement", Component)
public:
    static void Reflect(TypeBuilder<LayoutElement>& t);

    // Left out by the layout group and placed by nobody.
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

} // namespace engine
