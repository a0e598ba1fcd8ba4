#include "engine/ui/dropdown_item.h"

#include "engine/ui/dropdown.h"
#include "engine/ui/focus.h"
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
    Submit();
}

void DropdownItem::Submit() {
    if (Dropdown* owner = owner_.Lock(); owner != nullptr && IsInteractable()) {
        owner->OnItemPicked(index_);
    }
}

bool DropdownItem::Navigate(MoveDirection direction) {
    const Dropdown* owner = owner_.Lock();
    if (owner == nullptr || (direction != MoveDirection::Down && direction != MoveDirection::Up)) {
        return false;
    }
    // At either end the focus stays: the arrow is still the list's.
    if (DropdownItem* next = owner->ItemAt(index_ + (direction == MoveDirection::Down ? 1 : -1))) {
        Focus::Set(next);
    }
    return true;
}

} // namespace engine
