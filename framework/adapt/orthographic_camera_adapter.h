#pragma once
// Fits an orthographic camera half-way between its authored height and the design width, once,
// when the object is created.

#include "engine/core/component.h"

namespace TOOLS {

class OrthographicCameraAdapter : public engine::Component {
    ENGINE_COMPONENT(OrthographicCameraAdapter, "TOOLS.OrthographicCameraAdapter", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<OrthographicCameraAdapter>& t);

protected:
    void Awake() override { Adapt(); }

private:
    void Adapt();

    int designWidth = 720;
    int designHeight = 1280;
};

} // namespace TOOLS
