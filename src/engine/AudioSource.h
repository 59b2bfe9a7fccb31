#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"

namespace engine {

// A music player on a scene object: one clip at a time, with volume, loop and mute.
// It stops when its object becomes inactive or is destroyed.
//
//   auto* music = obj->AddComponent<engine::AudioSource>();
//   music->SetLoop(true);
//   music->Play("bgm_city");
//   music->PlayOneShot("click");              // an effect at this source's volume
class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);
  std::shared_ptr<Component> Clone() const override { return std::make_shared<AudioSource>(*this); }

  const std::string& Clip() const { return clip_; }
  void SetClip(const std::string& clip) { clip_ = clip; }
  // Plays the clip from the start (nothing when no clip is set).
  void Play();
  void Play(const std::string& clip);
  void Stop();
  bool IsPlaying() const;

  float Volume() const { return volume_; }
  // Clamped to [0, 1]; applies at once to what plays.
  void SetVolume(float volume);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  // Play on every enable (as a scene's background music does).
  bool PlayOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool play) { playOnEnable_ = play; }

  void PlayOneShot(const std::string& clip, float volumeScale = 1.0f);

  int SourceId() const { return sourceId_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }
  int Id();

  std::string clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnEnable_ = false;
  int sourceId_ = 0;
};

}  // namespace engine
