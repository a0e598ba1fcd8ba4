#pragma once
// Puts the rectangle it sits on (the pause form's panel) over the battle board as the screen shows
// it: large enough to hide it, with a margin, so that a game cannot be studied while its clock
// holds, centred on it across and as near the middle of the screen as that allows. It keeps at least its
// authored size and at most the screen's width. It acts once, when the form first runs, after the board was
// laid out; with no board on the screen it stays where it was authored.

#include "engine/core/component.h"

namespace Game {

class BoardCover : public engine::Component {
    ENGINE_COMPONENT(BoardCover, "Game.BoardCover", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<BoardCover>& t);

    // Canvas units around the board: more than the panel picture's own edge of shadow.
    float margin = 32.0f;

protected:
    void Start() override;
};

} // namespace Game
