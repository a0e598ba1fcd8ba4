#include "framework/ui/ui_manager.h"

#include "engine/core/ascii_case.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/assets/asset_boundle_manager.h"
#include "framework/core/node_helper.h"
#include "framework/ui/ui_mask_manager.h"

#include <algorithm>

namespace TOOLS {

void UIManager::DropDeadForms() {
    std::erase_if(uiForms, [](const engine::Ref<BaseUIForm>& form) { return !form; });
}

void UIManager::AddForm(BaseUIForm& form) {
    DropDeadForms();
    // A form enabled again keeps its old place in the order instead of being added twice.
    if (form.IsAlive() && !Contains(form)) {
        uiForms.emplace_back(form);
    }
}

void UIManager::RemoveForm(const BaseUIForm& form) {
    std::erase_if(uiForms, [&form](const engine::Ref<BaseUIForm>& listed) {
        return listed == engine::Ref<const BaseUIForm>(&form);
    });
}

void UIManager::ClearUIForms() {
    uiForms.clear();
}

bool UIManager::Contains(const BaseUIForm& form) const {
    // Compares addresses through Lock, so a dead entry, which gives null, never matches.
    return std::any_of(uiForms.begin(), uiForms.end(),
                       [&form](const engine::Ref<BaseUIForm>& listed) { return listed.Lock() == &form; });
}

std::vector<BaseUIForm*> UIManager::Forms() const {
    std::vector<BaseUIForm*> live;
    for (const engine::Ref<BaseUIForm>& form : uiForms) {
        if (BaseUIForm* alive = form.Lock()) {
            live.push_back(alive);
        }
    }
    return live;
}

std::shared_ptr<engine::Template> UIManager::KeptTemplate(std::string_view formName) const {
    return AssetBoundleManager::GetInstance().LoadAsset<engine::Template>(engine::AsciiLowerCase(formName));
}

bool UIManager::AttachToCanvas(engine::GameObject& copy, Placement placement) const {
    engine::GameObject* canvas = engine::GameObject::FindWithTag(UIMaskManager::kCanvasTag);
    if (canvas == nullptr) {
        engine::Log::Error("PopForm: no canvas tagged " + std::string(UIMaskManager::kCanvasTag) + " for \"" +
                           copy.Name() + "\"");
        return false;
    }
    // Reset drops the copy's own placement under the canvas; KeepWorld holds its world position
    // and resets the scale alone, undoing any factor that reparenting brought in.
    if (placement == Placement::Reset) {
        NodeHelper::AddChildNodeToParentNode(canvas->transform(), copy.transform());
    } else {
        copy.transform().SetParent(&canvas->transform(), true);
        copy.transform().SetLocalScale({1, 1, 1});
    }
    return true;
}

void UIManager::ShowMaskFor(BaseUIForm& form) const {
    UIMaskManager::GetInstance().SetMaskWindow(form.gameObject(), form.uiType.lucencyType);
}

void UIManager::CloseForm(std::string_view formName) {
    // Needed before the search, which dereferences each entry without testing it.
    DropDeadForms();
    const auto found =
        std::find_if(uiForms.begin(), uiForms.end(), [formName](const engine::Ref<BaseUIForm>& form) {
            return form->gameObject().Name() == formName;
        });
    if (found == uiForms.end()) {
        return;
    }
    // The reference is taken before the erase, which invalidates the iterator; the form itself
    // lives on until its exit ends.
    BaseUIForm& form = **found;
    uiForms.erase(found);
    form.Close();
}

void UIManager::CloseForm(BaseUIForm& form) {
    if (!Contains(form)) {
        return;
    }
    // Unregistering before the exit animation makes a repeated call do nothing and lets a mask
    // reset in the meantime use the form below. DestroyForm's later removal then finds no entry.
    RemoveForm(form);
    form.Close();
}

void UIManager::ReverseChangeLastForm(bool avtive) {
    DropDeadForms();
    if (uiForms.empty()) {
        return;
    }
    uiForms.back()->gameObject().SetActive(avtive);
}

void UIManager::ResetMask() {
    DropDeadForms();
    UIMaskManager& masks = UIMaskManager::GetInstance();
    // An empty list, or a single Pentrate form, needs no mask. With two or more forms the top one
    // is passed on, whatever its type.
    if (uiForms.empty() ||
        (uiForms.size() == 1 && uiForms.front()->uiType.lucencyType == UIFormLucencyType::Pentrate)) {
        masks.CancelMaskWindow();
        return;
    }
    BaseUIForm& top = *uiForms.back();
    masks.SetMaskWindow(top.gameObject(), top.uiType.lucencyType);
}

bool UIManager::HasPopForm() const {
    return std::any_of(uiForms.begin(), uiForms.end(), [](const engine::Ref<BaseUIForm>& form) {
        // This const method can't drop dead entries, so each is tested before use.
        return form && form->uiType.formType == UIFormType::PopUP;
    });
}

void UIManager::LoadScene(const std::string& sceneName) {
    // Both lists of references are let go before the load, so nothing from the old scene is reused
    // in the new one.
    UIMaskManager::GetInstance().ResetMaskNull();
    ClearUIForms();
    engine::World::Get().LoadScene(sceneName);
}

} // namespace TOOLS
