/*
 * Keeps up to two attacks on the way: currWave, started by chance or from the saved game, and
 * defenceWave, started by request. Starting either writes it to the player data, from which
 * ResumeSavedWave can bring it back. TickWaves starts new attacks and counts currWave down, and
 * both share one message line in the battle. Opponents are picked when the wave is made.
 */
#include "missions/WaveManager.h"

#include <algorithm>
#include <climits>

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "data/PlayerData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "missions/BaoweiWave.h"
#include "missions/BtlInfo.h"
#include "world/CtyMgr.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"

namespace game {

WaveManager::WaveManager() {
  // PlayerData gets a function, not a value, so it reads the wave that is current at the time of
  // the call. Only currWave is reported, not defenceWave.
  PlayerData::approachingWave = []() -> std::optional<PlayerData::SavedWave> {
    const auto& wave = GetWaveManager().currWave;
    if (!wave) return std::nullopt;
    return PlayerData::SavedWave{wave->sectName, wave->countdown};
  };
}

// Does nothing without a running battle or its message text, so callers need no checks.
void WaveManager::SetMessageLine(const std::string& text) {
  GameCtl* ctl = ControllerOrRunning();
  BtlCtl* battle = ctl != nullptr ? ctl->btlCtl.Get() : nullptr;
  if (battle != nullptr && battle->msgText) battle->msgText->text = text;
}

std::shared_ptr<BaoweiWave> WaveManager::MakeWave(const std::string& sect, int countdown) {
  auto wave = std::make_shared<BaoweiWave>();
  wave->sectName = sect;
  wave->countdown = countdown;
  wave->gameCtl = ControllerOrRunning();
  // The limit 0 asks for the sect's own limit.
  wave->opponentIds = GetSectOpponentIds(sect, false, 0);
  return wave;
}

void WaveManager::StartWave(const std::string& sect, int countdown) {
  if (sect.empty()) {
    currWave.reset();
    return;
  }
  GameCtl* ctl = ControllerOrRunning();
  if (ctl != nullptr && ctl->playerData) {
    // The saved copy is written at the start with the full countdown.
    ctl->playerData->waveSect = sect;
    ctl->playerData->waveTime = countdown;
  }
  currWave = MakeWave(sect, countdown);
  currWave->isDefence = false;
  ShowWaveTexts();
}

void WaveManager::StartDefenceWave(const std::string& sect, int countdown, int number) {
  GameCtl* ctl = ControllerOrRunning();
  if (sect.empty()) {
    // The slot empties with its saved copy: a beaten-off attack is not offered again.
    defenceWave.reset();
    if (ctl != nullptr && ctl->playerData) {
      ctl->playerData->defenceWaveSect.clear();
      ctl->playerData->defenceWaveTime = 0;
    }
    return;
  }
  if (ctl != nullptr && ctl->playerData) {
    ctl->playerData->defenceWaveSect = sect;
    ctl->playerData->defenceWaveTime = countdown;
  }
  defenceWave = MakeWave(sect, countdown);
  defenceWave->waveNumber = number;
  ShowWaveTexts();
}

void WaveManager::ShowWaveTexts() {
  // With no wave the line keeps its text, which is why DropWave and ClearWave empty it themselves.
  if (!currWave && !defenceWave) return;
  std::string line = defenceWave ? defenceWave->GetStatusText() : std::string();
  if (currWave) {
    // The defence wave comes first, and the separator appears only when both are there.
    line = defenceWave ? line + std::string(kSeparator) + currWave->GetStatusText() : currWave->GetStatusText();
  }
  SetMessageLine(line);
}

void WaveManager::MarkWaveAnnounced() {
  SetMessageLine(kAnnouncedText);
  if (currWave) currWave->announced = true;
}

void WaveManager::DropWave() {
  currWave.reset();
  SetMessageLine(std::string());
}

void WaveManager::ClearWave() {
  SetMessageLine(std::string());
  currWave.reset();
}

void WaveManager::TickWaves() {
  GameCtl* ctl = ControllerOrRunning();
  const std::string here = ctl != nullptr ? ctl->CurrentCityName() : std::string();
  // In a city that cannot show the battle the tick ends here: no wave starts and the countdown
  // stands still.
  if (!CtyMgr::GetInstanceCty().CanShowCityBattle(here)) {
    SetMessageLine(std::string());
    return;
  }
  PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  if (!currWave && player != nullptr && player->day > kFirstWaveStep) {
    SectMgr& sects = SectMgr::GetInstanceSect();
    const std::string sect = sects.PickRandomWeakSect();
    if (!sect.empty()) {
      const int n = sects.weakSectCount;
      // The first wave comes without waiting for a period, and its countdown shrinks by
      // kFirstWavePerSect for each weak sect.
      if (player->firstWavePending) {
        player->firstWavePending = false;
        // More weak sects also shorten the period between later waves. With a period of 10, days
        // 20 and 30 start one; the test for above zero must come first, or the remainder could
        // divide by zero.
        StartWave(sect, kFirstWaveBase - kFirstWavePerSect * n);
      } else if (const int period = kPeriodBase - kPeriodPerSect * n; period > 0 && player->day % period == 0) {
        // The countdown is a multiple of 12: a draw of 6 gives 72.
        StartWave(sect, 12 * engine::Random::Global().Next(6, 10));
      }
    }
  }
  if (currWave) {
    // The post inside may drop the wave (the controller's handling).
    const std::shared_ptr<BaoweiWave> wave = currWave;
    // The local pointer keeps the wave alive through this call even if currWave is reset inside
    // it.
    wave->TickCountdown();
    ShowWaveTexts();
  }
}

void WaveManager::ResumeSavedWave() {
  GameCtl* ctl = ControllerOrRunning();
  if (ctl == nullptr || !ctl->playerData) return;
  // Copied by value, because StartDefenceWave takes a reference and writes to this same field. The
  // wave number is not saved, so a resumed defence begins at 1 again.
  if (const std::string sect = ctl->playerData->defenceWaveSect; !sect.empty()) {
    StartDefenceWave(sect, ctl->playerData->defenceWaveTime, 1);
  }
  if (ctl->playerData->waveSect.empty()) return;
  const std::string sect = ctl->playerData->waveSect;
  StartWave(sect, ctl->playerData->waveTime);
}

void WaveManager::ShowMhjtButton() {
  GameCtl* ctl = ControllerOrRunning();
  if (ctl == nullptr) return;
  // The flag is stored even when the button is not there to be shown.
  if (ctl->playerData) ctl->playerData->mhjtShown = 1;
  if (ctl->btnMHJT && ctl->btnMHJT->GetObject() != nullptr) ctl->btnMHJT->GetObject()->SetActive(true);
}

std::vector<std::string> WaveManager::GetSectOpponentIds(const std::string& sect, bool /*flag*/, int limit) const {
  SectMgr& sects = SectMgr::GetInstanceSect();
  // The player's own sect stands for the player's team.
  const bool own = sect == BtlInfo::kOwnSectKey || sect == SectMgr::kRosterKey;
  const std::string key = own ? std::string(SectMgr::kRosterKey) : sect;
  std::shared_ptr<SectInfo> record = own ? nullptr : sects.GetSect(key);
  // The team has no record of its own and so no limit: every member may go.
  if (limit == 0) limit = record ? record->opponentLimit : INT_MAX;
  // Without a record, as for the player's team or an unknown sect, the count is that of a default
  // SectInfo.
  const int count = record ? record->GetWaveTierByLevel() : SectInfo().GetWaveTierByLevel();
  return sects.PickSectOpponentIds(key, limit, count);
}

}  // namespace game
