#pragma once
// A sound decoded from WAV or OGG bytes into the mixer's output format, ready to play.

#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class MixerSession;

class AudioClip {
public:
    // Takes ownership of the chunk; the session keeps the mixer open while the clip exists, so a
    // clip may safely outlive the device that decoded it.
    AudioClip(std::string name, Mix_Chunk* chunk, float lengthSeconds, std::shared_ptr<MixerSession> session);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    float LengthSeconds() const { return lengthSeconds_; }
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    std::string name_;
    Mix_Chunk* chunk_;
    float lengthSeconds_;
    std::shared_ptr<MixerSession> session_;
};

} // namespace engine
