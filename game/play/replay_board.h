#pragma once
// The replay scene's board: plays a stored solve back (replay.h) on tiles like the game's, with the
// clock as it ran and the moves counted as the header counted them. It reads the history and
// changes nothing: no record, no win, no statistics, nothing saved.
//
// Which solve it plays is chosen before the scene loads (Choose: the best or the last solve of a
// board size). Without a choice, or for a solve whose moves are not kept, it goes back to the cover.
//
// Each frame the replay's clock takes the frame's time at its speed and the tiles follow the moves
// whose time has come; while it plays it asks for the frame in which the clock's text or the board
// next changes, and sleeps between.

#include "engine/core/component.h"
#include "engine/core/scene_data.h"
#include "game/play/rank_config.h"
#include "game/rules/replay.h"
#include "game/state/history.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Text;
class Transform;
} // namespace engine

namespace Game {

class Box;

class ReplayBoard : public engine::Component {
    ENGINE_COMPONENT(ReplayBoard, "Game.ReplayBoard", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<ReplayBoard>& t);

    enum class Which { Best, Last };
    struct Choice {
        int rank = 3;
        Which which = Which::Best;
        bool operator==(const Choice&) const = default;
    };
    // The solve the next replay scene plays.
    static void Choose(Choice choice) { chosen_ = choice; }
    static std::optional<Choice> Chosen() { return chosen_; }
    // The solve a choice names, if it can be replayed.
    static const Solve* SolveOf(const History& history, Choice choice);

    // Set in the scene, as on the battle's board.
    std::shared_ptr<engine::Template> boxPrefab;
    std::array<RankConfig, 4> rcs{};
    engine::Ref<engine::Transform> board;
    engine::Ref<engine::Text> timer;
    engine::Ref<engine::Text> movesText;

    // The replay in play; null before the first frame or without one.
    const Replay* Playing() const { return replay_ ? &*replay_ : nullptr; }
    // What is played back.
    const std::optional<Choice>& Shown() const { return shown_; }
    const std::optional<Solve>& ShownSolve() const { return solve_; }
    const std::vector<engine::Ref<Box>>& Boxes() const { return boxes_; }

    // Pauses a replay in play; plays on a paused one, from the deal again once it has ended.
    void PlayOrPause();
    void StepForward();
    void StepBack();
    // 1x, 2x, 4x, then 1x again.
    void NextSpeed();

protected:
    // Before the first frame: the deal of the chosen solve on the board, playing at 1x.
    void Start() override;
    void Update() override;

private:
    engine::Vec3 CellPosition(Cell cell) const;
    void Show() const;

    static inline std::optional<Choice> chosen_;
    std::optional<Choice> shown_;
    std::optional<Solve> solve_;
    std::optional<Replay> replay_;
    std::vector<engine::Ref<Box>> boxes_;
    int rank_ = 3;
};

} // namespace Game
