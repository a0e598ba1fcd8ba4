#pragma once
// The stack of open forms of the current scene (the last is on top), and the one way to open
// forms from templates, close them and load the next scene. A group singleton; its list is
// emptied by every LoadScene. Forms register and unregister themselves (base_ui_form.h).

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "framework/core/singleton_group_mb.h"
#include "framework/ui/base_ui_form.h"

#include <string>
#include <string_view>
#include <vector>

namespace TOOLS {

class UIManager : public SingletonGroupMB<UIManager> {
    ENGINE_COMPONENT(UIManager, "TOOLS.UIManager", engine::Component)
public:
    void AddForm(BaseUIForm& form);
    void RemoveForm(const BaseUIForm& form);
    void ClearUIForms();
    bool Contains(const BaseUIForm& form) const;
    // The live registered forms, bottom first.
    std::vector<BaseUIForm*> Forms() const;

    // Copies a template the caller holds and puts the copy on top under the canvas, keeping its
    // world placement (only its scale is reset). Null, after an error line, when the copy has no T
    // or there is no canvas; the copy then stays where it was made.
    template <class T = BaseUIForm> T* PopForm(const engine::Template& prefab) {
        engine::GameObject& copy = engine::Instantiate(prefab);
        return ShowPopped<T>(copy, Placement::KeepWorld);
    }
    // The same from a template kept by the asset bundle manager under the lower-cased name, with
    // the copy's local placement reset. Null when no such template is kept.
    template <class T = BaseUIForm> T* PopForm(std::string_view formName) {
        std::shared_ptr<engine::Template> prefab = KeptTemplate(formName);
        if (prefab == nullptr) {
            return nullptr;
        }
        engine::GameObject& copy = engine::Instantiate(*prefab);
        return ShowPopped<T>(copy, Placement::Reset);
    }

    // Closes the first registered form whose object has exactly this name.
    void CloseForm(std::string_view formName);
    // Closes the form if it is registered; otherwise nothing happens.
    void CloseForm(BaseUIForm& form);
    // Shows or hides the top form's object; it stays registered either way.
    void ReverseChangeLastForm(bool avtive);
    // Sets the modal mask for the current top form, or hides it when no form needs one.
    void ResetMask();
    // Whether any registered form is a popup, on top or not.
    bool HasPopForm() const;
    // Forgets the mask and the forms (they go with the old scene), then loads the scene at the end
    // of the frame.
    void LoadScene(const std::string& sceneName);

private:
    enum class Placement { KeepWorld, Reset };

    template <class T> T* ShowPopped(engine::GameObject& copy, Placement placement) {
        T* form = copy.GetComponent<T>();
        if (form == nullptr) {
            engine::Log::Error("PopForm: \"" + copy.Name() + "\" has no " + std::string(T::kTypeName));
            return nullptr;
        }
        if (!AttachToCanvas(copy, placement)) {
            return nullptr;
        }
        ShowMaskFor(*form);
        return form;
    }
    std::shared_ptr<engine::Template> KeptTemplate(std::string_view formName) const;
    bool AttachToCanvas(engine::GameObject& copy, Placement placement) const;
    void ShowMaskFor(BaseUIForm& form) const;
    // Forms destroyed by other means than Close leave no dead entries behind.
    void DropDeadForms();

    std::vector<engine::Ref<BaseUIForm>> uiForms;
};

} // namespace TOOLS
