/*
 * Carries out a blade attack in two phases that share bladeBonus. OnAttackBegin sets the bonus
 * from the move's identity and must run before Strike, which picks the units to sweep. BladeSweep
 * lands the main hit and then looks for splash victims around it, while BladeHit turns bonus and
 * attack value into damage and after-effects. The damage dealt is summed back up the same path
 * into Strike's result.
 */
#include "battle/DaoAttackBehaviour.h"

#include <cmath>

#include "battle/BtlCtl.h"
#include "battle/BtlUnit.h"
#include "core/GameSound.h"
#include "data/EquipItem.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/Skill.h"

namespace game {

void DaoAttackBehaviour::OnAttackBegin() {
  UnitAttackBehaviour::OnAttackBegin();
  AnnounceSkill(SkillEnum::Dao);
  // Cleared before the early return, so a bonus from an earlier attack cannot carry over.
  bladeBonus = 0;
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (!skill || self == nullptr || record == nullptr) return;
  auto pct = [](float p, int v) { return trunc::ToInt(p * static_cast<float>(v)); };
  switch (skill->GetIdentity()) {
    case TJEnum::ZS_XFZ:
      bladeBonus = pct(HookPercent(1), record->GetStat3());
      break;
    case TJEnum::ZS_LKZ:
      bladeBonus = Hook(6);
      break;
    case TJEnum::ZS_LGZ:
      bladeBonus = pct(HookPercent(1), record->GetStat4());
      break;
    case TJEnum::ZS_BFMZ:
      // Multiplied out before the percentage, so rounding happens once: 6 units, attack 100 and
      // 0.25 give 150.
      bladeBonus = pct(HookPercent(1), static_cast<int>(BattleUnits().size()) * self->GetAttackValue());
      break;
    case TJEnum::ZS_TJSD:
      // Negative, so the main hit is weaker; BladeHit then replaces the bonus before the splash.
      bladeBonus = -pct(HookPercent(1), self->GetAttackValue());
      break;
    case TJEnum::ZS_LHLZ: {
      const int h6 = Hook(6);
      // Whole multiples of h6 already on the target: 7 stacks with h6 at 3 give 2. BladeHit adds
      // huo only while this count is below 1.
      skill->SetRunCount(h6 == 0 ? 0 : Stacks(target.Get(), BufferHandle::Type::huo) / h6);
      bladeBonus = pct(HookPercent(1), record->GetStat4());
      break;
    }
    case TJEnum::ZS_PJCYZ:
      bladeBonus = pct(HookPercent(1), record->GetMaxHp() - record->GetCurrentHp());
      break;
    default:
      break;
  }
}

int DaoAttackBehaviour::Strike() {
  BtlUnit* self = attacker.Get();
  if (self == nullptr || !skill) return 0;
  const TJEnum id = skill->GetIdentity();
  if (id != TJEnum::ZS_LGSMZ && id != TJEnum::ZS_BFMZ && id != TJEnum::ZS_PJCYZ) return BladeSweep(target.Get());
  // Every unit of another id, living or not, in the battle's list.
  std::vector<BtlUnit*> others;
  if (const BtlCtl* ctl = self->btlCtl.Get()) {
    for (const auto& ref : ctl->allUnits) {
      if (BtlUnit* u = ref.Get(); u != nullptr && u->id != self->id) others.push_back(u);
    }
  }
  int sum = 0;
  // Sweeps overlap: three living opponents within the radius of one another each get one main hit
  // and two splashes.
  for (BtlUnit* u : others) sum += BladeSweep(u);
  if (id == TJEnum::ZS_LGSMZ) {
    int s = 0;
    if (const BtlCtl* ctl = self->btlCtl.Get()) {
      for (const auto& ref : ctl->allUnits) s += Stacks(ref.Get(), BufferHandle::Type::xuan);
    }
    const int n = static_cast<int>(others.size());
    // Stacks are counted after the sweeps, so those just applied take part. 9 stacks, Hook(7) of
    // 10 and 4 others give 90 / 4 = 22 each.
    const int each = n == 0 ? 0 : (s * Hook(7)) / n;
    for (BtlUnit* u : others) HitOn(u, each, DamageType::Real, AttackType::Continue, false);
  }
  return sum;
}

int DaoAttackBehaviour::BladeSweep(BtlUnit* t) {
  BtlUnit* self = attacker.Get();
  if (self == nullptr || t == nullptr) return 0;
  // The main hit must come first, because ZS_TJSD derives its splash bonus from the damage dealt
  // here.
  int sum = BladeHit(t, true);
  for (BtlUnit* v : BattleUnits()) {
    if (v == t || v->id == self->id) continue;
    const float dx = v->startPos.x - t->startPos.x;
    const float dy = v->startPos.y - t->startPos.y;
    // Strictly inside the radius: offsets of 150 and 200 make exactly 250 and are not hit.
    if (std::sqrt(dx * dx + dy * dy) < kSplashRadius) sum += BladeHit(v, false);
  }
  return sum;
}

int DaoAttackBehaviour::BladeHit(BtlUnit* u, bool main) {
  BtlUnit* self = attacker.Get();
  if (self == nullptr || !skill || !Living(u)) return 0;
  const TJEnum id = skill->GetIdentity();
  const int value = bladeBonus + self->GetAttackValue();
  int dealt = 0;
  if (main) {
    dealt = HitOn(u, value, DamageType::Normal, AttackType::Short, false);
    GameSound::Play(kHitSound);
    ShowHitEffect(u, kBladePicture, 1.5f);
    // Read by the splash hits that follow: 40 dealt at 0.5 makes the bonus 20, so with attack 100
    // their value is 120 before the weapon's factor.
    if (id == TJEnum::ZS_TJSD) bladeBonus = trunc::ToInt(HookPercent(2) * static_cast<float>(dealt));
  } else {
    // Bare of a weapon the factor is 0, and so is the splash value.
    const float factor = self->currWeapon ? self->currWeapon->rate : 0.0f;
    const DamageType type = id == TJEnum::ZS_PJCYZ ? DamageType::Real : DamageType::Normal;
    dealt = HitOn(u, trunc::ToInt(factor * static_cast<float>(value)), type, AttackType::Continue, false);
    GameSound::Play(kHitSound);
    ShowHitEffect(u, kSplashPicture, 1.5f);
  }
  // After-effects need real damage, but follow main and splash hits alike.
  if (dealt > 0) {
    switch (id) {
      case TJEnum::ZS_LGZ:
        if (Chance(Hook(4))) ApplyEffect(u, BufferHandle::Type::xuan, Hook(6));
        break;
      case TJEnum::ZS_LGSMZ:
        ApplyEffect(u, BufferHandle::Type::xuan, Hook(6));
        break;
      case TJEnum::ZS_BFMZ:
        ApplyEffect(u, BufferHandle::Type::shang, Hook(6));
        break;
      case TJEnum::ZS_LHLZ:
        if (skill->GetRunCount() < 1) ApplyEffect(u, BufferHandle::Type::huo, Hook(6));
        break;
      case TJEnum::ZS_HWJZ:
        u->AddSpdBuff(-Hook(6));
        break;
      default:
        break;
    }
  }
  return dealt;
}

}  // namespace game
