#pragma once
// The owner of the player's saved data. Created on first use on its own scene object
// "_Game.GameManager", kept across scene loads. It loads gd.json from the persistent-data folder
// as soon as it starts: GD is none until then, which is one frame after creation when there is no
// file and two when there is (the text is taken up the frame after the file was found).
//
// Reading and writing Rank, MusicEnable and SoundEnable go straight through GD; only Save writes
// them out. Beside it the manager keeps the progress (statistics, fewest moves, games left in
// progress, daily deals, the theme) of progress.json, read at once when the manager is created, so
// that the first frame is drawn in the player's theme, and the history of every solve of
// history.json, loaded with GD; they are written by SaveProgress and SaveHistory.

#include "engine/core/routine.h"
#include "framework/core/singleton_base_mb.h"
#include "game/state/game_data.h"
#include "game/state/history.h"
#include "game/state/progress.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Game {

class GameManager : public TOOLS::SingletonBaseMB<GameManager> {
    ENGINE_COMPONENT(GameManager, "Game.GameManager", engine::Component)
public:
    // "<persistent-data folder>/gd.json"; the folder is made when it is missing. Empty when there is
    // no such folder (no home folder): the game then plays without saving.
    static std::string GetPath();
    // progress.json and history.json in the same folder (which GetPath makes); empty as GetPath.
    static std::string GetProgressPath();
    static std::string GetHistoryPath();

    // The loaded data, or null before loading has finished.
    GameData* GD() { return gd_ ? &*gd_ : nullptr; }
    const GameData* GD() const { return gd_ ? &*gd_ : nullptr; }
    void SetGD(GameData data) { gd_ = std::move(data); }

    // Replaces the file with GD. False when there is no GD yet (the file is left alone rather than
    // overwritten with nothing) or when writing fails (logged; the old file stays).
    bool Save();

    // The best time for rank k; 0 without data or for a rank the table lacks.
    float GetRecord(int k) const;
    // Sets the best time for a rank the table has; anything else changes nothing.
    void SetRecord(int k, float v);

    // The progress, or null before loading has finished.
    Progress* GetProgress() { return progress_ ? &*progress_ : nullptr; }
    const Progress* GetProgress() const { return progress_ ? &*progress_ : nullptr; }
    // Replaces progress.json with the progress; false, as Save, without one or on failure.
    bool SaveProgress();

    // The history of solves, or null before loading has finished.
    History* GetHistory() { return history_ ? &*history_ : nullptr; }
    const History* GetHistory() const { return history_ ? &*history_ : nullptr; }
    // Replaces history.json with the history; false, as Save, without one or on failure.
    bool SaveHistory();
    // The number of the newest solve of a rank when this run loaded the history: the solves of
    // this session are numbered after it.
    int SessionStart(int rank) const;

    // A game of a rank left unfinished: none when there is nothing to keep.
    using KeptGame = std::optional<std::pair<int, GameInProgress>>;
    // Keeps the game in the progress and saves it.
    void KeepGameInProgress(KeptGame game);
    // What to keep of the game being played if the run ended now, kept up to date by the board.
    // At the end of the run every object goes at once, this manager before the board, so the
    // manager keeps it then; a board that goes first keeps its game itself.
    void SetGameInPlay(KeptGame game) { gameInPlay_ = std::move(game); }
    // Only the clock of the game in play moved on.
    void SetGameInPlayTime(float gameTime) {
        if (gameInPlay_) {
            gameInPlay_->second.gameTime = gameTime;
        }
    }

    // Reads the file (defaults, saved at once, when it is missing or unusable; an unusable one is
    // kept aside first), then sets the music and sound volumes from the switches.
    engine::Routine Load();

protected:
    // On creation: reads the progress.
    void Awake() override;
    // Before the first frame: starts Load.
    void Start() override;
    // At the end of the run: keeps the game in progress.
    void OnDestroy() override;
    // Going to the background: keeps the game in progress the same way, and plays on.
    void OnApplicationPause(bool paused) override;

private:
    void ApplyVolumes() const;
    // Takes up the loaded history and notes where this session's solves begin.
    void TakeHistory(History history);
    // A deal code waiting to be dealt chooses its board size: the cover then shows it.
    void ApplyChosenRank();

    std::optional<GameData> gd_;
    std::optional<Progress> progress_;
    std::optional<History> history_;
    std::map<int, int> sessionStart_;
    KeptGame gameInPlay_;
};

} // namespace Game
