#pragma once
// One option of an open dropdown list. The dropdown's template holds one item as the pattern; the
// list has a copy of it per option, each showing its option's text and, for the current value,
// its checkmark. Tapping an item picks its option.

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"

namespace engine {

class Dropdown;
class Text;

// A control of its own, so that it takes the press rather than the dropdown around it.
class DropdownItem : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(DropdownItem, "engine.DropdownItem", Selectable)
public:
    static void Reflect(TypeBuilder<DropdownItem>& t);

    Ref<Text> text;
    // Shown only on the item of the current value; optional.
    Ref<GameObject> checkmark;

    int index() const { return index_; }
    void Setup(Dropdown& owner, int index, const std::string& label, bool selected);

    void OnPointerClick(PointerEventData& data) override;
    // Enter or Space picks the option; Up and Down move the focus to the options beside it.
    void Submit() override;
    bool Navigate(MoveDirection direction) override;

private:
    Ref<Dropdown> owner_;
    int index_ = -1;
};

} // namespace engine
