#include "game/rules/clock_record.h"

#include "game/rules/clock_text.h"

namespace Game {

std::optional<float> RecordAfterWin(float record, float gameTime) {
    if (record == 0.0f || record > gameTime) {
        return RoundedClockTime(gameTime);
    }
    return std::nullopt;
}

} // namespace Game
