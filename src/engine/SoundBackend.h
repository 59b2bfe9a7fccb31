#pragma once

#include <string>

namespace engine {

// Where sound goes. The desktop build has no audio device: the recording backend stands
// in for the device's mixer and lists what played.
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;

  // Music of one source (one clip at a time per source); volume in [0, 1].
  virtual void PlayMusic(int source, const std::string& clip, float volume, bool loop) = 0;
  virtual void StopMusic(int source) = 0;
  virtual void SetMusicVolume(int source, float volume) = 0;
  virtual bool IsMusicPlaying(int source) const = 0;
  // A one-shot effect, mixed over whatever plays.
  virtual void PlayEffect(const std::string& clip, float volume) = 0;
};

}  // namespace engine
