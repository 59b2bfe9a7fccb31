/*
 * Runs the thrown-weapon attack from launch to finish. OnAttackBegin sets the skill's run count
 * and launches the projectile, Strike deals the hit, and AfterProjectileHit either leaves the
 * attack open for another flight or ends it. The skill's identity decides how throws repeat, while
 * ThrowHit picks damage and affliction by the text of the held weapon. The run count, the value
 * rate and the target carry the state from one throw to the next.
 */
#include "battle/AqAttackBehaviour.h"

#include "battle/BtlGroup.h"
#include "battle/BtlUnit.h"
#include "core/GameSound.h"
#include "core/JumpColors.h"
#include "data/EquipItem.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "skills/Skill.h"

namespace game {

std::string AqAttackBehaviour::WeaponText() const {
  const BtlUnit* self = attacker.Get();
  return self != nullptr && self->currWeapon ? self->currWeapon->GetShownText() : std::string();
}

void AqAttackBehaviour::OnAttackBegin() {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (self == nullptr || record == nullptr || !skill) return;
  // Only a skill of the hidden-weapon kind shows its name, gains experience and gets a run count;
  // the projectile is launched either way.
  if (skill->GetWeaponKind() == SkillEnum::Aq) {
    NoteObservedSkill(skill->GetName());
    skill->SetRunCount(skill->EvalHook11());
    self->Jump(JumpColors::Orange, 1.0f, skill->GetName());
    skill->AddExp(record->GetSkillExpGain());
  }
  LaunchProjectile(WeaponText());
}

int AqAttackBehaviour::Strike() {
  BtlUnit* self = attacker.Get();
  if (self == nullptr || !skill) return 0;
  switch (skill->GetIdentity()) {
    case TJEnum::ZS_HXBJ: {
      if (skill->GetRunCount() < 1) return 0;
      projectileSpeed = static_cast<float>(baseSpeed);
      BtlUnit* t = target.Get();
      int d = 0;
      // The throw can come round to the thrower, who is then healed by Hook(6) instead of hit, and
      // the returned damage stays 0.
      if (t != self) {
        d = ThrowHit(t, 1.0f - skill->GetValuePercent());
      } else {
        HealOn(self, Hook(6));
      }
      // The group of the unit just hit chooses the next target; if that unit has no group, the
      // thrower's group does.
      BtlGroup* side = t != nullptr && t->mGroup != nullptr ? t->mGroup.Get() : self->mGroup.Get();
      target = side != nullptr && t != nullptr ? side->ChooseTarget(t, self, true) : nullptr;
      AimProjectile();
      UseRepeat(skill.get());
      // Raised after the hit, so the new rate counts from the next throw on.
      skill->SetValueRate(skill->GetValueRate() + Hook(1));
      // Nobody left to fly at: the throw ends here.
      if (target.Get() == nullptr || target.Get()->IsDead()) skill->SetRunCount(0);
      return d;
    }
    case TJEnum::ZS_MTHY:
      return ThrowHit(target.Get(), skill->GetValuePercent());
    default:
      return ThrowHit(target.Get(), 1.0f);
  }
}

// Each path must either end in FinishAttack or leave a projectile in flight, or the attack would
// stay open.
void AqAttackBehaviour::AfterProjectileHit() {
  BtlUnit* self = attacker.Get();
  if (!skill || self == nullptr) {
    FinishAttack();
    return;
  }
  switch (skill->GetIdentity()) {
    case TJEnum::ZS_HXBJ:
      if (skill->GetRunCount() > 0) return;  // the projectile is on its way to the next target
      break;
    case TJEnum::ZS_MTHY: {
      std::shared_ptr<EquipItem> weapon = self->currWeapon;
      // Another throw needs a weapon with something left, a run left and a living opponent; if one
      // is lacking, the attack finishes below.
      if (weapon && weapon->GetStoredInt2() > 0 && skill->GetRunCount() > 0) {
        BtlUnit* next = RandomOpponent();
        if (next != nullptr && next->IsAlive()) {
          // The spent projectile is destroyed and its reference cleared before LaunchProjectile
          // makes the next one.
          if (engine::Object* shot = projectile.Get()) engine::Object::Destroy(shot);
          projectile = nullptr;
          weapon->AddCount(-1);
          UseRepeat(skill.get());
          skill->SetValueRate(skill->GetValueRate() + Hook(1));
          target = next;
          LaunchProjectile(WeaponText());
          return;
        }
      }
      if (weapon && weapon->GetStoredInt2() < 1) self->RemoveItem(self->isCom, weapon);
      break;
    }
    default:
      break;
  }
  FinishAttack();
}

// Returns 0 without any effect when the attacker, its record or a living target is lacking.
int AqAttackBehaviour::ThrowHit(BtlUnit* u, float k) {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (self == nullptr || record == nullptr || !Living(u)) return 0;
  UnitData& other = *u->GetUnitData();
  // The base grows with the target's own highest stat: a ratio of 0.5 against a stat of 100 gives
  // 150, and a k of 0.5 then makes 75.
  int e = trunc::ToInt((1.0f + record->GetRatioStat7()) * static_cast<float>(other.GetHighestStat()));
  const EquipItem* weapon = self->currWeapon.get();
  const int amount = weapon != nullptr ? weapon->GetAmount() : 0;
  auto scaled = [k](int v) { return trunc::ToInt(static_cast<float>(v) * k); };
  switch (HiddenWeaponOf(WeaponText())) {
    case HiddenWeapon::Stunning: {
      GameSound::Play(kSoundA);
      const int d = HitOn(u, scaled(e), DamageType::Normal, AttackType::Far, false);
      ApplyEffect(u, BufferHandle::Type::xuan, amount);
      return d;
    }
    case HiddenWeapon::Harmless:
      return u->ResolveIncomingAttack(self, 0, DamageType::WuShang, AttackType::Far, nullptr, false);
    case HiddenWeapon::Bleeding: {
      // This hit comes from the attacker's stat and leaves k out: a ratio of 0.5 and a stat of 40
      // give 1.5 × 40 × 0.5 = 30.
      const int hit = trunc::ToInt((1.0f + record->GetRatioStat8()) * static_cast<float>(record->GetStat1()) * 0.5f);
      const int d = HitOn(u, hit, DamageType::Normal, AttackType::Far, false);
      ApplyEffect(u, BufferHandle::Type::xue, amount);
      return d;
    }
    case HiddenWeapon::Wounding: {
      GameSound::Play(kSoundB);
      ApplyEffect(u, BufferHandle::Type::shang, amount);
      // The affliction is applied before this test, so the new stacks count. Up to 9 stacks the
      // base is a share of the target's current HP, such as 0.25 × 200 = 50; from 10 on it is the
      // usual base.
      if (Stacks(u, BufferHandle::Type::shang) <= 9 && weapon != nullptr) {
        e = trunc::ToInt(weapon->rate * static_cast<float>(other.GetCurrentHp()));
      }
      return HitOn(u, scaled(e), DamageType::Normal, AttackType::Far, false);
    }
    case HiddenWeapon::Heavy: {
      const int d = HitOn(u, scaled(e + record->GetStat1()), DamageType::Normal, AttackType::Far, false);
      if (d > 0) GameSound::Play(kHitSound);
      return d;
    }
    case HiddenWeapon::Burning:
      GameSound::Play(kSoundB);
      ApplyEffect(u, BufferHandle::Type::huo, amount);
      // Above 9 stacks the usual base is dealt as normal damage; up to 9 it is 0.7 of the
      // attacker's stat, dealt as Real damage.
      if (Stacks(u, BufferHandle::Type::huo) > 9)
        return HitOn(u, scaled(e), DamageType::Normal, AttackType::Far, false);
      return HitOn(u, scaled(trunc::ToInt(static_cast<float>(record->GetStat4()) * 0.7f)), DamageType::Real,
                   AttackType::Far, false);
    case HiddenWeapon::Poisoned:
      GameSound::Play(kSoundA);
      ApplyEffect(u, BufferHandle::Type::du, amount);
      return HitOn(u, scaled(e), DamageType::Normal, AttackType::Far, false);
    default:
      return 0;
  }
}

}  // namespace game
