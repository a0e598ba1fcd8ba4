#pragma once
// A sound ready to play: decoded whole into the mixer's output format (short effects), or kept
// in its compressed bytes and decoded as it plays (long clips: music). Only one streamed clip
// plays at a time: the mixer has one music stream.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerSession;

class AudioClip {
public:
    // Takes ownership of the chunk; the session keeps the mixer open while the clip exists, so a
    // clip may safely outlive the device that decoded it.
    AudioClip(std::string name, Mix_Chunk* chunk, float lengthSeconds, std::shared_ptr<MixerSession> session);
    // Takes ownership of the music, which reads `encoded` as it plays: the clip keeps the bytes.
    AudioClip(std::string name, Mix_Music* music, std::shared_ptr<const std::vector<std::uint8_t>> encoded,
              float lengthSeconds, std::shared_ptr<MixerSession> session);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    float LengthSeconds() const { return lengthSeconds_; }
    bool IsStreamed() const { return music_ != nullptr; }
    // Null for a streamed clip.
    Mix_Chunk* Chunk() const { return chunk_; }
    // Null for a decoded clip.
    Mix_Music* Music() const { return music_; }

private:
    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
    float lengthSeconds_;
    std::shared_ptr<MixerSession> session_;
};

} // namespace engine
