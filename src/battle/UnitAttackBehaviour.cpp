#include "battle/UnitAttackBehaviour.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleTypes.h"
#include "battle/BtlCtl.h"
#include "battle/BtlUnit.h"
#include "core/MsgCenter.h"
#include "core/Utils.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "skills/Skill.h"
#include "skills/TJSkill.h"

namespace game {

UnitAttackBehaviour::UnitAttackBehaviour(BtlUnit* actingUnit) : unit(actingUnit), defaultSkill(Skill::Create()) {}

UnitAttackBehaviour::~UnitAttackBehaviour() = default;

void UnitAttackBehaviour::RestoreUnit() {
  engine::Object* view = unit.Get() != nullptr ? unit.Get()->GetObject() : nullptr;
  if (view == nullptr) return;
  view->SetLocalPosition(homePosition_);
  if (oldSiblingIndex_ >= 0) view->SetSiblingIndex(oldSiblingIndex_);
}

int UnitAttackBehaviour::ComputeDamage() {
  BtlUnit* self = Caster();
  BtlUnit* tgt = target.Get();
  if (self == nullptr || tgt == nullptr || self->GetUnitData() == nullptr) return 0;
  return tgt->ResolveIncomingAttack(self, self->GetUnitData()->GetStat1(), DamageType::Normal, AttackType::Short,
                                    Move());
}

void UnitAttackBehaviour::EndAction() { MsgCenter::GetInstance().Post(MsgCenter::Type::Round_End); }

void UnitAttackBehaviour::BringToFront() {
  engine::Object* view = unit.Get() != nullptr ? unit.Get()->GetObject() : nullptr;
  if (view == nullptr) return;
  oldSiblingIndex_ = view->SiblingIndex();
  homePosition_ = view->LocalPosition();
  view->SetSiblingIndex(5);
}

void UnitAttackBehaviour::Cancel() {
  if (currentSkill) currentSkill->SetRunCount(0);
}

void UnitAttackBehaviour::ApplyHits(const std::shared_ptr<Skill>& skill, BtlUnit* targetUnit) {
  target = targetUnit;
  defaultSkill->ResetValues();
  if (!skill || skill->IsSpent()) {
    currentSkill = defaultSkill;
  } else {
    skill->ResetCharge();
    currentSkill = skill;
  }
  currentSkill->ResetValues();
  hitsMade_ = 0;
  running_ = true;
  BringToFront();
}

void UnitAttackBehaviour::PickTargets() {
  if (!running_) return;
  BtlUnit* self = Caster();
  BtlUnit* tgt = target.Get();
  if (self == nullptr || tgt == nullptr || !tgt->IsAlive() || !self->IsAlive()) {
    Finish();
    return;
  }
  engine::Object* view = self->GetObject();
  engine::Object* goal = tgt->GetObject();
  if (BtlCtl::animationOn && view != nullptr && goal != nullptr) {
    const engine::Vec3 p = view->LocalPosition();
    const engine::Vec3 q = goal->LocalPosition();
    const float dx = q.x - p.x;
    const float dy = q.y - p.y;
    if (std::sqrt(dx * dx + dy * dy) >= kStrikeDistance) {
      const engine::Vec2 next = Utils::SmoothTowards({p.x, p.y}, {q.x, q.y}, kMoveSpeed);
      view->SetLocalPosition({next.x, next.y, p.z});
      return;
    }
  }
  defaultSkill->ResetValues();
  ComputeDamage();
  ++hitsMade_;
  Skill* move = Move();
  if (move != nullptr) move->SetHitCount(move->GetHitCount() + 1);
  const int planned = std::max(1, move != nullptr ? move->GetRunCount() : 1);
  BtlUnit* next = target.Get();
  if (hitsMade_ < planned && hitsMade_ < kMaxHits && next != nullptr && next->IsAlive()) return;
  Finish();
}

void UnitAttackBehaviour::Finish() {
  running_ = false;
  RestoreUnit();
  EndAction();
}

void UnitAttackBehaviour::ShouldShowHint(const std::string& moveName) {
  BtlUnit* self = Caster();
  if (self == nullptr) return;
  BtlCtl* ctl = self->btlCtl.Get();
  UnitData* record = self->GetUnitData();
  if (ctl == nullptr || record == nullptr || !record->isPlayerUnit) return;
  ctl->shownMoveNames.push_back(moveName);
}

void UnitAttackBehaviour::ShowHitEffect(BtlUnit* targetUnit, const std::string& picture, float scale) {
  if (targetUnit == nullptr) return;
  BtlUnit* self = Caster();
  // Mirrored toward the attacker.
  const int sign = self != nullptr && self->startPos.x > targetUnit->startPos.x ? -1 : 1;
  TJSkill::ShowUnitEffect(targetUnit, picture, scale, sign);
}

}  // namespace game
