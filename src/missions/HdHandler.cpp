/*
 * Runs the shared set-up and end of ranked battles, and the whole course of the champion
 * challenge. Set-up stores the description and stops the days, and the end hook lets them run
 * again, so the two belong together. In the challenge, the start raises championMarker, the first
 * deployment fields the champion's party from the stored description, and each kill then checks
 * whether that side is beaten. The flags firstDeploy and finished make the deployment and the
 * score one-time steps.
 */
#include "missions/HdHandler.h"

#include <nlohmann/json.hpp>
#include <string>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlUnit.h"
#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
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
  // Comes before the null check, so the days stop even for a battle without a description;
  // OnHdBattleEnd releases them in either case.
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
  // Cleared before the checks below, so a first call that finds no side or no champion is not
  // tried again in a later round.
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

bool HdHandlerTZLZ::OnHdBattleStart(BtlInfo& /*info*/) {
  championMarker = true;
  return false;
}

int64_t HdHandlerTZLZ::ChallengeScore(int tier, int level, int alive, double hpRatio) {
  // Also keeps the index inside kTierFactors. For tier 2, level 100, two units standing and half
  // health, the score is (2.5 x 100 x 0.23) x (2 x 2000 x 0.5) = 57.5 x 2000 = 115000.
  if (tier < 0 || tier > 2) return 0;
  return static_cast<int64_t>((kTierFactors[tier] * level * 0.23) * (alive * 2000.0 * hpRatio));
}

void HdHandlerTZLZ::OnHdUnitKilled(BtlUnit* unit) {
  BtlCtl* battle = btlCtl.Get();
  if (battle == nullptr || unit == nullptr || finished) return;
  const auto& record = unit->GetUnitRecord();
  if (record && record->unitId == kOccupantKey) championMarker = false;
  // Leaves out the unit just killed, whatever its own state says at this moment.
  auto standing = [unit](const BtlGroup* side) {
    int n = 0;
    if (side == nullptr) return n;
    for (const auto& ref : side->units) {
      if (BtlUnit* u = ref.Get(); u != nullptr && u != unit && u->IsAlive()) ++n;
    }
    return n;
  };
  const int left = standing(battle->orgGroup.get());
  // While the guard lives it need not be beaten: once the champion and the followers have fallen,
  // the one unit left ends the fight. If the guard dies first, the marker is down and the side
  // must be empty.
  if (!(left == 0 || (left <= 1 && championMarker))) return;
  finished = true;
  GameCtl* ctl = gameCtl.Get();
  const HeroRecord* champion = info ? info->heroRecord.get() : nullptr;
  BtlUnit* hero = battle->mHero.Get();
  UnitData* own = hero != nullptr ? hero->GetUnitData() : nullptr;
  // A missing hero record or a maximum of zero gives a ratio of 0, and so a score of 0, instead of
  // a division by zero.
  const double ratio =
      own != nullptr && own->GetMaxHp() > 0 ? static_cast<double>(own->GetCurrentHp()) / own->GetMaxHp() : 0.0;
  const int level = ctl != nullptr && ctl->playerData ? ctl->playerData->GetStoredInt27() : 0;
  const int tier = champion != nullptr ? champion->GetHeroChallengeTier() : 0;
  const int64_t score = ChallengeScore(tier, level, standing(battle->playerGpTmp.get()), ratio);
  battle->FinishArenaChallenge(tier, score);
}

void HdHandlerTZLZ::ShowSpecialUnitTip() {
  GameCtl* ctl = gameCtl.Get();
  if (ctl != nullptr && ctl->tipLayout) {
    ctl->tipLayout->ShowTip(std::string(kSpecialUnitTipA) + std::string(kSpecialUnitTipB), true);
  }
}

}  // namespace game
