#pragma once
// Puts the rectangle it sits on (the pause form's panel) over the battle board: centred on the
// board as the screen shows it and large enough to hide it, with a margin, so that a game cannot be
// studied while its clock holds. It keeps at least its authored size and at most the screen's
// width. It acts once, when the form first runs, after the board was laid out; with no board on
// the screen it stays where it was authored.

#include "engine/core/component.h"

namespace Game {

class BoardCover : public engine::Component {
    ENGINE_COMPONENT(BoardCover, "Game.BoardCover", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<BoardCover>& t);

    // Canvas units around the board.
    float margin = 12.0f;

protected:
    void Start() override;
};

} // namespace Game
