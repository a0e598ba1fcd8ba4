#include "app/history_export.h"

#include "app/data_folder.h"
#include "engine/core/application.h"
#include "game/state/game_manager.h"
#include "game/state/history.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace app {
namespace {

int Failure(int code, const std::string& message) {
    std::fprintf(stderr, "slidepuzzle: %s\n", message.c_str());
    return code;
}

bool WriteText(const std::string& file, const std::string& text) {
    if (file == "-") {
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

} // namespace

int ExportHistory(const Options& options) {
    if (options.dataDir) {
        if (const engine::Result<void> usable = CheckFolder(*options.dataDir); !usable) {
            return Failure(2, "the data folder " + *options.dataDir + " " + usable.Error());
        }
        engine::Application::SetPersistentDataPath(*options.dataDir);
    }
    const std::string path = Game::GameManager::GetHistoryPath();
    if (path.empty()) {
        return Failure(2, "no data folder to read the history from (--data-dir gives one)");
    }
    const Game::LoadedHistory loaded = Game::LoadHistory(path);
    std::error_code error;
    const bool unusable =
        loaded.origin == Game::DataFileOrigin::Recovered ||
        (loaded.origin == Game::DataFileOrigin::Unsaved && std::filesystem::exists(path, error));
    if (unusable) {
        return Failure(1, "the history in " + path + " could not be read");
    }
    if (!WriteText(*options.exportHistory, Game::HistoryCsv(loaded.data))) {
        return Failure(1, "cannot write the history to " + *options.exportHistory);
    }
    return 0;
}

} // namespace app
