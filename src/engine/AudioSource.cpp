/*
 * Plays one clip through the Sound backend under a numeric source id. Setters store their value
 * first and pass the effective volume on only once an id exists; Stop and IsPlaying likewise skip
 * the backend without one.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Sound.h"

namespace engine {

// A copy is a new source: it does not take over what the original plays.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnEnable_(other.playOnEnable_) {}

int AudioSource::Id() {
  // Taken at the first Play with a clip, so a source that never plays music uses no id.
  if (sourceId_ == 0) sourceId_ = Sound::Get().NewSourceId();
  return sourceId_;
}

void AudioSource::Play() {
  if (clip_.empty()) return;
  Sound::Get().Backend().PlayMusic(Id(), clip_, EffectiveVolume(), loop_);
}

void AudioSource::Play(const std::string& clip) {
  clip_ = clip;
  Play();
}

void AudioSource::Stop() {
  if (sourceId_ != 0) Sound::Get().Backend().StopMusic(sourceId_);
}

bool AudioSource::IsPlaying() const { return sourceId_ != 0 && Sound::Get().Backend().IsMusicPlaying(sourceId_); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (sourceId_ != 0) Sound::Get().Backend().SetMusicVolume(sourceId_, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // Muting sends 0 but leaves volume_ alone, so unmuting restores it.
  if (sourceId_ != 0) Sound::Get().Backend().SetMusicVolume(sourceId_, EffectiveVolume());
}

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
  // Volume 0.5 with scale 0.5 plays at 0.25. No source id is passed, unlike for music.
  Sound::Get().PlayEffect(clip, EffectiveVolume() * std::clamp(volumeScale, 0.0f, 1.0f));
}

void AudioSource::OnEnable() {
  if (playOnEnable_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
