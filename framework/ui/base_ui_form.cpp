#include "framework/ui/base_ui_form.h"

#include "engine/core/scene_data.h"
#include "engine/core/transform.h"
#include "framework/assets/asset_boundle_manager.h"
#include "framework/core/node_helper.h"
#include "framework/ui/in_out_animation.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_mask_manager.h"

#include <algorithm>

namespace TOOLS {

void BaseUIForm::Reflect(engine::TypeBuilder<BaseUIForm>& t) {
    t.Field("uiType", &BaseUIForm::uiType);
    // Close schedules this method by its name, so the string here and the one passed to Invoke
    // must match.
    t.Method("DestroyForm", &BaseUIForm::DestroyForm);
}

void BaseUIForm::Start() {
    ResetInsetAndSize();
}

void BaseUIForm::ResetInsetAndSize() {
    engine::RectTransform* rect = rectTransform();
    if (rect == nullptr) {
        return;
    }
    rect->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left, 0, 0);
    rect->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Top, 0, 0);
    // With no inset and no size, anchors at the parent's opposite corners make the rectangle
    // follow the parent's size.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->anchoredPosition3D.z = 0;
}

void BaseUIForm::OnEnable() {
    UIManager& manager = UIManager::GetInstance();
    // A registered form is being shown again (the ReverseChange form above it has gone): the form
    // on top is then this one, and hiding it would hide the form that was just restored.
    if (uiType.showMode == UIFormShowMode::ReverseChange && !manager.Contains(*this)) {
        manager.ReverseChangeLastForm(false);
    }
    // Comes after the hiding above, which acts on the last form in the list and would otherwise
    // hide this one.
    manager.AddForm(*this);
}

void BaseUIForm::Close() {
    if (!IsAlive()) {
        return;
    }
    float duration = 0;
    for (InOutAnimation* animation : gameObject().GetComponentsInChildren<InOutAnimation>()) {
        // Animations run side by side, so the longest counts: 0.3 and 0.5 seconds give 0.5. One
        // without an exit clip still reports a small positive time, which also takes the delayed
        // path.
        duration = std::max(duration, animation->Play(true));
    }
    if (duration > 0) {
        AddMask();
        Invoke("DestroyForm", duration);
    } else {
        DestroyForm();
    }
}

void BaseUIForm::DestroyForm() {
    // A form closed twice in one frame is destroyed once.
    if (!IsAlive()) {
        return;
    }
    if (closeAction) {
        closeAction();
    }
    UIManager& manager = UIManager::GetInstance();
    // Must precede the two calls below: both look at the last form in the list, which has to be
    // the one underneath by then.
    manager.RemoveForm(*this);
    if (uiType.showMode == UIFormShowMode::ReverseChange) {
        manager.ReverseChangeLastForm(true);
    }
    manager.ResetMask();
    engine::Destroy(gameObject());
}

void BaseUIForm::AddMask() {
    if (mask) {
        // Moved to the end again because children added since the last showing would otherwise be
        // drawn above it.
        mask->transform().SetAsLastSibling();
        mask->SetActive(true);
        return;
    }
    std::shared_ptr<engine::Template> panel =
        AssetBoundleManager::GetInstance().LoadAsset<engine::Template>(UIMaskManager::kMaskTemplateName);
    // Without the template the form still closes, just with no mask over it.
    if (panel == nullptr) {
        return;
    }
    engine::GameObject& copy = engine::Instantiate(*panel);
    mask = copy;
    NodeHelper::AddChildNodeToParentNode(transform(), copy.transform());
}

void BaseUIForm::CancelMask() {
    if (mask) {
        mask->SetActive(false);
    }
}

void BaseUIForm::RegisterCloseAction(std::function<void()> act) {
    closeAction = std::move(act);
}

} // namespace TOOLS
