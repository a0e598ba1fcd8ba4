#pragma once
// Dropdown: a choice among text options. A tap opens its option list, a copy of `template` (an
// inactive child, holding one DropdownItem as the pattern for every option) made a child of the
// dropdown named "Dropdown List". The list exists only while open: picking an option or a press
// anywhere outside the list destroys it (at the end of that frame) and the press reaches nothing
// else; so does Escape. The list's coming and going is seen in the dropdown's child count.
//
// Setting the value (by code or by a pick) raises onValueChanged only when it changes; a value
// read from scene data raises nothing.
//
// The mouse wheel over the shut dropdown steps through the options as a desktop list box does: a
// notch towards the player picks the next option, one away the previous, stopping at both ends.
// Fractions of a notch (touchpads) add up until they make a whole one.
//
// With the keyboard focus (focus.h): Enter or Space opens the list and puts the focus on the
// current option, whose neighbours Up and Down reach and which Enter or Space picks; the focus
// comes back to the dropdown when the list goes. On the shut dropdown Down and Up step through the
// options as the wheel does.

#include "engine/core/event.h"
#include "engine/core/transform.h"
#include "engine/ui/selectable.h"

#include <string>
#include <vector>

namespace engine {

class DropdownItem;
class Text;

struct DropdownOption {
    std::string text{};
    static void Reflect(StructBuilder<DropdownOption>& s);
};

class Dropdown : public Selectable, public IPointerClickHandler, public IScrollHandler {
    ENGINE_COMPONENT(Dropdown, "engine.Dropdown", Selectable)
public:
    static void Reflect(TypeBuilder<Dropdown>& t);

    // "template" in scene data.
    Ref<RectTransform> listTemplate;
    // Shows the chosen option's text.
    Ref<Text> captionText;
    std::vector<DropdownOption> options;
    Event<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when the value changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }

    void OnPointerClick(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void Submit() override { Show(); }
    bool Navigate(MoveDirection direction) override;
    // Called by the list's items.
    void OnItemPicked(int index);
    // The item of the open list that shows this option; null when shut or out of range.
    DropdownItem* ItemAt(int index) const;

protected:
    // A value from scene data outside the options is brought inside them, silently.
    void Start() override { SetValueWithoutNotify(value_); }
    void Update() override;
    void OnDisable() override;

private:
    int Clamp(int value) const;
    void Fill(GameObject& list);

    int value_ = 0;
    Ref<GameObject> list_;
    // Notches turned towards the player and not yet used.
    float wheelNotches_ = 0.0f;
};

} // namespace engine
