#pragma once
// The owner of the player's saved data. Created on first use on its own scene object
// "_Game.GameManager", kept across scene loads. It loads gd.json from the persistent-data folder
// as soon as it starts: GD is none until then, which is one frame after creation when there is no
// file and two when there is (the text is taken up the frame after the file was found).
//
// Reading and writing Rank, MusicEnable and SoundEnable go straight through GD; only Save writes
// them out.

#include "engine/core/routine.h"
#include "framework/core/singleton_base_mb.h"
#include "game/state/game_data.h"

#include <optional>
#include <string>

namespace Game {

class GameManager : public TOOLS::SingletonBaseMB<GameManager> {
    ENGINE_COMPONENT(GameManager, "Game.GameManager", engine::Component)
public:
    // "<persistent-data folder>/gd.json"; the folder is made when it is missing.
    static std::string GetPath();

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

    // Reads the file (defaults, saved at once, when it is missing or unusable; an unusable one is
    // kept aside first), then sets the music and sound volumes from the switches.
    engine::Routine Load();

protected:
    // Before the first frame: starts Load.
    void Start() override;

private:
    void ApplyVolumes() const;

    std::optional<GameData> gd_;
};

} // namespace Game
