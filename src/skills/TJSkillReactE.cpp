/*
 * Spreads each art's effect over several reaction points, so one identity may act in two or three
 * methods and pass through the others. YeXing alternates by round between a stronger blow and a
 * weaker incoming one. QLXJ gains attack when hit and sheds part of it when hitting, while LHSQ
 * answers heavy hits on either side and sometimes offsets a loss of HP.
 */
#include "skills/TJSkillReactE.h"

#include "core/JumpColors.h"
#include "core/Utils.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/BufferBase.h"
#include "skills/SkillOwner.h"
#include "skills/TJSkillReactF.h"

namespace game {

namespace {

bool Odd(int round) { return round % 2 != 0; }

}  // namespace

int TJSkillReactE::OnDamageC(SkillOwner* /*target*/, int b, DamageType, AttackType, Skill*) {
  if (b < 1) return 0;
  // Odd rounds only: in round 3 with EvalHook6() at 5, 15 is added.
  if (GetIdentity() == TJEnum::SXF_YeXing && Odd(Round())) return b + Round() * EvalHook6();
  return b;
}

int TJSkillReactE::OnDamageD(SkillOwner* /*attacker*/, int b, DamageType, AttackType, Skill*) {
  if (b < 1) return 0;
  if (GetIdentity() == TJEnum::SXF_YeXing && !Odd(Round())) {
    // Even rounds only, stopping at 0: in round 4 with EvalHook6() at 5, a hit of 12 is fully
    // absorbed.
    const int left = b - Round() * EvalHook6();
    return left < 0 ? 0 : left;
  }
  return b;
}

int TJSkillReactE::OnDamageA(SkillOwner* x, int b, DamageType, AttackType, Skill*) {
  if (b < 1) return 0;
  SkillOwner* h = Holder();
  UnitData* rec = h != nullptr ? h->GetUnitData() : nullptr;
  if (rec == nullptr) return b;
  switch (GetIdentity()) {
    case TJEnum::SXF_QLXJ:
      if (ChanceHook4()) h->AddAtkBuff(trunc::ToInt(GetHook1Percent() * static_cast<float>(b)));
      break;
    case TJEnum::SXF_LHSQ:
      // The hit must exceed the share of the HP held at this moment: with 200 HP at 0.25, 50 does
      // nothing and 51 triggers.
      if (x != nullptr && GetHook1Percent() * static_cast<float>(rec->GetCurrentHp()) < static_cast<float>(b)) {
        x->GetBuffer(BufferHandle::Type::shang)->Apply(EvalHook6(), false);
        x->GetBuffer(BufferHandle::Type::huo)->Apply(EvalHook6(), false);
      }
      break;
    default:
      break;
  }
  return b;
}

int TJSkillReactE::OnDamageB(SkillOwner* y, int b, DamageType, AttackType, Skill*) {
  if (b < 1) return 0;
  SkillOwner* h = Holder();
  UnitData* rec = h != nullptr ? h->GetUnitData() : nullptr;
  if (rec == nullptr) return b;
  switch (GetIdentity()) {
    case TJEnum::SXF_QLXJ:
      // Cuts the stored buff to three quarters, fraction dropped, so 10 becomes 7. The field is
      // written directly, hence the call that follows.
      rec->atkBuff = trunc::ToInt(static_cast<float>(rec->atkBuff) * 0.75f);
      h->AddAtkBuff(0);  // refreshes the label
      break;
    case TJEnum::SXF_LHSQ: {
      UnitData* yr = y != nullptr ? y->GetUnitData() : nullptr;
      if (yr != nullptr && GetHook1Percent() * static_cast<float>(yr->GetCurrentHp()) < static_cast<float>(b)) {
        y->GetBuffer(BufferHandle::Type::shang)->Apply(EvalHook6(), false);
        y->GetBuffer(BufferHandle::Type::huo)->Apply(EvalHook6(), false);
      }
      break;
    }
    default:
      break;
  }
  return b;
}

int TJSkillReactE::ModifyDamage(int a, bool /*shown*/, DamageType, bool /*real*/) {
  if (GetIdentity() != TJEnum::SXF_LHSQ || a >= 0) return a;
  SkillOwner* h = Holder();
  UnitData* rec = h != nullptr ? h->GetUnitData() : nullptr;
  if (rec == nullptr || !ChanceHook4()) return a;
  if (Odd(Round())) {
    // Regained first, so the damage that follows leaves the HP where it was.
    rec->ChangeHp(-a);
  } else {
    // Even rounds turn a twentieth of the loss into a stat buff: 100 gives 5, and below 20 it
    // comes to 0.
    rec->AddStatBuff1(trunc::ToInt(static_cast<float>(-a) * 0.05f));
  }
  h->Jump(JumpColors::Green, 1.0f, TJSkillReactF::kTextB);
  return a;
}

}  // namespace game
