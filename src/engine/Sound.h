#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/SoundBackend.h"

namespace engine {

class SoundRecorder;

// The sound service: one-shot effects by clip name, the backend that music sources play
// through, and the names of the sound clips the resources hold (by folder).
//
//   Sound::Get().PlayEffect("click");
//   Sound::Get().Recorder()->Effects();        // headless: what played
class Sound {
 public:
  static Sound& Get();

  // Volume is clamped to [0, 1].
  void PlayEffect(const std::string& clip, float volume = 1.0f);

  SoundBackend& Backend() { return *backend_; }
  // Null puts a fresh recorder back.
  void SetBackend(std::unique_ptr<SoundBackend> backend);
  // The backend when it is the recorder (headless), else null.
  SoundRecorder* Recorder();

  // Clip names, registered as "Folder/name" by the resources; listed per folder in order.
  void RegisterClip(const std::string& path);
  std::vector<std::string> ClipsIn(const std::string& folder) const;
  bool HasClip(const std::string& path) const;

  // A fresh id for a music source.
  int NewSourceId() { return nextSource_++; }

  // Fresh recorder, no clips (tests).
  void Reset();

 private:
  Sound();
  std::unique_ptr<SoundBackend> backend_;
  std::vector<std::string> clips_;
  int nextSource_ = 1;
};

}  // namespace engine
