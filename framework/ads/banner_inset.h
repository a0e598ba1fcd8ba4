#pragma once
// Keeps a UI rectangle clear of the top banner: before its first frame it moves the rectangle,
// anchored at the top of its canvas, down by the height of the banner the banner viewer asks for
// on this screen (in the canvas's units), whether or not a banner has loaded yet. Like the screen
// adaptation it acts once; the authored position is the distance below the banner.

#include "engine/core/component.h"

namespace TOOLS {

class BannerInset : public engine::Component {
    ENGINE_COMPONENT(BannerInset, "TOOLS.BannerInset", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<BannerInset>& t);

    // The strip's height in the units of the canvas the object is on; 0 off any canvas.
    static float BannerHeightOnCanvas(const engine::GameObject& object);

protected:
    void Start() override;
};

} // namespace TOOLS
