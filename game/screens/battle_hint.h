#pragma once
// The hint in the battle header. The hint button, or the H key, asks the hint service for the best
// next touch from the board's position; the board marks that tile, and the hint label says how many
// moves the solution has left: exactly ("N moves to go") for 3 x 3 and 4 x 4 boards, whose hints are
// optimal, roughly ("About N moves to go") for 5 x 5 and 6 x 6 boards, whose hints are near optimal.
// Others (the placement solver's, after a search out of time) are labelled as not the shortest way.
// While the answer is sought the label says so, and says when the pattern databases are still being
// made ready; the frame never waits for it. Asking again
// after following the mark answers at once from the same solution. A game in which a hint was shown
// still counts as won, but sets no record (the board keeps that). While the pause form's switch to
// keep showing hints is on (hint_switch.h), every position of the game is marked as it comes.

#include "engine/core/component.h"
#include "game/rules/solution.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Game {

class Battle;

class BattleHint : public engine::Component {
    ENGINE_COMPONENT(BattleHint, "Game.BattleHint", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<BattleHint>& t);

    engine::Ref<Battle> battle;
    engine::Ref<engine::Button> hintBtn;
    engine::Ref<engine::Text> hintText;

    // Bound to the hint button.
    void ShowHint();

    // How well a solution's length tells the fewest moves left.
    enum class Count { Exact, Rough, None };
    static Count CountOf(const Solution& solution);
    // The label's text for a solution with `left` touches to go.
    static std::string LabelFor(int left, Count count);

protected:
    // Each frame: the H key; the button usable while the board takes moves; the label cleared once
    // the board has moved on from the position it spoke of; the next mark while the switch is on.
    void Update() override;
    // A hint still sought is dropped.
    void OnDestroy() override;

private:
    // Marks the next touch of the kept solution if the board stands on it; false otherwise.
    bool ShowFromSolution();
    void Answered(const Board& position, const std::optional<Solution>& solution);
    void SetLabel(const std::string& text);

    // The solution of the last answer: the positions along it, and the touch from each.
    std::vector<Board> path_;
    std::vector<Cell> touches_;
    Count count_ = Count::None;
    // The position the label speaks of.
    std::optional<Board> shownFor_;
    // The last position marked because the switch to keep showing hints is on.
    std::optional<Board> autoShownFor_;
};

} // namespace Game
