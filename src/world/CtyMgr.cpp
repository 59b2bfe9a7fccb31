#include "world/CtyMgr.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "data/PlayerData.h"
#include "engine/Object.h"
#include "world/CtyInfo.h"

namespace game {

void CtyMgr::TickCityEvents(bool /*fromTimePanel*/) { ++cityEventSteps; }

void CtyMgr::ResolveCityThreat(bool /*countDown*/) { ++threatChecks; }

void CtyMgr::TickThreatCountdown(bool /*countDown*/) { ++countdownChecks; }

}  // namespace game

namespace game {

std::shared_ptr<CtyInfo> CtyMgr::GetOrCreateCity(int index, const std::string& name) {
  GameCtl* ctl = ControllerOrRunning();
  PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  const std::string key = std::to_string(index);
  if (player != nullptr) {
    if (auto it = player->cities.find(key); it != player->cities.end() && it->second) return it->second;
  }
  auto city = std::make_shared<CtyInfo>();
  city->key = key;
  city->name = name;
  if (player != nullptr) player->cities[key] = city;
  return city;
}

bool CtyMgr::CanShowCityBattle(const std::string& name) const {
  GameCtl* ctl = ControllerOrRunning();
  const BtlCtl* battle = ctl != nullptr ? ctl->btlCtl.Get() : nullptr;
  const bool battleShown =
      battle != nullptr && battle->GetObject() != nullptr && battle->GetObject()->ActiveInHierarchy();
  if (!battleShown) return true;
  return std::find(kNoSurrenderPlaces.begin(), kNoSurrenderPlaces.end(), name) == kNoSurrenderPlaces.end();
}

}  // namespace game
