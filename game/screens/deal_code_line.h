#pragma once
// The deal code of the board in play, on the pause and the win form: a "Deal code" line with a
// copy button, and the code under it as text a player can read out or type. Copy puts the code on
// the clipboard and says so on the button. Before a board is dealt there is no code: the rows are
// hidden.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
} // namespace engine

namespace Game {

// A code as the form shows it: as it is when short, else in groups of five characters, three
// groups a line, which reading takes back as the same code (spaces do not count).
std::string DealCodeShown(std::string_view code);

class DealCodeLine : public engine::Component {
    ENGINE_COMPONENT(DealCodeLine, "Game.DealCodeLine", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<DealCodeLine>& t);

    // Set in the form: the code's text, the copy button's label, and what hides without a code.
    engine::Ref<engine::Text> code;
    engine::Ref<engine::Text> copyLabel;
    std::vector<engine::Ref<engine::GameObject>> rows;

    // Bound to the copy button.
    void Copy();

protected:
    // Before the first frame: the code of the board in play.
    void Start() override;

private:
    std::string code_;
};

} // namespace Game
