#pragma once

// The single manager of the defence waves. So far its current wave, the restore of a
// saved wave and the steps the main controller drives; picking and starting waves
// grows here.

#include <memory>
#include <string>
#include <vector>

#include "core/SingleManager.h"

namespace game {

struct BaoweiWave;

class WaveManager : public SingleManager<WaveManager> {
 public:
  // The battle message of an announced wave.
  static constexpr const char* kAnnouncedText = "敌方援军已至，战况愈发激烈！";

  static WaveManager& GetWaveManager() { return Instance(); }

  // The wave under way, or null.
  std::shared_ptr<BaoweiWave> currentWave;
  // The battle message text the waves set.
  std::string messageText;
  int tickCount = 0;

  // Restarts the wave stored in the player record (waveSect, waveTime), when one is.
  void ResumeSavedWave();
  // One step of game time.
  void TickWaves();
  // Sets the announced battle message and marks the current wave announced.
  void MarkWaveAnnounced();
  // Marks the random challenge revealed in the player record and shows its button.
  void ShowMhjtButton();
  // Empties the battle message and drops the current wave.
  void ClearWave();
  // Writes the waves' battle message into the battle screen's message line; with no
  // message the line stays as it is.
  void ShowWaveTexts();
  // The unit keys a sect sends as opponents: count = hero level / 4 + 1 (at most 18).
  // So far the sect's generic member key count times; for the player's own sect key the
  // player's followers first. The flag has no effect; the limit is not applied yet.
  std::vector<std::string> GetSectOpponentIds(const std::string& sect, bool flag, int limit) const;

 private:
  friend class SingleManager<WaveManager>;
  WaveManager() = default;
};

}  // namespace game
