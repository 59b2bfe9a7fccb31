#pragma once

// The single manager of the defence waves: now and then a weaker rival sect sets out
// against the player's sect. It picks the attacker, counts its approach down one world
// clock step at a time, keeps the approach in the battle screen's message line (BtlCtl's
// msgText) and posts Wave_Baowei with the wave when the attackers arrive; the game
// controller then announces it and offers the defence. It also answers which members a
// sect sends as opponents, and reveals the random challenge's button.
//
//   WaveManager& waves = WaveManager::GetWaveManager();
//   waves.StartWave("青城派", 48);   // arrives in four days
//   waves.TickWaves();               // GameCtl::NextDay, once per clock step

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingleManager.h"

namespace game {

class BaoweiWave;

class WaveManager : public SingleManager<WaveManager> {
 public:
  // The message line once a wave is announced.
  static constexpr const char* kAnnouncedText = "敌方援军已至，战况愈发激烈！";
  // Between the defence slot's text and the current wave's.
  static constexpr std::string_view kSeparator = "  ";
  // No wave before this clock step (ten days).
  static constexpr int kFirstWaveStep = 120;
  // The first wave arrives after kFirstWaveBase - kFirstWavePerSect * n steps (n: the sects
  // the pick looked at); later ones start on a period of kPeriodBase - kPeriodPerSect * n.
  static constexpr int kFirstWaveBase = 240;
  static constexpr int kFirstWavePerSect = 12;
  static constexpr int kPeriodBase = 216;
  static constexpr int kPeriodPerSect = 16;

  static WaveManager& GetWaveManager() { return Instance(); }

  // The approaching wave, or null.
  std::shared_ptr<BaoweiWave> currWave;
  // The defence battle's own slot, or null.
  std::shared_ptr<BaoweiWave> defenceWave;

  // No sect: the current wave goes (the message line and the save stay). Else a new wave
  // becomes current, the save's wave is written, its opponents are drawn and the texts
  // shown.
  void StartWave(const std::string& sect, int countdown);
  // The same for the defence slot, numbered; no sect empties the slot and its saved copy.
  void StartDefenceWave(const std::string& sect, int countdown, int number);
  // Writes the waves' status into the message line; with neither wave it stays.
  void ShowWaveTexts();
  // The message line becomes the announcement and the current wave is announced.
  void MarkWaveAnnounced();
  // The attack is called off: the current wave goes, then the line is cleared.
  void DropWave();
  // The line is cleared, then the current wave goes.
  void ClearWave();
  // One world clock step: may start a wave, then counts the current one down.
  void TickWaves();
  // Restarts the saved defence slot and the saved wave, when the save holds them.
  void ResumeSavedWave();
  // Marks the random challenge revealed in the player record and shows its button.
  void ShowMhjtButton();
  // The unit ids a sect sends: SectMgr::PickSectOpponentIds with the sect's own limit when
  // limit is 0, as many as the wave tier (hero level / 4 + 1, at most 18). The flag has no
  // effect.
  std::vector<std::string> GetSectOpponentIds(const std::string& sect, bool flag, int limit) const;

 private:
  friend class SingleManager<WaveManager>;
  // Gives the save its look-up of the current wave.
  WaveManager();
  void SetMessageLine(const std::string& text);
  std::shared_ptr<BaoweiWave> MakeWave(const std::string& sect, int countdown);
};

}  // namespace game
