#include "battle/BtlCtl.h"

#include "battle/BtlGroup.h"
#include "battle/BtlUnit.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/Utils.h"
#include "data/UnitData.h"

namespace game {

void BtlCtl::StartBattle() {
  Utils::ResetSharedRandom();
  round = 1;
  shownMoveNames.clear();
  ended_ = false;
}

void BtlCtl::EndBattle() {
  if (ended_) return;
  ended_ = true;
  GameGlobals::battleType = BattleType::Normal;
  MsgCenter& hub = MsgCenter::GetInstance();
  BtlUnit* hero = mHero.Get();
  const bool heroFell = hero != nullptr && hero->GetUnitRecord() && hero->GetUnitRecord()->GetCurrentHp() <= 0;
  if (heroFell && GameGlobals::storyRunning) hub.Post(MsgCenter::Type::JQDead);
  if (GameGlobals::pendingBattleKind == MsgCenter::Type::Action_PreTempBattle) {
    GameGlobals::pendingBattleKind = MsgCenter::Type::None;
    hub.Post(MsgCenter::Type::Team_Refresh);
  }
  GameCtl* main = gameCtl.Get() != nullptr ? gameCtl.Get() : GameCtl::instance;
  if (main != nullptr) main->OnChapterBack();
}

void BtlCtl::OnCtlMessage(MsgCenter::Type type, const std::any& payload) {
  BtlUnit* hero = mHero.Get();
  if (hero == nullptr) return;
  if (type == MsgCenter::Type::Skill_LvUp) {
    const auto* name = std::any_cast<std::string>(&payload);
    hero->Jump(3, 1.0f, std::string(kSkillLevelUpText) + (name != nullptr ? *name : std::string()));
  } else if (type == MsgCenter::Type::Unit_LvUp) {
    hero->Jump(3, 1.0f, kUnitLevelUpText);
  }
}

BtlGroup* BtlCtl::AddGroup(const std::string& name) {
  auto group = std::make_shared<BtlGroup>();
  group->name = name;
  group->btlCtl = this;
  allGroup.push_back(group);
  return group.get();
}

void BtlCtl::AddUnit(BtlUnit* unit, BtlGroup* group) {
  if (unit == nullptr) return;
  unit->btlCtl = this;
  unit->group = group;
  allUnits.emplace_back(unit);
  if (group != nullptr) group->units.emplace_back(unit);
}

std::vector<BtlUnit*> BtlCtl::ActiveUnits() const {
  std::vector<BtlUnit*> out;
  for (const auto& ref : allUnits) {
    BtlUnit* u = ref.Get();
    if (u != nullptr && u->GetUnitData() != nullptr) out.push_back(u);
  }
  return out;
}

}  // namespace game
