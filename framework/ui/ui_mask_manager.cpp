#include "framework/ui/ui_mask_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "engine/core/transform.h"
#include "framework/assets/asset_boundle_manager.h"
#include "framework/core/node_helper.h"

namespace TOOLS {

std::optional<engine::Color> UIMaskManager::MaskColor(UIFormLucencyType lucencyType) {
    switch (lucencyType) {
    case UIFormLucencyType::Lucency:
        // Alpha 0 makes this mask invisible, yet SetMaskWindow still activates it.
        return engine::Color{1, 1, 1, 0};
    case UIFormLucencyType::TransLucency:
        return engine::Color{220 / 255.0f, 220 / 255.0f, 220 / 255.0f, 50 / 255.0f};
    case UIFormLucencyType::ImPenetrable:
        return engine::Color{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 200 / 255.0f};
    case UIFormLucencyType::Pentrate:
        return engine::Color{0, 0, 0, 0};
    }
    return std::nullopt;
}

void UIMaskManager::AddMask() {
    if (!mask) {
        std::shared_ptr<engine::Template> panel =
            AssetBoundleManager::GetInstance().LoadAsset<engine::Template>(kMaskTemplateName);
        if (panel == nullptr) {
            return;
        }
        engine::GameObject& copy = engine::Instantiate(*panel);
        mask = copy.GetComponent<engine::Image>();
        if (!mask) {
            engine::Log::Error(std::string("The template ") + kMaskTemplateName + " has no Image");
            // Removes the useless copy, so that failed attempts don't pile up in the scene.
            engine::Destroy(copy);
            return;
        }
        // A fresh copy has no canvas parent yet, even if an earlier mask had one. Keeping the flag
        // apart from the reference lets a call that found no canvas be retried later with the same
        // copy.
        maskInCanvas = false;
    }
    if (maskInCanvas) {
        return;
    }
    engine::GameObject* canvas = engine::GameObject::FindWithTag(kCanvasTag);
    if (canvas == nullptr) {
        engine::Log::Error("未找到标签为_UICanvas的UI画布!");
        return;
    }
    maskInCanvas = true;
    NodeHelper::AddChildNodeToParentNode(canvas->transform(), mask->transform());
}

void UIMaskManager::SetMaskWindow(engine::GameObject& goDisplayUIForm, UIFormLucencyType lucencyType) {
    AddMask();
    if (!mask) {
        return;
    }
    const std::optional<engine::Color> color = MaskColor(lucencyType);
    if (lucencyType == UIFormLucencyType::Pentrate) {
        // MaskColor has a case for this type, so the optional holds a value here.
        mask->color = *color;
        goDisplayUIForm.transform().SetAsLastSibling();
        return;
    }
    if (color) {
        mask->gameObject().SetActive(true);
        mask->color = *color;
    }
    // The order matters: with siblings mask, A, B and A to be shown, the first call gives A, B,
    // mask and the second B, mask, A, leaving B covered.
    mask->transform().SetAsLastSibling();
    goDisplayUIForm.transform().SetAsLastSibling();
}

void UIMaskManager::CancelMaskWindow() {
    if (mask) {
        mask->gameObject().SetActive(false);
    }
}

void UIMaskManager::ResetMaskNull() {
    // Forgets the image without destroying it; the next AddMask creates a new one.
    mask.Reset();
    maskInCanvas = false;
}

} // namespace TOOLS
