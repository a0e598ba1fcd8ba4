#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, float lengthSeconds,
                     std::shared_ptr<MixerSession> session)
    : name_(std::move(name)), chunk_(chunk), lengthSeconds_(lengthSeconds), session_(std::move(session)) {
}

AudioClip::AudioClip(std::string name, Mix_Music* music,
                     std::shared_ptr<const std::vector<std::uint8_t>> encoded, float lengthSeconds,
                     std::shared_ptr<MixerSession> session)
    : name_(std::move(name)), music_(music), encoded_(std::move(encoded)), lengthSeconds_(lengthSeconds),
      session_(std::move(session)) {
}

AudioClip::~AudioClip() {
    if (chunk_ != nullptr) {
        Mix_FreeChunk(chunk_);
    }
    if (music_ != nullptr) {
        // Halts the music first if it is playing, so the mixer no longer reads the bytes.
        Mix_FreeMusic(music_);
    }
}

} // namespace engine
