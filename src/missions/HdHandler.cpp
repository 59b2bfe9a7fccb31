#include "missions/HdHandler.h"

#include <nlohmann/json.hpp>
#include <string>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "data/UnitData.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "missions/HdHandlerTZLZ.h"
#include "world/HeroRecord.h"

namespace game {

HdHandler::HdHandler(BtlCtl* ctl) : btlCtl(ctl) {
  if (ctl != nullptr) gameCtl = ctl->gameCtl;
  if (!gameCtl) gameCtl = GameCtl::instance.Get();
}

void HdHandler::SetupBattleInfo(const std::shared_ptr<BtlInfo>& battleInfo) {
  info = battleInfo;
  if (GameCtl* ctl = gameCtl.Get()) ctl->isPauseTime = true;
  if (!info) return;
  if (!info->placeUnits) info->placeUnits = std::make_shared<BtlInfo::KeyList>();
  info->placeUnits->push_back(std::string(kOccupantKey));
}

void HdHandler::OnHdBattleEnd() {
  BtlCtl* battle = btlCtl.Get();
  if (battle != nullptr && battle->msgTextZl) battle->msgTextZl->text.clear();
  if (GameCtl* ctl = gameCtl.Get()) ctl->isPauseTime = false;
  if (battle != nullptr) battle->RefreshMapCity();
}

bool HdHandlerTZLZ::DeployHdRound(bool /*flag*/) {
  if (!firstDeploy) return false;
  firstDeploy = false;
  BtlCtl* battle = btlCtl.Get();
  BtlGroup* side = battle != nullptr ? battle->orgGroup.get() : nullptr;
  const HeroRecord* champion = info ? info->heroRecord.get() : nullptr;
  if (side == nullptr || champion == nullptr || !champion->hero) return false;
  // A copy: fielding scales the record, and the champion shown may be challenged again.
  auto hero = UnitData::LoadUnitFromHashtable(champion->player.get(), champion->hero->ToHashtable(false), false);
  if (hero) {
    // The slot the record takes: not the hero key, which is the player's own.
    side->reserve->insert(side->reserve->begin(), std::string(kChampionSlot));
    side->SpawnUnitAt(champion, hero, true, false, nullptr);
  }
  for (const std::string& id : champion->followerIds) {
    side->reserve->insert(side->reserve->begin(), id);
    side->SpawnUnitAt(champion, nullptr, true, false, nullptr);
  }
  // The guard the base set-up added.
  side->TrySpawnFromReserve(true, false, nullptr);
  return false;
}

void HdHandlerTZLZ::ShowSpecialUnitTip() {
  GameCtl* ctl = gameCtl.Get();
  if (ctl != nullptr && ctl->tipLayout) {
    ctl->tipLayout->ShowTip(std::string(kSpecialUnitTipA) + std::string(kSpecialUnitTipB), true);
  }
}

}  // namespace game
