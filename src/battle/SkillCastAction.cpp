/*
 * Carries out glove moves in three stages. OnAttackBegin sets the run count and any bonus known in
 * advance, Strike() picks whom a hit reaches, and Strike(tgt) resolves the damage against one
 * unit. The stages share castBonus, which some moves fix at the start and others work out again
 * for each target. After-effects and the glove's own effect follow only a strike that dealt
 * damage.
 */
#include "battle/SkillCastAction.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlUnit.h"
#include "core/GameSound.h"
#include "core/JumpColors.h"
#include "core/Utils.h"
#include "data/EquipItem.h"
#include "data/ItemData.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/BufferBase.h"
#include "skills/Skill.h"

namespace game {

namespace {

using T = BufferHandle::Type;

int Pct(float percent, int value) { return trunc::ToInt(percent * static_cast<float>(value)); }

// Stat n (1..4) of a record.
int StatOf(UnitData& r, int n) {
  switch (n) {
    case 1:
      return r.GetStat1();
    case 2:
      return r.GetStat2();
    case 3:
      return r.GetStat3();
    default:
      return r.GetStat4();
  }
}

// Uses the same numbering as StatOf, so a stat read there and changed here is the same one; the
// two switches must stay in step. A negative amount lowers the stat.
void AddStat(BtlUnit& u, int n, int amount) {
  switch (n) {
    case 1:
      u.AddAtkBuff(amount);
      break;
    case 2:
      u.AddDefBuff(amount);
      break;
    case 3:
      u.AddSpdBuff(amount);
      break;
    default:
      u.AddNlBuff(amount);
      break;
  }
}

}  // namespace

std::unique_ptr<UnitAttackBehaviour> SkillCastAction::Create(BtlUnit* owner) {
  return std::make_unique<SkillCastAction>(owner);
}

void SkillCastAction::OnAttackBegin() {
  UnitAttackBehaviour::OnAttackBegin();
  // Reset before the checks, since moves without a bonus of their own rely on it being zero.
  castBonus = 0;
  BtlUnit* caster = attacker.Get();
  Skill* move = skill.get();
  UnitData* rec = caster != nullptr ? caster->GetUnitData() : nullptr;
  if (move == nullptr || rec == nullptr) return;
  if (move->GetWeaponKind() == SkillEnum::ShouTao) {
    NoteObservedSkill(move->GetName());
    move->SetRunCount(move->EvalHook11());
    caster->Jump(JumpColors::Orange, 1.0f, move->GetName());
    move->AddExp(rec->GetSkillExpGain());
  }
  BtlUnit* tgt = target.Get();
  UnitData* trec = tgt != nullptr ? tgt->GetUnitData() : nullptr;
  switch (move->GetIdentity()) {
    case TJEnum::ZS_HYZ:
      if (trec != nullptr) castBonus = Pct(move->GetHook1Percent(), trec->GetStat4());
      break;
    case TJEnum::ZS_MYSZ:
      castBonus = Pct(move->GetHook1Percent(), rec->GetMaxHp() - rec->GetCurrentHp());
      break;
    case TJEnum::ZS_QDLMZ: {
      // Counts the listed units other than the caster, with no test of side or life. Three others
      // give a run count from h11 to h11 + 2; with none the range still needs a width of one,
      // giving h11.
      castBonus = -Pct(move->GetHook1Percent(), rec->GetStat1());
      int others = 0;
      if (BtlCtl* ctl = caster->btlCtl.Get()) {
        for (const auto& ref : ctl->allUnits) {
          BtlUnit* u = ref.Get();
          if (u != nullptr && u->id != caster->id) ++others;
        }
      }
      const int h11 = move->EvalHook11();
      move->SetRunCount(Utils::RandomInt(h11, h11 + (others == 0 ? 1 : others)));
      break;
    }
    case TJEnum::SXF_YDZ:
      castBonus = Pct(move->GetHook1Percent(), rec->GetStat2());
      break;
    default:
      break;
  }
}

// Chooses the targets and returns the total damage. Some moves must act before the strike, others
// must pick a new target after it.
int SkillCastAction::Strike() {
  BtlUnit* caster = attacker.Get();
  Skill* move = skill.get();
  BtlUnit* tgt = target.Get();
  if (caster == nullptr || move == nullptr) return 0;
  switch (move->GetIdentity()) {
    case TJEnum::ZS_QDZ:
      if (tgt == nullptr) return 0;
      // Applied first because Strike(tgt) turns the target's shang stacks into damage, so what is
      // added here can already count.
      tgt->GetBuffer(T::shang)->Apply(move->EvalHook6(), false);
      return Strike(tgt);
    case TJEnum::ZS_SYSZ:
    case TJEnum::ZS_MYSZ:
    case TJEnum::ZS_WXPMZ: {
      int sum = 0;
      if (BtlCtl* ctl = caster->btlCtl.Get()) {
        for (BtlUnit* u : ctl->ActiveUnits()) {
          // Only the caster is left out here; which other units are reached depends on
          // ActiveUnits.
          if (u->id != caster->id) sum += Strike(u);
        }
      }
      return sum;
    }
    case TJEnum::ZS_PMLXZ:
    case TJEnum::ZS_SFCYZ: {
      if (tgt == nullptr) return 0;
      const int d = Strike(tgt);
      // Prepares the next hit, so it must come after the present strike. Without a group the
      // target becomes null, and a further hit returns 0.
      target = caster->mGroup != nullptr ? caster->mGroup->FindTarget(caster, false) : nullptr;
      return d;
    }
    case TJEnum::ZS_QDLMZ: {
      if (tgt == nullptr) return 0;
      tgt->GetBuffer(T::shang)->Apply(move->EvalHook6(), false);
      UnitData* rec = caster->GetUnitData();
      if (rec == nullptr) return 0;
      // With 0.5 as the percentage, 4 stacks and a stat of 30, this gives 0.5 * 4 * 30 * 0.5 = 30.
      const int f = trunc::ToInt(move->GetHook2Percent() * static_cast<float>(Stacks(tgt, T::shang)) *
                                 static_cast<float>(rec->GetStat4()) * 0.5f);
      // Raised for this one strike and lowered by the same amount straight after. A return placed
      // between the two would leave the extra on the caster's record.
      rec->AddRunningTotal(f);
      const int d = Strike(tgt);
      rec->AddRunningTotal(-f);
      return d;
    }
    default:
      return tgt != nullptr ? Strike(tgt) : 0;
  }
}

// Works out the bonus, resolves the attack, then applies the glove and the move's after-effects. A
// bonus that depends on the target is set here, so a sweep or a change of target uses the right
// stats.
int SkillCastAction::Strike(BtlUnit* tgt) {
  BtlUnit* caster = attacker.Get();
  Skill* move = skill.get();
  UnitData* rec = caster != nullptr ? caster->GetUnitData() : nullptr;
  UnitData* trec = tgt != nullptr ? tgt->GetUnitData() : nullptr;
  if (rec == nullptr || trec == nullptr || move == nullptr) return 0;

  switch (move->GetIdentity()) {
    case TJEnum::ZS_LYZ:
      // The added 1 gives the full stat even with no stacks: 0.25, 2 stacks and a stat of 40 give
      // 1.5 * 40 = 60.
      castBonus = trunc::ToInt((move->GetHook1Percent() * static_cast<float>(Stacks(tgt, T::huo)) + 1.0f) *
                               static_cast<float>(rec->GetStat4()));
      break;
    case TJEnum::ZS_QDZ:
      castBonus = Stacks(tgt, T::shang) * move->EvalHook7();
      break;
    case TJEnum::ZS_KYXZ: {
      const int highest = std::max({trec->GetStat1(), trec->GetStat2(), trec->GetStat3(), trec->GetStat4()});
      castBonus = Pct(move->GetHook1Percent(), highest);
      break;
    }
    case TJEnum::ZS_MYSZ:
      castBonus = move->EvalHook7();
      break;
    case TJEnum::ZS_PMLXZ:
      castBonus = Pct(move->GetHook1Percent(), tgt->GetAttackValue() + caster->GetAttackValue());
      break;
    case TJEnum::ZS_SFCYZ:
      castBonus = Pct(move->GetHook1Percent(), rec->GetStat3());
      break;
    case TJEnum::ZS_WXPMZ:
      castBonus = trunc::ToInt(trec->SumRatioStats() * move->GetHook1Percent());
      break;
    default:
      break;
  }

  const int d = tgt->ResolveIncomingAttack(caster, caster->GetAttackValue() + castBonus, DamageType::Normal,
                                           AttackType::Short, move);
  // A strike that dealt nothing stops here, without sound, glove roll or after-effects.
  if (d <= 0) return d;

  GameSound::Play(kHitSound);
  ShowHitEffect(tgt, kHitPicture, 1.5f);

  // The glove: a chance to heal a share of the missing HP, else a rise of attack.
  if (const ItemData* glove = caster->currWeapon.get()) {
    // Rolled once per damaging strike, so a sweep rolls for each unit it hurts. At rate 0.25, a
    // caster with 120 of 200 HP heals 20; at full HP the amount is 0, and the attack rise is still
    // not given in its place.
    if (Utils::RandomInt(0, 100) < glove->GetStoredInt3()) {
      const int heal = trunc::ToInt(glove->rate * static_cast<float>(rec->GetMaxHp() - rec->GetCurrentHp()));
      caster->TakeDamage(heal, caster, move, true, DamageType::Normal, false, false);
    } else {
      caster->AddAtkBuff(glove->GetAmount());
    }
  }

  switch (move->GetIdentity()) {
    case TJEnum::ZS_HYZ:
      tgt->GetBuffer(T::huan)->Apply(move->EvalHook6(), false);
      break;
    case TJEnum::ZS_LYZ:
      tgt->GetBuffer(T::huo)->Apply(move->EvalHook6(), false);
      break;
    case TJEnum::ZS_GYZ:
      // At least 1 DEF is gained, even when the share of a small hit comes to 0.
      caster->AddDefBuff(std::max(1, Pct(move->GetHook1Percent(), d)));
      break;
    case TJEnum::ZS_YDZ:
      tgt->GetBuffer(T::du)->Apply(move->EvalHook6(), false);
      // Read after the new du is applied, so the DEF gained reflects the stacks as they then
      // stand.
      caster->AddDefBuff(Stacks(tgt, T::du) * move->EvalHook7());
      break;
    case TJEnum::ZS_KYXZ:
      if (Utils::RandomInt(0, 100) < move->EvalHook4()) {
        // Heals the caster by the bonus worked out above from the target's highest stat, not by
        // the damage dealt.
        caster->TakeDamage(castBonus, caster, move, true, DamageType::Normal, false, false);
      }
      break;
    case TJEnum::ZS_SYSZ: {
      const int r = move->EvalHook6();
      int total = 0;
      // Takes up to r from each stat but never more than it holds, and skips those below 1. With r
      // = 5 and stats 1 to 4 of 3, 12, 0 and 20, it takes 5, 3 and 5, so the caster gains 13
      // attack.
      for (int n : {2, 1, 3, 4}) {
        const int s = StatOf(*trec, n);
        if (s < 1) continue;
        const int take = std::min(r, s);
        AddStat(*tgt, n, -take);
        total += take;
      }
      caster->AddAtkBuff(total);
      break;
    }
    case TJEnum::ZS_PMLXZ:
      // The draw runs from 0 to 3, and the +1 turns it into a stat number from 1 to 4. Unlike the
      // move above, the amount isn't limited to what the stat holds.
      AddStat(*tgt, Utils::RandomInt(0, 4) + 1, -move->EvalHook6());
      break;
    case TJEnum::ZS_SFCYZ:
      // Speed moves from target to caster, at most what the target has: with 4 left and a limit of
      // 6, both change by 4. The caster's gain also raises this move's bonus on later hits.
      if (const int s = trec->GetStat3(); s > 0) {
        const int r = std::min(move->EvalHook6(), s);
        tgt->AddSpdBuff(-r);
        caster->AddSpdBuff(r);
      }
      break;
    case TJEnum::ZS_WXPMZ:
      tgt->AddSpdBuff(-Pct(move->GetHook2Percent(), trec->GetStat3()));
      tgt->BoostCharge(-move->GetHook3Percent());
      break;
    default:
      break;
  }
  return d;
}

}  // namespace game
