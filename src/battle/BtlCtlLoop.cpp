// The battle loop of the controller: a step timer lets the fastest unit that has not acted
// take its turn, or closes the round; each new round the sides field their units; a turn
// is played by the unit's AI, or by the player for the hero unless it fights by itself;
// Round_End ends one turn.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/BtlAI.h"
#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlNpc.h"
#include "battle/BtlScenarioLink.h"
#include "battle/BtlUIHandle.h"
#include "battle/BtlUnit.h"
#include "battle/MpEftItem.h"
#include "core/GameCtl.h"
#include "core/StaticTuning.h"
#include "core/Utils.h"
#include "data/EquipItem.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "missions/BtlInfo.h"

namespace game {

void BtlCtl::Update() {
  // An ended battle takes no more steps (a duel's return starts them again).
  if (mIsPause || battleEnded) return;
  if (stepCountdown > 0.0f) {
    stepCountdown -= engine::Time::DeltaTime();
    return;
  }
  stepCountdown = stepInterval;
  StepBattle();
}

void BtlCtl::StepBattle() {
  if (battleEnded) return;
  PickNextUnitOrStartRound();
  if (!mIsPause && !battleEnded) BeginUnitTurn();
}

void BtlCtl::PickNextUnitOrStartRound() {
  if (mCurrUnit || mIsNewRound || !preUnits.empty()) return;
  mCurrUnit = PickFastestUnit();
  if (mCurrUnit) {
    RunUnitTurn();
    return;
  }
  // The round is over.
  if (mInfo && mInfo->roundLimit >= 1 && round >= mInfo->roundLimit) {
    EndBattle();
    return;
  }
  ++round;
  if (engine::Text* text = textRound.Get())
    text->text = std::string(kRoundPrefix) + std::to_string(round) + kRoundSuffix;
  const std::vector<BtlUnit*> units = ActiveUnits();
  if (mpEftItem && mpEftItem->roundHeal > 0.0f) {
    for (BtlUnit* u : units) {
      if (!u->IsAlive() || u->id != mpEftItem->favouredKey) continue;
      const float maxHp = static_cast<float>(u->GetUnitData()->GetMaxHp());
      u->TakeDamage(trunc::ToInt(mpEftItem->roundHeal * maxHp), nullptr, nullptr, true, DamageType::Normal, false,
                    false);
    }
  }
  for (BtlUnit* u : units) {
    if (u->IsAlive()) u->GainRoundCharge(0);
  }
  mIsNewRound = true;
  BtlScenarioLink::Get().NewRound(*this);
  for (BtlUnit* u : ActiveUnits()) u->GetUnitData()->DecayBuffs();
  // A floor's buff holds for the whole battle.
  if (BtlUnit* hero = mHero.Get(); hero != nullptr && mInfo && mInfo->kind == BtlInfo::Type::MHJT && hero->IsAlive())
    BtlScenarioLink::Get().ApplyFloorBuff(mInfo->floorBuff, *hero->GetUnitData(), false);
  if (BtlUnit* hero = mHero.Get()) hero->RefreshStats();
}

void BtlCtl::BeginUnitTurn() {
  if (mCurrUnit || !preUnits.empty()) return;
  if (mIsNewRound) {
    mIsNewRound = false;
    if (battleEnded) return;
    DeployRoundUnits(false);
    for (const auto& ref : allUnits) {
      if (BtlUnit* u = ref.Get()) u->hasRun = 0;
    }
  }
  // Units fielded with an entrance act once it is over.
  if (!preUnits.empty() || battleEnded) return;
  mCurrUnit = PickFastestUnit();
  RunUnitTurn();
}

BtlUnit* BtlCtl::PickFastestUnit() const {
  BtlUnit* best = nullptr;
  int bestSpeed = 0;
  for (const auto& ref : allUnits) {
    BtlUnit* u = ref.Get();
    if (u == nullptr || u->hasRun > 0 || u->GetUnitData() == nullptr) continue;
    const int speed = u->GetUnitData()->GetStat3();
    // Equally fast: the one fielded first.
    if (best == nullptr || speed > bestSpeed) {
      best = u;
      bestSpeed = speed;
    }
  }
  return best;
}

void BtlCtl::RunUnitTurn() {
  BtlUnit* unit = mCurrUnit.Get();
  BtlUnit* hero = mHero.Get();
  if (btlUIHandle) btlUIHandle->UpdateNpcReach();
  // The siege handler reveals its own resources (on the hero's turn, below).
  if (!cgHandler) RevealResources();
  // Each turn start refills every treasure's charges (skill hooks need no refresh: they are read afresh).
  for (const auto& ref : allUnits) {
    if (BtlUnit* u = ref.Get(); u != nullptr && u->GetUnitData() != nullptr) u->GetUnitData()->ResetBaoWuCounter();
  }
  const UnitData* record = unit != nullptr ? unit->GetUnitData() : nullptr;
  stepInterval = record != nullptr && record->damageScaled ? 0.0f : kStepInterval;
  if (unit == nullptr || unit != hero) {
    if (unit == nullptr || unit->IsDead()) {
      MsgCenter::GetInstance().Post(MsgCenter::Type::Round_End);
      return;
    }
    unit->BeginTurn();
    // A unit that fell at its turn start has ended its turn already.
    if (mCurrUnit.Get() == unit && unit->IsAlive() && unit->btlAI) unit->btlAI->DecideAction();
    return;
  }
  if (btlUIHandle) btlUIHandle->SetBaffle(false);
  hero->BeginTurn();
  if (mCurrUnit.Get() != hero) return;
  if (!mHero || hero->IsDead()) {
    MsgCenter::GetInstance().Post(MsgCenter::Type::Round_End);
    return;
  }
  if (btlUIHandle) btlUIHandle->HighlightMovePoints(true);
  if (IsHeroAuto()) {
    hero->btlAI->DecideAction();
  } else if (btlUIHandle) {
    btlUIHandle->SelectItem(mCurrItems, false);
  }
  BtlScenarioLink::Get().BattleMessage(*this, MsgCenter::Type::MHJT_Res);
}

void BtlCtl::EndCurrentTurn() {
  if (!mHero) return;
  if (btlUIHandle) {
    btlUIHandle->SetBaffle(true);
    btlUIHandle->ResetSelectedButtonColour();
    btlUIHandle->RefreshItemButtons();
    btlUIHandle->ClearTargets();
  }
  mCurrUnit = nullptr;
  SweepGroups();
  BtlUnit* hero = mHero.Get();
  if (hero != nullptr && hero->IsDead()) EndBattle();
  if (round < kAutoRound) {
    StepBattle();
  } else {
    engine::Time::SetScale(kAutoTimeScale);
  }
}

void BtlCtl::SweepGroups() {
  // A copy: a side that empties may leave the list.
  const std::vector<std::shared_ptr<BtlGroup>> sides = allGroup;
  for (auto it = sides.rbegin(); it != sides.rend(); ++it) {
    if (*it) (*it)->SweepDead();
  }
}

void BtlCtl::DeployRoundUnits(bool heroOnly) {
  if (!mHero && allGroup.size() > 1) {
    playerGpTmp = allGroup[1];
    playerGpTmp->TrySpawnFromReserve(true, true, nullptr);
    BtlUnit* hero = FindPlayerUnit(*playerGpTmp);
    mHero = hero;
    const bool aiFlag = mInfo ? mInfo->aiFlag : true;
    if (hero != nullptr && hero->btlAI) {
      hero->btlAI->isAuto = false;
      hero->btlAI->canAttack = aiFlag;
    }
    if (btlUIHandle) btlUIHandle->SetBaffle(true);
    if (hero != nullptr) {
      for (const auto& item : *hero->items) {
        if (!item) continue;
        if (btlUIHandle && ItemsAllowed()) btlUIHandle->AddItemButton(item);
        if (!mCurrItems && std::dynamic_pointer_cast<EquipItem>(item)) mCurrItems = item;
      }
    }
    if (btlUIHandle) btlUIHandle->RefreshSkillTexts();
    BtlScenarioLink::Get().HeroFielded(*this, heroOnly);
  }
  if (heroOnly) return;
  if (BtlScenarioLink::Get().DeployRound(*this)) return;
  BtlUnit* hero = mHero.Get();
  const UnitData* heroRecord = hero != nullptr ? hero->GetUnitRecord().get() : nullptr;
  const std::string placeName = mInfo ? mInfo->placeName : std::string();
  auto fielded = [this] { return static_cast<int>(allUnits.size()); };
  for (int attempt = 0; attempt < kDeployTries; ++attempt) {
    // At the hero's own sect the occupants stay out.
    const bool atHome = heroRecord != nullptr && heroRecord->menPai == placeName;
    if (!atHome && orgGroup && fielded() < StaticTuning::battleUnitCap) {
      orgGroup->TrySpawnFromReserve(round > 1, true, nullptr);
    }
    const int sideCount = static_cast<int>(allGroup.size());
    if (sideCount <= 1) continue;
    int index = Utils::RandomInt(1, sideCount);
    if (index == 1 && fielded() <= 1 && sideCount > 2) index = Utils::RandomInt(2, sideCount);
    if (fielded() < StaticTuning::battleUnitCap) {
      allGroup[static_cast<size_t>(index)]->TrySpawnFromReserve(index == 1 || round > 1, true, nullptr);
    }
  }
}

void BtlCtl::ContinueTurn() {
  SweepGroups();
  RebuildItemButtons();
  BtlUnit* current = mCurrUnit.Get();
  BtlUnit* hero = mHero.Get();
  if (current == nullptr || current->IsDead() || (hero != nullptr && hero->IsDead())) {
    MsgCenter::GetInstance().Post(MsgCenter::Type::Round_End);
    return;
  }
  if (current == hero) {
    if (IsHeroAuto()) {
      hero->btlAI->DecideAction();
    } else if (btlUIHandle) {
      btlUIHandle->SelectItem(mCurrItems, false);
      btlUIHandle->HighlightMovePoints(true);
    }
    if (btlUIHandle) btlUIHandle->UpdateNpcReach();
  } else if (current->btlAI) {
    current->btlAI->DecideAction();
  }
  if (btlUIHandle) btlUIHandle->RefreshItemButtons();
}

void BtlCtl::RestoreHeroSide() {
  GameCtl* main = MainCtl();
  auto player = main != nullptr ? main->GetPlayerUnit() : nullptr;
  if (player) player->ResetBattleState(true);
  // The player's side comes back only when it left (a fallen hero empties it); twice in
  // the list it would field and act twice.
  if (playerGpTmp && std::find(allGroup.begin(), allGroup.end(), playerGpTmp) == allGroup.end()) {
    allGroup.insert(allGroup.begin() + std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(allGroup.size())),
                    playerGpTmp);
  }
  battleEnded = false;
  // A hero still standing (the duel ran out of rounds) stays; a fallen one is fielded again.
  BtlUnit* hero = mHero.Get();
  if (hero == nullptr || hero->IsDead() ||
      std::none_of(allUnits.begin(), allUnits.end(),
                   [hero](const engine::Ref<BtlUnit>& u) { return u.Get() == hero; })) {
    mHero = nullptr;
    if (playerGpTmp) playerGpTmp->PushReserveFront(std::string(BtlInfo::kHeroKey));
    DeployRoundUnits(true);
  }
  for (const auto& ref : npcs) {
    if (BtlNpc* npc = ref.Get()) npc->GetObject()->SetActive(true);
  }
}

BtlUnit* BtlCtl::FindPlayerUnit(const BtlGroup& side) const {
  auto player = PlayerRecord();
  // Followers may stand before the hero on its side; the hero is the player unit's record.
  for (const auto& ref : side.units) {
    if (BtlUnit* u = ref.Get(); u != nullptr && player && u->GetUnitRecord() == player) return u;
  }
  return side.units.empty() ? nullptr : side.units.front().Get();
}

}  // namespace game
