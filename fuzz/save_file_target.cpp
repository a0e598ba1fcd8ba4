#include "engine/core/log.h"
#include "fuzz/require.h"
#include "game/state/save_file.h"

#include <cmath>
#include <string_view>

namespace fuzz {

// What is read back is kept as it was read (any whole Rank, any finite time), and saving it and
// reading it again gives the same state.
void SaveFile(Bytes bytes) {
    const engine::LogCapture quiet;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::optional<Game::GameData> data = Game::ParseGameData(text);
    if (!data) {
        return;
    }
    for (const auto& [rank, time] : data->rts) {
        Require(std::isfinite(time), "a best time that is not a number");
    }
    const std::string saved = Game::SerializeGameData(*data);
    const std::optional<Game::GameData> again = Game::ParseGameData(saved);
    Require(again.has_value(), "the saved text does not read back: " + saved);
    Require(*again == *data, "the saved text reads back as other data: " + saved);
}

} // namespace fuzz
