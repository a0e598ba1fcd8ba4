#pragma once
// "Play a code", opened from the cover: a text field for a deal code (typed or pasted), a line
// that says why a code is none, Cancel (Escape) and Play (Enter). Play with a good code chooses
// its board size and deals its position in the next game; with a bad one the form stays open and
// the line says what is wrong. Typing again clears the line.

#include "framework/ui/base_ui_form.h"

#include <string>
#include <string_view>

namespace engine {
class InputField;
class Text;
} // namespace engine

namespace Game {

struct DealCodeParse;

// Why a text is no deal code, in one line of the interface's language.
std::string DealCodeProblemText(const DealCodeParse& parse);

class CodeForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(CodeForm, "Game.CodeForm", TOOLS::BaseUIForm)
public:
    static void Reflect(engine::TypeBuilder<CodeForm>& t);

    engine::Ref<engine::InputField> field;
    engine::Ref<engine::Text> problem;

    // Bound to the Play button and to Enter in the field.
    void Play();
    // Bound to the field's changes.
    void ClearProblem();

protected:
    // Before the first frame: what the base form does; the field takes the typing at once.
    void Start() override;
};

} // namespace Game
