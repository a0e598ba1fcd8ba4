#pragma once
// The base of every form. A form registers with the UIManager when enabled, stretches over its
// parent on its first frame, and on Close plays its out-animations behind its own blocking mask
// and is destroyed once the longest has ended.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "framework/ui/ui_type.h"

#include <functional>

namespace TOOLS {

class BaseUIForm : public engine::Component {
    ENGINE_COMPONENT(BaseUIForm, "TOOLS.BaseUIForm", engine::Component)
public:
    BaseUIForm() = default;
    static void Reflect(engine::TypeBuilder<BaseUIForm>& t);

    UIType uiType;

    // Plays the out-animations of this object and its active descendants, then destroys the form:
    // at once without any, otherwise after the longest, with the form's own mask taking touches
    // meanwhile. Does not unregister the form; destruction does.
    void Close();
    // Runs once when the form is destroyed, just before it leaves the form list; a second call
    // replaces the first action.
    void RegisterCloseAction(std::function<void()> act);

    // The form's own blocking mask; empty until first shown.
    engine::Ref<engine::GameObject> ownMask() const { return mask; }

protected:
    // Before the first frame: the form covers its parent. Overrides call this first.
    void Start() override;
    // Each enabling: registers the form; a ReverseChange form first hides the form on top.
    void OnEnable() override;

    // Runs the close action, unregisters the form, shows the form it hid, resets the modal mask
    // and destroys the form's object. Also the target of the delayed call "DestroyForm".
    void DestroyForm();
    // Shows the form's own mask above its content.
    void AddMask();
    void CancelMask();

    engine::Ref<engine::GameObject> mask;

private:
    void ResetInsetAndSize();

    std::function<void()> closeAction;
};

} // namespace TOOLS
