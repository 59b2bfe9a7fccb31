/*
 * Resolves the blows of a bare-hand attack. OnAttackBegin fills weaponQueue with the attacker's
 * equipment and sets the skill's run count to match; each Strike then uses up the front weapon,
 * and the last one sets the count to 0. Under another skill, or with an empty queue, Strike is a
 * plain punch. Strike stores the weapon in the attacker's currWeapon before the blow, and
 * QueuedBladeHit reads the splash rate from there.
 */
#include "battle/NormalAttackBehaviour.h"

#include <cmath>

#include "battle/BtlGroup.h"
#include "battle/BtlUnit.h"
#include "core/GameSound.h"
#include "core/JumpColors.h"
#include "core/Utils.h"
#include "data/EquipItem.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/Skill.h"

namespace game {

void NormalAttackBehaviour::OnAttackBegin() {
  UnitAttackBehaviour::OnAttackBegin();
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (!skill || skill->GetIdentity() != TJEnum::ZS_SBJZ || self == nullptr || record == nullptr) return;
  // Weapons left from an attack that stopped early would otherwise be added to this one.
  weaponQueue.clear();
  for (const auto& item : *self->items) {
    if (auto weapon = std::dynamic_pointer_cast<EquipItem>(item)) weaponQueue.push_back(weapon);
  }
  // One run per weapon: three equipment items give a run count of 3.
  skill->SetRunCount(static_cast<int>(weaponQueue.size()));
  skill->AddExp(record->GetSkillExpGain());
  NoteObservedSkill(skill->GetName());
  self->Jump(JumpColors::Orange, 1.0f, skill->GetName());
}

int NormalAttackBehaviour::Strike() {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  BtlUnit* t = target.Get();
  if (self == nullptr || record == nullptr || !skill) return 0;
  if (skill->GetIdentity() != TJEnum::ZS_SBJZ || weaponQueue.empty()) {
    const int dealt = HitOn(t, record->GetStat1(), DamageType::Normal, AttackType::Short, false);
    if (dealt > 0) GameSound::Play(kPunchSound);
    return dealt;
  }
  std::shared_ptr<EquipItem> w = weaponQueue.front();
  UnitData* other = t != nullptr ? t->GetUnitData() : nullptr;
  int result = 0;
  if (other != nullptr) {
    self->currWeapon = w;
    const int n = trunc::ToInt(HookPercent(2) * static_cast<float>(other->GetStat4()));
    self->AddNlBuff(n);
    t->AddNlBuff(-n);
    const int base = trunc::ToInt(HookPercent(1) * static_cast<float>(other->GetStat4() + record->GetStat4()));
    // Rolled once per strike, so a blade's splash hits share the type of its main hit.
    const bool real = Utils::RandomInt(0, 100) < Hook(4);
    const DamageType type = real ? DamageType::Real : DamageType::Normal;
    const int value = base + self->GetAttackValue();
    switch (w->weaponKind) {
      case SkillEnum::Jian:
        // Only this kind rolls the attacker's crit chance; the other hits in this file pass false.
        result = HitOn(t, value, type, AttackType::Short, Chance(self->GetCritChance()));
        if (result >= 1) {
          GameSound::Play(kSwordSound);
          ShowHitEffect(t, kSwordPicture, 1.5f);
        }
        break;
      case SkillEnum::Dao: {
        // Takes base and not value, because QueuedBladeHit adds the attack value itself and it
        // would count twice.
        QueuedBladeHit(t, type, base);
        if (BtlGroup* side = t->mGroup.Get()) {
          // The units in reach are gathered first and hit afterwards, so the hits do not run
          // inside the loop over the side's list.
          std::vector<BtlUnit*> splash;
          for (const auto& ref : side->units) {
            BtlUnit* v = ref.Get();
            if (!Living(v) || v == t || v->id == self->id) continue;
            const float dx = v->startPos.x - t->startPos.x;
            const float dy = v->startPos.y - t->startPos.y;
            // A unit at dx 150, dy 200 is exactly 250 away and is spared.
            if (std::sqrt(dx * dx + dy * dy) < 250.0f) splash.push_back(v);
          }
          for (BtlUnit* v : splash) QueuedBladeHit(v, type, base);
        }
        result = 0;
        break;
      }
      case SkillEnum::HuWan:
        result = HitOn(t, value, type, AttackType::Short, false);
        // The roll is made even when the hit dealt nothing, unlike the glove's, which needs a
        // result of at least 1.
        if (Chance(w->GetStoredInt3())) {
          ShowHitEffect(t, kWristPicture, 2.0f);
          ApplyEffect(t, BufferHandle::Type::xuan, w->GetAmount());
        } else {
          ShowHitEffect(t, kWristPicture, 1.5f);
          self->AddDefBuff(w->GetAmount());
        }
        break;
      case SkillEnum::ShouTao:
        result = HitOn(t, value, type, AttackType::Short, false);
        if (result >= 1) {
          GameSound::Play(kWristSound);
          ShowHitEffect(t, kGlovePicture, 1.5f);
          if (Chance(w->GetStoredInt3())) {
            HealOn(self, trunc::ToInt(w->rate * static_cast<float>(record->GetMaxHp())));
          } else {
            self->AddAtkBuff(w->GetAmount());
          }
        }
        break;
      case SkillEnum::Qiang: {
        // A second chance at a real hit, drawn only when the first roll failed.
        const bool spearReal = real || Utils::RandomInt(0, 100) < w->GetStoredInt3();
        result = HitOn(t, value, spearReal ? DamageType::Real : DamageType::Normal, AttackType::Short, false);
        if (result >= 1) {
          GameSound::Play(kSpearSound);
          ShowHitEffect(t, kSpearPicture, 1.5f);
        }
        break;
      }
      default:
        result = 0;
        break;
    }
  }
  // Reached with no target and with an unlisted weapon kind too, so a strike under ZS_SBJZ still
  // uses up its weapon.
  weaponQueue.erase(weaponQueue.begin());
  if (weaponQueue.empty()) skill->SetRunCount(0);
  return result;
}

void NormalAttackBehaviour::QueuedBladeHit(BtlUnit* u, DamageType type, int amount) {
  BtlUnit* self = attacker.Get();
  if (self == nullptr || u == nullptr) return;
  const int value = amount + self->GetAttackValue();
  if (u == target.Get()) {
    HitOn(u, value, type, AttackType::Short, false);
    GameSound::Play(kHitSound);
    ShowHitEffect(u, kBladePicture, 1.5f);
  } else {
    // With a rate of 0.5 and a value of 301 the splash is 150, as the fraction is cut off.
    const float factor = self->currWeapon ? self->currWeapon->rate : 0.0f;
    HitOn(u, trunc::ToInt(factor * static_cast<float>(value)), type, AttackType::Continue, false);
    GameSound::Play(kHitSound);
    ShowHitEffect(u, kSplashPicture, 1.5f);
  }
}

}  // namespace game
