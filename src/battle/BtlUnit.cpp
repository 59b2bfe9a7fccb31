/*
 * Runs one combatant through a battle: set-up from its record, the start of its turn, the choice
 * of a move, and the path of a blow from the hit test to the lost HP. ResolveIncomingAttack,
 * called on the defender, drives a blow: it adds the attacker's bonuses, passes the amount through
 * both units' arts, lets ReduceDamage cut it and hands the negative result to TakeDamage. Heals go
 * through TakeDamage too, as positive amounts. Setup has to come first, because it ties the
 * record, item list, buffers and arts to the unit that the later steps read.
 */
#include "battle/BtlUnit.h"

#include <algorithm>

#include "battle/AqAttackBehaviour.h"
#include "battle/BtlAI.h"
#include "battle/BtlCtl.h"
#include "battle/BtlItemRules.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlScenarioLink.h"
#include "battle/DaoAttackBehaviour.h"
#include "battle/HuWanAttackBehaviour.h"
#include "battle/JianAttackBehaviour.h"
#include "battle/JumpText.h"
#include "battle/MpEftItem.h"
#include "battle/NormalAttackBehaviour.h"
#include "battle/NuAttackBehaviour.h"
#include "battle/QiangAttackBehaviour.h"
#include "battle/SkillCastAction.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/JumpColors.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/BWItem.h"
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
#include "missions/BtlInfo.h"
#include "skills/BufferBase.h"
#include "skills/BufferContinue.h"
#include "skills/SkillAssigner.h"
#include "skills/TJSkill.h"
#include "skills/TJSkillReactA.h"
#include "skills/TJSkillReactB.h"
#include "skills/TJSkillReactC.h"
#include "skills/TJSkillReactD.h"
#include "skills/TJSkillReactE.h"
#include "skills/TJSkillReactF.h"

namespace game {

BtlUnit::BtlUnit() = default;
// The skills outlive the unit in their record; they hold it by engine::Ref and read null.
BtlUnit::~BtlUnit() = default;

// ---- Set-up ----

void BtlUnit::Setup(std::shared_ptr<UnitData> record, bool kth, std::shared_ptr<BWItem> statTable, bool ml) {
  // Without a record there is nothing to set up: the unit's record is cleared and its other fields
  // stay as they were.
  if (!record) {
    SetUnitRecord(nullptr);
    return;
  }
  isKth = kth;
  isML = ml;
  // The table in battle takes in the affixes of the equipment the unit carries.
  if (statTable) {
    // withCarried is an optional hook; when it is not set, the table is used as it came. A null
    // table leaves the record's own baoWu in place.
    const auto& sum = BtlItemRules::Get().withCarried;
    record->baoWu = sum ? sum(statTable, record->bag.get()) : statTable;
  }
  if (engine::Object* detail = detailTr.Get()) {
    // The order here must match kStatChildren, as index i pairs a child's name with its field. A
    // child that is not found leaves its field unchanged.
    engine::Ref<engine::Text>* texts[4] = {&textAtk, &textDef, &textSpd, &textNl};
    for (int i = 0; i < 4; ++i) {
      if (engine::Object* t = detail->Find(kStatChildren[i])) *texts[i] = t->GetComponent<engine::Text>();
    }
  }
  mSingleJumpText = JumpText::CreateJumpText(this);
  mIsRealed = false;
  currActType = BattleActionType::Wait;
  // GetBuffer may already have made the handle, so an existing one is kept and only its back
  // pointer is renewed.
  if (!bufferHandle) bufferHandle = std::make_shared<BufferHandle>();
  bufferHandle->unit = this;
  SetUnitRecord(record);
  BtlCtl* ctl = btlCtl.Get();
  record->ResetBattleState(ctl != nullptr && static_cast<bool>(ctl->hdHandle));
  // Comes before MarkMainMove and AttachSkills, which work on the skill lists that stocking can
  // fill.
  StockForBattle(*record);
  mCurrSkill = nullptr;
  MarkMainMove(*record);
  // Special units get a fixed picture and no HP bar or number. The picture's name is written into
  // the record, so it outlasts this unit.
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
  // A change of 0 without a source moves no HP and shows no jump text; TakeDamage then just
  // redraws the HP bar.
  TakeDamage(0, nullptr, nullptr, true, DamageType::Normal, false, false);
  AddNlBuff(0);
  AttachSkills();
  if (!record->bag) record->bag = std::make_shared<Bag>();
  // The bag's carried list itself: uses change the bag.
  items = std::shared_ptr<ItemList>(record->bag, &record->bag->carriedItems);
  // Null when the bag yields nothing or something that is not a GoodsItem; the damage code checks
  // for null before it reads the armour.
  mCurrArmor = std::dynamic_pointer_cast<GoodsItem>(record->bag->WalkList3());
  btlAI = std::make_shared<BtlAI>(this);
  // The handlers are added to those already there and hold a bare this: run set-up once per unit,
  // and keep the buttons from firing once the unit is gone.
  if (engine::Button* b = btnAtk.Get()) b->onClick.Add([this] { OnAttackClick(); });
  if (engine::Button* b = btnBuffer.Get()) b->onClick.Add([this] { OnUseClick(); });
}

// Leaves at most one move primary. Old marks are cleared first, since the moves live in the record
// and may still carry a mark from before. A player unit's first move is marked and its order kept;
// other units get the move with the largest charge maximum.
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
  // Sorted in place, ascending by charge maximum; equal maxima keep their order, so the last
  // of the largest is marked.
  std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) {
    // A null entry counts as 0. With maxima 50, 30, 50 the order becomes 30, 50, 50, and the move
    // that stood third is marked.
    const float ca = a ? a->GetChargeMax() : 0.0f;
    const float cb = b ? b->GetChargeMax() : 0.0f;
    return ca < cb;
  });
  if (moves.back()) moves.back()->SetPrimary(true);
}

// In a WeiBu battle the unit fights with the skills its record already has, and just a missing bag
// is made. Other battles, and a unit without a controller, go through the assigner.
void BtlUnit::StockForBattle(UnitData& record) {
  BtlCtl* ctl = btlCtl.Get();
  if (ctl != nullptr && ctl->mInfo && ctl->mInfo->kind == BtlInfo::Type::WeiBu) {
    if (!record.bag) record.bag = std::make_shared<Bag>();
    return;
  }
  SkillAssigner::GetInstanceSkillAssigner().AssignInitialSkills(record);
}

// The slots are emptied first so that an art of an earlier record cannot keep reacting for this
// unit. Just the first two entries of sxfSkills can fill a slot.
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
    // An entry of another type leaves its own slot null; the next art does not move up into it.
    if (!art) continue;
    art->Attach(this);
    art->SetOwner(this);
    *slots[i] = art;
  }
}

// Red marks a unit whose label is kRedName or whose id differs from the hero's; the rest are blue.
// Without a controller or a hero the label alone decides.
engine::Color BtlUnit::NameColour() const {
  const BtlCtl* ctl = btlCtl.Get();
  const BtlUnit* hero = ctl != nullptr ? ctl->mHero.Get() : nullptr;
  const bool red = (unitData_ && unitData_->unitLabel == kRedName) || (hero != nullptr && hero->id != id);
  return red ? Utils::RgbColor(255, 74, 69, 1.0f) : Utils::RgbColor(47, 147, 255, 1.0f);
}

void BtlUnit::RefreshNameColour() {
  if (engine::Image* fill = hpFill.Get()) fill->color = NameColour();
}

// Behaviours are made on first use and kept by kind, so one object serves the unit's later attacks
// with that kind. The map owns them; callers get a bare pointer. A kind without a behaviour gives
// null and is not stored, which StartAttack handles.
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
  // The lookup inserts an empty slot when the key is missing and the next line fills it, so no
  // null stays in the map. GetAttackBehaviour finds the same object under this kind afterwards.
  auto& slot = atkBehaviours[SkillEnum::TeShuJinZhan];
  if (!slot) slot = std::make_unique<NormalAttackBehaviour>(this);
  return slot.get();
}

// Worth 70% of the stored value, cut to a whole number: 25 gives 17. Armour of another kind, or
// armour marked used, gives 0.
int BtlUnit::GetShieldValue() const {
  if (!mCurrArmor || mCurrArmor->weaponKind != SkillEnum::SBJ || mCurrArmor->used) return 0;
  return trunc::ToInt(0.7f * static_cast<float>(mCurrArmor->GetStoredInt3()));
}

int BtlUnit::GetHitValue() const {
  if (!unitData_) return 0;
  return unitData_->GetStatWithBonus35() + (currWeapon ? currWeapon->GetEquipStatE() : 0);
}

// Makes the handle when it is missing, so it also works before Setup. HasActiveBuffer makes
// nothing and answers false in that case.
BufferBase* BtlUnit::GetBuffer(BufferHandle::Type kind) {
  if (!bufferHandle) {
    bufferHandle = std::make_shared<BufferHandle>();
    bufferHandle->unit = this;
  }
  return bufferHandle->GetBuffer(kind);
}

void BtlUnit::ShowUseJump(UseColour colour, const std::string& text) {
  Jump(colour == UseColour::Green ? JumpColors::Green : JumpColors::Red, 1.0f, text);
}

// The amount goes in as it is: TakeDamage reads a positive change as healing and a negative one as
// loss.
void BtlUnit::TakeUseHeal(int amount) { TakeDamage(amount, nullptr, nullptr, true, DamageType::Normal, false, false); }

bool BtlUnit::HasActiveBuffer(BufferHandle::Type kind) const {
  return bufferHandle && bufferHandle->HasActiveBuffer(kind);
}

// ---- Turn ----

void BtlUnit::OnTurnStart() {
  // The turn starts in a fixed order: the hold's countdown, the listed arts, the huan damage, then
  // the jin seal. Death is tested again between the later steps, because an earlier one can finish
  // the unit.
  if (isZhanDian) {
    --holdTurnsLeft;
    if (engine::Text* tip = textTip.Get()) {
      // A whole percentage, rounded down: the first countdown of n turns shows 100/n, the last one
      // 100.
      const int progress = (kHoldTurns - holdTurnsLeft) * 100 / kHoldTurns;
      tip->text = std::string(kHoldPrefix) + std::to_string(progress) + std::string(kHoldSuffix);
    }
    if (holdTurnsLeft < 1) {
      // SetZhanDian also ends the unit's turn. It runs before the controller is told, so the unit
      // no longer counts as holding by then.
      SetZhanDian(false);
      if (BtlCtl* ctl = btlCtl.Get()) ctl->OnPlaceOccupied();
    }
  }
  TJSkill::ApplyToUnit(
      this, {TJEnum::SXF_MFZ, TJEnum::SXF_FXJ, TJEnum::SXF_XXZ, TJEnum::SXF_MYJG, TJEnum::SXF_MYSG, TJEnum::SXF_TGJZ});
  if (IsDead()) return;
  if (HasActiveBuffer(BufferHandle::Type::huan)) {
    // The unit is struck by a share of its own attack value: a rate of 0.25 and an attack value of
    // 150 make 37. With no attacker and the Continue type, RollHit lets the blow through and no
    // critical is rolled.
    const float rate = GetBuffer(BufferHandle::Type::huan)->rate;
    ResolveIncomingAttack(nullptr, trunc::ToInt(rate * static_cast<float>(GetAttackValue())), DamageType::Normal,
                          AttackType::Continue, nullptr, false);
  }
  if (IsDead() || !HasActiveBuffer(BufferHandle::Type::jin)) return;
  // The seal: the draw leaves out the copy's last item while two or more remain.
  const int seals = GetBuffer(BufferHandle::Type::jin)->stacks;
  // The draw works on a copy so that the bag's list keeps its items. The entries are shared
  // pointers, so marking one used through the copy seals the real item, and the erase keeps it
  // from being drawn twice.
  sealScratch = *items;
  for (int i = 0; i < seals && !sealScratch.empty(); ++i) {
    const int count = static_cast<int>(sealScratch.size());
    // With three items and three seals, the first draw takes index 0 or 1, the second index 0, and
    // the third the one that is left, so the whole row is sealed.
    const int at = Utils::RandomInt(0, std::max(0, count - 1));
    if (sealScratch[static_cast<size_t>(at)]) sealScratch[static_cast<size_t>(at)]->used = true;
    sealScratch.erase(sealScratch.begin() + at);
  }
  BtlCtl* ctl = btlCtl.Get();
  if (ctl != nullptr) ctl->RefreshPanelItemButtons();
}

// Does nothing unless the unit is waiting and the weapon is an EquipItem; the Attack state set
// below therefore turns away a second call while an attack runs.
void BtlUnit::StartAttack(BtlUnit* target, std::shared_ptr<ItemData> weapon) {
  auto equip = std::dynamic_pointer_cast<EquipItem>(weapon);
  if (currActType != BattleActionType::Wait || !equip) return;
  // Rolled before the behaviour is looked up, so an attack that ends early below has used up its
  // round as well.
  RollExtraAction(target);
  isRunning = true;
  currWeapon = equip;
  UnitAttackBehaviour* behaviour = GetAttackBehaviour(equip->weaponKind);
  if (behaviour == nullptr) {
    // No behaviour for the kind: the action ends here, so the turn does not stall.
    EndUnitTurn(false);
    return;
  }
  // The current skill and the action type are set before BeginAttack, so the behaviour starts with
  // the unit's state already in place.
  mCurrSkill = behaviour;
  currActType = BattleActionType::Attack;
  behaviour->BeginAttack(PickAttackSkill(*equip), target);
}

// Considers fully charged moves that fit the weapon. A unit played by hand takes the first fit in
// list order; a computer unit takes the one with the highest positive base value. When none fits,
// normalSkill is used.
std::shared_ptr<Skill> BtlUnit::PickAttackSkill(const EquipItem& weapon) const {
  const SkillEnum kind = weapon.weaponKind;
  // Weapons of these kinds can also carry moves made for Normal or TeShuJinZhan; other weapons
  // need a move of exactly their own kind.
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
      // The strict comparison keeps the earlier move on a tie: with values 40, 60, 60 the first 60
      // wins.
      if (move->GetBaseValueA() > 0 && (!best || move->GetBaseValueA() > best->GetBaseValueA())) best = move;
    }
  }
  return best ? best : normalSkill;
}

// Starts or ends the hold on a place. Either way the unit's turn ends, after the flag and the
// count are set. A hero who starts to hold is then handed to automatic play, and OnTurnStart
// counts the hold down.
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

namespace {

// True when the unit's arts must stay out of a blow: it is holding a place, or the move bypasses
// reactions. The reaction points below ask this first.
bool Skips(const BtlUnit& unit, const Skill* skill) {
  return unit.isZhanDian || (skill != nullptr && skill->GetBypassReactions());
}

int ToInt(float value) { return trunc::ToInt(value); }

// The used flag is also what the seal in OnTurnStart sets, so an armour item marked there loses
// the effect of its kind.
bool IsArmourOf(const GoodsItem* armour, SkillEnum kind) {
  return armour != nullptr && armour->weaponKind == kind && !armour->used;
}

// The move's own addition to a blow, before the status bonuses.
int AddSkillBonus(BtlUnit& defender, BtlUnit& attacker, Skill& skill, int b, AttackType attackType, bool& real) {
  // Needs the attacker's record; ResolveIncomingAttack has already dropped an attacker without
  // one. The real flag can be switched on in here but is not switched off.
  UnitData& a = *attacker.GetUnitData();
  // A follow-up blow with a Dao weapon scales most bonuses by the weapon's rate; otherwise the
  // weight is 1.
  float w = 1.0f;
  if (attackType == AttackType::Continue && attacker.currWeapon && attacker.currWeapon->weaponKind == SkillEnum::Dao) {
    w = attacker.currWeapon->rate;
  }
  const float atk = static_cast<float>(a.GetStat1());
  const int repeats = skill.GetRunCount();
  switch (skill.GetIdentity()) {
    case TJEnum::ZS_YXZY:
      // With b 100, a hook of 0.25, an attack stat of 200 and weight 1, the blow becomes 150.
      return b + ToInt(w * skill.GetHook1Percent() * atk);
    case TJEnum::ZS_GYES:
      // The extra amount belongs to the first run alone; repeats keep the plain blow.
      return repeats == 0 ? b + ToInt(w * static_cast<float>(skill.EvalHook6())) : b;
    case TJEnum::ZS_XYJS:
      // The first run adds no damage and puts xue on the defender. Later runs add a share of the
      // attacker's lost HP: 300 missing at 0.25 adds 75.
      if (repeats != 0) {
        return b + ToInt(w * skill.GetHook1Percent() * static_cast<float>(a.GetMaxHp() - a.GetCurrentHp()));
      }
      defender.GetBuffer(BufferHandle::Type::xue)->Apply(skill.EvalHook6(), false);
      return b;
    case TJEnum::ZS_YYPX: {
      const BtlCtl* ctl = attacker.btlCtl.Get();
      const int round = ctl != nullptr ? ctl->round : 1;
      // In even rounds the blow is real while the run count is below the limit. The bonus follows
      // the last digit of the round: round 14 counts the stat share 4 times, round 10 not at all,
      // which leaves the flat part.
      if (round % 2 == 0 && repeats < skill.EvalHook11()) real = true;
      return b + ToInt(w * (skill.GetHook1Percent() * atk * static_cast<float>(round % 10) +
                            static_cast<float>(skill.EvalHook6())));
    }
    case TJEnum::ZS_YXJT:
      // Draws on both sides: the attacker's attack value plus the defender's own attack stat. The
      // weight w plays no part in it.
      return b +
             ToInt(skill.GetHook1Percent() *
                   static_cast<float>(attacker.GetAttackValue() +
                                      (defender.GetUnitData() != nullptr ? defender.GetUnitData()->GetStat1() : 0)));
    case TJEnum::ZS_FYTX:
      if (repeats < skill.EvalHook11()) {
        real = true;
        return b + ToInt(w * skill.GetHook1Percent() * static_cast<float>(attacker.GetAttackValue()));
      }
      return b;
    case TJEnum::ZS_BYGC:
      // Replaces the blow instead of adding to it: a hook of 1.5 turns 100 into 150 at weight 1.
      return ToInt(w * skill.GetHook1Percent() * static_cast<float>(b));
    default:
      return b;
  }
}

}  // namespace

// The share of a blow that passes the defence. With defence 100 and an attack value of 150 it is
// 200/300, about 0.67; a real blow halves the defence, giving 200/250, or 0.8. Without an
// attacker, defence 100 lets half through.
float BtlUnit::GetDefenceFactor(BtlUnit* attacker, float defence, bool real) const {
  if (real) defence /= 2.0f;
  if (attacker != nullptr) {
    const float p = static_cast<float>(attacker->GetAttackValue());
    return (p + 50.0f) / (defence + p + 50.0f);
  }
  return 1.0f - defence / (defence + 100.0f);
}

// Gives back the amount on a hit and 0 on a miss, so callers can treat the result as the blow
// itself.
int BtlUnit::RollHit(BtlUnit* attacker, int amount, int extraEvasion, DamageType /*damageType*/, AttackType attackType,
                     Skill* skill) {
  // Reflected and follow-up damage cannot miss, and it leaves the hit streak alone.
  if (attackType == AttackType::Rebound || attackType == AttackType::Continue) return amount;
  UnitData* self = GetUnitData();
  BWItem* table = self != nullptr ? self->baoWu.get() : nullptr;
  const bool streaks = table != nullptr && table->GetBwType() == BWType::SDX;
  // The streak belongs to the defender's table: each hit it takes raises its dodge for the next
  // one, and a miss sets it back to 0.
  const float streak = streaks ? static_cast<float>(table->hitStack) : 0.0f;
  float falloff = 0.0f;
  if (attacker != nullptr && attacker->currWeapon && attacker->currWeapon->weaponKind == SkillEnum::Nu) {
    const EquipItem& bow = *attacker->currWeapon;
    const float dx = startPos.x - attacker->startPos.x;
    const float dy = startPos.y - attacker->startPos.y;
    // A Nu weapon loses accuracy with distance, up to a cap: a stored value of 50 at distance 30
    // costs 15, or 10 when the cap is 10.
    falloff = std::min(static_cast<float>(bow.GetStoredInt8()) / 100.0f * std::sqrt(dx * dx + dy * dy),
                       static_cast<float>(bow.GetAmount()));
  }
  const BtlMapPoint* from = attacker != nullptr ? attacker->place.Get() : nullptr;
  const float hA = from != nullptr ? static_cast<float>(from->GetHitBonus()) : 0.0f;
  const float accuracy = static_cast<float>((attacker != nullptr ? attacker->GetHitValue() : 0) +
                                            (skill != nullptr ? skill->EvalHook12() : 0));
  const float dizzy = static_cast<float>(GetBuffer(BufferHandle::Type::xuan)->GetEffectValue());
  // The terrain bonus counts twice, as an addition and as a factor: accuracy 40 with bonus 10
  // makes 1.1 × 50 = 55 before falloff and dizziness. The dodge below is built the same way.
  const float h = (1.0f + hA / 100.0f) * (accuracy + hA) - falloff - dizzy;
  // Keeps the numerator above zero when penalties push the accuracy below -100.
  const float n = h < -100.0f ? 2.0f : h + 100.0f;
  const BtlMapPoint* at = place.Get();
  const float dX = at != nullptr ? static_cast<float>(at->GetDodgeBonus()) : 0.0f;
  const float shield =
      IsArmourOf(mCurrArmor.get(), SkillEnum::SBJ) ? static_cast<float>(mCurrArmor->GetStoredInt3()) : 0.0f;
  const float evasion = self != nullptr ? static_cast<float>(self->GetStatWithBonus36()) : 0.0f;
  const float d = (1.0f + dX / 100.0f) * (streak + static_cast<float>(extraEvasion) + evasion + dX + shield);
  // A dodge pushed below -100 by the terrain leaves nothing to divide by: a sure hit.
  int chance = d + 100.0f > 0.0f ? ToInt(n / (d + 100.0f) * 50.0f) : 100;
  // Equal sides give 50, and a hit value of 50 against no dodge gives 150 / 100 × 50 = 75. Rolls
  // run from 0 to 99 and a roll equal to the chance still hits, so the floor of 17 means 18 hits
  // in 100.
  if (chance < 18) chance = 17;
  if (Utils::RandomInt(0, 100) <= chance) {
    if (streaks) table->hitStack += table->hitStep;
    return amount;
  }
  // The miss text jumps over the attacker, not over the unit that dodged.
  if (attacker != nullptr) attacker->Jump(JumpColors::Yellow, 1.0f, kMissText);
  if (streaks) table->hitStack = 0;
  return 0;
}

// Cuts a blow that has landed, in this order: block, flat armour, the rage art, reflection,
// terrain, armour rate, defence. Most steps drop the fraction, so a change of order changes the
// result.
int BtlUnit::ReduceDamage(int amount, bool real, AttackType attackType, BtlUnit* attacker, Skill* skill) {
  UnitData* self = GetUnitData();
  if (amount < 1 || self == nullptr) return 0;
  int a = amount;
  UnitData* other = attacker != nullptr ? attacker->GetUnitData() : nullptr;
  // Only a Human unit blocks, and only a blow from another unit that is not real.
  if (other != nullptr && attacker != this && self->GetUnitType() == UnitType::Human && !real) {
    const float def = static_cast<float>(self->GetStat2());
    // Defence 60 against 20 gives 60 / (60 + 60) = 0.5, and the chance does not fall below 0.1.
    // The other side counts as at least 1, which keeps the divisor above zero when this unit's
    // defence is 0.
    const float chance = std::max(def / (def + 3.0f * static_cast<float>(std::max(other->GetStat2(), 1))), 0.1f);
    if (Utils::RandomRange(0.0f, 1.0f) < chance) {
      ShowBlockEffect(this, std::string(self->sex == 1 ? kBlockPictures[1] : kBlockPictures[0]), 1.2f);
      a = ToInt(0.4f * static_cast<float>(a));
    }
  }
  // May push the amount below zero; the maximum in the return turns that into 0.
  if (mCurrArmor) a -= mCurrArmor->GetAmount();
  if (skill == nullptr || !skill->GetBypassReactions()) {
    if (TJSkill* rage = GetTjSkill(TJEnum::SXF_KuangBao)) {
      const float missing = static_cast<float>(self->GetMaxHp() - self->GetCurrentHp());
      const float fa = static_cast<float>(a);
      // The cut grows with the HP already lost, but at least 30% of the blow stays. With a blow of
      // 200 and a hook of 0.25, 400 missing HP leaves 100, while 800 missing would leave nothing
      // and so leaves 60.
      a = ToInt(std::max(fa - rage->GetHook2Percent() * missing, 0.3f * fa));
    }
  }
  if (attackType == AttackType::Short && IsArmourOf(mCurrArmor.get(), SkillEnum::FSD) &&
      Utils::RandomInt(0, 100) < mCurrArmor->GetStoredInt3()) {
    const int r = ToInt(mCurrArmor->rate * static_cast<float>(a));
    // The reflected part leaves this blow even when there is no attacker to send it to.
    a -= r;
    if (r > 0 && attacker != nullptr) {
      ShowReflectEffect(this, std::string(kReflectPicture), 1.2f);
      // Sent as Rebound, which this armour does not reflect, so two such units cannot bounce a
      // blow for ever. The call finishes before this blow goes on, so the attacker may be dead by
      // the time the code below runs.
      attacker->ResolveIncomingAttack(this, r, real ? DamageType::Real : DamageType::Normal, AttackType::Rebound,
                                      nullptr, false);
    }
  }
  const BtlMapPoint* at = place.Get();
  const float guard = at != nullptr ? at->GetGuardRate() : 0.0f;
  const float exposure = at != nullptr ? at->GetExposureRate() : 0.0f;
  // Guard and exposure multiply: a blow of 100 with guard 0.25 and exposure 0.5 becomes 112.
  int u = ToInt((1.0f - guard) * static_cast<float>(a) * (1.0f + exposure));
  const float cut = IsArmourOf(mCurrArmor.get(), SkillEnum::KSD) ? mCurrArmor->rate : 0.0f;
  u = ToInt(static_cast<float>(u) * (1.0f - cut));
  float defence = static_cast<float>(self->GetStat2());
  // Pierce and armour break do not count for reflected damage. For other blows pierce comes off
  // first: defence 80, pierce 30 and break 20 leave 50 × 0.8 = 40.
  if (attackType != AttackType::Rebound) {
    const int pierce = attacker != nullptr ? attacker->GetPierce() : 0;
    defence = static_cast<float>(std::max(self->GetStat2() - pierce, 0));
    const int armourBreak = attacker != nullptr ? attacker->GetArmorBreak() : 0;
    if (armourBreak >= 1) defence *= std::max(1.0f - static_cast<float>(armourBreak) / 100.0f, 0.0f);
  }
  return std::max(ToInt(GetDefenceFactor(attacker, defence, real) * static_cast<float>(u)), 0);
}

// Called on the unit that is struck. Returns the damage after ReduceDamage, which can differ from
// the HP lost because TakeDamage may still change it; 0 means that nothing got through.
int BtlUnit::ResolveIncomingAttack(BtlUnit* attacker, int amount, DamageType damageType, AttackType attackType,
                                   Skill* skill, bool certainCritical) {
  if (amount == 0 || !IsAlive()) return 0;
  UnitData* other = attacker != nullptr ? attacker->GetUnitData() : nullptr;
  if (other == nullptr) attacker = nullptr;  // an attacker without a record adds nothing
  bool real = damageType == DamageType::Real;
  int b = amount;
  // Far attacks get no addition from the move here.
  if (skill != nullptr && attacker != nullptr &&
      (attackType == AttackType::Short || attackType == AttackType::Continue)) {
    b = AddSkillBonus(*this, *attacker, *skill, b, attackType, real);
  }
  if (attacker != nullptr) {
    b += ToInt(attacker->GetBuffer(BufferHandle::Type::zui)->rate * static_cast<float>(other->GetStat1()));
    if (!GetBuffer(BufferHandle::Type::huo)->IsExpired()) {
      b += ToInt(attacker->GetBuffer(BufferHandle::Type::huo)->rate * static_cast<float>(other->GetStat4()));
    }
  }
  // A unit that holds a place takes triple damage, and Skips keeps its arts out of the blow as
  // well.
  if (isZhanDian) b = 3 * b;
  const EquipItem* weapon = attacker != nullptr ? attacker->currWeapon.get() : nullptr;
  if (attacker != nullptr) b = ToInt((1.0f + attacker->GetWeaponMastery(weapon)) * static_cast<float>(b));
  int d = ApplyWeaponResistance(b, weapon, skill);
  if (const MpEftItem* effect = GetSkillOwnerSectEffect()) {
    // The two effects look at different units: the cut weakens blows from an attacker who is not
    // the favoured one, while the second makes damage real when the struck unit is not the
    // favoured one.
    if (attacker != nullptr && attacker->id != effect->favouredKey && effect->damageCut > 0.0f) {
      d = ToInt((1.0f - effect->damageCut) * static_cast<float>(d));
    }
    if (effect->outsiderReal && id != effect->favouredKey) {
      // Both are set because the arts are given damageType while ReduceDamage goes by the flag.
      damageType = DamageType::Real;
      real = true;
    }
  }
  mIsRealed = real;
  bool critical = false;
  if (attackType == AttackType::Short || attackType == AttackType::Far) {
    if (attacker == nullptr) {
      critical = certainCritical;
    } else {
      // An attacker with active xue suffers its tick whenever its Short or Far blow is resolved.
      // The cast relies on the xue buffer being a BufferContinue.
      if (attacker->HasActiveBuffer(BufferHandle::Type::xue)) {
        static_cast<BufferContinue*>(attacker->GetBuffer(BufferHandle::Type::xue))->ApplyTickDamage();
      }
      critical = certainCritical || Utils::RandomInt(0, 100) < attacker->GetCritChance();
      if (critical) {
        const float bonus = weapon != nullptr ? weapon->critDamage : 0.0f;
        // With a weapon bonus of 0.25 and a unit bonus of 0.25, a blow of 100 becomes 100 × 1.3 ×
        // 1.5 = 195.
        d = ToInt(static_cast<float>(d) * 1.3f * (bonus + 1.0f + other->GetStatPerMille()));
      }
    }
  }
  // Reflected damage skips the arts that act before a blow, the evasion test and the critical, and
  // it names no killer.
  if (attackType == AttackType::Rebound) {
    d = ReduceDamage(d, real, AttackType::Rebound, attacker, skill);
    TakeDamage(-d, attacker, skill, true, damageType, real, false);
  } else {
    if (attacker != nullptr) {
      const BtlMapPoint* from = attacker->place.Get();
      const float power = from != nullptr ? from->GetPowerRate() : 0.0f;
      // The attacker's arts change the blow before the defender's arts see it.
      d = attacker->ApplyOutgoingReactions(this, ToInt((1.0f + power) * static_cast<float>(d)), damageType, attackType,
                                           skill);
    }
    const float drunk = GetBuffer(BufferHandle::Type::zui)->cappedRate;
    // The defender's own zui raises what it takes. The evasion test is part of this call, so a 0
    // here stands for a dodged blow.
    d = ApplyIncomingReactions(attacker, ToInt((1.0f + drunk) * static_cast<float>(d)), damageType, attackType, skill);
    if (d == 0) {
      TakeDamage(0, attacker, skill, true, damageType, real, false);
      return 0;
    }
    if (attacker != nullptr) {
      // Noted before HP is taken, so the killer is already known if this blow turns out to be the
      // last.
      killer = attacker;
      killerGroup = attacker->mGroup;
    }
    // Such a blow goes through both sides' arts but takes no HP. The 2 lets callers tell it from a
    // miss.
    if (damageType == DamageType::WuShang) return 2;
    d = ReduceDamage(d, real, attackType, attacker, skill);
    TakeDamage(-d, attacker, skill, true, damageType, real, critical);
  }
  if (d <= 0) return d;
  BtlCtl* ctl = btlCtl.Get();
  if (skill != nullptr && !skill->GetBypassReactions() && ctl != nullptr) {
    // Copied: a heal may end a unit's fade and change the list.
    const std::vector<BtlUnit*> others = ctl->ActiveUnits();
    for (BtlUnit* v : others) {
      // The struck unit does not profit from its own blow; other active units with this art may
      // heal by a share of the damage.
      if (v == this) continue;
      TJSkill* shared = v->GetTjSkill(TJEnum::SXF_CXDF);
      if (shared == nullptr || Utils::RandomInt(0, 100) >= shared->EvalHook4()) continue;
      v->TakeDamage(ToInt(shared->GetHook1Percent() * static_cast<float>(d)), nullptr, nullptr, true,
                    DamageType::Normal, false, false);
    }
  }
  if (attacker != nullptr && attacker->GetUnitData() != nullptr) {
    // The weapon gives its wielder back a share of the damage as HP: 25 per cent of 80 heals 20.
    if (attacker->currWeapon && attacker->currWeapon->GetEquipStatD() >= 1) {
      attacker->TakeDamage(ToInt(attacker->currWeapon->GetEquipStatDPercent() * static_cast<float>(d)), nullptr,
                           nullptr, true, DamageType::Normal, false, false);
    }
    // The attacker's arts answer first, then those of the struck unit.
    attacker->ApplyDealtReactions(this, d, damageType, attackType, skill);
    ApplyTakenReactions(attacker, d, damageType, attackType, skill);
  }
  return d;
}

// A negative change takes HP, a positive one heals. A dead unit is left alone, so a heal cannot
// revive it.
void BtlUnit::TakeDamage(int change, BtlUnit* source, Skill* skill, bool show, DamageType damageType, bool real,
                         bool critical) {
  UnitData* record = GetUnitData();
  if (record == nullptr || IsDead()) return;
  int a = change;
  // A heal at full HP ends here, before a number could jump.
  if (a > 0 && record->GetCurrentHp() >= record->GetMaxHp()) return;
  // Such a record takes losses times its factor, so -50 at 0.5 becomes -25, and healing comes to
  // nothing.
  if (record->damageScaled) a = a < 0 ? ToInt(static_cast<float>(a) * record->damageFactor) : 0;
  if (a == 0) {
    if (!textHp) return;
    // A source means a blow came to nothing, which the player should see; refresh calls pass no
    // source and stay silent.
    if (source != nullptr) Jump(JumpColors::Red, 1.0f, kZeroDamageText);
    RefreshHpBar();
    return;
  }
  if (a > 0 && HasActiveBuffer(BufferHandle::Type::shang)) {
    // The wound cuts healing, at most to nothing, and halves round to the even number: at 0.25 a
    // heal of 10 gives 7.5 and so 8, a heal of 6 gives 4.5 and so 4.
    const float cut = std::min(GetBuffer(BufferHandle::Type::shang)->rate, 1.0f);
    a = RoundHalfEven((1.0f - cut) * static_cast<float>(a));
  }
  // The arts get the last word on the change and may bring it to 0, which then shows no number.
  a = ApplyHpReactions(a, skill, show, damageType, real);
  if (a == 0) {
    if (textHp) RefreshHpBar();
    return;
  }
  record->ChangeHp(a);
  if (show) {
    const engine::Color colour = real ? JumpColors::White : (a < 0 ? JumpColors::Red : JumpColors::Green);
    const std::string number = std::to_string(a < 0 ? -a : a);
    if (critical) {
      Jump(colour, 1.3f, std::string(kCriticalPrefix) + number);
    } else {
      Jump(colour, 1.0f, number);
    }
  }
  if (textHp) RefreshHpBar();
  // Comes last, once the number and the bar have shown the final change.
  if (record->GetCurrentHp() <= 0 && bufferHandle) bufferHandle->NotifyBuffersDeath();
}

// ---- Reaction points ----

int BtlUnit::ApplyOutgoingReactions(BtlUnit* target, int amount, DamageType damageType, AttackType attackType,
                                    Skill* skill) {
  if (Skips(*this, skill)) return amount;
  int b = amount;
  // Chained: the second art works on the first one's result.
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
  // With the arts shut out, the standard hit test still applies.
  if (Skips(*this, skill)) return RollHit(attacker, amount, 0, damageType, attackType, skill);
  auto* b1 = dynamic_cast<TJSkillReactB*>(mTJSkill1.get());
  auto* b2 = dynamic_cast<TJSkillReactB*>(mTJSkill2.get());
  bool e1 = false;
  // An art of type B takes over the evasion test, and then RollHit is not called here.
  if (b1 != nullptr) e1 = b1->OnDamageTaken(attacker, amount, damageType, attackType, skill, false);
  bool evaded = e1;
  if (b2 != nullptr) {
    // With two such arts the second decides alone; it is given the first one's verdict as its last
    // argument.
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
  // An art that does not change hits gives the amount back untouched, as does an empty slot.
  auto change = [&](TJSkill* art) {
    if (auto* a = dynamic_cast<TJSkillReactA*>(art)) return a->OnHit(attacker, amount, damageType, attackType, skill);
    if (auto* e = dynamic_cast<TJSkillReactE*>(art))
      return e->OnDamageD(attacker, amount, damageType, attackType, skill);
    return amount;
  };
  const int g = change(mTJSkill1.get());
  const int h = change(mTJSkill2.get());
  // Both arts start from the same amount and the lower answer wins: 80 and 100 out of 100 give 80.
  // They are not chained as the outgoing ones are.
  return std::min(g, h);
}

void BtlUnit::ApplyTakenReactions(BtlUnit* attacker, int damage, DamageType damageType, AttackType attackType,
                                  Skill* skill) {
  if (Skips(*this, skill)) return;
  int d = damage;
  // The HP is already gone, so the running value serves just to pass the first art's result to the
  // second.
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
  // A type D art is told of the damage but does not alter it; a type E art's result goes on to the
  // second slot.
  for (TJSkill* art : {mTJSkill1.get(), mTJSkill2.get()}) {
    if (auto* r = dynamic_cast<TJSkillReactD*>(art)) {
      r->OnDamageAfter(target, d, damageType, attackType, skill);
    } else if (auto* e = dynamic_cast<TJSkillReactE*>(art)) {
      d = e->OnDamageB(target, d, damageType, attackType, skill);
    }
  }
}

// Each art answers the original change and the larger answer wins. For losses that is the milder
// one, -30 over -50; for heals it is the bigger one.
int BtlUnit::ApplyHpReactions(int change, Skill* skill, bool shown, DamageType damageType, bool real) {
  if (Skips(*this, skill)) return change;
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
    // The first answer replaces the plain change even when it is harsher: a lone art that turns
    // -20 into -30 is followed.
    best = any ? std::max(best, r) : r;
    any = true;
  }
  return best;
}

// ---- SkillOwner ----

void BtlUnit::RollExtraAction(BtlUnit* opponent) {
  // Each action costs one round. Success keeps the rest, so 2 becomes 1; failure drops them all to
  // 0.
  --hasRound;
  UnitData* record = GetUnitData();
  const float spd = record != nullptr ? static_cast<float>(record->GetStat3()) : 0.0f;
  // Used when there is no living opponent: a speed of 500 gives an even chance.
  float chance = spd / (spd + 500.0f);
  if (opponent != nullptr && opponent->IsAlive()) {
    const float other = static_cast<float>(opponent->GetUnitData()->GetStat3());
    const float half = 0.5f * spd;
    // Own speed counts half, so equal speeds give one in three, and 200 against 100 gives one in
    // two.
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
    // The range goes in before the value so that the value is placed against the current maximum.
    // Setting it without notice keeps the bar's change handlers quiet.
    bar->SetRange(0.0f, static_cast<float>(record->GetMaxHp()));
    bar->SetValueWithoutNotify(static_cast<float>(record->GetCurrentHp()));
  }
  if (engine::Text* t = textHp.Get()) t->text = std::to_string(record->GetCurrentHp());
}

// ---- Taps ----

void BtlUnit::OnUnitClicked() {
  BtlCtl* ctl = btlCtl.Get();
  // Falls back to the global GameCtl when the unit has no controller or the controller has none.
  GameCtl* main = ctl != nullptr && ctl->gameCtl ? ctl->gameCtl.Get() : GameCtl::instance.Get();
  TipLayout* tips = main != nullptr ? main->tipLayout.Get() : nullptr;
  UnitData* record = GetUnitData();
  // The two special kinds answer with a fixed tip before the record is needed, so for them the
  // missing-record test below does not matter.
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
  // An ordinary unit opens its unit view; one with scaled damage shows the scenario's tip instead.
  if (!record->damageScaled) {
    if (main != nullptr) main->ShowUnitView(GetUnitRecord(), true);
    return;
  }
  if (ctl == nullptr) return;
  BtlScenarioLink::Get().ShowSpecialUnitTip(*ctl);
}

void BtlUnit::BindView() {
  if (engine::Object* t = GetObject()->Find("textTip")) textTip = t->GetComponent<engine::Text>();
}

void BtlUnit::OnAttackClick() {
  GameSound::Click();
  engine::Button* b = btnAtk.Get();
  // The button's visibility is the guard: it is hidden before the item is used, so a second tap
  // stops here.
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
  // Using an item ends this unit's turn here; OnAttackClick leaves the turn open.
  EndUnitTurn(false);
}

}  // namespace game
