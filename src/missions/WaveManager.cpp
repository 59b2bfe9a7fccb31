#include "missions/WaveManager.h"

#include "core/GameCtl.h"
#include "data/PlayerData.h"
#include "missions/BaoweiWave.h"

namespace game {

WaveManager& WaveManager::GetWaveManager() {
  static WaveManager manager;
  return manager;
}

void WaveManager::ResumeSavedWave() {
  GameCtl* ctl = gameCtl_ != nullptr ? gameCtl_ : GameCtl::instance;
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

void WaveManager::ClearWave() {
  messageText.clear();
  currentWave.reset();
}

}  // namespace game
