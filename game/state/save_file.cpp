#include "game/state/save_file.h"

namespace Game {

bool SaveGameData(const std::filesystem::path& path, const GameData& data) {
    return WriteDataFile(path, SerializeGameData(data));
}

LoadedGameData LoadGameData(const std::filesystem::path& path) {
    LoadedGameData loaded;
    loaded.origin = LoadDataFile(path, [&loaded](std::string_view text) {
        std::optional<GameData> data = ParseGameData(text);
        if (data) {
            loaded.data = *data;
        }
        return data.has_value();
    });
    if (loaded.origin == DataFileOrigin::Missing || loaded.origin == DataFileOrigin::Recovered) {
        SaveGameData(path, loaded.data);
    }
    return loaded;
}

} // namespace Game
