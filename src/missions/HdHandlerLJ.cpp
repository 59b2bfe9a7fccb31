/*
 * Loads a rival from a stored save, fields its hero once and pays out points when the place's side
 * is empty. Set-up leaves one of two results, a usable rival or badRecord, and an empty save
 * leaves neither. The start hook acts on badRecord, the first deployment on rival. The kill hook
 * writes the reward into the saved player before it ends the battle.
 */
#include "missions/HdHandlerLJ.h"

#include <cmath>
#include <string>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "core/GameCtl.h"
#include "core/OutsideJson.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "data/UnitData.h"
#include "missions/BtlInfo.h"
#include "skills/Skill.h"
#include "world/PersonFactory.h"
#include "world/PersonTable.h"

namespace game {

namespace {

// Skills the built-in catalogue does not know are dropped.
void KeepKnownSkills(SkillList& list) {
  std::erase_if(list, [](const std::shared_ptr<Skill>& s) { return !s || s->GetIdentity() == TJEnum::None; });
}

}  // namespace

int HdHandlerLJ::RewardForScore(int score) {
  // The product is rounded in single precision first, which makes exact halves possible: a score
  // of 50 gives 1.5 and then 2, and 150 gives 4.5 and then 4. Widening kRewardShare before
  // multiplying would put 50 just below 1.5 and give 1.
  const float share = static_cast<float>(score) * kRewardShare;
  return static_cast<int>(std::nearbyint(static_cast<double>(share)));
}

void HdHandlerLJ::SetupBattleInfo(const std::shared_ptr<BtlInfo>& battleInfo) {
  HdHandler::SetupBattleInfo(battleInfo);
  // An empty save does not count as a bad record: the battle starts, and DeployHdRound shows the
  // tip that there is no rival.
  if (!battleInfo || battleInfo->opponentSave.empty()) return;
  try {
    // Another player's save: bounded like the player's own before it is walked.
    const auto table = OutsideJson::ParseStored(battleInfo->opponentSave);
    auto record = PlayerData::LoadFromHashtable(table, false);
    UnitData* hero = record ? record->hero.get() : nullptr;
    // The rival's person must be one the catalogue holds.
    if (hero == nullptr || (hero->unitId != PersonFactory::kHeroId && PersonTable::Find(hero->unitId) == nullptr)) {
      badRecord = true;
      return;
    }
    for (SkillList* list :
         {&hero->zsSkills, &hero->sxfSkills, &hero->allZsSkills, &hero->allSxfSkills, &hero->zySkills})
      KeepKnownSkills(*list);
    // Handed over last, so a record that fails a check or throws on the way never becomes the
    // rival.
    rival = std::move(record);
  } catch (const std::exception&) {
    badRecord = true;
  }
}

bool HdHandlerLJ::OnHdBattleStart(BtlInfo& /*info*/) {
  BtlCtl* battle = btlCtl.Get();
  GameCtl* ctl = gameCtl.Get();
  if (badRecord) {
    if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(kBadRecordTip), true);
    if (battle != nullptr) battle->EndBattle(BtlCtl::EndReport::None);
    // True on both paths, since this hook has itself either ended or resumed the battle.
    return true;
  }
  if (battle != nullptr) battle->Resume();
  return true;
}

bool HdHandlerLJ::DeployHdRound(bool /*flag*/) {
  if (!firstDeploy) return false;
  firstDeploy = false;
  BtlCtl* battle = btlCtl.Get();
  if (battle == nullptr || !battle->orgGroup) return false;
  if (!rival || !rival->hero) {
    GameCtl* ctl = gameCtl.Get();
    if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(kNoRivalTip), true);
    return false;
  }
  battle->orgGroup->SpawnUnit(rival->hero, rival.get(), true, true, nullptr);
  return false;
}

void HdHandlerLJ::OnHdUnitKilled(BtlUnit* /*unit*/) {
  BtlCtl* battle = btlCtl.Get();
  GameCtl* ctl = gameCtl.Get();
  if (battle == nullptr) return;
  // Runs for a kill on either side, so the tip also appears when one of the player's units falls
  // while the rival's side still stands.
  if (battle->orgGroup && !battle->orgGroup->IsEmpty()) {
    if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(kRivalLeftTip), true);
    return;
  }
  // The score is read and the points are saved before EndBattle, so the reward does not depend on
  // what ending the battle clears.
  const int reward = RewardForScore(battle->CumulativeScore());
  // The points raise the value the duel board ranks by (the one its submission sends), and
  // the tally of points won from rivals.
  if (auto saved = SaveFile::GetInstanceSave().player) {
    saved->rankScore += reward;
    saved->rivalScore += reward;
  }
  battle->EndBattle();
  battle->ShowRankPanels();
  if (ctl != nullptr && ctl->tipLayout) {
    ctl->tipLayout->ShowTip(Utils::FormatPlaces(kRewardFormat, {std::to_string(reward)}), true);
  }
}

}  // namespace game
