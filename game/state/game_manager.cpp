#include "game/state/game_manager.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "framework/audio/audio_manager.h"
#include "game/state/deal_choice.h"
#include "game/state/save_file.h"

#include <filesystem>
#include <system_error>

namespace Game {

namespace {

namespace fs = std::filesystem;

// As the save-file loader decides it: a dangling link is a file there, to be kept aside.
bool SomethingAt(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

} // namespace

std::string GameManager::GetPath() {
    const std::string folder = engine::Application::persistentDataPath();
    if (folder.empty()) {
        return {};
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        engine::Log::Error("Could not make the data folder " + folder + ": " + error.message());
    }
    return folder + "/" + std::string(kGameDataFileName);
}

std::string GameManager::GetProgressPath() {
    const std::string folder = engine::Application::persistentDataPath();
    return folder.empty() ? std::string() : folder + "/" + std::string(kProgressFileName);
}

std::string GameManager::GetHistoryPath() {
    const std::string folder = engine::Application::persistentDataPath();
    return folder.empty() ? std::string() : folder + "/" + std::string(kHistoryFileName);
}

bool GameManager::SaveHistory() {
    if (!history_) {
        engine::Log::Warning("GameManager: no history to save before it is loaded");
        return false;
    }
    const std::string path = GetHistoryPath();
    return !path.empty() && Game::SaveHistory(path, *history_);
}

int GameManager::SessionStart(int rank) const {
    const auto found = sessionStart_.find(rank);
    return found != sessionStart_.end() ? found->second : 0;
}

void GameManager::TakeHistory(History history) {
    for (const auto& [rank, solves] : history.ranks) {
        sessionStart_[rank] = NewestOrdinal(history, rank);
    }
    history_ = std::move(history);
}

bool GameManager::SaveProgress() {
    if (!progress_) {
        engine::Log::Warning("GameManager: no progress to save before it is loaded");
        return false;
    }
    const std::string path = GetProgressPath();
    return !path.empty() && Game::SaveProgress(path, *progress_);
}

void GameManager::KeepGameInProgress(KeptGame game) {
    if (game && progress_) {
        progress_->games.insert_or_assign(game->first, std::move(game->second));
        SaveProgress();
    }
}

void GameManager::OnDestroy() {
    KeepGameInProgress(std::move(gameInPlay_));
}

void GameManager::OnApplicationPause(bool paused) {
    // Kept as at the end of the run, and still in play: a page hidden now may never be shown again.
    if (paused) {
        KeepGameInProgress(gameInPlay_);
    }
}

bool GameManager::Save() {
    if (!gd_) {
        engine::Log::Warning("GameManager: nothing to save before the game data is loaded");
        return false;
    }
    const std::string path = GetPath();
    return !path.empty() && SaveGameData(path, *gd_);
}

float GameManager::GetRecord(int k) const {
    return gd_ ? Game::GetRecord(*gd_, k) : 0.0f;
}

void GameManager::SetRecord(int k, float v) {
    if (gd_) {
        Game::SetRecord(*gd_, k, v);
    }
}

void GameManager::Awake() {
    SingletonBaseMB::Awake();
    const std::string path = GetProgressPath();
    if (path.empty()) {
        progress_.emplace();
    } else {
        progress_ = LoadProgress(path).data;
    }
}

void GameManager::Start() {
    StartRoutine(Load());
}

engine::Routine GameManager::Load() {
    const std::string path = GetPath();
    if (path.empty()) {
        // Said once here; the saves that follow fail without a word.
        engine::Log::Warning(
            "No folder to keep the game in: neither XDG_DATA_HOME nor HOME names one and the "
            "user database has no home folder for this account (--data-dir gives one); "
            "playing without saving");
        gd_.emplace();
        history_.emplace();
        ApplyChosenRank();
        ApplyVolumes();
        co_return;
    }
    if (SomethingAt(path)) {
        // A file is taken up in the next frame, not in the one that found it.
        co_await engine::NextFrame{};
    }
    // Missing, empty and unreadable files all end in saved defaults; an unreadable one is kept
    // aside first, so GD is always set from here on.
    gd_ = LoadGameData(path).data;
    TakeHistory(LoadHistory(GetHistoryPath()).data);
    ApplyChosenRank();
    ApplyVolumes();
}

void GameManager::ApplyChosenRank() {
    if (const std::optional<int> rank = DealChoice::WaitingCodeRank()) {
        gd_->Rank = *rank;
    }
}

void GameManager::ApplyVolumes() const {
    TOOLS::AudioManager& audio = TOOLS::AudioManager::GetInstance();
    audio.SetMusicVolume(gd_->MusicEnable ? 1.0f : 0.0f);
    audio.SetSoundVolume(gd_->SoundEnable ? 1.0f : 0.0f);
}

} // namespace Game
