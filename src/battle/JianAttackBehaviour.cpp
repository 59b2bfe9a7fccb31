/*
 * Resolves sword attacks, with set-up, target choice, damage and after-effects chosen by the
 * skill's identity. OnAttackBegin takes the values an attack needs up front and, for some moves,
 * puts an accuracy buff on the attacker's record. Strike decides who is hit and hands each unit to
 * SwordHit, which computes and deals the damage. RestoreUnit takes the buff off again, so
 * accuracyBonus has to match what was added. Where several units are hit, Strike works with the
 * last hit's result only.
 */
#include "battle/JianAttackBehaviour.h"

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlUnit.h"
#include "core/GameSound.h"
#include "core/Utils.h"
#include "data/EquipItem.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/Skill.h"

namespace game {

namespace {

int Sum4(UnitData& r) { return r.GetStat1() + r.GetStat2() + r.GetStat3() + r.GetStat4(); }

}  // namespace

void JianAttackBehaviour::AddAccuracy(int amount) {
  if (UnitData* record = GetAttackerData()) record->AddStatBuff5(amount);
}

void JianAttackBehaviour::OnAttackBegin() {
  UnitAttackBehaviour::OnAttackBegin();
  allStatsSum = 0;
  // Forgets the amount without undoing it, so RestoreUnit must have closed the previous attack
  // first.
  accuracyBonus = 0;
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (!skill || skill->GetWeaponKind() != SkillEnum::Jian || self == nullptr || record == nullptr) return;
  AnnounceSkill(SkillEnum::Jian);
  switch (skill->GetIdentity()) {
    case TJEnum::ZS_TYSQJ: {
      BtlGroup* side = self->mGroup.Get();
      BtlUnit* w = side != nullptr ? side->FindWeakestUnit() : nullptr;
      BtlUnit* s = side != nullptr ? side->FindStrongestUnit() : nullptr;
      const bool weakOther = w != nullptr && w->id != self->id;
      const bool strongOwn = s != nullptr && s->id == self->id;
      skill->SetRunCount(weakOther && strongOwn ? 0 : Hook(11));
      break;
    }
    case TJEnum::ZS_JYLGJ:
      accuracyBonus = -Hook(4);
      AddAccuracy(accuracyBonus);
      break;
    case TJEnum::ZS_ZPSFJ: {
      const int h7 = Hook(7);
      // Integer division counts whole steps: stat 3 of 250 with h7 = 100 and Hook(6) = 5 gives 2 *
      // 5 = 10. The check on h7 avoids a division by zero.
      accuracyBonus = (h7 == 0 ? 0 : record->GetStat3() / h7) * Hook(6);
      AddAccuracy(accuracyBonus);
      break;
    }
    case TJEnum::ZS_GYCQP: {
      accuracyBonus = Hook(4);
      AddAccuracy(accuracyBonus);
      for (BtlUnit* u : BattleUnits()) allStatsSum += Sum4(*u->GetUnitData());
      // Without a controller the count stays 0 and loneOpponent becomes false.
      int others = 0;
      if (const BtlCtl* ctl = self->btlCtl.Get()) {
        for (const auto& ref : ctl->allUnits) {
          if (const BtlUnit* u = ref.Get(); u != nullptr && u->id != self->id) ++others;
        }
      }
      loneOpponent = others == 1;
      break;
    }
    case TJEnum::ZS_TLZXJ:
      accuracyBonus = Hook(4);
      AddAccuracy(accuracyBonus);
      break;
    default:
      break;
  }
}

void JianAttackBehaviour::RestoreUnit() {
  AddAccuracy(-accuracyBonus);
  // Zeroed once taken back, so that a second call does not take it off twice.
  accuracyBonus = 0;
  UnitAttackBehaviour::RestoreUnit();
}

int JianAttackBehaviour::Strike() {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (self == nullptr || record == nullptr || !skill) return 0;
  const TJEnum id = skill->GetIdentity();
  auto everyOpponent = [&] {
    int last = 0;
    for (BtlUnit* u : LivingOpponents()) last = SwordHit(u);
    return last;
  };
  // For other moves the chance passed is 0. When their own roll fails, ZS_SJJF and ZS_DMSJ end in
  // the default single hit below.
  if (Chance(id == TJEnum::ZS_SJJF ? Hook(4) : 0)) return everyOpponent();
  if (Chance(id == TJEnum::ZS_DMSJ ? Hook(4) : 0)) {
    BtlUnit* t = target.Get();
    const int r = SwordHit(t);
    ApplyEffect(t, BufferHandle::Type::xue, Hook(6));
    return r;
  }
  const BtlCtl* ctl = self->btlCtl.Get();
  const bool evenRound = ctl != nullptr && ctl->round % 2 == 0;
  switch (id) {
    case TJEnum::ZS_HYMJ:
    case TJEnum::ZS_JYLGJ:
    case TJEnum::ZS_XYQJ:
    case TJEnum::ZS_JXJT: {
      const int r = SwordHit(target.Get());
      // Picked after the hit, for the next strike; the result returned belongs to the old target.
      target = RandomOpponent();
      return r;
    }
    case TJEnum::ZS_TYES:
      // With no controller evenRound is false, so the move hits every opponent and heals nobody.
      if (evenRound) {
        const int heal = trunc::ToInt(HookPercent(2) * static_cast<float>(record->GetStat2()));
        for (BtlUnit* u : LivingFriends()) HealOn(u, heal);
        return SwordHit(target.Get());
      }
      return everyOpponent();
    case TJEnum::ZS_LYRZJ: {
      const int g = SwordHit(target.Get());
      target = RandomOpponent();
      if (g >= 1) {
        const int t = trunc::ToInt(HookPercent(2) * static_cast<float>(g));
        // The run count chooses which buff is given, and values outside 0 to 2 give none. With a
        // percent of 0.5 and a hit of 40, each friend gets 20.
        const int which = skill->GetRunCount();
        for (BtlUnit* u : LivingFriends()) {
          if (which == 0) u->AddSpdBuff(t);
          if (which == 1) u->AddDefBuff(t);
          if (which == 2) u->AddAtkBuff(t);
        }
      }
      return g;
    }
    case TJEnum::ZS_TYJJ: {
      const int g = everyOpponent();
      if (g >= 1) {
        const std::vector<BtlUnit*> friends = LivingFriends();
        const int n = static_cast<int>(friends.size());
        // The healing is split evenly and the remainder dropped: g = 100 at 0.5 makes 50, and
        // three friends get 16 each.
        const int each = n == 0 ? 0 : trunc::ToInt(HookPercent(2) * static_cast<float>(g)) / n;
        for (BtlUnit* u : friends) HealOn(u, each);
      }
      return g;
    }
    case TJEnum::ZS_GYCQP:
    case TJEnum::ZS_TLZXJ:
      return everyOpponent();
    default:
      return SwordHit(target.Get());
  }
}

int JianAttackBehaviour::SwordHit(BtlUnit* u) {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (!Living(u) || self == nullptr || record == nullptr || !skill) return 0;
  UnitData& other = *u->GetUnitData();
  const TJEnum id = skill->GetIdentity();
  auto pct = [](float p, int v) { return trunc::ToInt(p * static_cast<float>(v)); };
  // b is a flat amount added to the attack value, and f scales their sum. With attack 200, b = -50
  // and f = 1 give 150, as do b = 0 and f = 0.75.
  int b = 0;
  float f = 1.0f;
  switch (id) {
    case TJEnum::ZS_JFJF:
    case TJEnum::ZS_ZPSFJ:
      b = pct(HookPercent(1), record->GetStat3());
      break;
    case TJEnum::ZS_SJJF:
    case TJEnum::ZS_CYJF:
    case TJEnum::ZS_TYSQJ:
      b = pct(HookPercent(1), record->GetStat4());
      break;
    case TJEnum::ZS_LNJJ:
      b = pct(HookPercent(1), other.GetStat1());
      break;
    case TJEnum::ZS_TYES:
    case TJEnum::ZS_TYJJ:
      b = pct(HookPercent(1), record->GetStat1());
      break;
    case TJEnum::ZS_XYQJ: {
      // A percent that may fall below zero: a roll of -10 on stat 1 of 150 makes b -15.
      const int r = Utils::RandomInt(-Hook(2), Hook(1));
      b = trunc::ToInt(static_cast<float>(record->GetStat1()) * static_cast<float>(r) / 100.0f);
      break;
    }
    case TJEnum::ZS_JXJT:
      f = 1.0f - HookPercent(1);
      break;
    case TJEnum::ZS_LYRZJ:
      b = -pct(HookPercent(1), self->GetAttackValue());
      break;
    case TJEnum::ZS_TNJF: {
      const int x = pct(HookPercent(1), record->GetMaxHp() - record->GetCurrentHp());
      record->AddStatBuff5(x);
      accuracyBonus = x;
      // Grows as the health ratio falls: a percent of 0.5, a stat sum of 400 and a ratio of 0.25
      // give 0.5 * 400 * 0.75 = 150.
      b = trunc::ToInt(HookPercent(2) * static_cast<float>(Sum4(*record)) * (1.0f - record->GetHpRatio()));
      break;
    }
    case TJEnum::ZS_DMSJ:
      b = Hook(7) * (self->bufferHandle ? self->bufferHandle->SumDamageStacks() : 0);
      break;
    case TJEnum::ZS_GYCQP:
      b = pct(HookPercent(1), allStatsSum);
      break;
    case TJEnum::ZS_TLZXJ:
      // Lowered before HitOn below, so the buff is already in place when this hit is dealt.
      u->AddDefBuff(-pct(HookPercent(2), record->GetBaseStat4()));
      b = pct(HookPercent(1), record->GetStat1());
      break;
    default:
      break;
  }
  DamageType type = DamageType::Normal;
  if (id == TJEnum::ZS_GYCQP && loneOpponent) type = DamageType::Real;
  // The chance follows the health ratio: at 0.8, rolls below 0.8 turn the damage Real, so a hurt
  // attacker gets it less often.
  if (id == TJEnum::ZS_JXJT && record->GetHpRatio() > Utils::RandomRange(0.0f, 1.0f)) type = DamageType::Real;
  const int amount = trunc::ToInt(f * static_cast<float>(b + self->GetAttackValue()));
  int r = 0;
  if (Chance(self->GetCritChance())) {
    r = HitOn(u, amount, type, AttackType::Short, true);
    if (id == TJEnum::ZS_JXJT) {
      // Counted whatever HitOn returned; with Hook(6) at 3, the count reaching 3 sets the run
      // count to 0.
      skill->SetHitCount(skill->GetHitCount() + 1);
      if (skill->GetHitCount() >= Hook(6)) skill->SetRunCount(0);
    }
    if (r >= 1) {
      if (id == TJEnum::ZS_SJJF) self->AddAtkBuff(Hook(6));
      if (id == TJEnum::ZS_ZPJF) HealOn(self, pct(HookPercent(1), record->GetMaxHp() - record->GetCurrentHp()));
      if (id == TJEnum::ZS_HYMJ && Chance(Hook(4))) ApplyEffect(u, BufferHandle::Type::huan, Hook(6));
      if (id == TJEnum::ZS_DMSJ) u->AddAtkBuff(-Hook(8));
    }
  } else {
    r = HitOn(u, amount, type, AttackType::Short, false);
    if (const ItemData* weapon = self->currWeapon.get()) self->AddAtkBuff(weapon->GetAmount());
    // Together with the check on r below, this leaves the run count of ZS_JFJF alone only when the
    // crit roll succeeds and the hit returns at least 1.
    if (id == TJEnum::ZS_JFJF) skill->SetRunCount(0);
  }
  if (r < 1) {
    if (id == TJEnum::ZS_JFJF) skill->SetRunCount(0);
    return r;
  }
  switch (id) {
    case TJEnum::ZS_CYJF:
    case TJEnum::ZS_TYJJ:
      u->AddAtkBuff(-Hook(6));
      break;
    case TJEnum::ZS_TYSQJ:
      if (BtlUnit* weakest = self->mGroup != nullptr ? self->mGroup->FindWeakestById(self->id) : nullptr) {
        HealOn(weakest, pct(HookPercent(2), r));
      }
      break;
    case TJEnum::ZS_JYLGJ:
      if (Chance(Hook(5))) ApplyEffect(u, BufferHandle::Type::xuan, Hook(6));
      break;
    case TJEnum::ZS_ZPSFJ:
      if (self->mGroup != nullptr) {
        const std::vector<BtlUnit*> around = self->mGroup->GetOthersByDistance(u);
        for (BtlUnit* v : around) {
          // The rate changes before each share is taken, so with a positive Hook(2) the amounts
          // can shrink from one unit to the next: with r = 200 and percents of 0.25, then 0.5,
          // they are 150 and 100.
          skill->SetValueRate(skill->GetValueRate() + Hook(2));
          const int a = trunc::ToInt((1.0f - skill->GetValuePercent()) * static_cast<float>(r));
          if (v->id == self->id) {
            HealOn(v, a);
          } else {
            HitOn(v, a, DamageType::Normal, AttackType::Continue, false);
          }
        }
      }
      break;
    default:
      break;
  }
  GameSound::Play(kSwordSound);
  ShowHitEffect(u, kSwordPicture, 1.5f);
  return r;
}

}  // namespace game
