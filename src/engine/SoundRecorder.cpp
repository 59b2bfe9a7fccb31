/*
 * Keeps a bounded history of plays and stops apart from the current music of each source. Whether
 * music still plays is worked out from the device clock when asked, so a clip that runs out leaves
 * no record, and its entry stays until the source is stopped or plays again.
 */
#include "engine/SoundRecorder.h"

#include "engine/Device.h"

namespace engine {

void SoundRecorder::Keep(SoundRecord record) {
  if (records_.size() >= kKept) records_.pop_front();
  records_.push_back(std::move(record));
}

void SoundRecorder::PlayMusic(int source, const std::string& clip, float volume, bool loop) {
  int64_t now = Device::Get().Millis();
  // Replacing the entry restarts the clock; the clip it replaces gets no MusicStop record.
  playing_[source] = Playing{clip, volume, loop, now};
  Keep(SoundRecord{SoundRecord::Kind::Music, clip, volume, loop, source, now});
}

void SoundRecorder::StopMusic(int source) {
  auto it = playing_.find(source);
  if (it == playing_.end()) return;
  // The record copies from the entry, so it must be made before the erase.
  Keep(SoundRecord{SoundRecord::Kind::MusicStop, it->second.clip, it->second.volume, it->second.loop, source,
                   Device::Get().Millis()});
  playing_.erase(it);
}

void SoundRecorder::SetMusicVolume(int source, float volume) {
  auto it = playing_.find(source);
  // Records keep the volume the clip started with; only the entry changes.
  if (it != playing_.end()) it->second.volume = volume;
}

bool SoundRecorder::IsMusicPlaying(int source) const {
  auto it = playing_.find(source);
  if (it == playing_.end()) return false;
  if (it->second.loop) return true;
  auto length = clipMillis_.find(it->second.clip);
  if (length == clipMillis_.end()) return true;
  // A 2000 ms clip started at 5000 still plays at 6999 and has ended at 7000.
  return Device::Get().Millis() - it->second.startMillis < length->second;
}

void SoundRecorder::PlayEffect(const std::string& clip, float volume) {
  Keep(SoundRecord{SoundRecord::Kind::Effect, clip, volume, false, 0, Device::Get().Millis()});
}

std::vector<SoundRecord> SoundRecorder::Effects() const {
  std::vector<SoundRecord> out;
  for (const auto& r : records_)
    if (r.kind == SoundRecord::Kind::Effect) out.push_back(r);
  return out;
}

std::vector<SoundRecord> SoundRecorder::Music() const {
  std::vector<SoundRecord> out;
  for (const auto& r : records_)
    if (r.kind == SoundRecord::Kind::Music) out.push_back(r);
  return out;
}

std::string SoundRecorder::PlayingClip(int source) const {
  // at() finds its entry here, because IsMusicPlaying is false without one.
  return IsMusicPlaying(source) ? playing_.at(source).clip : std::string();
}

float SoundRecorder::MusicVolume(int source) const {
  auto it = playing_.find(source);
  return it == playing_.end() ? 0.0f : it->second.volume;
}

}  // namespace engine
