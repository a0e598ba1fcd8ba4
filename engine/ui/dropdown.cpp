#include "engine/ui/dropdown.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "engine/input/input.h"
#include "engine/ui/dropdown_item.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DropdownOption::Reflect(StructBuilder<DropdownOption>& s) {
    s.Field("text", &DropdownOption::text);
}

void Dropdown::Reflect(TypeBuilder<Dropdown>& t) {
    t.Field("template", &Dropdown::listTemplate)
        .Field("captionText", &Dropdown::captionText)
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value_)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide)
        .Method("SetValue", &Dropdown::SetValue);
}

int Dropdown::Clamp(int value) const {
    // With three options, 5 becomes 2 and -1 becomes 0. The empty case is split off because
    // std::clamp must not get an upper bound below the lower one.
    return options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) {
    value = Clamp(value);
    // Compared after clamping, so with three options and value 2 a request for 7 notifies nobody.
    if (value == value_) {
        return;
    }
    value_ = value;
    // The caption changes first, so listeners already find the new text.
    RefreshShownValue();
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
    // Refreshes the caption even when the value stays the same, which helps after the options have
    // changed.
    value_ = Clamp(value);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Lock()) {
        // Clamped again because scene data sets value_ directly and options can shrink later.
        // Without options, index 0 fails the size test and the caption is cleared.
        const auto index = static_cast<std::size_t>(Clamp(value_));
        caption->text = index < options.size() ? options[index].text : std::string();
    }
}

void Dropdown::Show() {
    if (!IsInteractable() || IsExpanded() || !listTemplate) {
        return;
    }
    GameObject& list = Instantiate(listTemplate->gameObject(), &transform());
    list.SetName("Dropdown List");
    Fill(list);
    if (!list.IsAlive()) {
        return;
    }
    list.SetActive(true);
    list_ = &list;
    EventSystem::CaptureTouches(list, [self = Ref<Dropdown>(this)] {
        if (self) {
            self->Hide();
        }
    });
    if (Focus::Current() == this) {
        Focus::Set(ItemAt(value_));
    }
}

DropdownItem* Dropdown::ItemAt(int index) const {
    const GameObject* list = list_.Lock();
    if (list == nullptr) {
        return nullptr;
    }
    for (DropdownItem* item : list->GetComponentsInChildren<DropdownItem>()) {
        if (item->index() == index) {
            return item;
        }
    }
    return nullptr;
}

void Dropdown::Fill(GameObject& list) {
    DropdownItem* pattern = list.GetComponentInChildren<DropdownItem>(true);
    if (pattern == nullptr) {
        Log::Warning("Dropdown '" + gameObject().Name() + "': its template has no DropdownItem");
        Destroy(list);
        return;
    }
    GameObject& patternObject = pattern->gameObject();
    Transform* parent = patternObject.transform().parent();
    const RectTransform* patternRect = patternObject.rectTransform();
    // Items stack downwards from the pattern's place, one pattern height apart.
    const float step = patternRect != nullptr ? patternRect->rect().height : 0.0f;
    const Vec2 first = patternRect != nullptr ? patternRect->anchoredPosition() : Vec2{};
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Option 0 takes the pattern itself and later options copy it after it was set up, so each
        // copy has to be renamed, moved and set up afresh.
        GameObject& item = i == 0 ? patternObject : Instantiate(patternObject, parent);
        const int index = static_cast<int>(i);
        item.SetName("Item " + std::to_string(i) + ": " + options[i].text);
        if (RectTransform* rect = item.rectTransform()) {
            // With a first y of -10 and a height of 30, three items land at -10, -40 and -70.
            rect->SetAnchoredPosition({first.x, first.y - step * static_cast<float>(i)});
        }
        item.GetComponent<DropdownItem>()->Setup(*this, index, options[i].text, index == value_);
    }
    // The loop never touched the pattern in this case, and it would show as a stray item.
    if (options.empty()) {
        patternObject.SetActive(false);
    }
}

void Dropdown::Hide() {
    if (GameObject* list = list_.Lock()) {
        const Selectable* focused = Focus::Current();
        if (focused != nullptr && focused->transform().IsChildOf(list->transform())) {
            Focus::Set(this);
        }
        EventSystem::ReleaseTouches(*list);
        Destroy(*list);
    }
    list_.Reset();
}

void Dropdown::Update() {
    if (IsExpanded() && Input::GetKeyDown(Key::Escape)) {
        Hide();
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    Show();
}

void Dropdown::OnScroll(PointerEventData& data) {
    if (IsExpanded() || !IsInteractable()) {
        return;
    }
    wheelNotches_ -= data.scrollDelta.y;
    const float whole = std::trunc(wheelNotches_);
    wheelNotches_ -= whole;
    if (whole != 0.0f) {
        SetValue(value_ + static_cast<int>(whole));
    }
}

bool Dropdown::Navigate(MoveDirection direction) {
    if (IsExpanded() || !IsInteractable() ||
        (direction != MoveDirection::Down && direction != MoveDirection::Up)) {
        return false;
    }
    SetValue(value_ + (direction == MoveDirection::Down ? 1 : -1));
    return true;
}

void Dropdown::OnItemPicked(int index) {
    // Listeners run while the list is still open, and picking the current value again still closes
    // it.
    SetValue(index);
    Hide();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

} // namespace engine
