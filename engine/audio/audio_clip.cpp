/*
 * Ties a decoded chunk to its clip: the destructor frees the chunk before session_ is released,
 * while the mixer is still open.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, float lengthSeconds,
                     std::shared_ptr<MixerSession> session)
    : name_(std::move(name)), chunk_(chunk), lengthSeconds_(lengthSeconds), session_(std::move(session)) {
}

AudioClip::~AudioClip() {
    if (chunk_ != nullptr) {
        Mix_FreeChunk(chunk_);
    }
}

} // namespace engine
