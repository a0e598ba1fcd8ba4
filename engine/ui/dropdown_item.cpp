/*
 * Sets up one row of an open dropdown list and passes a tap on it back to the owning dropdown by
 * index; until Setup() has given it an owner, a tap does nothing, nor does one on a
 * non-interactable row.
 */
#include "engine/ui/dropdown_item.h"

#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"

namespace engine {

void DropdownItem::Reflect(TypeBuilder<DropdownItem>& t) {
    t.Field("text", &DropdownItem::text).Field("checkmark", &DropdownItem::checkmark);
}

void DropdownItem::Setup(Dropdown& owner, int index, const std::string& label, bool selected) {
    owner_ = &owner;
    index_ = index;
    if (Text* shown = text.Lock()) {
        shown->text = label;
    }
    if (GameObject* mark = checkmark.Lock()) {
        mark->SetActive(selected);
    }
}

void DropdownItem::OnPointerClick(PointerEventData&) {
    if (Dropdown* owner = owner_.Lock(); owner != nullptr && IsInteractable()) {
        owner->OnItemPicked(index_);
    }
}

} // namespace engine

ENGINE_REGISTER_TYPE(engine::DropdownItem)
