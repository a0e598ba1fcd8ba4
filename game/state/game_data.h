#pragma once
// The player's lasting data: the last chosen rank, the audio switches and the best time per rank.
// Saved as gd.json (see save_file.h).

#include <map>

namespace Game {

struct GameData {
    // Best time in seconds per rank, rounded to one decimal; 0 means no record.
    std::map<int, float> rts{{3, 0.0f}, {4, 0.0f}, {5, 0.0f}, {6, 0.0f}};
    int Rank = 3;
    bool MusicEnable = true;
    bool SoundEnable = true;

    bool operator==(const GameData&) const = default;
};

// The best time for a rank, or 0 when the table has no entry for it.
float GetRecord(const GameData& data, int rank);

// Sets the best time for a rank that the table has; other ranks are never added.
void SetRecord(GameData& data, int rank, float time);

} // namespace Game
