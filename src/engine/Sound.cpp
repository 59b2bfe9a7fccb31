/*
 * Passes effects to a replaceable backend and keeps a list of clip paths. PlayEffect needs no null
 * test because a recorder fills in whenever no other backend is given.
 */
#include "engine/Sound.h"

#include <algorithm>

#include "engine/SoundRecorder.h"

namespace engine {

Sound& Sound::Get() {
  static Sound sound;
  return sound;
}

Sound::Sound() : backend_(std::make_unique<SoundRecorder>()) {}

void Sound::PlayEffect(const std::string& clip, float volume) {
  if (clip.empty()) return;
  backend_->PlayEffect(clip, std::clamp(volume, 0.0f, 1.0f));
}

void Sound::SetBackend(std::unique_ptr<SoundBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SoundRecorder>();
}

SoundRecorder* Sound::Recorder() { return dynamic_cast<SoundRecorder*>(backend_.get()); }

void Sound::RegisterClip(const std::string& path) {
  // A repeated path keeps its first place in the list.
  if (!path.empty() && !HasClip(path)) clips_.push_back(path);
}

std::vector<std::string> Sound::ClipsIn(const std::string& folder) const {
  std::vector<std::string> names;
  std::string prefix = folder.empty() ? "" : folder + "/";
  for (const auto& path : clips_) {
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    std::string rest = path.substr(prefix.size());
    // For folder "ui", "ui/click" is listed as "click" and "ui/a/b" is left out. An empty folder
    // lists only paths without a slash.
    if (rest.find('/') == std::string::npos) names.push_back(rest);
  }
  return names;
}

bool Sound::HasClip(const std::string& path) const {
  return std::find(clips_.begin(), clips_.end(), path) != clips_.end();
}

// Source ids keep counting, so sources from before the reset never share an id with new ones.
void Sound::Reset() {
  backend_ = std::make_unique<SoundRecorder>();
  clips_.clear();
}

}  // namespace engine
