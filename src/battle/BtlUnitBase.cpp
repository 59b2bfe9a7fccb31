/*
 * Holds the state a unit on the battle map shares with the fight: its record, place, weapon in
 * hand, running skill, two inner arts and floating text. A turn enters through BeginTurn and
 * leaves through EndUnitTurn, which either hands the unit its next action or closes the turn and
 * posts Round_End. The value getters add the record's stats to those of the current weapon, and
 * some also draw on the map point or the item table. SetPlace keeps unit and map point pointing at
 * each other and sets startPos, from which distances are measured and to which the unit snaps
 * back. Update drives the running skill and the fade-out that finally destroys the object.
 */
#include "battle/BtlUnitBase.h"

#include <algorithm>
#include <cmath>

#include "battle/BtlCtl.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlUnit.h"
#include "battle/JumpText.h"
#include "battle/UnitAttackBehaviour.h"
#include "core/GameSound.h"
#include "core/JumpColors.h"
#include "core/MsgCenter.h"
#include "core/ResCache.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/Bag.h"
#include "data/EquipItem.h"
#include "data/EquipItemExtra.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "skills/BufferHandle.h"
#include "skills/Skill.h"
#include "skills/TJSkill.h"

namespace game {

BtlUnitBase::~BtlUnitBase() = default;

// ---- Creation ----

void BtlUnitBase::Awake() {
  // Children missing from the object leave their references empty, so later code tests them before
  // use. BindView runs last because the overriding class may rely on what was found here.
  nolWp = std::make_shared<EquipItem>();
  normalSkill = std::make_shared<Skill>();
  engine::Object* self = GetObject();
  if (engine::Object* hp = self->Find("sldHp")) {
    sldHp = hp->GetComponent<engine::Slider>();
    if (engine::Object* t = hp->Find(kHpTextChild)) textHp = t->GetComponent<engine::Text>();
  }
  if (engine::Object* a = self->Find(kAvatarChild)) mAvatar = a->GetComponent<engine::Image>();
  if (engine::Object* p = self->Find(kBufferPanelChild)) bufferPanel = p;
  if (engine::Object* b = self->Find("btnAtk")) btnAtk = b->GetComponent<engine::Button>();
  if (engine::Object* b = self->Find("btnBuffer")) btnBuffer = b->GetComponent<engine::Button>();
  if (engine::Object* b = self->Find("btnDetail")) btnDetail = b->GetComponent<engine::Button>();
  if (engine::Button* b = btnDetail.Get()) b->onClick.Add([this] { OnDetailClick(); });
  BindView();
}

// The skill ticks before the fade step, since that step may destroy the unit's object.
void BtlUnitBase::Update() {
  if (mCurrSkill != nullptr) mCurrSkill->Tick();
  StepFadeOut();
}

// ---- Record ----

UnitData* BtlUnitBase::GetUnitData() const {
  // The record is hidden while the object is inactive in the hierarchy. Code that must work
  // regardless of that reads unitData_ directly.
  const engine::Object* obj = GetObject();
  if (obj == nullptr || !obj->ActiveInHierarchy()) return nullptr;
  return unitData_.get();
}

// A unit without a visible record counts as dead, so an inactive object is dead even when its
// stored HP is above 0.
bool BtlUnitBase::IsDead() const {
  UnitData* record = GetUnitData();
  return record == nullptr || record->GetCurrentHp() < 1;
}

bool BtlUnitBase::IsHero() const {
  const BtlCtl* ctl = btlCtl.Get();
  return ctl != nullptr && ctl->mHero.Get() == this;
}

// ---- Stat buffs ----

void BtlUnitBase::WriteStatText(int stat) {
  // stat runs from 1 to 4 and is used as an index after subtracting 1; no other value may be
  // passed. The text is rebuilt from the record's current total, so it must be called after the
  // change.
  engine::Text* texts[4] = {textAtk.Get(), textDef.Get(), textSpd.Get(), textNl.Get()};
  engine::Text* text = texts[stat - 1];
  if (text == nullptr || !unitData_) return;
  const int values[4] = {unitData_->GetStat1(), unitData_->GetStat2(), unitData_->GetStat3(), unitData_->GetStat4()};
  text->text = std::string(kStatPrefixes[stat - 1]) + std::to_string(values[stat - 1]);
}

void BtlUnitBase::AddAtkBuff(int delta) {
  // The four buff methods change the record first and then redraw. The change holds even when no
  // text is bound.
  if (!unitData_) return;
  unitData_->AddStatBuff1(delta);
  WriteStatText(1);
}

void BtlUnitBase::AddDefBuff(int delta) {
  if (!unitData_) return;
  unitData_->AddStatBuff2(delta);
  WriteStatText(2);
}

void BtlUnitBase::AddSpdBuff(int delta) {
  if (!unitData_) return;
  unitData_->AddStatBuff3(delta);
  WriteStatText(3);
}

void BtlUnitBase::AddNlBuff(int delta) {
  if (!unitData_) return;
  unitData_->AddStatBuff4(delta);
  WriteStatText(4);
}

// ---- Turn ----

void BtlUnitBase::BeginTurn() {
  ++hasRun;
  // The start-of-turn effects can kill the unit, so actions are granted only if it survived them.
  // The same test is repeated between the two arts because the first may end the unit's life.
  OnTurnStart();
  if (IsAlive()) {
    hasRound = kActionsPerTurn;
    StartTjSkillTurn(mTJSkill1.get());
    if (IsAlive()) StartTjSkillTurn(mTJSkill2.get());
  }
  // A dead unit never takes the continue branch of EndUnitTurn, so this closes the turn and lets
  // the battle move on.
  if (IsDead()) EndUnitTurn(false);
}

void BtlUnitBase::StartTjSkillTurn(TJSkill* skill) {
  // Holding a post suspends the inner arts: they are not started here, not ended in EndUnitTurn
  // and not found by GetTjSkill.
  if (skill == nullptr || isZhanDian) return;
  // The counters are cleared before OnTurnStart, because clearing them afterwards would wipe
  // whatever the art sets there.
  skill->SetRunCount(0);
  skill->SetHitCount(0);
  skill->SetValueRate(0);
  skill->OnTurnStart();
}

// Runs after each action, not just at the end of a turn. The clean-up down to the cancelled skill
// happens every time; forced skips the remaining actions, as Rest does.
void BtlUnitBase::EndUnitTurn(bool forced) {
  isRunning = false;
  currActType = BattleActionType::Wait;
  if (engine::Object* self = GetObject()) self->SetAnchoredPosition(startPos);
  currWeapon.reset();
  BtlCtl* ctl = btlCtl.Get();
  // IsHero is true only when the controller exists, so ctl needs no test here.
  if (IsHero()) ctl->RefreshPanelSkillTexts();
  if (mCurrSkill != nullptr) {
    mCurrSkill->Cancel();
    mCurrSkill = nullptr;
  }
  // With actions left the turn goes on: the arts, effects, item marks and spent moves are left
  // alone and no Round_End is posted.
  if (hasRound > 0 && !forced && IsAlive()) {
    if (ctl != nullptr) ctl->ContinueTurn();
    return;
  }
  if (!isZhanDian) {
    if (mTJSkill1) mTJSkill1->OnTurnEnd();
    if (mTJSkill2) mTJSkill2->OnTurnEnd();
  }
  if (bufferHandle) bufferHandle->NotifyBuffersTurnEnd();
  // An item used in one action stays marked through the other actions of the same turn, and is
  // freed only here.
  for (const auto& item : *items) {
    if (item) item->used = false;
  }
  if (unitData_) {
    for (const auto& move : unitData_->zsSkills) {
      if (move) move->ClearSpent();
    }
  }
  UnitData* record = GetUnitData();
  BtlMapPoint* at = place.Get();
  // Terrain acts only on a point that has both a heal and a loss percentage of at least 1. One
  // draw picks which of the two happens, so a unit never gets both in one turn.
  if (record != nullptr && IsAlive() && at != nullptr && at->GetLossPercent() >= 1 && at->GetHealPercent() >= 1) {
    auto* self = static_cast<BtlUnit*>(this);
    const float maxHp = static_cast<float>(record->GetMaxHp());
    if (Utils::RandomInt(0, 10) <= 5) {
      self->TakeDamage(trunc::ToInt(at->GetHealRate() * maxHp), nullptr, nullptr, true, DamageType::Normal, false,
                       false);
    } else {
      // The negative sign makes this damage, as TakeDamage heals on positive amounts. It has no
      // source unit and no skill.
      self->TakeDamage(-trunc::ToInt(at->GetLossRate() * maxHp), nullptr, nullptr, true, DamageType::Normal, false,
                       false);
    }
  }
  // Posted last, so listeners see the unit after its terrain change and with its marks cleared.
  MsgCenter::GetInstance().Post(MsgCenter::Type::Round_End);
}

void BtlUnitBase::Rest() {
  Jump(JumpColors::Orange, 1.2f, kRestText);
  EndUnitTurn(true);
}

void BtlUnitBase::GainRoundCharge(int bonus) {
  BtlCtl* ctl = btlCtl.Get();
  // No charge is gained with fewer than two units in the battle.
  if (ctl == nullptr || ctl->allUnits.size() < 2 || !unitData_) return;
  // The stat counts up to 5600, which limits the gain without a bonus to 4120. With a stat of 1000
  // and a bonus of 25 the gain is 1.5 * (700 + 200) = 1350.
  const float nl = static_cast<float>(std::min(unitData_->GetStat4(), 5600));
  const float gain = (1.0f + static_cast<float>(bonus) / 50.0f) * (nl * 0.7f + 200.0f);
  for (const auto& move : unitData_->zsSkills) {
    if (move) move->AddCharge(gain);
  }
  if (IsHero()) ctl->RefreshPanelSkillTexts();
}

void BtlUnitBase::BoostCharge(float fraction) {
  if (unitData_) {
    // Works on allZsSkills, whereas GainRoundCharge uses zsSkills. The amount is relative to the
    // present charge: a fraction of 0.25 adds 100 to a move at 400 and nothing to an empty one.
    for (const auto& skill : unitData_->allZsSkills) {
      if (skill) skill->AddCharge(skill->GetCharge() * fraction);
    }
  }
  MsgCenter::GetInstance().Post(MsgCenter::Type::Status_NuQi);
}

// ---- Values for the fight ----

namespace {

// The record's ratio for a weapon kind; kinds without one count the weapon twice.
float WeaponRatio(const UnitData& record, SkillEnum kind) {
  switch (kind) {
    case SkillEnum::Jian:
      return record.GetRatioStat6();
    case SkillEnum::Dao:
      return record.GetRatioStat4();
    case SkillEnum::HuWan:
      return record.GetRatioStat1();
    case SkillEnum::ShouTao:
      return record.GetRatioStat5();
    case SkillEnum::Qiang:
      return record.GetRatioStat3();
    case SkillEnum::Nu:
      return record.GetRatioStat2();
    default:
      return 1.0f;
  }
}

}  // namespace

int BtlUnitBase::GetAttackValue() const {
  if (!unitData_) return 0;
  const int atk = unitData_->GetStat1();
  const EquipItem* weapon = currWeapon.get();
  if (weapon == nullptr) return atk;
  const float f = WeaponRatio(*unitData_, weapon->weaponKind);
  // The ratio comes on top of the weapon's full value. With attack 100, a weapon value of 40 and a
  // ratio of 0.5 the result is 100 + 1.5 * 40 = 160.
  return atk + trunc::ToInt((f + 1.0f) * static_cast<float>(weapon->GetEquipStatA()));
}

int BtlUnitBase::GetCritChance() const {
  if (!unitData_) return 0;
  const int weapon = currWeapon ? currWeapon->GetEquipStatC() : 0;
  const BtlMapPoint* at = place.Get();
  // Weapon, record and map point are simply added; no upper limit is applied here.
  return weapon + unitData_->GetStat5() + (at != nullptr ? at->GetCritBonus() : 0);
}

int BtlUnitBase::GetArmorBreak() const {
  if (!unitData_) return 0;
  const int own = unitData_->GetClampedPercent();
  if (!currWeapon) return own;
  // The sum stops at 100, so 70 from the weapon and 45 of the unit's own give 100.
  return std::min(100, currWeapon->GetStoredInt7() + own);
}

int BtlUnitBase::GetPierce() const {
  if (!unitData_) return 0;
  return (currWeapon ? currWeapon->GetEquipStatB() : 0) + unitData_->GetStatWithBonus39();
}

namespace {

// The table's per-mille value for a weapon kind: masteries or resistances, by kind.
int TableValueFor(const BWItem& table, SkillEnum kind, bool mastery) {
  switch (kind) {
    case SkillEnum::Jian:
      return mastery ? table.GetJianS() : table.GetJian();
    case SkillEnum::Dao:
      return mastery ? table.GetDaoS() : table.GetDao();
    case SkillEnum::HuWan:
      return mastery ? table.GetQtS() : table.GetQt();
    case SkillEnum::ShouTao:
      return mastery ? table.GetStS() : table.GetSt();
    case SkillEnum::Qiang:
      return mastery ? table.GetQiangS() : table.GetQiang();
    case SkillEnum::Nu:
      return mastery ? table.GetGongS() : table.GetGong();
    default:
      // Other kinds have no mastery but share one general resistance value.
      return mastery ? 0 : table.GetQita();
  }
}

}  // namespace

float BtlUnitBase::GetWeaponMastery(const EquipItem* weapon) const {
  const BWItem* table = unitData_ ? unitData_->baoWu.get() : nullptr;
  if (weapon == nullptr || table == nullptr || table->affixes.empty()) return 0.0f;
  // Per mille becomes a fraction: a table value of 80 gives 0.08.
  return static_cast<float>(TableValueFor(*table, weapon->weaponKind, true)) / 1000.0f;
}

int BtlUnitBase::ApplyWeaponResistance(int damage, const EquipItem* weapon, const Skill* /*skill*/) const {
  const BWItem* table = unitData_ ? unitData_->baoWu.get() : nullptr;
  if (table == nullptr || table->affixes.empty()) return damage;
  // A blow without a weapon is looked up as Normal, which falls to the general resistance.
  const int r = TableValueFor(*table, weapon != nullptr ? weapon->weaponKind : SkillEnum::Normal, false);
  // At most a tenth is resisted.
  const float kept = 1.0f - static_cast<float>(std::min(r, 100)) / 1000.0f;
  // With a resistance of 250, capped to 100, a blow of 205 becomes 0.9 * 205 = 184.5 and is cut to
  // 184.
  return trunc::ToInt(kept * static_cast<float>(damage));
}

TJSkill* BtlUnitBase::GetTjSkill(TJEnum identity) const {
  if (isZhanDian) return nullptr;
  // If both arts had the same identity, the first would be returned.
  if (mTJSkill1 && mTJSkill1->GetIdentity() == identity) return mTJSkill1.get();
  if (mTJSkill2 && mTJSkill2->GetIdentity() == identity) return mTJSkill2.get();
  return nullptr;
}

// ---- Places and facing ----

void BtlUnitBase::SetPlace(BtlMapPoint* point) {
  if (point == nullptr) return;
  // The old point is released only if it differs from the new one. The casts to BtlUnit below and
  // elsewhere require that every object of this class really is a BtlUnit.
  if (BtlMapPoint* old = place.Get(); old != nullptr && old != point) old->ClearUnit();
  place = point;
  point->SetUnit(static_cast<BtlUnit*>(this));
  // Only the stored position changes; the object itself is not moved here.
  startPos = point->GetAnchorPosition();
}

void BtlUnitBase::MoveToPlace(BtlMapPoint* point) {
  if (point == nullptr) {
    BtlCtl* ctl = btlCtl.Get();
    point = ctl != nullptr ? ctl->PickRandomFreePoint(true) : nullptr;
    // A full map: the unit stays where it is.
    if (point == nullptr) return;
  } else {
    // The chosen point is emptied before this unit is entered. When it is the unit's own point,
    // SetPlace skips its release and just enters the unit again.
    point->ClearUnit();
  }
  SetPlace(point);
  point->isHightLight = false;
}

void BtlUnitBase::SetFacing(bool left) {
  engine::Object* portrait = mAvatar ? mAvatar->GetObject() : GetObject();
  if (portrait == nullptr) return;
  const engine::Vec3 s = portrait->LocalScale();
  // Taking the absolute value keeps the size whatever the present facing, so repeated calls do not
  // flip back. A zero width becomes 1, because zero has no sign to carry the facing.
  const float x = std::fabs(s.x == 0.0f ? 1.0f : s.x);
  portrait->SetLocalScale(engine::Vec3{left ? -x : x, s.y, 0.0f});
}

int BtlUnitBase::GetFacingSign() const {
  // Must read the same object that SetFacing writes, falling back to the unit's own object when
  // there is no avatar.
  const engine::Object* portrait = mAvatar ? mAvatar->GetObject() : GetObject();
  return portrait != nullptr && portrait->LocalScale().x < 0.0f ? -1 : 1;
}

engine::Vec2 BtlUnitBase::GetRect() {
  // Measured on the first call and kept, so later size changes are not seen.
  if (!rectCached_) {
    rectCached_ = true;
    rect_ = GetObject()->Size();
  }
  return rect_;
}

float BtlUnitBase::DistanceTo(const BtlUnitBase& other) const {
  // Uses the home positions, so a unit flying at its target still counts as standing on its own
  // point.
  const float dx = startPos.x - other.startPos.x;
  const float dy = startPos.y - other.startPos.y;
  return std::sqrt(dx * dx + dy * dy);
}

// ---- Items ----

void BtlUnitBase::RemoveItem(bool /*keepIcon*/, const std::shared_ptr<ItemData>& item) {
  // Matches by pointer, not by content: an equal item held in another object stays in the list.
  std::erase(*items, item);
  // The item buttons are rebuilt from the list.
  if (unitData_ && unitData_->bag) unitData_->bag->carriedChanged = true;
}

void BtlUnitBase::ConsumeItem(const std::shared_ptr<ItemData>& item) {
  if (!item) return;
  // Weapons stay; throwing weapons are used up like any item.
  if (std::dynamic_pointer_cast<EquipItem>(item) && !std::dynamic_pointer_cast<EquipItemExtra>(item)) return;
  item->AddCount(-1);
  // The item leaves the list once its count drops below 1. The flag after it is needed as well for
  // stacks that merely shrank.
  if (item->count < 1) RemoveItem(isCom, item);
  if (unitData_ && unitData_->bag) unitData_->bag->carriedChanged = true;
}

// ---- Death and effects ----

void BtlUnitBase::StartFadeOut() {
  // Dropping the skill stops Update from ticking it during the fade.
  mCurrSkill = nullptr;
  fadeTime = 1.0f;
  isFading = true;
}

void BtlUnitBase::StepFadeOut() {
  if (!isFading) return;
  fadeTime -= engine::Time::FixedDeltaTime();
  // The fade lasts one second, so the remaining time doubles as the opacity: 0.3 seconds left
  // means an alpha of 0.3.
  if (engine::Image* portrait = mAvatar.Get()) portrait->color.a = std::max(0.0f, fadeTime);
  if (fadeTime <= 0.0f) {
    isFading = false;
    engine::Object::Destroy(GetObject());
  }
}

void BtlUnitBase::ShowBlockEffect(BtlUnit* source, const std::string& name, float size) {
  ShowEffect(source, name, size, true);
}

void BtlUnitBase::ShowReflectEffect(BtlUnit* source, const std::string& name, float size) {
  // A reflection already showing under this name is not started again. Blocks have no such test,
  // so each call adds a picture.
  if (!reflectEffectName.empty() && reflectEffectName == name) return;
  ShowEffect(source, name, size, false);
}

void BtlUnitBase::ShowEffect(BtlUnit* source, const std::string& name, float size, bool block) {
  (block ? blockEffectName : reflectEffectName) = name;
  engine::Object* view = ResCache::GetInstanceRes().MakeFromTemplate(name, GetObject());
  // Without a template of that name, a plain object with the picture is built instead.
  if (view == nullptr) {
    view = engine::Object::Create(name, GetObject());
    view->AddComponent<engine::Image>(name);
  }
  auto* image = view->GetComponent<engine::Image>();
  if (image == nullptr) image = view->AddComponent<engine::Image>(name);
  // The facing sign goes into both the starting and the final scale, so the picture stays mirrored
  // while it grows.
  const float sign = static_cast<float>(GetFacingSign());
  view->SetLocalScale(engine::Vec3{sign, 1.0f, 1.0f});
  const BtlCtl* ctl = btlCtl.Get();
  const float v = ctl != nullptr ? ctl->velocity : 0.0f;
  const engine::Vec2 from = source != nullptr ? source->startPos : startPos;
  view->SetAnchoredPosition({from.x, from.y - (block ? 2.0f : 0.5f) * v});
  image->color.a = 0.0f;
  engine::Tween::ScaleTo(view, engine::Vec3{sign * size, size, 1.0f}, 0.5f);
  // The tweens finish after this method has returned, when the picture or the unit may be gone.
  // The callbacks therefore hold references and test them instead of using raw pointers.
  engine::Ref<engine::Object> ref(view);
  engine::Ref<BtlUnitBase> self(this);
  const float fade = block ? 2.0f : 1.5f;
  // The picture appears over 0.5 seconds, then fades for 2 seconds as a block or 1.5 as a
  // reflection. Clearing the name at the end lets the same reflection show again.
  engine::Tween::FadeTo(image, 1.0f, 0.5f).OnComplete([ref, self, fade, block] {
    engine::Object* o = ref.Get();
    auto* img = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
    if (img == nullptr) return;
    engine::Tween::FadeTo(img, 0.0f, fade).OnComplete([ref, self, block] {
      if (BtlUnitBase* unit = self.Get()) (block ? unit->blockEffectName : unit->reflectEffectName).clear();
      if (engine::Object* gone = ref.Get()) engine::Object::Destroy(gone);
    });
  });
}

// ---- Floating texts ----

void BtlUnitBase::Jump(engine::Color colour, float size, const std::string& text) {
  // The floating text is made on first use and shared with ShowJump. If none can be made, the text
  // is dropped.
  JumpText* jt = mSingleJumpText.Get();
  if (jt == nullptr) {
    jt = JumpText::CreateJumpText(static_cast<BtlUnit*>(this));
    mSingleJumpText = jt;
  }
  if (jt != nullptr) jt->Jump(colour, size, text);
}

void BtlUnitBase::ShowJump(engine::Color colour, float size, const std::string& text) {
  JumpText* jt = mSingleJumpText.Get();
  if (jt == nullptr) {
    jt = JumpText::CreateJumpText(static_cast<BtlUnit*>(this));
    mSingleJumpText = jt;
  }
  if (jt != nullptr) jt->ShowJump(colour, size, text);
}

engine::Object* BtlUnitBase::GetBufferPanel() const {
  // Without a panel of its own the unit's object serves as the parent.
  if (engine::Object* panel = bufferPanel.Get()) return panel;
  return GetObject();
}

// ---- Taps ----

void BtlUnitBase::OnDetailClick() {
  GameSound::Click();
  OnUnitClicked();
}

}  // namespace game
