/*
 * Maps a tween's elapsed fraction to its travelled fraction: OutQuad at 0.5 gives 0.5 * 1.5 =
 * 0.75.
 */
#include "platform/tween/tween_ease.h"

#include <algorithm>

namespace platform::tween {

float Evaluate(Ease ease, float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return clamped;
    case Ease::OutQuad:
        return clamped * (2.0f - clamped);
    }
    return clamped;
}

} // namespace platform::tween
