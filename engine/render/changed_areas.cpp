#include "engine/render/changed_areas.h"

#include "engine/render/sdl_rects.h"

namespace engine {

std::vector<PixelRect> ChangedAreas::TakeProvisional() {
    std::vector<PixelRect> taken;
    taken.swap(provisional_);
    return taken;
}

ChangedAreas::Shown ChangedAreas::Take(const PixelRect& viewport, PixelSize whole) {
    Shown shown;
    shown.all = all_;
    if (all_) {
        shown.pixels = static_cast<std::size_t>(whole.width) * static_cast<std::size_t>(whole.height);
    }
    for (const PixelRect& area : areas_) {
        // The window's framebuffer counts from its own corner, not the viewport's.
        const PixelRect inWindow{area.x + viewport.x, area.y + viewport.y, area.w, area.h};
        const SDL_Rect rounded = ToSdlRect(inWindow);
        shown.areas.push_back(inWindow);
        shown.pixels += static_cast<std::size_t>(rounded.w) * static_cast<std::size_t>(rounded.h);
    }
    all_ = false;
    areas_.clear();
    return shown;
}

} // namespace engine
