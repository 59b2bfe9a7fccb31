/*
 * Filters HP changes of the holder, where a loss is negative and a gain positive. Gains are
 * returned as they came, though two arts store them or draw attack from them. Losses go to the
 * identity's case, which may soften them and hand out buffs. Because losses are negative, adding a
 * positive number makes the damage smaller.
 */
#include "skills/TJSkillReactF.h"

#include <algorithm>

#include "core/JumpColors.h"
#include "core/Utils.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/SkillOwner.h"

namespace game {

int TJSkillReactF::DigitSum(int value) {
  int sum = 0;
  // Widened before negating, since the lowest int has no positive counterpart. 507 sums to 12, and
  // 0 skips the loop and gives 0.
  for (long long v = value < 0 ? -static_cast<long long>(value) : value; v > 0; v /= 10)
    sum += static_cast<int>(v % 10);
  return sum;
}

int TJSkillReactF::ModifyDamage(int a, bool /*shown*/, DamageType, bool /*real*/) {
  SkillOwner* h = Holder();
  UnitData* rec = h != nullptr ? h->GetUnitData() : nullptr;
  if (rec == nullptr) return a;
  const float b = static_cast<float>(a);

  if (a >= 1) {
    if (GetIdentity() == TJEnum::SXF_YXSG) {
      SetStoredAmount(GetStoredAmount() + a);
    } else if (GetIdentity() == TJEnum::SXF_HXS && ChanceHook4()) {
      h->AddAtkBuff(trunc::ToInt(GetHook1Percent() * static_cast<float>(a)));
    }
    return a;
  }

  int result = a;
  switch (GetIdentity()) {
    case TJEnum::SXF_XFNSJ: {
      const float maxHp = static_cast<float>(rec->GetMaxHp());
      // Splits small from large losses: with 1000 max HP at 0.25 the border is 250, and exactly
      // 250 counts as large.
      if (GetHook1Percent() * maxHp > static_cast<float>(-a)) {
        h->Jump(JumpColors::Green, 1.0f, kTextA);
        // c keeps the minus sign of the loss. For -200 with hook 2 at 0.5 and hook 3 at 0.25, c is
        // -100, the gain 25 and the result -100.
        const int c = trunc::ToInt(GetHook2Percent() * b);
        const int gain = trunc::ToInt(-(GetHook3Percent() * static_cast<float>(c)));
        switch (Utils::RandomInt(0, 4)) {
          case 0:
            h->AddAtkBuff(gain);
            break;
          case 1:
            h->AddSpdBuff(gain);
            break;
          case 2:
            h->AddDefBuff(gain);
            break;
          default:
            h->AddNlBuff(gain);
            break;
        }
        result = a - c;
      } else {
        // A large loss is eased by half the border: with 1000 max HP at 0.25, -400 becomes -275.
        result = a + trunc::ToInt(GetHook1Percent() * 0.5f * maxHp);
      }
      break;
    }
    case TJEnum::SXF_XYLXG: {
      // Only a loss above the given share of current HP sets the art off.
      if (!(GetHook2Percent() * static_cast<float>(rec->GetCurrentHp()) < static_cast<float>(-a))) break;
      h->Jump(JumpColors::Green, 1.0f, kTextA);
      SkillOwner* u = h->FindSideTarget(false);
      if (UnitData* ur = u != nullptr ? u->GetUnitData() : nullptr) {
        const int d = EvalHook6();
        // Stats of 0 or less are skipped, since a negative take would reverse the transfer. With d
        // at 8 and a stat of 5, 5 is taken.
        if (const int s = ur->GetStat2(); s > 0) {
          const int take = std::min(d, s);
          u->AddDefBuff(-take);
          h->AddDefBuff(take);
        }
        if (const int s = ur->GetStat1(); s > 0) {
          const int take = std::min(d, s);
          ur->AddStatBuff1(-take);
          h->AddAtkBuff(take);
        }
        if (const int s = ur->GetStat3(); s > 0) {
          const int take = std::min(d, s);
          ur->AddStatBuff3(-take);
          h->AddSpdBuff(take);
        }
        if (const int s = ur->GetStat4(); s > 0) {
          const int take = std::min(d, s);
          ur->AddStatBuff4(-take);
          h->AddNlBuff(take);
        }
      }
      result = trunc::ToInt((1.0f - GetHook1Percent()) * b);
      break;
    }
    case TJEnum::SXF_ZYHT: {
      // The chance is rolled only once the loss is above the threshold.
      if (!(trunc::ToInt(GetHook1Percent() * static_cast<float>(rec->GetMaxHp())) < -a) || !ChanceHook4()) break;
      h->Jump(JumpColors::Green, 1.2f, kTextB);
      // Digits count here, not size: a loss of 257 gives 14, or 28 with EvalHook6() at 2, while
      // 1000 gives just 1 before the factor.
      h->AddDefBuff(RoundHalfEven(static_cast<float>(DigitSum(-a)) * static_cast<float>(EvalHook6())));
      result = trunc::ToInt((1.0f - GetHook2Percent()) * b);
      break;
    }
    case TJEnum::SXF_LHLJ:
      if (Utils::RandomInt(0, 100) < EvalHook5()) {
        // May overshoot zero for a small loss, which the final limit catches: -10 plus 25 ends as
        // 0.
        result = a + trunc::ToInt(GetHook1Percent() * static_cast<float>(rec->GetStat4()));
      }
      break;
    case TJEnum::SXF_WSZQ: {
      if (!ChanceHook4()) break;
      const float ratio = static_cast<float>(h->GetAttackValue()) / static_cast<float>(rec->GetBaseStat1());
      if (GetHook3Percent() > ratio) {
        h->AddAtkBuff(RoundHalfEven(static_cast<float>(DigitSum(-a)) * static_cast<float>(EvalHook6())));
        // Read after the attack buff, so a rise from it counts. A tie with another stat brings no
        // heal.
        const int s1 = rec->GetStat1();
        if (s1 > rec->GetStat2() && s1 > rec->GetStat3() && s1 > rec->GetStat4()) {
          HealHolder(trunc::ToInt(GetHook2Percent() * static_cast<float>(rec->GetMaxHp() - rec->GetCurrentHp())));
        }
        h->Jump(JumpColors::Green, 1.2f, kTextB);
      } else {
        h->Jump(JumpColors::Green, 1.2f, kTextA);
      }
      // Applies in both branches, so the loss is reduced whichever text was shown.
      result = trunc::ToInt((1.0f - GetHook1Percent()) * b);
      break;
    }
    default:
      break;
  }
  // Damage stays damage, however strong the art.
  return std::min(result, 0);
}

}  // namespace game
