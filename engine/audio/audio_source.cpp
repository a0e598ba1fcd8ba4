#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    // Binds the raw field, so loaded values bypass SetVolume; volume() clamps them on reading.
    t.Field("volume", &AudioSource::volume_);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() {
    if (std::shared_ptr<AudioDevice> device = channelDevice_.lock()) {
        device->ReleaseChannel(channel_);
    }
}

float AudioSource::volume() const {
    // Scene data may hold a volume outside 0..1.
    return ClampVolume(volume_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampVolume(volume);
    if (std::shared_ptr<AudioDevice> device = channelDevice_.lock()) {
        device->SetVolume(channel_, volume_);
    }
}

void AudioSource::Play() {
    std::shared_ptr<AudioDevice> device = AudioSystem::Get().device();
    if (device == nullptr) {
        return;
    }
    // True before the first play, and also if the device held before is gone, when channel_ no
    // longer means anything.
    if (channelDevice_.expired()) {
        channel_ = device->AcquireChannel();
        channelDevice_ = device;
    }
    std::shared_ptr<const AudioClip> decoded = clip != nullptr ? clip->Clip(*device) : nullptr;
    device->Play(channel_, std::move(decoded), volume(), loop);
}

void AudioSource::Stop() {
    if (std::shared_ptr<AudioDevice> device = channelDevice_.lock()) {
        device->Stop(channel_);
    }
}

bool AudioSource::isPlaying() const {
    std::shared_ptr<AudioDevice> device = channelDevice_.lock();
    if (device == nullptr) {
        return false;
    }
    // Brings the headless clock up to now first; otherwise a clip that has already played out
    // could still count as playing.
    AudioSystem::Get().FollowGameTime();
    return device->IsPlaying(channel_);
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClipAsset> clip, Vec3 position, float volume) {
    if (clip == nullptr) {
        return;
    }
    GameObject& object = GameObject::Create("One shot audio");
    object.transform().SetPosition(position);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.SetVolume(volume);
    source.removeWhenDone_ = true;
    source.Play();
    // With no device or a clip that does not decode, nothing has started, so the object goes at
    // once.
    if (!source.isPlaying()) {
        Destroy(object);
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (removeWhenDone_ && !isPlaying()) {
        Destroy(gameObject());
    }
}

} // namespace engine
