#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/SoundBackend.h"

namespace engine {

// One thing that happened to the speakers.
struct SoundRecord {
  enum class Kind { Music, MusicStop, Effect };
  Kind kind = Kind::Effect;
  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  int source = 0;      // 0 for effects
  int64_t millis = 0;  // Device clock when it happened
};

// The headless backend: records the last kKept plays and stops for tests and the text front-end.
// Music without a known clip length plays until stopped; SetClipLength lets a one-time
// clip end by itself on the device clock.
class SoundRecorder : public SoundBackend {
 public:
  void PlayMusic(int source, const std::string& clip, float volume, bool loop) override;
  void StopMusic(int source) override;
  void SetMusicVolume(int source, float volume) override;
  bool IsMusicPlaying(int source) const override;
  void PlayEffect(const std::string& clip, float volume) override;

  // Bounded, so that hours of play keep its memory flat.
  static constexpr size_t kKept = 1000;
  const std::deque<SoundRecord>& Records() const { return records_; }
  std::vector<SoundRecord> Effects() const;
  std::vector<SoundRecord> Music() const;
  // The clip a source plays now, empty when none.
  std::string PlayingClip(int source) const;
  float MusicVolume(int source) const;
  void Clear() { records_.clear(); }

  void SetClipLength(const std::string& clip, double seconds) {
    clipMillis_[clip] = static_cast<int64_t>(seconds * 1000);
  }

 private:
  struct Playing {
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    int64_t startMillis = 0;
  };
  void Keep(SoundRecord record);
  std::deque<SoundRecord> records_;
  std::map<int, Playing> playing_;
  std::map<std::string, int64_t> clipMillis_;
};

}  // namespace engine
