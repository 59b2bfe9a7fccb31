/*
 * Resolves spear attacks, from set-up through hits to clean-up. OnAttackBegin prepares a bonus,
 * run count or DEF drain by move, Strike chooses between one target and a sweep, and SpearHit
 * deals the damage and after-effects. The shared spearBonus is added to the main hit and may be
 * worked out again inside SpearHit. RestoreUnit must run after the attack to undo the drain kept
 * in drainedDef.
 */
#include "battle/QiangAttackBehaviour.h"

#include "battle/BtlUnit.h"
#include "core/GameSound.h"
#include "core/Utils.h"
#include "data/EquipItem.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/Skill.h"

namespace game {

namespace {

int Pct(float p, int v) { return trunc::ToInt(p * static_cast<float>(v)); }

}  // namespace

void QiangAttackBehaviour::OnAttackBegin() {
  UnitAttackBehaviour::OnAttackBegin();
  AnnounceSkill(SkillEnum::Qiang);
  // Cleared before the early return, so nothing from an earlier attack carries over even if the
  // set-up stops here.
  spearBonus = 0;
  drainedDef.clear();
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  BtlUnit* t = target.Get();
  UnitData* other = t != nullptr ? t->GetUnitData() : nullptr;
  if (!skill || self == nullptr || record == nullptr) return;
  switch (skill->GetIdentity()) {
    case TJEnum::ZS_CYQF:
      // Counts only DEF above the target's base: DEF 80, base 50 and 0.5 give 15. DEF below base
      // makes the bonus negative.
      if (other != nullptr) spearBonus = Pct(HookPercent(1), other->GetStat2() - other->GetBaseStat2());
      break;
    case TJEnum::ZS_LYQF:
      if (other != nullptr) spearBonus = Pct(HookPercent(1), other->GetStat2());
      break;
    case TJEnum::ZS_JXMQ:
      spearBonus = Pct(HookPercent(1), record->GetCurrentHp());
      self->AddAtkBuff(-Pct(HookPercent(2), record->GetStat1()));
      break;
    case TJEnum::ZS_XFQF:
      // The upper bound is left out of the draw, so the +1 lets Hook(7) itself come up.
      skill->SetRunCount(Utils::RandomInt(Hook(6), Hook(7) + 1));
      break;
    case TJEnum::ZS_RYSQ:
      // A count high enough not to end the move in practice; Strike sets it to zero when the move
      // is done.
      skill->SetRunCount(999);
      break;
    case TJEnum::ZS_DNMQQ:
      if (other != nullptr) spearBonus = Pct(HookPercent(1), other->GetStat4());
      break;
    case TJEnum::ZS_LHPZQ:
      for (BtlUnit* u : LivingOpponents()) {
        const int b = Pct(HookPercent(1), u->GetUnitData()->GetStat2());
        // The amount is stored per opponent because DEF may change before RestoreUnit, and a
        // percentage worked out then would differ. With 0.2, DEF of 50 and 30 lends the attacker
        // 10 + 6 = 16 attack.
        drainedDef.emplace_back(u, b);
        self->AddAtkBuff(b);
        u->AddDefBuff(-b);
      }
      break;
    default:
      break;
  }
}

// Undoes the drain entry by entry, then hands over to the base. An opponent that no longer exists
// gets nothing back, but its share still leaves the attacker's attack. Clearing the list keeps a
// second call from returning the amounts again.
void QiangAttackBehaviour::RestoreUnit() {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (self != nullptr && record != nullptr && skill && skill->GetIdentity() == TJEnum::ZS_LHPZQ) {
    for (const auto& [unit, b] : drainedDef) {
      if (BtlUnit* u = unit.Get()) u->AddDefBuff(b);
      self->AddAtkBuff(-b);
    }
    if (record->GetStat1() < record->GetBaseStat1()) {
      record->ClearStatBuff1();
      self->AddAtkBuff(0);
    }
  }
  drainedDef.clear();
  UnitAttackBehaviour::RestoreUnit();
}

int QiangAttackBehaviour::Strike() {
  if (!skill) return 0;
  // Sums the damage over the living opponents; SpearHit checks each again, so one that dies during
  // the sweep adds 0.
  auto everyOpponent = [this] {
    int sum = 0;
    for (BtlUnit* u : LivingOpponents()) sum += SpearHit(u);
    return sum;
  };
  switch (skill->GetIdentity()) {
    case TJEnum::ZS_GRQF:
      return Chance(Hook(4)) ? everyOpponent() : SpearHit(target.Get());
    case TJEnum::ZS_JXMQ:
    case TJEnum::ZS_DNMQQ:
    case TJEnum::ZS_LHPZQ:
      return everyOpponent();
    case TJEnum::ZS_RYSQ: {
      const int a = SpearHit(target.Get());
      // The next target is chosen after the current strike. A random draw may also land on the
      // first target, and either way the pick counts toward Hook(6), which ends the move.
      target = Chance(45) ? firstTarget.Get() : RandomOpponent();
      if (target.Get() != nullptr && target.Get() == firstTarget.Get()) {
        skill->SetHitCount(skill->GetHitCount() + 1);
        if (skill->GetHitCount() >= Hook(6)) skill->SetRunCount(0);
      }
      return a;
    }
    default:
      return SpearHit(target.Get());
  }
}

int QiangAttackBehaviour::SpearHit(BtlUnit* u) {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (self == nullptr || record == nullptr || !skill || !Living(u)) return 0;
  UnitData& other = *u->GetUnitData();
  const TJEnum id = skill->GetIdentity();
  const ItemData* weapon = self->currWeapon.get();
  // The weapon's stored number is a chance out of 100; no weapon means 0, which never succeeds.
  bool real = Utils::RandomInt(0, 100) < (weapon != nullptr ? weapon->GetStoredInt3() : 0);
  if (id == TJEnum::ZS_XFQF && other.GetStat2() < record->GetStat2()) {
    spearBonus = Pct(HookPercent(1), record->GetStat2() - other.GetStat2());
  }
  // Worked out again at each hit because this move's own hits can raise the attacker's DEF, making
  // later ones stronger.
  if (id == TJEnum::ZS_RYSQ) spearBonus = Pct(HookPercent(1), record->GetStat2());
  if (id == TJEnum::ZS_LHPZQ && other.GetStat2() < record->GetStat2()) real = true;
  const int f = HitOn(u, self->GetAttackValue() + spearBonus, real ? DamageType::Real : DamageType::Normal,
                      AttackType::Short, false);
  // The follow-up doesn't depend on the first hit dealing damage, only on the target still living.
  // Its damage is not part of the returned value.
  if (id == TJEnum::ZS_LHQF && Living(u)) {
    const int second = HitOn(u, Pct(HookPercent(1), record->GetStat2()), DamageType::Real, AttackType::Short, false);
    if (second > 0) GameSound::Play(kSpearSound);
  }
  if (f > 0) {
    switch (id) {
      case TJEnum::ZS_CYQF:
        u->AddDefBuff(-Hook(6));
        break;
      case TJEnum::ZS_LYQF:
        if (other.GetStat2() >= 1) {
          u->AddDefBuff(-Hook(6));
          self->AddDefBuff(Hook(6));
        }
        break;
      case TJEnum::ZS_RYSQ:
        // Above half HP a damaging hit builds DEF; at exactly half or below it heals instead.
        if (record->GetHpRatio() > 0.5f) {
          self->AddDefBuff(Hook(7));
        } else {
          HealOn(self, Hook(8));
        }
        break;
      case TJEnum::ZS_DNMQQ:
        if (Chance(Hook(4))) ApplyEffect(u, BufferHandle::Type::huan, Hook(6));
        u->AddNlBuff(-Hook(7));
        break;
      default:
        break;
    }
    GameSound::Play(kSpearSound);
    ShowHitEffect(u, kSpearPicture, 1.5f);
  }
  // Stands outside the damage check, so a hit that deals nothing still slows a target whose DEF is
  // below the attacker's.
  if (id == TJEnum::ZS_GRQF && u->GetUnitData() != nullptr && u->GetUnitData()->GetStat2() < record->GetStat2()) {
    u->AddSpdBuff(-Hook(6));
  }
  return f;
}

}  // namespace game
