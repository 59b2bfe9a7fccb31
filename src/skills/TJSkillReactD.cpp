/*
 * Changes the amount the holder is about to deal, then acts on the damage once the hit is done.
 * OnDamageBefore returns the new amount, while OnDamageAfter only has side effects such as
 * healing, stat shifts and taking resources. Both choose by identity, and SiLie and ShiXue have a
 * part in each. WJZY carries state between hits through the value rate, which weakens its later
 * hits.
 */
#include "skills/TJSkillReactD.h"

#include <algorithm>

#include "core/GameCtl.h"
#include "core/JumpColors.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/BufferBase.h"
#include "skills/SkillOwner.h"

namespace game {

namespace {

// The fraction is cut off: 0.25 of 50 gives 12.
int Pct(float percent, int value) { return trunc::ToInt(percent * static_cast<float>(value)); }

// Yields the player's data only if the unit's record is the hero object itself; anyone else gives
// null, which TakeResource reads as nothing to deduct from.
PlayerData* HeroRecordOf(SkillOwner* u) {
  GameCtl* ctl = GameCtl::instance.Get();
  if (u == nullptr || ctl == nullptr || !ctl->playerData || !ctl->playerData->hero) return nullptr;
  return u->GetUnitRecord() == ctl->playerData->hero ? ctl->playerData.get() : nullptr;
}

}  // namespace

int TJSkillReactD::OnDamageBefore(SkillOwner* y, int b, DamageType /*damageType*/, AttackType t, Skill* skill) {
  if (b < 1) return 0;
  SkillOwner* h = Holder();
  UnitData* rec = h != nullptr ? h->GetUnitData() : nullptr;
  UnitData* yr = y != nullptr ? y->GetUnitData() : nullptr;
  if (rec == nullptr || yr == nullptr) return b;
  switch (GetIdentity()) {
    case TJEnum::SXF_HYXF:
      if (t != AttackType::Short) return b;
      // Grows with the holder's missing HP: 200 missing at 0.25 adds 50. KuangBao does the same
      // without asking for a Short attack.
      return b + Pct(GetHook1Percent(), rec->GetMaxHp() - rec->GetCurrentHp());
    case TJEnum::SXF_KuangBao:
      return b + Pct(GetHook1Percent(), rec->GetMaxHp() - rec->GetCurrentHp());
    case TJEnum::SXF_YYMS:
      if (yr->unitType != UnitType::Human) return b;
      // With both hooks at 0.25, a hit of 100 becomes 75 against the same sex and 125 otherwise.
      if (yr->sex == rec->sex) return trunc::ToInt(static_cast<float>(b) * (1.0f - GetHook2Percent()));
      return trunc::ToInt(static_cast<float>(b) * (1.0f + GetHook1Percent()));
    case TJEnum::SXF_LYQF:
      if (t == AttackType::Far) {
        // The upper bound of RandomInt is exclusive, so the + 1 lets the full EvalHook6() be
        // drawn.
        y->AddSpdBuff(-Utils::RandomInt(0, EvalHook6() + 1));
        y->ResolveSkillHit(h, EvalHook7(), DamageType::Real, AttackType::Continue, skill);
      }
      return b;
    case TJEnum::SXF_SiLie:
      return b + Pct(GetHook1Percent(), yr->GetMaxHp() - yr->GetCurrentHp());
    case TJEnum::SXF_KSTS: {
      if (t != AttackType::Short || !y->HasActiveBuffer(BufferHandle::Type::xuan)) return b;
      // Whole groups of three count: 8 stacks give 2, which at 0.25 makes the factor 1.5.
      const int thirds = y->GetBuffer(BufferHandle::Type::xuan)->stacks / 3;
      return trunc::ToInt(static_cast<float>(b) * (GetHook1Percent() * static_cast<float>(thirds) + 1.0f));
    }
    case TJEnum::SXF_ShiXue:
      return b + Round() * EvalHook6();
    case TJEnum::SXF_CJGJ:
      return b + trunc::ToInt(GetHook1Percent() * h->DistanceToOwner(*y));
    default:
      return b;
  }
}

void TJSkillReactD::OnDamageAfter(SkillOwner* y, int b, DamageType /*damageType*/, AttackType t, Skill* /*skill*/) {
  if (b < 1) return;
  SkillOwner* h = Holder();
  UnitData* rec = h != nullptr ? h->GetUnitData() : nullptr;
  if (rec == nullptr || y == nullptr) return;
  switch (GetIdentity()) {
    case TJEnum::SXF_SiLie:
      if (t == AttackType::Short) HealHolder(Pct(GetHook2Percent(), b));
      break;
    case TJEnum::SXF_TNS:
      if (ChanceHook4()) TakeResource(y, Utils::RandomInt(EvalHook6(), EvalHook7() + 1), 1, kTakeYlText);
      break;
    case TJEnum::SXF_TTZ:
      if (ChanceHook4()) {
        const int n = Utils::RandomInt(EvalHook6(), EvalHook7() + 1);
        // The draw runs from 0 to 99, so 49 values lead to resSw and 51 to resYc.
        if (Utils::RandomInt(0, 100) > 50) {
          TakeResource(y, n, 2, kTakeSwText);
        } else {
          TakeResource(y, n, 4, kTakeYcText);
        }
      }
      break;
    case TJEnum::SXF_CuiDu:
      if (t == AttackType::Short && ChanceHook4()) y->GetBuffer(BufferHandle::Type::du)->Apply(EvalHook6(), false);
      break;
    case TJEnum::SXF_WJZY: {
      if (t != AttackType::Short) break;
      // Weaker with every hit of the turn: valueRate is cleared at each turn start.
      const float keep = 1.0f - GetValuePercent();
      // At least 1 is moved even after the growing value rate has brought keep to zero or below.
      const int s = std::max(1, trunc::ToInt(keep * static_cast<float>(EvalHook6())));
      h->AddSpdBuff(s);
      y->AddSpdBuff(-s);
      const int hp = std::max(1, trunc::ToInt(keep * static_cast<float>(EvalHook7())));
      HealHolder(hp);
      y->TakeSkillDamage(-hp, h, this, true, DamageType::Normal, false, false);
      // Raised last, so this hit still uses the old rate and only the next one is weaker.
      SetValueRate(GetValueRate() + EvalHook1());
      break;
    }
    case TJEnum::SXF_ShiXue:
      // The share rises by the round: with hooks of 10 and 2, round 5 heals 20 percent, or 40 for
      // 200 damage.
      HealHolder(
          trunc::ToInt(static_cast<float>(b) * static_cast<float>(EvalHook7() + Round() * EvalHook8()) / 100.0f));
      break;
    default:
      break;
  }
}

void TJSkillReactD::TakeResource(SkillOwner* y, int n, int resource, const char* text) {
  int shown = n;
  if (PlayerData* player = HeroRecordOf(y)) {
    const int held = resource == 1 ? player->resYl : resource == 2 ? player->resSw : player->resYc;
    // A hero with nothing left loses nothing and sees no text.
    if (held < 1) return;
    // Never more than is held: a spend below zero would leave the player in debt.
    const int taken = std::min(n, held);
    if (resource == 1) {
      player->AddStoredInt1Capped(-taken, true, true);
    } else if (resource == 2) {
      player->AddStoredInt2Capped(-taken, true);
    } else {
      player->AddStoredInt4Capped(-taken, true);
    }
    shown = taken;
  }
  y->Jump(JumpColors::Red, 1.0f, std::string(text) + std::to_string(shown));
}

}  // namespace game
