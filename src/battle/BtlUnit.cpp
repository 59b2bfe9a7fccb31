#include "battle/BtlUnit.h"

#include <algorithm>

#include "battle/AqAttackBehaviour.h"
#include "battle/BtlAI.h"
#include "battle/BtlCtl.h"
#include "battle/DaoAttackBehaviour.h"
#include "battle/HuWanAttackBehaviour.h"
#include "battle/JianAttackBehaviour.h"
#include "battle/JumpColors.h"
#include "battle/JumpText.h"
#include "battle/NormalAttackBehaviour.h"
#include "battle/NuAttackBehaviour.h"
#include "battle/QiangAttackBehaviour.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/EquipItem.h"
#include "data/GoodsItem.h"
#include "data/ItemData.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "items/BWItem.h"
#include "missions/BtlInfo.h"
#include "missions/CgHandlerGongDa.h"
#include "missions/HdHandlerTZLZ.h"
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

void BtlUnit::Setup(std::shared_ptr<UnitData> record, bool kth, std::shared_ptr<BWItem> statTable, bool ml) {
  if (!record) {
    SetUnitRecord(nullptr);
    return;
  }
  isKth = kth;
  isML = ml;
  if (statTable) record->baoWu = std::move(statTable);
  if (engine::Object* detail = detailTr.Get()) {
    engine::Ref<engine::Text>* texts[4] = {&textAtk, &textDef, &textSpd, &textNl};
    for (int i = 0; i < 4; ++i) {
      if (engine::Object* t = detail->Find(kStatChildren[i])) *texts[i] = t->GetComponent<engine::Text>();
    }
  }
  mSingleJumpText = JumpText::CreateJumpText(this);
  mIsRealed = false;
  currActType = BattleActionType::Wait;
  if (!bufferHandle) bufferHandle = std::make_shared<BufferHandle>();
  bufferHandle->unit = this;
  SetUnitRecord(record);
  BtlCtl* ctl = btlCtl.Get();
  record->ResetBattleState(ctl != nullptr && static_cast<bool>(ctl->hdHandle));
  StockForBattle(*record);
  mCurrSkill = nullptr;
  MarkMainMove(*record);
  const bool special = isKth || isML;
  if (special) record->avatarName = std::string(kSpecialPicture);
  if (engine::Slider* bar = sldHp.Get()) bar->GetObject()->SetActive(!special);
  if (engine::Text* hpText = textHp.Get()) hpText->GetObject()->SetActive(!special);
  if (engine::Image* portrait = mAvatar.Get()) {
    portrait->sprite = record->avatarName;
    portrait->GetObject()->SetLocalScale(engine::Vec3{record->avatarScale, record->avatarScale, 1.0f});
  }
  if (engine::Slider* bar = sldHp.Get()) {
    if (engine::Object* fill = bar->GetObject()->Find(kHpFillChild)) hpFill = fill->GetComponent<engine::Image>();
  }
  RefreshNameColour();
  GetObject()->SetLocalScale(engine::Vec3{kUnitScale, kUnitScale, 1.0f});
  AddAtkBuff(0);
  AddDefBuff(0);
  AddSpdBuff(0);
  TakeDamage(0, nullptr, nullptr, true, DamageType::Normal, false, false);
  AddNlBuff(0);
  AttachSkills();
  if (!record->bag) record->bag = std::make_shared<Bag>();
  // The bag's carried list itself: uses change the bag.
  items = std::shared_ptr<ItemList>(record->bag, &record->bag->carriedItems);
  mCurrArmor = std::dynamic_pointer_cast<GoodsItem>(record->bag->WalkList3());
  btlAI = std::make_shared<BtlAI>(this);
  if (engine::Button* b = btnAtk.Get()) b->onClick.Add([this] { OnAttackClick(); });
  if (engine::Button* b = btnBuffer.Get()) b->onClick.Add([this] { OnUseClick(); });
}

void BtlUnit::MarkMainMove(UnitData& record) {
  SkillList& moves = record.zsSkills;
  for (const auto& move : moves) {
    if (move) move->SetPrimary(false);
  }
  if (moves.empty()) return;
  if (record.isPlayerUnit) {
    if (moves.front()) moves.front()->SetPrimary(true);
    return;
  }
  // Sorted as a copy: the record keeps its own order of equipped moves. Equal maxima keep
  // their order, so the last of the largest is marked.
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

engine::Color BtlUnit::NameColour() const {
  const BtlCtl* ctl = btlCtl.Get();
  const BtlUnit* hero = ctl != nullptr ? ctl->mHero.Get() : nullptr;
  const bool red = (unitData_ && unitData_->unitLabel == kRedName) || (hero != nullptr && hero->id != id);
  return red ? Utils::RgbColor(255, 74, 69, 1.0f) : Utils::RgbColor(47, 147, 255, 1.0f);
}

void BtlUnit::RefreshNameColour() {
  if (engine::Image* fill = hpFill.Get()) fill->color = NameColour();
}

UnitAttackBehaviour* BtlUnit::GetAttackBehaviour(SkillEnum kind) {
  if (auto it = atkBehaviours.find(kind); it != atkBehaviours.end()) return it->second.get();
  std::unique_ptr<UnitAttackBehaviour> made;
  switch (kind) {
    case SkillEnum::Normal:
      made = std::make_unique<NormalAttackBehaviour>(this);
      break;
    case SkillEnum::Jian:
      made = std::make_unique<JianAttackBehaviour>(this);
      break;
    case SkillEnum::Dao:
      made = std::make_unique<DaoAttackBehaviour>(this);
      break;
    case SkillEnum::HuWan:
      made = std::make_unique<HuWanAttackBehaviour>(this);
      break;
    case SkillEnum::ShouTao:
      made = SkillCastAction::Create(this);
      break;
    case SkillEnum::Qiang:
      made = std::make_unique<QiangAttackBehaviour>(this);
      break;
    case SkillEnum::Nu:
      made = std::make_unique<NuAttackBehaviour>(this);
      break;
    case SkillEnum::Aq:
      made = std::make_unique<AqAttackBehaviour>(this);
      break;
    default:
      break;
  }
  if (!made) return nullptr;
  UnitAttackBehaviour* raw = made.get();
  atkBehaviours.emplace(kind, std::move(made));
  return raw;
}

UnitAttackBehaviour* BtlUnit::GetSpecialBehaviour() {
  auto& slot = atkBehaviours[SkillEnum::TeShuJinZhan];
  if (!slot) slot = std::make_unique<NormalAttackBehaviour>(this);
  return slot.get();
}

int BtlUnit::GetShieldValue() const {
  if (!mCurrArmor || mCurrArmor->weaponKind != SkillEnum::SBJ || mCurrArmor->used) return 0;
  return trunc::ToInt(0.7f * static_cast<float>(mCurrArmor->GetStoredInt3()));
}

int BtlUnit::GetHitValue() const {
  if (!unitData_) return 0;
  return unitData_->GetStatWithBonus35() + (currWeapon ? currWeapon->GetEquipStatE() : 0);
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

void BtlUnit::OnTurnStart() {
  if (isZhanDian) {
    --holdTurnsLeft;
    if (engine::Text* tip = textTip.Get()) {
      const int progress = (kHoldTurns - holdTurnsLeft) * 100 / kHoldTurns;
      tip->text = std::string(kHoldPrefix) + std::to_string(progress) + std::string(kHoldSuffix);
    }
    if (holdTurnsLeft < 1) {
      SetZhanDian(false);
      if (BtlCtl* ctl = btlCtl.Get()) ctl->OnPlaceOccupied();
    }
  }
  TJSkill::ApplyToUnit(
      this, {TJEnum::SXF_MFZ, TJEnum::SXF_FXJ, TJEnum::SXF_XXZ, TJEnum::SXF_MYJG, TJEnum::SXF_MYSG, TJEnum::SXF_TGJZ});
  if (IsDead()) return;
  if (HasActiveBuffer(BufferHandle::Type::huan)) {
    const float rate = GetBuffer(BufferHandle::Type::huan)->rate;
    ResolveIncomingAttack(nullptr, trunc::ToInt(rate * static_cast<float>(GetAttackValue())), DamageType::Normal,
                          AttackType::Continue, nullptr, false);
  }
  if (IsDead() || !HasActiveBuffer(BufferHandle::Type::jin)) return;
  // The seal: the draw leaves out the copy's last item while two or more remain.
  const int seals = GetBuffer(BufferHandle::Type::jin)->stacks;
  sealScratch = *items;
  for (int i = 0; i < seals && !sealScratch.empty(); ++i) {
    const int count = static_cast<int>(sealScratch.size());
    const int at = Utils::RandomInt(0, std::max(0, count - 1));
    if (sealScratch[static_cast<size_t>(at)]) sealScratch[static_cast<size_t>(at)]->used = true;
    sealScratch.erase(sealScratch.begin() + at);
  }
  BtlCtl* ctl = btlCtl.Get();
  if (ctl != nullptr) ctl->RefreshPanelItemButtons();
}

void BtlUnit::StartAttack(BtlUnit* target, std::shared_ptr<ItemData> weapon) {
  auto equip = std::dynamic_pointer_cast<EquipItem>(weapon);
  if (currActType != BattleActionType::Wait || !equip) return;
  RollExtraAction(target);
  isRunning = true;
  currWeapon = equip;
  UnitAttackBehaviour* behaviour = GetAttackBehaviour(equip->weaponKind);
  if (behaviour == nullptr) {
    // No behaviour for the kind: the action ends here, so the turn does not stall.
    EndUnitTurn(false);
    return;
  }
  mCurrSkill = behaviour;
  currActType = BattleActionType::Attack;
  behaviour->BeginAttack(PickAttackSkill(*equip), target);
}

std::shared_ptr<Skill> BtlUnit::PickAttackSkill(const EquipItem& weapon) const {
  const SkillEnum kind = weapon.weaponKind;
  const bool melee = kind == SkillEnum::Jian || kind == SkillEnum::Dao || kind == SkillEnum::HuWan ||
                     kind == SkillEnum::ShouTao || kind == SkillEnum::Qiang;
  std::shared_ptr<Skill> best;
  if (unitData_) {
    for (const auto& move : unitData_->zsSkills) {
      if (!move || move->GetChargePercent() < 100) continue;
      const SkillEnum mk = move->GetWeaponKind();
      const bool fits = mk == kind || (melee && (mk == SkillEnum::Normal || mk == SkillEnum::TeShuJinZhan));
      if (!fits) continue;
      if (!isCom) return move;
      if (move->GetBaseValueA() > 0 && (!best || move->GetBaseValueA() > best->GetBaseValueA())) best = move;
    }
  }
  return best ? best : normalSkill;
}

void BtlUnit::SetZhanDian(bool on) {
  isZhanDian = on;
  if (engine::Text* tip = textTip.Get()) {
    tip->GetObject()->SetActive(on);
    if (on) tip->text = std::string(kHoldStartText);
  }
  holdTurnsLeft = on ? kHoldTurns : 0;
  EndUnitTurn(true);
  BtlCtl* ctl = btlCtl.Get();
  if (on && ctl != nullptr && ctl->mHero.Get() == this) ctl->StartHeroAutoBattle();
}

// ---- Damage pipeline ----

int BtlUnit::RollHit(BtlUnit* attacker, int amount, int extraEvasion, DamageType /*damageType*/, AttackType attackType,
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
  Jump(JumpColors::White, 1.0f, kMissText);
  return 0;
}

int BtlUnit::ResolveIncomingAttack(BtlUnit* attacker, int amount, DamageType damageType, AttackType attackType,
                                   Skill* skill, bool certainCritical) {
  if (!IsAlive()) return 0;
  int b = amount;
  if (attackType != AttackType::Rebound) {
    if (attacker != nullptr) b = attacker->ApplyOutgoingReactions(this, b, damageType, attackType, skill);
    b = ApplyIncomingReactions(attacker, b, damageType, attackType, skill);
    if (b <= 0) return 0;
  }
  const int dealt = std::max(0, b);
  TakeDamage(-dealt, attacker, skill, true, damageType, damageType == DamageType::Real, certainCritical);
  if (attacker != nullptr) attacker->ApplyDealtReactions(this, dealt, damageType, attackType, skill);
  ApplyTakenReactions(attacker, dealt, damageType, attackType, skill);
  if (attacker != nullptr && (attackType == AttackType::Short || attackType == AttackType::Far) &&
      attacker->HasActiveBuffer(BufferHandle::Type::xue)) {
    static_cast<BufferContinue*>(attacker->GetBuffer(BufferHandle::Type::xue))->ApplyTickDamage();
  }
  return dealt;
}

void BtlUnit::TakeDamage(int change, BtlUnit* /*source*/, Skill* skill, bool show, DamageType damageType, bool real,
                         bool critical) {
  UnitData* record = GetUnitData();
  if (record == nullptr) return;
  // Nothing changes: the HP bar is only redrawn.
  if (change == 0 || record->GetCurrentHp() <= 0) {
    RefreshHpBar();
    return;
  }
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
  if (skill == nullptr || !skill->GetBypassReactions()) a = ApplyHpReactions(a, show, damageType, real);
  record->ChangeHp(a);
  RefreshHpBar();
  if (show && a != 0) Jump(a > 0 ? JumpColors::Green : JumpColors::Red, critical ? 1.2f : 1.0f, std::to_string(a));
  if (record->GetCurrentHp() <= 0 && bufferHandle) bufferHandle->NotifyBuffersDeath();
}

// ---- Reaction points ----

namespace {

bool Skips(const BtlUnit& unit, const Skill* skill) {
  return unit.isZhanDian || (skill != nullptr && skill->GetBypassReactions());
}

}  // namespace

int BtlUnit::ApplyOutgoingReactions(BtlUnit* target, int amount, DamageType damageType, AttackType attackType,
                                    Skill* skill) {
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

int BtlUnit::ApplyIncomingReactions(BtlUnit* attacker, int amount, DamageType damageType, AttackType attackType,
                                    Skill* skill) {
  if (Skips(*this, skill)) return RollHit(attacker, amount, 0, damageType, attackType, skill);
  auto* b1 = dynamic_cast<TJSkillReactB*>(mTJSkill1.get());
  auto* b2 = dynamic_cast<TJSkillReactB*>(mTJSkill2.get());
  bool e1 = false;
  if (b1 != nullptr) e1 = b1->OnDamageTaken(attacker, amount, damageType, attackType, skill, false);
  bool evaded = e1;
  if (b2 != nullptr) {
    evaded = b2->OnDamageTaken(attacker, amount, damageType, attackType, skill, e1);
  } else if (b1 == nullptr) {
    // No art of its own tests evasion: the standard test, and a miss ends it here.
    if (RollHit(attacker, amount, 0, damageType, attackType, skill) < 1) return 0;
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

void BtlUnit::ApplyTakenReactions(BtlUnit* attacker, int damage, DamageType damageType, AttackType attackType,
                                  Skill* skill) {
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

void BtlUnit::ApplyDealtReactions(BtlUnit* target, int damage, DamageType damageType, AttackType attackType,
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

int BtlUnit::ApplyHpReactions(int change, bool shown, DamageType damageType, bool real) {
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
  AddAtkBuff(0);
  AddDefBuff(0);
  AddSpdBuff(0);
  TakeDamage(0, nullptr, nullptr, true, DamageType::Normal, false, false);
  AddNlBuff(0);
  ++statRefreshes;
}

void BtlUnit::RefreshHpBar() {
  UnitData* record = GetUnitData();
  if (record == nullptr) return;
  if (engine::Slider* bar = sldHp.Get()) {
    bar->SetRange(0.0f, static_cast<float>(record->GetMaxHp()));
    bar->SetValueWithoutNotify(static_cast<float>(record->GetCurrentHp()));
  }
  if (engine::Text* t = textHp.Get()) t->text = std::to_string(record->GetCurrentHp());
}

// ---- Taps ----

void BtlUnit::OnUnitClicked() {
  BtlCtl* ctl = btlCtl.Get();
  GameCtl* main = ctl != nullptr && ctl->gameCtl ? ctl->gameCtl.Get() : GameCtl::instance.Get();
  TipLayout* tips = main != nullptr ? main->tipLayout.Get() : nullptr;
  UnitData* record = GetUnitData();
  if (isKth) {
    if (tips != nullptr)
      tips->ShowTip(std::string(record != nullptr && record->GetStoredInt47() >= 1 ? kKthTipHigh : kKthTipLow), true);
    return;
  }
  if (isML) {
    if (tips != nullptr) tips->ShowTip(std::string(kMlTip), true);
    return;
  }
  if (record == nullptr) return;
  if (!record->damageScaled) {
    if (main != nullptr) main->ShowUnitView(GetUnitRecord(), true);
    return;
  }
  if (ctl == nullptr) return;
  if (auto* siege = dynamic_cast<CgHandlerGongDa*>(ctl->cgHandler.get())) siege->ShowSpecialUnitTip();
  if (auto* champion = dynamic_cast<HdHandlerTZLZ*>(ctl->hdHandle.get());
      champion != nullptr && ctl->mInfo && ctl->mInfo->heroRecord) {
    champion->ShowSpecialUnitTip();
  }
}

void BtlUnit::BindView() {
  if (engine::Object* t = GetObject()->Find("textTip")) textTip = t->GetComponent<engine::Text>();
}

void BtlUnit::OnAttackClick() {
  GameSound::Click();
  engine::Button* b = btnAtk.Get();
  if (b == nullptr || !b->GetObject()->ActiveSelf()) return;
  b->GetObject()->SetActive(false);
  BtlCtl* ctl = btlCtl.Get();
  if (ctl != nullptr) ctl->UsePanelItemOn(this);
}

void BtlUnit::OnUseClick() {
  GameSound::Click();
  engine::Button* b = btnBuffer.Get();
  if (b == nullptr || !b->GetObject()->ActiveSelf()) return;
  b->GetObject()->SetActive(false);
  BtlCtl* ctl = btlCtl.Get();
  if (ctl != nullptr) ctl->UsePanelItemOn(this);
  EndUnitTurn(false);
}

}  // namespace game
