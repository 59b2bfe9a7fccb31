/*
 * Drives a bolt attack from launch to finish. OnAttackBegin sends the first bolt and adds the
 * move's accuracy buff, Strike resolves a bolt through BoltHit, and AfterProjectileHit then either
 * launches another or finishes. The skill's run count carries the repeats left, so BoltHit can end
 * a chain by setting it to zero. The accuracyBonus field remembers what was added to the
 * attacker's record, and the ending branches take the same amount off again.
 */
#include "battle/NuAttackBehaviour.h"

#include <cmath>
#include <cstdlib>

#include "battle/BtlUnit.h"
#include "core/GameSound.h"
#include "core/JumpColors.h"
#include "core/Utils.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "skills/Skill.h"

namespace game {

namespace {

int Pct(float p, int v) { return trunc::ToInt(p * static_cast<float>(v)); }

}  // namespace

void NuAttackBehaviour::AddAccuracy(int amount) {
  if (UnitData* record = GetAttackerData()) record->AddStatBuff5(amount);
}

// Does nothing, not even launch a bolt, without an attacker, its record or a skill. The per-attack
// fields are reset here because the bolts of one attack share them.
void NuAttackBehaviour::OnAttackBegin() {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (self == nullptr || record == nullptr || !skill) return;
  if (skill->GetWeaponKind() == SkillEnum::Nu) {
    NoteObservedSkill(skill->GetName());
    self->Jump(JumpColors::Orange, 1.0f, skill->GetName());
    skill->AddExp(record->GetSkillExpGain());
    skill->SetRunCount(skill->EvalHook11());
  }
  LaunchProjectile(std::string(kBoltPicture));
  shotFactor = 0.0f;
  accuracyBonus = 0;
  switch (skill->GetIdentity()) {
    case TJEnum::ZS_XFJ:
      accuracyBonus = Hook(4);
      AddAccuracy(accuracyBonus);
      break;
    case TJEnum::ZS_FYQL:
      accuracyBonus = Pct(HookPercent(2), record->GetStat3());
      AddAccuracy(accuracyBonus);
      break;
    case TJEnum::ZS_ZHJ:
      // This move starts with an accuracy penalty, so the stored bonus is negative and removing it
      // later raises accuracy again. The step is kept for AfterProjectileHit, which adds it to the
      // damage factor from the second bolt on.
      accuracyBonus = -Hook(4);
      shotStep = HookPercent(1);
      AddAccuracy(accuracyBonus);
      break;
    default:
      break;
  }
  BtlUnit* t = target.Get();
  if (t != nullptr && t->GetObject() != nullptr && self->GetObject() != nullptr) {
    self->SetFacing(t->GetObject()->Position().x < self->GetObject()->Position().x);
  }
}

int NuAttackBehaviour::Strike() { return BoltHit(target.Get()); }

// Works in two stages: the first switch finds the move's extra damage h before the hit, the second
// applies after-effects only if damage was dealt. A missing or dead target gives 0.
int NuAttackBehaviour::BoltHit(BtlUnit* u) {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (self == nullptr || record == nullptr || !skill || !Living(u)) return 0;
  UnitData& other = *u->GetUnitData();
  const TJEnum id = skill->GetIdentity();
  int h = 0;
  DamageType type = DamageType::Normal;
  switch (id) {
    case TJEnum::ZS_XFJ:
      h = Pct(HookPercent(1), record->GetStat3());
      break;
    case TJEnum::ZS_CDSJ:
      h = Stacks(u, BufferHandle::Type::du) * Hook(7);
      break;
    case TJEnum::ZS_LGJ:
      // The effect goes on before the stats are read, so any change it makes to them already
      // counts in the difference.
      ApplyEffect(u, BufferHandle::Type::shang, Hook(6));
      h = Pct(HookPercent(1), std::abs(other.GetStat2() - record->GetStat2()));
      break;
    case TJEnum::ZS_YYJ:
      ApplyEffect(u, BufferHandle::Type::xuan, Hook(6));
      h = Pct(HookPercent(1), std::abs(other.GetStat4() - record->GetStat4()));
      ApplyEffect(u, BufferHandle::Type::huo, Hook(6));
      break;
    case TJEnum::ZS_CKYJ:
    case TJEnum::ZS_FYQL: {
      const float dx = u->startPos.x - self->startPos.x;
      const float dy = u->startPos.y - self->startPos.y;
      // Damage grows with the distance between the two starting positions: offsets of 3 and 4 give
      // 5, times the percentage.
      h = trunc::ToInt(HookPercent(1) * std::sqrt(dx * dx + dy * dy));
      break;
    }
    case TJEnum::ZS_JMSJ:
      h = skill->GetRunCount() == 1 ? Hook(6) : skill->GetHitCount();
      break;
    case TJEnum::ZS_PXLFJ: {
      h = Pct(HookPercent(1), other.GetStat1() + other.GetStat2() + other.GetStat3() + other.GetStat4());
      type = DamageType::Real;
      const float base = static_cast<float>(other.GetBaseStat3());
      // Equal base values give a chance of 0.5, and twice the target's base or more makes it
      // certain. A target base of zero also counts as certain, which avoids dividing by zero.
      const float chance = base > 0.0f ? static_cast<float>(record->GetBaseStat3()) / (2.0f * base) : 1.0f;
      // Once set, the flag stays on the skill record.
      if (Utils::RandomRange(0.0f, 1.0f) < chance) skill->SetBypassReactions(true);
      break;
    }
    case TJEnum::ZS_QXZY:
      h = Pct(HookPercent(1), std::abs(other.GetStat1() - self->GetAttackValue()));
      break;
    default:
      break;
  }
  // The factor scales the extra damage and the attack value together: factor 0.5, h 10 and attack
  // 30 give 60.
  const int amount = trunc::ToInt((shotFactor + 1.0f) * static_cast<float>(h + self->GetAttackValue()));
  const int e = HitOn(u, amount, type, AttackType::Far, false);
  // Stored even when the bolt deals nothing, because the next bolt of this move reads it as extra
  // damage unless the run count is then 1.
  if (id == TJEnum::ZS_JMSJ) skill->SetHitCount(e);
  if (e > 0) {
    GameSound::Play(kHitSound);
    switch (id) {
      case TJEnum::ZS_CDSJ:
        ApplyEffect(u, BufferHandle::Type::du, Hook(8));
        break;
      case TJEnum::ZS_ZHJ:
        // A hit ends this move's chain: AfterProjectileHit sees no repeats left. Only bolts that
        // deal nothing lead to another.
        skill->SetRunCount(0);
        break;
      case TJEnum::ZS_JMSJ:
        u->AddDefBuff(-Pct(HookPercent(1), record->GetBaseStat3()));
        break;
      case TJEnum::ZS_QXZY: {
        UnitData* after = u->GetUnitData();
        const int baseAtk = after != nullptr ? after->GetBaseStat1() : 0;
        // Attack is lowered only while it is above 30% of its base: with base 100, a value of 31
        // is cut and 30 is left alone. The base check also guards the division.
        if (after != nullptr && baseAtk > 0 &&
            static_cast<float>(after->GetStat1()) / static_cast<float>(baseAtk) > 0.3f) {
          u->AddAtkBuff(-Pct(HookPercent(2), record->GetBaseStat3()));
        }
        break;
      }
      case TJEnum::ZS_FYQL:
        ApplyEffect(u, BufferHandle::Type::xue, Hook(6));
        HealOn(self, Pct(HookPercent(3), record->GetBaseStat3()));
        break;
      default:
        break;
    }
  }
  return e;
}

// The old bolt is destroyed and its reference cleared before a new one flies. The target is drawn
// afresh, so successive bolts may go to different opponents.
void NuAttackBehaviour::TakeShot(bool addBonus) {
  if (engine::Object* shot = projectile.Get()) engine::Object::Destroy(shot);
  projectile = nullptr;
  UseRepeat(skill.get());
  if (addBonus) skill->SetValueRate(skill->GetValueRate() + Hook(1));
  target = RandomOpponent();
  if (target.Get() == nullptr || target.Get()->IsDead()) {
    // Nobody left to shoot: the attack ends.
    AddAccuracy(-accuracyBonus);
    // Zeroed with the removal, so the same buff can't be taken off twice.
    accuracyBonus = 0;
    if (BtlUnit* self = attacker.Get()) self->EndUnitTurn(false);
    return;
  }
  LaunchProjectile(std::string(kBoltPicture));
}

// Repeats are read after the strike, so a run count changed by BoltHit already counts here.
void NuAttackBehaviour::AfterProjectileHit() {
  if (!skill) {
    FinishAttack();
    return;
  }
  const bool repeats = skill->GetRunCount() > 0;
  switch (skill->GetIdentity()) {
    case TJEnum::ZS_CDSJ:
    case TJEnum::ZS_QXZY:
      if (repeats) {
        TakeShot(true);
        return;
      }
      break;
    case TJEnum::ZS_JMSJ:
      if (repeats) {
        TakeShot(false);
        return;
      }
      break;
    case TJEnum::ZS_FYQL:
      if (repeats) {
        TakeShot(false);
        return;
      }
      AddAccuracy(-accuracyBonus);
      break;
    case TJEnum::ZS_ZHJ:
      if (repeats) {
        if (engine::Object* shot = projectile.Get()) engine::Object::Destroy(shot);
        projectile = nullptr;
        UseRepeat(skill.get());
        // The factor grows by shrinking steps: a first step of 0.5 gives 0.5, then 0.9, then 1.22.
        // The target stays the same throughout, unlike in TakeShot.
        shotFactor += shotStep;
        shotStep *= 0.8f;
        // Added to the running sum as well as to the record, so that the single removal at the end
        // cancels the starting penalty and each later gain.
        accuracyBonus += Hook(5);
        AddAccuracy(Hook(5));
        LaunchProjectile(std::string(kBoltPicture));
        return;
      }
      AddAccuracy(-accuracyBonus);
      break;
    case TJEnum::ZS_XFJ:
      AddAccuracy(-accuracyBonus);
      break;
    default:
      break;
  }
  FinishAttack();
}

}  // namespace game
