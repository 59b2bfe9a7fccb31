#include "missions/WaveManager.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "missions/BaoweiWave.h"
#include "missions/BtlInfo.h"

namespace game {

void WaveManager::ResumeSavedWave() {
  GameCtl* ctl = ControllerOrRunning();
  if (ctl == nullptr || !ctl->playerData || ctl->playerData->waveSect.empty()) return;
  auto wave = std::make_shared<BaoweiWave>();
  wave->sectName = ctl->playerData->waveSect;
  wave->counter = ctl->playerData->waveTime;
  currentWave = std::move(wave);
}

void WaveManager::TickWaves() { ++tickCount; }

void WaveManager::MarkWaveAnnounced() {
  messageText = kAnnouncedText;
  if (currentWave) currentWave->announced = true;
}

void WaveManager::ShowMhjtButton() {
  GameCtl* ctl = ControllerOrRunning();
  if (ctl == nullptr) return;
  if (ctl->playerData) ctl->playerData->mhjtShown = 1;
  if (ctl->btnMHJT && ctl->btnMHJT->GetObject() != nullptr) ctl->btnMHJT->GetObject()->SetActive(true);
}

void WaveManager::ClearWave() {
  messageText.clear();
  currentWave.reset();
}

void WaveManager::ShowWaveTexts() {
  if (messageText.empty()) return;
  GameCtl* ctl = ControllerOrRunning();
  BtlCtl* battle = ctl != nullptr ? ctl->btlCtl.Get() : nullptr;
  if (battle != nullptr && battle->msgText) battle->msgText->text = messageText;
}

std::vector<std::string> WaveManager::GetSectOpponentIds(const std::string& sect, bool /*flag*/, int /*limit*/) const {
  GameCtl* ctl = ControllerOrRunning();
  const PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  const int heroLevel = player != nullptr && player->hero ? player->hero->GetLevel() : 1;
  const size_t count = static_cast<size_t>(std::min(18, heroLevel / 4 + 1));
  std::vector<std::string> ids;
  std::string memberSect = sect;
  if (sect == BtlInfo::kOwnSectKey && player != nullptr) {
    for (const auto& id : player->followerIds) {
      if (ids.size() >= count) break;
      ids.push_back(id);
    }
    if (player->hero) memberSect = player->hero->menPai;
  }
  while (ids.size() < count) ids.push_back(BtlInfo::GenericKey(memberSect));
  return ids;
}

}  // namespace game
