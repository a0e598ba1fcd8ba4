#pragma once
// The one modal mask of the current scene: a copy of the template "_uimaskpanel" under the canvas
// tagged "_UICanvas", kept directly below the top form, coloured after that form's lucency type.
// A group singleton: it outlives scenes, the mask does not (UIManager forgets it before a load).

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "framework/core/singleton_group_mb.h"
#include "framework/ui/ui_type.h"

#include <optional>

namespace TOOLS {

class UIMaskManager : public SingletonGroupMB<UIMaskManager> {
    ENGINE_COMPONENT(UIMaskManager, "TOOLS.UIMaskManager", engine::Component)
public:
    static constexpr const char* kMaskTemplateName = "_uimaskpanel";
    static constexpr const char* kCanvasTag = "_UICanvas";

    // The mask's colour for a lucency type; none where the colour is left as it is.
    static std::optional<engine::Color> MaskColor(UIFormLucencyType lucencyType);

    // Puts the mask directly below `goDisplayUIForm` among the canvas's children, with the look
    // of `lucencyType` (Pentrate only clears its colour).
    void SetMaskWindow(engine::GameObject& goDisplayUIForm, UIFormLucencyType lucencyType);
    void CancelMaskWindow();
    // Forgets the mask without destroying it: it goes with the old scene's canvas.
    void ResetMaskNull();

    // The current mask's image; empty when there is none.
    engine::Ref<engine::Image> maskImage() const { return mask; }

private:
    // Makes sure the mask exists and sits under the canvas.
    void AddMask();

    engine::Ref<engine::Image> mask;
    bool maskInCanvas = false;
};

} // namespace TOOLS
