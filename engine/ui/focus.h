#pragma once
// Keyboard focus, as desktop toolkits give it: one control at a time has the focus, and a ring
// around it shows which once the keyboard is used to move it.
//
//   Tab, Shift+Tab  move the focus to the next or previous focus stop in reading order
//                   (reading_order.h), round from the last to the first; with no focus, the first
//                   Tab goes to the first stop and Shift+Tab to the last. The ring shows.
//   Enter, Space    while the ring shows, press the focused control (Selectable::Submit). The
//                   presses are then the focus's: a component that reads these keys for a screen's
//                   main button asks TookKey first. Without the ring they are left to it. A
//                   control that takes typing (a text field) types a space with Space instead.
//   arrows          go to the focused control (Selectable::Navigate): a shut dropdown steps its
//                   value, an open list moves among its options, and the ring shows; arrows that no
//                   control takes are left to the screen (the board slides its tiles).
//   a press         of the pointer hides the ring; on a control it gives that control the focus.
// Keys held with Ctrl or Alt belong to shortcuts and are left alone.
//
// The focus stops are the interactable controls that a tap at their centre would reach: none
// under a form, a mask or an open list, so under a pop-up form only the form's own controls. A
// focused control that stops being one (covered, hidden, switched off, destroyed with its scene)
// loses the focus, and Enter goes to the screen's main button again until a Tab.
//
// The ring is drawn above every canvas and below the overlays added after it (the ads): a band of
// the ring colour between two thin bands of the halo colour, a little outside the control, with
// the control's corner roundness (Selectable::focusRingRoundness), so that it stands out on light
// and dark backgrounds alike. Its sizes are canvas units, scaled with the control's canvas.
//
// Main thread only. Install() once per world, after Input and the event system, and after the
// render system (when there is one) so that the ring is drawn.

#include "engine/core/math.h"
#include "engine/input/keys.h"

#include <vector>

namespace engine {

class Selectable;

class Focus {
public:
    // Registers the frame hook and the ring with the world and the current render system, and
    // forgets the focus; the ring colours are kept.
    static void Install();

    // The control with the focus, null when none has it.
    static Selectable* Current();
    // Gives the focus to a control (null takes it away); the ring shows or not as before.
    static void Set(Selectable* control);
    // The ring is drawn: a key moved the focus since the last press of the pointer, and a control
    // has it.
    static bool RingShown();
    // Whether this frame's press of the key went to the focus.
    static bool TookKey(Key key);

    // The controls that Tab goes through, in reading order.
    static std::vector<Selectable*> Stops();
    // Interactable, and a tap at its centre would reach it.
    static bool IsStop(const Selectable& control);

    // The ring's band and the thin bands beside it; a theme sets them.
    static void SetRingColors(Color ring, Color halo);
    static Color RingColor();
    static Color HaloColor();
};

} // namespace engine
