/*
 * Runs the inner arts that act by themselves around turns, choosing the effect by the art's
 * identity and its strength by the hooks. Attach binds an art to its holder first; without a
 * holder and record the turn methods do nothing. OnTurnStart and OnTurnEnd work as a pair: the hit
 * count and turnBonus carry what the start granted to the end, which takes it back. ApplyToUnit
 * works the other way round, starting from the unit whose turn begins and searching the active
 * units for holders of the given arts.
 */
#include "skills/TJSkill.h"

#include <cstdlib>

#include "core/GameSound.h"
#include "core/JumpColors.h"
#include "core/ResCache.h"
#include "core/Utils.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "skills/BufferBase.h"
#include "skills/BufferTick.h"
#include "skills/SkillOwner.h"

namespace game {

namespace {

using T = BufferHandle::Type;

// The percent is a fraction of one, not a number up to 100: Pct(0.25, 200) is 50.
int Pct(float percent, int value) { return trunc::ToInt(percent * static_cast<float>(value)); }

}  // namespace

std::shared_ptr<TJSkill> TJSkill::Create() { return std::make_shared<TJSkill>(); }

// A null unit clears both links. A unit that is no engine target still sets the record, but
// Holder() then gives null.
void TJSkill::Attach(SkillOwner* unit) {
  battleUnit = unit;
  unitData = unit != nullptr ? unit->GetUnitRecord() : nullptr;
}

// Without a holder or a battle the round is 0, which the parity tests below count as even.
int TJSkill::Round() const {
  SkillOwner* h = Holder();
  return h != nullptr ? h->BattleRound() : 0;
}

// Leaves the holder out by comparing ids, not pointers. Sides are not checked here, so arts that
// loop over the result do not tell friend from foe.
std::vector<SkillOwner*> TJSkill::Others() const {
  std::vector<SkillOwner*> out;
  SkillOwner* h = Holder();
  if (h == nullptr) return out;
  for (SkillOwner* u : h->BattleActiveUnits()) {
    if (u->GetSkillOwnerId() != h->GetSkillOwnerId()) out.push_back(u);
  }
  return out;
}

// With hook 4 at 30 the draws 0 to 29 pass, which is 30 in 100; 0 never passes and 100 passes
// every time. Each call draws anew, so the result must be kept if it is needed twice.
bool TJSkill::ChanceHook4() { return Utils::RandomInt(0, 100) < EvalHook4(); }

void TJSkill::FloatName() {
  if (SkillOwner* h = Holder()) h->Jump(JumpColors::Orange, 1.1f, GetName());
}

void TJSkill::HealHolder(int amount) {
  if (SkillOwner* h = Holder()) h->TakeSkillDamage(amount, h, this, true, DamageType::Normal, false, false);
}

// Looks in the effect map directly because GetBuffer would make the effect just by being asked for
// it.
int TJSkill::StacksOf(SkillOwner* u, BufferHandle::Type kind) {
  if (u == nullptr || u->GetSkillOwnerBuffers() == nullptr) return 0;
  auto it = u->GetSkillOwnerBuffers()->effectsByKind.find(kind);
  return it == u->GetSkillOwnerBuffers()->effectsByKind.end() ? 0 : it->second->stacks;
}

void TJSkill::OnTurnStart() {
  SkillOwner* h = Holder();
  UnitData* rec = h != nullptr ? h->GetUnitData() : nullptr;
  if (rec == nullptr) return;
  switch (GetIdentity()) {
    case TJEnum::SXF_PYSF: {
      // The share is random, so the amount granted is kept in the hit count for OnTurnEnd to take
      // back exactly: a share of 0.25 of 200 adds 50 now and removes 50 later.
      const float r = Utils::RandomRange(GetHook1Percent(), GetHook2Percent());
      SetHitCount(trunc::ToInt(r * static_cast<float>(rec->GetStat1())));
      h->AddAtkBuff(GetHitCount());
      FloatName();
      break;
    }
    case TJEnum::SXF_TYHZ:
    case TJEnum::SXF_LHQT: {
      const T kind = GetIdentity() == TJEnum::SXF_TYHZ ? T::xuan : T::huo;
      // Applied before the count, so the new stacks are included. The sum covers the holder too:
      // stacks of 2, 1 and 0 with hook 7 at 10 give 30 defence for xuan, or 30 healing for huo.
      for (SkillOwner* u : Others()) u->GetBuffer(kind)->Apply(EvalHook6(), false);
      int s = 0;
      for (SkillOwner* u : h->BattleActiveUnits()) s += StacksOf(u, kind);
      if (kind == T::xuan) {
        h->AddDefBuff(s * EvalHook7());
      } else {
        HealHolder(s * EvalHook7());
      }
      FloatName();
      break;
    }
    case TJEnum::SXF_FTGQ: {
      const bool even = Round() % 2 == 0;
      for (SkillOwner* u : Others()) {
        UnitData* ur = u->GetUnitData();
        // The blow grows with the HP the holder lacks and with the target's own maximum: a holder
        // at 0.75, a target with 1000 and hook 1 at 0.5 give 0.25 * 1000 * 0.5 = 125.
        const int d = trunc::ToInt((1.0f - rec->GetHpRatio()) * static_cast<float>(ur->GetMaxHp()) * GetHook1Percent());
        u->ResolveSkillHit(h, d, DamageType::Normal, AttackType::Continue, this);
        if (even && u->GetUnitData() != nullptr) {
          const float p = GetHook3Percent();
          u->AddAtkBuff(-Pct(p, ur->GetStat1()));
          u->AddDefBuff(-Pct(p, ur->GetStat2()));
          u->AddSpdBuff(-Pct(p, ur->GetStat3()));
          u->AddNlBuff(-Pct(p, ur->GetStat4()));
        }
      }
      // Counted apart from the even-round stat cuts, so round 6 brings both and round 3 only the
      // heal.
      if (Round() % 3 == 0) HealHolder(Pct(GetHook2Percent(), rec->GetMaxHp()));
      FloatName();
      break;
    }
    case TJEnum::SXF_BJZQ: {
      if (h->GetSkillOwnerBuffers() == nullptr) break;
      // Read before the effects are cleared below, since their stacks are the source of the
      // damage: 3 stacks, hook 6 at 20 and a second stat of 50 make 3000, so 30 to each other
      // unit.
      const int product = h->GetSkillOwnerBuffers()->SumDamageStacks() * EvalHook6() * rec->GetStat2();
      const int d = trunc::ToInt(static_cast<float>(product) / 100.0f);
      for (SkillOwner* u : Others()) u->ResolveSkillHit(h, d, DamageType::Real, AttackType::Continue, this);
      h->GetSkillOwnerBuffers()->ClearTickEffects();
      FloatName();
      break;
    }
    case TJEnum::SXF_QYGQ: {
      const int stored = GetStoredAmount();
      // With nothing stored the art stays silent. Otherwise 400 stored, with hooks of 0.25 and
      // 0.5, heals 100 and strikes each other unit for 200, and the store is emptied so that it is
      // not spent twice.
      if (stored < 1) break;
      HealHolder(Pct(GetHook1Percent(), stored));
      for (SkillOwner* u : Others()) {
        u->ResolveSkillHit(h, Pct(GetHook2Percent(), stored), DamageType::Normal, AttackType::Continue, this);
      }
      SetStoredAmount(0);
      FloatName();
      break;
    }
    case TJEnum::SXF_JXMG: {
      // The loss comes from the holder's missing HP: 600 of 1000 with hook 1 at 0.25 gives 100.
      // Only units with more current HP than the holder lose it, as a direct HP change without
      // ResolveSkillHit.
      const int missing = rec->GetMaxHp() - rec->GetCurrentHp();
      const int loss = Pct(GetHook1Percent(), missing);
      for (SkillOwner* u : Others()) {
        if (u->GetUnitData()->GetCurrentHp() > rec->GetCurrentHp()) {
          u->TakeSkillDamage(-loss, h, this, true, DamageType::Normal, false, false);
        }
      }
      FloatName();
      break;
    }
    case TJEnum::SXF_WXXG: {
      for (SkillOwner* u : Others()) u->BoostCharge(-GetHook2Percent());
      // The holder gains half of one cut, however many units were cut: with 0.5 each of them loses
      // 0.5 and the holder gains 0.25.
      h->BoostCharge(GetHook2Percent() * 0.5f);
      FloatName();
      break;
    }
    case TJEnum::SXF_MFZ: {
      if (Round() % 2 != 0) break;
      // Kept in a field so that OnTurnEnd removes the very amount added, even if hook 4 gives
      // another value by then.
      turnBonus = EvalHook4();
      rec->AddPendingValue(turnBonus);
      FloatName();
      break;
    }
    case TJEnum::SXF_LHLJ: {
      if (h->GetSkillOwnerBuffers() != nullptr) {
        for (const auto& effect : h->GetSkillOwnerBuffers()->effects) {
          // Only tick effects that still run are cleared; effects of other classes stay on the
          // holder.
          if (dynamic_cast<BufferTick*>(effect.get()) != nullptr && !effect->IsExpired()) effect->Clear();
        }
      }
      FloatName();
      break;
    }
    default:
      break;
  }
}

// Takes back what OnTurnStart lent and runs the arts that act at the end of a turn. The round must
// not have advanced since the start, or the parity tests would no longer match.
void TJSkill::OnTurnEnd() {
  SkillOwner* h = Holder();
  UnitData* rec = h != nullptr ? h->GetUnitData() : nullptr;
  if (rec == nullptr || rec->GetCurrentHp() <= 0) return;
  const bool even = Round() % 2 == 0;
  switch (GetIdentity()) {
    case TJEnum::SXF_MDZ: {
      for (SkillOwner* u : Others()) {
        const int du = StacksOf(u, T::du);
        // Stacks times hook 7, so 4 stacks at 15 deal 60; a unit without stacks is not struck at
        // all.
        if (du >= 1) u->ResolveSkillHit(h, du * EvalHook7(), DamageType::Real, AttackType::Continue, nullptr);
      }
      FloatName();
      break;
    }
    case TJEnum::SXF_HTJ: {
      // The parity test comes first, so an even round draws no random number.
      if (even || !ChanceHook4()) break;
      for (SkillOwner* u : h->BattleActiveUnits()) {
        if (u->GetSkillOwnerId() != h->GetSkillOwnerId()) continue;
        UnitData* ur = u->GetUnitData();
        const float missing = static_cast<float>(ur->GetMaxHp() - ur->GetCurrentHp());
        u->TakeSkillDamage(RoundHalfEven(GetHook1Percent() * missing), h, this, true, DamageType::Normal, false, false);
      }
      FloatName();
      break;
    }
    case TJEnum::SXF_QFJ: {
      // Among several holders on one side only the first living unit acts, which keeps the heal
      // from repeating.
      if (!h->IsSideFirstAlive() || !ChanceHook4()) break;
      const float missing = static_cast<float>(rec->GetMaxHp() - rec->GetCurrentHp());
      HealHolder(RoundHalfEven(GetHook1Percent() * missing));
      FloatName();
      break;
    }
    case TJEnum::SXF_PYSF:
      h->AddAtkBuff(-GetHitCount());
      SetHitCount(0);
      break;
    case TJEnum::SXF_MFZ:
      if (even) rec->AddPendingValue(-turnBonus);
      break;
    case TJEnum::SXF_YXSG: {
      // On odd rounds the stored amount is left alone and can carry over to the next even round.
      if (!even) break;
      const int stored = GetStoredAmount();
      for (SkillOwner* u : Others()) {
        u->ResolveSkillHit(h, Pct(GetHook1Percent(), stored), DamageType::Real, AttackType::Continue, this);
      }
      SetStoredAmount(0);
      FloatName();
      break;
    }
    default:
      break;
  }
  // Cleared for each identity once the switch has used it, so no bonus can be taken back twice.
  turnBonus = 0;
}

void TJSkill::ApplyToUnit(SkillOwner* u, std::initializer_list<TJEnum> identities) {
  ApplyToUnit(u, std::vector<TJEnum>(identities));
}

// Goes through the identities in the order given and, for each, through the active units that hold
// that art; h is the holder and u the unit whose turn starts. If both share an id, only SXF_FXJ
// and SXF_MFZ act; the other four act on units that are not the holder. The hooks come from the
// holder's art, so two holders each act with their own values.
void TJSkill::ApplyToUnit(SkillOwner* u, const std::vector<TJEnum>& identities) {
  if (u == nullptr) return;
  for (TJEnum identity : identities) {
    for (SkillOwner* h : u->BattleActiveUnits()) {
      TJSkill* art = h->GetTjSkill(identity);
      if (art == nullptr) continue;
      UnitData* ur = u->GetUnitData();
      UnitData* hr = h->GetUnitData();
      if (ur == nullptr || hr == nullptr) continue;
      if (h->GetSkillOwnerId() == u->GetSkillOwnerId()) {
        if (identity == TJEnum::SXF_FXJ) {
          if (art->ChanceHook4()) u->AddSpdBuff(art->EvalHook6());
        } else if (identity == TJEnum::SXF_MFZ) {
          // The odd-round half of this art; its even-round bonus is granted in OnTurnStart.
          if (u->BattleRound() % 2 != 0)
            u->TakeSkillDamage(art->EvalHook6(), u, art, true, DamageType::Normal, false, false);
        }
        continue;
      }
      switch (identity) {
        case TJEnum::SXF_XXZ: {
          // Only the size of the gap counts, not who is ahead: third stats of 80 and 120 with hook
          // 1 at 0.5 deal 20. The heal uses the gap of the second stats in the same way.
          const int d = Pct(art->GetHook1Percent(), std::abs(hr->GetStat3() - ur->GetStat3()));
          u->ResolveSkillHit(h, d, DamageType::Normal, AttackType::Continue, art);
          const int heal = Pct(art->GetHook2Percent(), std::abs(hr->GetStat2() - ur->GetStat2()));
          h->TakeSkillDamage(heal, h, art, true, DamageType::Normal, false, false);
          break;
        }
        case TJEnum::SXF_MYJG:
          if (art->ChanceHook4()) u->GetBuffer(T::huan)->Apply(art->EvalHook6(), false);
          break;
        case TJEnum::SXF_TGJZ: {
          const float p = art->GetHook1Percent();
          if (art->ChanceHook4()) {
            // A passed roll raises the blow by the holder's per-mille value plus 1.5 and marks it
            // as a certain critical: 0.5 of 200 with a value of 0.25 gives 175, against 100 for
            // the plain blow.
            const int d = trunc::ToInt(p * static_cast<float>(hr->GetStat1()) * (hr->GetStatPerMille() + 1.5f));
            u->ResolveSkillHit(h, d, DamageType::Normal, AttackType::Far, nullptr, true);
          } else {
            u->ResolveSkillHit(h, Pct(p, hr->GetStat1()), DamageType::Normal, AttackType::Far, nullptr);
          }
          GameSound::Play(kStrikeSound);
          ShowUnitEffect(u, kStrikePicture, 1.5f);
          break;
        }
        case TJEnum::SXF_MYSG: {
          if (art->ChanceHook4()) u->GetBuffer(T::huan)->Apply(art->EvalHook7(), false);
          if (u->GetUnitData() == nullptr) break;
          const int c = art->EvalHook6();
          // Moves up to hook 6 points of each stat from the unit to the holder, capped at what the
          // unit has: with 30 asked and 20 there, both sides change by 20. The test for a positive
          // stat matters, because the minimum would otherwise be negative and turn the transfer
          // round.
          if (const int s = ur->GetStat2(); s > 0) {
            const int take = std::min(c, s);
            u->AddDefBuff(-take);
            h->AddDefBuff(take);
          }
          if (const int s = ur->GetStat1(); s > 0) {
            const int take = std::min(c, s);
            ur->AddStatBuff1(-take);
            h->AddAtkBuff(take);
          }
          if (const int s = ur->GetStat3(); s > 0) {
            const int take = std::min(c, s);
            ur->AddStatBuff3(-take);
            h->AddSpdBuff(take);
          }
          if (const int s = ur->GetStat4(); s >= 1) {
            const int take = std::min(c, s);
            ur->AddStatBuff4(-take);
            h->AddNlBuff(take);
          }
          break;
        }
        default:
          break;
      }
    }
  }
}

void TJSkill::ShowUnitEffect(SkillOwner* unit, const std::string& picture, float scale) {
  if (unit != nullptr) ShowUnitEffect(unit, picture, scale, unit->GetFacingSign());
}

void TJSkill::ShowUnitEffect(SkillOwner* unit, const std::string& picture, float scale, int facingSign) {
  if (unit == nullptr || !unit->BattleAnimationOn() || unit->GetSkillOwnerObject() == nullptr) return;
  // Tested before the object is made, so a missing picture leaves no empty object on the unit.
  if (ResCache::GetInstanceRes().LoadSprite(picture) == nullptr) return;
  engine::Object* view = engine::Object::Create(picture, unit->GetSkillOwnerObject());
  auto* image = view->AddComponent<engine::Image>(picture);
  const float sign = static_cast<float>(facingSign);
  view->SetLocalPosition({0.0f, 0.0f, 0.0f});
  view->SetLocalScale(engine::Vec3{sign, 1.0f, 1.0f});
  // The sign is kept in the target scale, or a mirrored picture would flip while growing: sign -1
  // and scale 1.5 run from -1 to -1.5.
  engine::Tween::ScaleTo(view, engine::Vec3{sign * scale, scale, 1.0f}, 0.5f);
  // The picture is a child of the unit's object and may be gone before the two-second fade ends,
  // so the callback holds a weak reference and tests it.
  engine::Ref<engine::Object> ref(view);
  engine::Tween::FadeTo(image, 0.0f, 2.0f).OnComplete([ref] {
    if (engine::Object* o = ref.Get()) engine::Object::Destroy(o);
  });
}

}  // namespace game
