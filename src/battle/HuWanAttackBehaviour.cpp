/*
 * Works out the hits of wrist attacks, with special rules picked by the skill's identity.
 * OnAttackBegin clears wristBonus and, for some moves, fills it from stats or the attack value.
 * Strike then picks who is hit and passes each one to WristHit, which may set wristBonus again
 * before adding it to the damage. Strike returns the result of the last hit made, not a sum. The
 * bonus stays on the object between calls, so OnAttackBegin has to run before the strikes of an
 * attack.
 */
#include "battle/HuWanAttackBehaviour.h"

#include "battle/BtlGroup.h"
#include "battle/BtlUnit.h"
#include "core/GameSound.h"
#include "core/Utils.h"
#include "data/EquipItem.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/BufferBase.h"
#include "skills/Skill.h"

namespace game {

namespace {

int Pct(float p, int v) { return trunc::ToInt(p * static_cast<float>(v)); }

}  // namespace

void HuWanAttackBehaviour::OnAttackBegin() {
  UnitAttackBehaviour::OnAttackBegin();
  wristBonus = 0;
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (!skill || skill->GetWeaponKind() != SkillEnum::HuWan || self == nullptr || record == nullptr) return;
  AnnounceSkill(SkillEnum::HuWan);
  switch (skill->GetIdentity()) {
    case TJEnum::ZS_QJQ:
      wristBonus = Pct(HookPercent(1), record->GetStat4());
      break;
    case TJEnum::ZS_ZuiQuan: {
      if (BufferBase* drunk = self->GetBuffer(BufferHandle::Type::zui)) {
        drunk->SetDuration(2);
        drunk->Apply(Hook(6), false);
      }
      skill->SetRunCount(Utils::RandomInt(Hook(7), Hook(8)));
      const float share = Utils::RandomRange(HookPercent(1), HookPercent(2));
      wristBonus = trunc::ToInt(share * static_cast<float>(self->GetAttackValue()));
      break;
    }
    case TJEnum::ZS_HHSQ:
      // Each opponent loses a share of stat 4 and the bonus gathers the losses: at 0.5, values of
      // 200 and 50 give 100 + 25 = 125.
      for (BtlUnit* u : LivingOpponents()) {
        const int c = Pct(HookPercent(1), u->GetUnitData()->GetStat4());
        wristBonus += c;
        u->AddNlBuff(-c);
      }
      break;
    case TJEnum::ZS_BSSMQ: {
      BtlUnit* t = target.Get();
      UnitData* other = t != nullptr ? t->GetUnitData() : nullptr;
      if (other == nullptr) break;
      // All four losses are worked out before the first buff lands, so no loss depends on another.
      // With both percents at 0.5, stats of 100, 80, 60 and 40 lose 50, 40, 30 and 20, and the
      // bonus is half of 140, so 70.
      const int a1 = Pct(HookPercent(1), other->GetStat1());
      const int a2 = Pct(HookPercent(1), other->GetStat2());
      const int a3 = Pct(HookPercent(1), other->GetStat3());
      const int a4 = Pct(HookPercent(1), other->GetStat4());
      t->AddAtkBuff(-a1);
      t->AddDefBuff(-a2);
      t->AddSpdBuff(-a3);
      t->AddNlBuff(-a4);
      wristBonus = Pct(HookPercent(2), a1 + a2 + a3 + a4);
      break;
    }
    case TJEnum::ZS_KYMGQ: {
      const int atk = record->GetStat1();
      const int nl = record->GetStat4();
      // The two buffs are opposite, to trade the values: 120 in atk and 80 in nl give +40 and -40.
      self->AddNlBuff(atk - nl);
      self->AddAtkBuff(nl - atk);
      wristBonus = Pct(HookPercent(1), record->GetStat4());
      break;
    }
    default:
      break;
  }
}

int HuWanAttackBehaviour::Strike() {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (!skill || self == nullptr || record == nullptr) return 0;
  switch (skill->GetIdentity()) {
    case TJEnum::ZS_BSSMQ: {
      int last = 0;
      for (BtlUnit* u : LivingOpponents()) last = WristHit(u, DamageType::Normal);
      return last;
    }
    case TJEnum::ZS_HHSQ: {
      int last = 0;
      for (BtlUnit* u : LivingOpponents()) last = WristHit(u, DamageType::Normal);
      // A second pass after all the wrist hits, so stacks those hits applied count too. Two stacks
      // at 0.5 with stat 2 of 100 give 100.
      for (BtlUnit* u : LivingOpponents()) {
        const int s = Stacks(u, BufferHandle::Type::xuan);
        if (s < 1) continue;
        last = HitOn(u, trunc::ToInt(HookPercent(2) * static_cast<float>(record->GetStat2()) * static_cast<float>(s)),
                     DamageType::Real, AttackType::Short, false);
      }
      return last;
    }
    default:
      return WristHit(target.Get(), DamageType::Normal);
  }
}

int HuWanAttackBehaviour::WristHit(BtlUnit* u, DamageType type) {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (self == nullptr || record == nullptr || !skill || !Living(u)) return 0;
  UnitData& other = *u->GetUnitData();
  const TJEnum id = skill->GetIdentity();
  switch (id) {
    case TJEnum::ZS_JGQ:
      if (other.GetStat2() < record->GetStat2())
        wristBonus = Pct(HookPercent(1), record->GetStat2() - other.GetStat2());
      break;
    case TJEnum::ZS_TBQ:
      wristBonus = Hook(6);
      break;
    case TJEnum::ZS_HSQ:
      wristBonus = Pct(HookPercent(1), record->GetStat2());
      break;
    case TJEnum::ZS_ZuiQuan:
      // Only later strikes see the new target; this hit still goes to u.
      target = RandomOpponent();
      break;
    default:
      break;
  }
  int c = self->GetAttackValue();
  if (id == TJEnum::ZS_CYQ) {
    const float e = (1.0f + skill->GetValuePercent()) * static_cast<float>(self->GetAttackValue());
    // Stacks count in pairs through integer division: with e = 100 and a percent of 0.5, three
    // stacks make one pair and give 150, while a single stack gives 100, the same as none.
    const int s = Stacks(u, BufferHandle::Type::xuan);
    c = s == 0
            ? trunc::ToInt(e)
            : trunc::ToInt((HookPercent(2) * static_cast<float>(s / 2) + 1.0f) * static_cast<float>(trunc::ToInt(e)));
  }
  const int r = HitOn(u, c + wristBonus, type, AttackType::Short, false);
  // ZS_CYQ goes on even when the hit returns 0, so its chance roll and counting below still
  // happen.
  if (r > 0 || id == TJEnum::ZS_CYQ) {
    GameSound::Play(kWristSound);
    if (id == TJEnum::ZS_KYMGQ && self->mGroup != nullptr) {
      const std::vector<BtlUnit*>& around = self->mGroup->GetOthersByDistance(u);
      if (BtlUnit* v = around.empty() ? nullptr : around.front()) {
        if (v->id == self->id) {
          HealOn(v, r);
        } else {
          HitOn(v, r, DamageType::Real, AttackType::Continue, false);
        }
      }
    }
    const ItemData* weapon = self->currWeapon.get();
    if (Chance(weapon != nullptr ? weapon->GetStoredInt3() : 0)) {
      ShowHitEffect(u, kWristPicture, 2.0f);
      ApplyEffect(u, BufferHandle::Type::xuan, weapon->GetAmount());
      if (id == TJEnum::ZS_CYQ) {
        // With Hook(6) at 3 and a count starting from 0, three successes raise it to 3 and the
        // fourth sets the run count to 0.
        if (skill->GetHitCount() < Hook(6)) {
          skill->SetHitCount(skill->GetHitCount() + 1);
        } else {
          skill->SetRunCount(0);
        }
      }
    } else {
      ShowHitEffect(u, kWristPicture, 1.5f);
      if (weapon != nullptr) self->AddDefBuff(weapon->GetStoredInt8());
    }
  }
  // Outside the hit check above, so it is applied even when r is 0.
  if (id == TJEnum::ZS_QJQ) ApplyEffect(u, BufferHandle::Type::shang, Hook(6));
  return r;
}

}  // namespace game
