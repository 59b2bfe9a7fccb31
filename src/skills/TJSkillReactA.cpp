/*
 * Adjusts a hit on the holder before it lands: OnHit receives the attacker x and the damage f, and
 * returns the damage that remains. Depending on the identity the art lowers it, passes part to
 * another unit, strikes back or puts an effect on the attacker. Without an attacker or a record
 * the damage comes back unchanged.
 */
#include "skills/TJSkillReactA.h"

#include <algorithm>

#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/BufferBase.h"
#include "skills/SkillOwner.h"

namespace game {

namespace {
constexpr const char* kBaoLiePicture = "eft_baolie";
}

int TJSkillReactA::OnHit(SkillOwner* x, int f, DamageType /*damageType*/, AttackType t, Skill* /*skill*/) {
  SkillOwner* h = Holder();
  UnitData* rec = h != nullptr ? h->GetUnitData() : nullptr;
  if (x == nullptr || rec == nullptr) return f;
  switch (GetIdentity()) {
    case TJEnum::SXF_QQHTS: {
      if (f < 1) return 0;
      // The cut grows with each hit of the turn up to hook 2 percent.
      const float keep = std::max(1.0f - GetValuePercent(), 1.0f - GetHook2Percent());
      f = trunc::ToInt(static_cast<float>(f) * keep);
      // Raised after use, so a hit counts only for the next one: from a rate of 0, with hook 1 at
      // 10 and hook 2 at 30, the cuts run 0, 10, 20, 30, 30.
      SetValueRate(GetValueRate() + EvalHook1());
      return f;
    }
    case TJEnum::SXF_MYSF:
      if (ChanceHook4()) x->GetBuffer(BufferHandle::Type::xuan)->Apply(EvalHook6(), false);
      return f;
    case TJEnum::SXF_TYHZ:
      // Protects more as HP falls: at a ratio of 0.25 with hook 1 at 0.5, a hit of 200 becomes
      // 125. SXF_LHQT below does the reverse and gives 175.
      return trunc::ToInt((1.0f - (1.0f - rec->GetHpRatio()) * GetHook1Percent()) * static_cast<float>(f));
    case TJEnum::SXF_LHQT:
      return trunc::ToInt((1.0f - rec->GetHpRatio() * GetHook1Percent()) * static_cast<float>(f));
    case TJEnum::SXF_MYSG: {
      if (f < 1) return 0;
      // A rebound is not shared again, or two holders of this art could keep handing the same hit
      // on.
      if (t == AttackType::Rebound) return f;
      if (static_cast<float>(f) >= GetHook2Percent() * static_cast<float>(rec->GetCurrentHp())) {
        SkillOwner* u = h->FindSideTarget(false);
        if (u != nullptr) {
          u->ResolveSkillHit(x, trunc::ToInt(static_cast<float>(f) * GetHook1Percent()), DamageType::Normal,
                             AttackType::Rebound, this);
          f = trunc::ToInt((1.0f - GetHook1Percent()) * static_cast<float>(f));
        }
      }
      return f;
    }
    case TJEnum::SXF_YLX: {
      // Each 101 units of distance add one hook 1 share, up to half the damage: 202 units at 0.125
      // cut a quarter.
      const float cut = std::min(h->DistanceToOwner(*x) / 101.0f * GetHook1Percent(), 0.5f);
      f = trunc::ToInt((1.0f - cut) * static_cast<float>(f));
      if (trunc::ToInt(static_cast<float>(rec->GetCurrentHp()) * 0.25f) < f) {
        UnitData* xr = x->GetUnitData();
        const int l = xr != nullptr ? trunc::ToInt(GetHook2Percent() * static_cast<float>(xr->GetStat1())) : 0;
        x->AddAtkBuff(-l);
        f -= l;
      }
      return f;
    }
    case TJEnum::SXF_BaoLie: {
      const int a = trunc::ToInt(GetHook1Percent() * static_cast<float>(rec->GetStat1()));
      if (a < 1) return f;
      ShowUnitEffect(h, kBaoLiePicture, 1.2f);
      // Reflected in full even when the hit was smaller.
      x->ResolveSkillHit(h, a, DamageType::Real, AttackType::Rebound, nullptr);
      // With 50 reflected, a hit of 30 returns 0 rather than -20.
      return std::max(0, f - a);
    }
    case TJEnum::SXF_YDZ:
      if (t == AttackType::Short && ChanceHook4()) x->GetBuffer(BufferHandle::Type::du)->Apply(EvalHook6(), false);
      return f;
    default:
      return f;
  }
}

}  // namespace game
