#include "battle/BtlUnit.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "battle/JumpColors.h"
#include "battle/UnitAttackBehaviour.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "items/BWItem.h"
#include "missions/BtlInfo.h"
#include "skills/BufferBase.h"
#include "skills/BufferContinue.h"
#include "skills/SkillAssigner.h"
#include "skills/SkillCastAction.h"
#include "skills/TJSkill.h"
#include "skills/TJSkillReactA.h"
#include "skills/TJSkillReactB.h"
#include "skills/TJSkillReactC.h"
#include "skills/TJSkillReactD.h"
#include "skills/TJSkillReactE.h"
#include "skills/TJSkillReactF.h"

namespace game {

BtlUnit::BtlUnit() = default;
// The skills outlive the unit in their record: none may keep pointing at it.
BtlUnit::~BtlUnit() {
  if (!unitData_) return;
  for (const SkillList* list : {&unitData_->zsSkills, &unitData_->sxfSkills}) {
    for (const auto& skill : *list) {
      if (skill && skill->GetOwner() == static_cast<SkillOwner*>(this)) skill->SetOwner(nullptr);
    }
  }
}

// ---- Set-up ----

void BtlUnit::SetUp(std::shared_ptr<UnitData> record) {
  SetUnitRecord(record);
  if (!bufferHandle) bufferHandle = std::make_shared<BufferHandle>();
  bufferHandle->unit = this;
  if (!record) return;
  StockForBattle(*record);

  SkillList& moves = record->zsSkills;
  for (const auto& move : moves) {
    if (move) move->SetPrimary(false);
  }
  if (moves.empty()) return;
  if (record->isPlayerUnit) {
    if (moves.front()) moves.front()->SetPrimary(true);
    return;
  }
  // Sorted as a copy: the record keeps its own order of equipped moves.
  SkillList sorted = moves;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    const float ca = a ? a->GetChargeMax() : 0.0f;
    const float cb = b ? b->GetChargeMax() : 0.0f;
    return ca < cb;
  });
  if (sorted.back()) sorted.back()->SetPrimary(true);
}

void BtlUnit::StockForBattle(UnitData& record) {
  BtlCtl* ctl = btlCtl.Get();
  if (ctl != nullptr && ctl->mInfo && ctl->mInfo->kind == BtlInfo::Type::WeiBu) {
    if (!record.bag) record.bag = std::make_shared<Bag>();
    return;
  }
  SkillAssigner::GetInstanceSkillAssigner().AssignInitialSkills(record);
}

void BtlUnit::AttachSkills() {
  UnitData* record = unitData_.get();
  mTJSkill1 = nullptr;
  mTJSkill2 = nullptr;
  if (record == nullptr) return;
  for (const auto& move : record->zsSkills) {
    if (move) move->SetOwner(this);
  }
  std::shared_ptr<TJSkill>* slots[2] = {&mTJSkill1, &mTJSkill2};
  for (size_t i = 0; i < 2 && i < record->sxfSkills.size(); ++i) {
    auto art = std::dynamic_pointer_cast<TJSkill>(record->sxfSkills[i]);
    if (!art) continue;
    art->Attach(this);
    art->SetOwner(this);
    *slots[i] = art;
  }
}

UnitAttackBehaviour* BtlUnit::GetAttackBehaviour(SkillEnum kind) {
  if (auto it = attackBehaviours_.find(kind); it != attackBehaviours_.end()) return it->second.get();
  std::unique_ptr<UnitAttackBehaviour> made;
  switch (kind) {
    case SkillEnum::ShouTao:
      made = SkillCastAction::Create(this);
      break;
    default:
      break;  // the behaviours of the other weapon kinds come with the battle's attacks
  }
  if (!made) return nullptr;
  UnitAttackBehaviour* raw = made.get();
  attackBehaviours_.emplace(kind, std::move(made));
  return raw;
}

int BtlUnit::GetShieldValue() const {
  if (!armour || armour->weaponKind != SkillEnum::SBJ || armour->used) return 0;
  return trunc::ToInt(0.7f * static_cast<float>(armour->GetStoredInt3()));
}

BufferBase* BtlUnit::GetBuffer(BufferHandle::Type kind) {
  if (!bufferHandle) {
    bufferHandle = std::make_shared<BufferHandle>();
    bufferHandle->unit = this;
  }
  return bufferHandle->GetBuffer(kind);
}

bool BtlUnit::HasActiveBuffer(BufferHandle::Type kind) const {
  return bufferHandle && bufferHandle->HasActiveBuffer(kind);
}

// ---- Turn ----

void BtlUnit::OnNewRound() {
  TJSkill::ApplyToUnit(
      this, {TJEnum::SXF_MFZ, TJEnum::SXF_FXJ, TJEnum::SXF_XXZ, TJEnum::SXF_MYJG, TJEnum::SXF_MYSG, TJEnum::SXF_TGJZ});
}

// ---- Damage pipeline ----

int BtlUnit::HitTest(BtlUnit* attacker, int amount, int extraEvasion, DamageType /*damageType*/, AttackType attackType,
                     Skill* skill) {
  if (attackType == AttackType::Rebound || attackType == AttackType::Continue) return amount;
  UnitData* self = GetUnitData();
  UnitData* other = attacker != nullptr ? attacker->GetUnitData() : nullptr;
  if (self == nullptr || other == nullptr) return amount;
  const int hit = other->GetStatWithBonus35() + (skill != nullptr ? skill->EvalHook12() : 0);
  const int chance = hit - (self->GetStatWithBonus36() + extraEvasion);
  // A sure hit or a sure miss takes no draw.
  bool hits = chance >= 100;
  if (chance > 0 && chance < 100) hits = Utils::RandomInt(0, 100) < chance;
  if (hits) return amount;
  Jump(2, 1.0f, kMissText);
  return 0;
}

int BtlUnit::ResolveIncomingAttack(BtlUnit* attacker, int amount, DamageType damageType, AttackType attackType,
                                   Skill* skill, bool certainCritical) {
  if (!IsAlive()) return 0;
  int b = amount;
  if (attackType != AttackType::Rebound) {
    if (attacker != nullptr) b = attacker->ReactOutgoing(this, b, damageType, attackType, skill);
    b = ReactIncoming(attacker, b, damageType, attackType, skill);
    if (b <= 0) return 0;
  }
  const int dealt = std::max(0, b);
  TakeDamage(-dealt, attacker, skill, true, damageType, damageType == DamageType::Real, certainCritical);
  if (attacker != nullptr) attacker->ReactAfterAttack(this, dealt, damageType, attackType, skill);
  ReactAfterHit(attacker, dealt, damageType, attackType, skill);
  if (attacker != nullptr && (attackType == AttackType::Short || attackType == AttackType::Far) &&
      attacker->HasActiveBuffer(BufferHandle::Type::xue)) {
    static_cast<BufferContinue*>(attacker->GetBuffer(BufferHandle::Type::xue))->ApplyTickDamage();
  }
  return dealt;
}

void BtlUnit::TakeDamage(int change, BtlUnit* /*source*/, Skill* skill, bool show, DamageType damageType, bool real,
                         bool critical) {
  UnitData* record = GetUnitData();
  if (record == nullptr || record->GetCurrentHp() <= 0) return;
  int a = change;
  if (a > 0) {
    if (record->GetCurrentHp() >= record->GetMaxHp() || record->damageScaled) return;
    if (HasActiveBuffer(BufferHandle::Type::shang)) {
      const float cut = std::min(bufferHandle->GetBuffer(BufferHandle::Type::shang)->rate, 1.0f);
      a = RoundHalfEven((1.0f - cut) * static_cast<float>(a));
    }
  } else if (a < 0 && record->damageScaled) {
    a = trunc::ToInt(static_cast<float>(a) * record->damageFactor);
  }
  if (skill == nullptr || !skill->GetBypassReactions()) a = ReactHpChange(a, show, damageType, real);
  record->ChangeHp(a);
  if (show) Jump(a > 0 ? 0 : 1, critical ? 1.2f : 1.0f, std::to_string(a));
  if (record->GetCurrentHp() <= 0 && bufferHandle) bufferHandle->NotifyBuffersDeath();
}

// ---- Reaction points ----

namespace {

bool Skips(const BtlUnit& unit, const Skill* skill) {
  return unit.isZhanDian || (skill != nullptr && skill->GetBypassReactions());
}

}  // namespace

int BtlUnit::ReactOutgoing(BtlUnit* target, int amount, DamageType damageType, AttackType attackType, Skill* skill) {
  if (Skips(*this, skill)) return amount;
  int b = amount;
  for (TJSkill* art : {mTJSkill1.get(), mTJSkill2.get()}) {
    if (auto* d = dynamic_cast<TJSkillReactD*>(art)) {
      b = d->OnDamageBefore(target, b, damageType, attackType, skill);
    } else if (auto* e = dynamic_cast<TJSkillReactE*>(art)) {
      b = e->OnDamageC(target, b, damageType, attackType, skill);
    }
  }
  return b;
}

int BtlUnit::ReactIncoming(BtlUnit* attacker, int amount, DamageType damageType, AttackType attackType, Skill* skill) {
  if (Skips(*this, skill)) return HitTest(attacker, amount, 0, damageType, attackType, skill);
  auto* b1 = dynamic_cast<TJSkillReactB*>(mTJSkill1.get());
  auto* b2 = dynamic_cast<TJSkillReactB*>(mTJSkill2.get());
  bool e1 = false;
  if (b1 != nullptr) e1 = b1->OnDamageTaken(attacker, amount, damageType, attackType, skill, false);
  bool evaded = e1;
  if (b2 != nullptr) {
    evaded = b2->OnDamageTaken(attacker, amount, damageType, attackType, skill, e1);
  } else if (b1 == nullptr) {
    // No art of its own tests evasion: the standard test, and a miss ends it here.
    if (HitTest(attacker, amount, 0, damageType, attackType, skill) < 1) return 0;
  }
  if (evaded) {
    if (b1 != nullptr) b1->OnEvade(attacker, true);
    if (b2 != nullptr) b2->OnEvade(attacker, true);
    return 0;
  }
  auto change = [&](TJSkill* art) {
    if (auto* a = dynamic_cast<TJSkillReactA*>(art)) return a->OnHit(attacker, amount, damageType, attackType, skill);
    if (auto* e = dynamic_cast<TJSkillReactE*>(art))
      return e->OnDamageD(attacker, amount, damageType, attackType, skill);
    return amount;
  };
  const int g = change(mTJSkill1.get());
  const int h = change(mTJSkill2.get());
  return std::min(g, h);
}

void BtlUnit::ReactAfterHit(BtlUnit* attacker, int damage, DamageType damageType, AttackType attackType, Skill* skill) {
  if (Skips(*this, skill)) return;
  int d = damage;
  for (TJSkill* art : {mTJSkill1.get(), mTJSkill2.get()}) {
    if (auto* c = dynamic_cast<TJSkillReactC*>(art)) {
      d = c->OnDamage(attacker, d, damageType, attackType, skill);
    } else if (auto* e = dynamic_cast<TJSkillReactE*>(art)) {
      d = e->OnDamageA(attacker, d, damageType, attackType, skill);
    }
  }
}

void BtlUnit::ReactAfterAttack(BtlUnit* target, int damage, DamageType damageType, AttackType attackType,
                               Skill* skill) {
  if (Skips(*this, skill)) return;
  int d = damage;
  for (TJSkill* art : {mTJSkill1.get(), mTJSkill2.get()}) {
    if (auto* r = dynamic_cast<TJSkillReactD*>(art)) {
      r->OnDamageAfter(target, d, damageType, attackType, skill);
    } else if (auto* e = dynamic_cast<TJSkillReactE*>(art)) {
      d = e->OnDamageB(target, d, damageType, attackType, skill);
    }
  }
}

int BtlUnit::ReactHpChange(int change, bool shown, DamageType damageType, bool real) {
  if (isZhanDian) return change;
  bool any = false;
  int best = change;
  for (TJSkill* art : {mTJSkill1.get(), mTJSkill2.get()}) {
    int r = 0;
    if (auto* f = dynamic_cast<TJSkillReactF*>(art)) {
      r = f->ModifyDamage(change, shown, damageType, real);
    } else if (auto* e = dynamic_cast<TJSkillReactE*>(art)) {
      r = e->ModifyDamage(change, shown, damageType, real);
    } else {
      continue;
    }
    best = any ? std::max(best, r) : r;
    any = true;
  }
  return best;
}

// ---- SkillOwner ----

const MpEftItem* BtlUnit::GetSkillOwnerSectEffect() const {
  BtlCtl* ctl = btlCtl.Get();
  return ctl != nullptr ? ctl->mpEftItem.get() : nullptr;
}

const BWItem* BtlUnit::GetSkillOwnerTreasure() const { return unitData_ ? unitData_->baoWu.get() : nullptr; }

void BtlUnit::RollExtraAction(BtlUnit* opponent) {
  --hasRound;
  UnitData* record = GetUnitData();
  const float spd = record != nullptr ? static_cast<float>(record->GetStat3()) : 0.0f;
  float chance = spd / (spd + 500.0f);
  if (opponent != nullptr && opponent->IsAlive()) {
    const float other = static_cast<float>(opponent->GetUnitData()->GetStat3());
    const float half = 0.5f * spd;
    chance = half + other > 0.0f ? half / (half + other) : 0.0f;
  }
  if (Utils::RandomRange(0.0f, 1.0f) < chance) {
    Jump(JumpColors::White, 1.0f, kExtraActionText);
  } else {
    hasRound = 0;
  }
}

void BtlUnit::RefreshStats() {
  AddStat1(0);
  AddStat2(0);
  AddStat3(0);
  AddStat4(0);
  ++statRefreshes;
}

}  // namespace game
