/*
 * Plays an attack as a chain of steps that hand over through the attacker's currActType and the
 * skill's run count, which is the number of repeats still open. BeginAttack settles target, skill
 * and run count; StepMelee then moves the view frame by frame until Arrive strikes, and Continue
 * picks between JumpAround for another pass and Retreat. Retreat ends in RestoreUnit, either
 * directly or through OnBackHome, which may first send the attacker out again. A projectile takes
 * a shorter path: LaunchProjectile, StepProjectile until the hit, then FinishAttack. Both ends
 * call EndUnitTurn, which can start a new attack on the same object, so per-attack fields have to
 * be settled before it.
 */
#include "battle/UnitAttackBehaviour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlUnit.h"
#include "battle/NormalAttackBehaviour.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/JumpColors.h"
#include "core/ResCache.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "data/UnitType.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "missions/BtlInfo.h"
#include "skills/BufferBase.h"
#include "skills/Skill.h"

namespace game {

namespace {

using A = BattleActionType;

float Distance(engine::Vec2 a, engine::Vec2 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

}  // namespace

// ---- Hidden weapons ----

UnitAttackBehaviour::HiddenWeapon UnitAttackBehaviour::HiddenWeaponOf(std::string_view shownText) {
  // The enum value is the index plus one because None holds 0, so kHiddenIds and HiddenWeapon must
  // keep the same order. The text at index 3 gives 4, which is Wounding; a text not in the list
  // gives None.
  for (int i = 0; i < 7; ++i) {
    if (shownText == kHiddenIds[i]) return static_cast<HiddenWeapon>(i + 1);
  }
  return HiddenWeapon::None;
}

std::string UnitAttackBehaviour::ProjectilePicture(std::string_view itemText) {
  for (int i = 0; i < 7; ++i) {
    if (itemText == kHiddenIds[i] && !kHiddenPictures[i].empty()) return std::string(kHiddenPictures[i]);
  }
  return std::string(itemText);
}

// ---- Construction ----

UnitAttackBehaviour::UnitAttackBehaviour(BtlUnit* owner) : attacker(owner), defaultSkill(Skill::Create()) {
  // The rectangle is read once, here. An owner without a view leaves it at zero.
  if (owner != nullptr && owner->GetObject() != nullptr) attackerRect = owner->GetRect();
}

UnitAttackBehaviour::~UnitAttackBehaviour() = default;

// ---- Helpers ----

int UnitAttackBehaviour::Hook(int n) const { return skill ? skill->EvalHook(n) : 0; }

float UnitAttackBehaviour::HookPercent(int n) const { return static_cast<float>(Hook(n)) / 100.0f; }

bool UnitAttackBehaviour::Chance(int n) { return Utils::RandomInt(0, 100) < n; }

// Tests for a unit record and nothing else; IsDead is a separate question that callers ask where
// they need it.
bool UnitAttackBehaviour::Living(const BtlUnit* unit) { return unit != nullptr && unit->GetUnitData() != nullptr; }

UnitData* UnitAttackBehaviour::GetAttackerData() const {
  const BtlUnit* self = attacker.Get();
  return self != nullptr ? self->GetUnitData() : nullptr;
}

std::vector<BtlUnit*> UnitAttackBehaviour::BattleUnits() const {
  const BtlUnit* self = attacker.Get();
  const BtlCtl* ctl = self != nullptr ? self->btlCtl.Get() : nullptr;
  // Without an attacker or a battle the list is empty, so callers can loop over it without a
  // check.
  return ctl != nullptr ? ctl->ActiveUnits() : std::vector<BtlUnit*>{};
}

std::vector<BtlUnit*> UnitAttackBehaviour::LivingOpponents() const {
  std::vector<BtlUnit*> out;
  const BtlUnit* self = attacker.Get();
  if (self == nullptr) return out;
  for (BtlUnit* u : BattleUnits()) {
    // Sides are told apart by id alone: units that share the attacker's id are friends, and the
    // attacker itself is among them when the battle lists it.
    if (u->id != self->id) out.push_back(u);
  }
  return out;
}

std::vector<BtlUnit*> UnitAttackBehaviour::LivingFriends() const {
  std::vector<BtlUnit*> out;
  const BtlUnit* self = attacker.Get();
  if (self == nullptr) return out;
  for (BtlUnit* u : BattleUnits()) {
    if (u->id == self->id) out.push_back(u);
  }
  return out;
}

BtlUnit* UnitAttackBehaviour::RandomOpponent() const {
  BtlUnit* self = attacker.Get();
  // The search is asked of the attacker's own group, so an attacker without a group gets null.
  return self != nullptr && self->mGroup != nullptr ? self->mGroup->FindTarget(self, false) : nullptr;
}

int UnitAttackBehaviour::HitOn(BtlUnit* unit, int amount, DamageType damageType, AttackType attackType, bool crit) {
  if (unit == nullptr) return 0;
  // The struck unit works out the damage itself; it is handed the running skill along with the
  // attacker.
  return unit->ResolveIncomingAttack(attacker.Get(), amount, damageType, attackType, skill.get(), crit);
}

void UnitAttackBehaviour::HealOn(BtlUnit* unit, int amount) {
  // Healing takes the same road as damage, with the fourth argument set to true.
  if (unit != nullptr) unit->TakeDamage(amount, attacker.Get(), skill.get(), true, DamageType::Normal, false, false);
}

void UnitAttackBehaviour::ApplyEffect(BtlUnit* unit, BufferHandle::Type kind, int value) {
  if (unit == nullptr) return;
  if (BufferBase* effect = unit->GetBuffer(kind)) effect->Apply(value, false);
}

int UnitAttackBehaviour::Stacks(BtlUnit* unit, BufferHandle::Type kind) {
  if (unit == nullptr || unit->bufferHandle == nullptr) return 0;
  auto it = unit->bufferHandle->effectsByKind.find(kind);
  // Looks up with find, since operator[] on the map would insert an empty entry for a kind the
  // unit does not have. A missing handle, kind or effect all count as 0 stacks.
  return it == unit->bufferHandle->effectsByKind.end() || !it->second ? 0 : it->second->stacks;
}

// ---- Virtual operations ----

void UnitAttackBehaviour::RestoreUnit() {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (self == nullptr || record == nullptr) return;
  // Takes back what the ZS_XJSSS rule added when the attack began. Zeroing the field afterwards
  // keeps a later call from subtracting it a second time.
  record->AddRunningTotal(-pierceBonus);
  pierceBonus = 0;
  // Reverses the stat drain of StrikeOnce, which summed every drained amount in the hit count.
  // After drains of 12 and 9 the attacker loses 21 and the target regains 21. Continue keeps the
  // same target for this identity, so the sum goes back to the unit it came from.
  if (skill && skill->GetIdentity() == TJEnum::ZS_QYLH) {
    const int drained = skill->GetHitCount();
    self->AddAtkBuff(-drained);
    if (BtlUnit* t = target.Get()) t->AddDefBuff(drained);
  }
  // An index of -1 means OnAttackBegin has not stored a position yet, so there is nothing to put
  // back.
  if (engine::Object* view = self->GetObject(); view != nullptr && savedSiblingIndex >= 0) {
    view->SetSiblingIndex(savedSiblingIndex);
  }
  // Last: ending the action may start the unit's next one on this very behaviour.
  self->EndUnitTurn(false);
}

int UnitAttackBehaviour::Strike() {
  BtlUnit* t = target.Get();
  UnitData* record = GetAttackerData();
  if (t == nullptr || record == nullptr) return 0;
  return HitOn(t, record->GetStat1(), DamageType::Normal, AttackType::Short, false);
}

void UnitAttackBehaviour::OnAttackBegin() {
  engine::Object* view = attacker.Get() != nullptr ? attacker.Get()->GetObject() : nullptr;
  if (view == nullptr) return;
  // Must be read before the view is moved, or RestoreUnit would put back the raised position
  // instead of the original one.
  savedSiblingIndex = view->SiblingIndex();
  view->SetSiblingIndex(kFrontSibling);
}

// ---- The attack ----

void UnitAttackBehaviour::AnnounceSkill(SkillEnum kind) {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  // Does nothing unless the running skill is of the given kind. Each call refills the run count
  // and grants experience again, so a second call within one attack would do both twice.
  if (!skill || skill->GetWeaponKind() != kind || self == nullptr || record == nullptr) return;
  NoteObservedSkill(skill->GetName());
  skill->SetRunCount(skill->EvalHook11());
  self->Jump(JumpColors::Orange, 1.0f, skill->GetName());
  skill->AddExp(record->GetSkillExpGain());
}

void UnitAttackBehaviour::BeginAttack(const std::shared_ptr<Skill>& s, BtlUnit* t) {
  BtlUnit* self = attacker.Get();
  if (self == nullptr) return;
  strikeCount = 0;
  // A skill of this kind is played by the unit's special behaviour. mCurrSkill is switched first,
  // because the unit ticks its current behaviour and the attack would otherwise start on one
  // object and be stepped on another. The cast stops a NormalAttackBehaviour from passing the
  // attack on again, which could recurse without end.
  if (s && s->GetWeaponKind() == SkillEnum::TeShuJinZhan && dynamic_cast<NormalAttackBehaviour*>(this) == nullptr) {
    UnitAttackBehaviour* bare = self->GetSpecialBehaviour();
    self->mCurrSkill = bare;
    bare->BeginAttack(s, t);
    return;
  }
  target = t;
  firstTarget = t;
  self->targetTmp = t;
  // The object is reused, and an earlier attack may have left moveSpeed raised to 1.3 or 1.5 times
  // the base, that is 20.8 or 24 instead of 16.
  moveSpeed = projectileSpeed = static_cast<float>(baseSpeed);
  moveGoal = t != nullptr ? engine::Vec3{t->startPos.x, t->startPos.y, 0.0f} : engine::Vec3{};
  // A missing or spent skill is replaced by the default one, so skill can be used without a null
  // check from here on. The charge is reset and hasUseSk set only when the given skill is really
  // used.
  if (!s || s->IsSpent()) {
    skill = defaultSkill;
  } else {
    self->hasUseSk = true;
    s->ResetCharge();
    skill = s;
  }
  UnitData* record = GetAttackerData();
  // Announces a bare-hand skill at the start of the attack; the default skill, ZS_SBJZ and ranged
  // behaviours are left out. Skills of other kinds have AnnounceSkill for this.
  if (skill != defaultSkill && skill->GetWeaponKind() == SkillEnum::Normal && skill->GetIdentity() != TJEnum::ZS_SBJZ &&
      !ranged_ && record != nullptr) {
    self->Jump(JumpColors::Orange, 1.0f, skill->GetName());
    skill->AddExp(record->GetSkillExpGain());
    NoteObservedSkill(skill->GetName());
  }
  // Both values are running sums kept in the skill, which outlives the attack. A hit count left
  // over under ZS_QYLH would make RestoreUnit take back more than this attack drained.
  skill->SetHitCount(0);
  skill->SetValueRate(0);
  if (skill->GetWeaponKind() == SkillEnum::Normal) {
    // Set before the rule runs: identities without a run count of their own in BeginBareHandRule
    // keep this value, the others overwrite it.
    skill->SetRunCount(skill->EvalHook11());
    BeginBareHandRule();
  }
  OnAttackBegin();
  defaultSkill->ResetValues();
}

void UnitAttackBehaviour::BeginBareHandRule() {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (self == nullptr || record == nullptr) return;
  switch (skill->GetIdentity()) {
    case TJEnum::ZS_YXZY: {
      const float r = Utils::RandomRange(0.0f, 1.0f);
      // The lower the HP, the likelier the repeats. At an HP ratio of 0.3 a draw below 0.7 grants
      // them and a higher one gives 0; at full HP the limit is 0 and no draw falls below it.
      skill->SetRunCount(r < 1.0f - record->GetHpRatio() ? skill->EvalHook11() : 0);
      break;
    }
    case TJEnum::ZS_YHLS: {
      // Living or not: every unit of another id in the battle's list.
      int others = 0;
      if (const BtlCtl* ctl = self->btlCtl.Get()) {
        for (const auto& ref : ctl->allUnits) {
          if (const BtlUnit* u = ref.Get(); u != nullptr && u->id != self->id) ++others;
        }
      }
      // With a hook value of 2 and five units of other ids the run count is 7.
      skill->SetRunCount(skill->EvalHook11() + others);
      break;
    }
    case TJEnum::ZS_YYPX: {
      const BtlCtl* ctl = self->btlCtl.Get();
      const int round = ctl != nullptr ? ctl->round : 1;
      // Odd rounds give no repeats, even rounds give the hook's value. Without a battle the round
      // is taken as 1, so the result is 0.
      skill->SetRunCount(round % 2 != 0 ? 0 : skill->EvalHook11());
      break;
    }
    case TJEnum::ZS_YXJT: {
      const int h6 = skill->EvalHook6();
      // The hook is a divisor, hence the check for 0. The division drops the remainder: a stat of
      // 95 over 30 gives 3 repeats.
      skill->SetRunCount(h6 == 0 ? 0 : record->GetStat1() / h6);
      break;
    }
    case TJEnum::ZS_BYGC:
      // In effect no limit of its own. The attack ends through the counted returns to the first
      // target in Continue, the lack of a further target, or the strike cap in StrikeOnce.
      skill->SetRunCount(999);
      break;
    case TJEnum::ZS_XJSSS: {
      const std::vector<BtlUnit*> opponents = LivingOpponents();
      // Applied before the stacks are summed, so whatever it adds to the opponents' damage stacks
      // already counts in n.
      for (BtlUnit* u : opponents) ApplyEffect(u, BufferHandle::Type::xue, skill->EvalHook6());
      int n = 0;
      // Sums over both sides, the attacker's friends included. A total of 6 stacks with a hook
      // value of 4 raises the attack buff by 24.
      for (BtlUnit* u : BattleUnits()) n += u->bufferHandle ? u->bufferHandle->SumDamageStacks() : 0;
      // Kept in a field rather than a local because RestoreUnit has to subtract exactly this
      // amount when the attack ends.
      pierceBonus = trunc::ToInt(skill->GetHook1Percent() * static_cast<float>(record->GetBaseStat4()));
      record->AddRunningTotal(pierceBonus);
      self->AddAtkBuff(n * skill->EvalHook8());
      break;
    }
    case TJEnum::ZS_ATQX: {
      int living = 0;
      if (self->mGroup != nullptr) {
        // Counts members of the attacker's group that have a record, so the attacker itself adds
        // to the count if it is listed there.
        for (const auto& ref : self->mGroup->units) living += Living(ref.Get()) ? 1 : 0;
      }
      skill->SetRunCount(living);
      break;
    }
    default:
      break;
  }
}

void UnitAttackBehaviour::Tick() {
  defaultSkill->ResetValues();
  Step();
}

void UnitAttackBehaviour::MoveView(engine::Vec2 goal, float speed) {
  engine::Object* view = attacker.Get() != nullptr ? attacker.Get()->GetObject() : nullptr;
  if (view == nullptr) return;
  const engine::Vec2 at = view->AnchoredPosition();
  // Without animation a step lands at once.
  view->SetAnchoredPosition(BtlCtl::animationOn ? Utils::SmoothTowards(at, goal, speed) : goal);
  view->SetLocalPosition({view->LocalPosition().x, view->LocalPosition().y, 0.0f});
}

void UnitAttackBehaviour::StepMelee() {
  BtlUnit* self = attacker.Get();
  if (self == nullptr || self->GetObject() == nullptr || !skill) return;
  engine::Object* view = self->GetObject();
  // A copy taken before the switch: when the adjust case sets a new moveGoal, the flight towards
  // it starts with the next step.
  const engine::Vec2 goal = Flat(moveGoal);
  switch (self->currActType) {
    case A::Attack_Adjust:
      // Flies to the side point chosen by JumpAround, somewhat slower than the attack itself: 16 *
      // 1.3 * 0.9 = 18.72. Within 20 of that point the goal becomes the target's start position
      // and the real approach begins. The point lies 260 out, well beyond the arrival distance of
      // 50, so each pass has a visible run-up.
      MoveView(goal, moveSpeed * 0.9f);
      if (Distance(view->AnchoredPosition(), goal) < kAdjustDistance) {
        self->currActType = A::Attack;
        if (BtlUnit* t = target.Get()) moveGoal = {t->startPos.x, t->startPos.y, 0.0f};
      }
      break;
    case A::Attack:
      MoveView(goal, moveSpeed);
      self->SetFacing(goal.x < view->AnchoredPosition().x);
      // With the animation off MoveView has already put the view on the goal, so the distance is 0
      // and the strike comes in the same step.
      if (Distance(view->AnchoredPosition(), goal) < kArriveDistance) Arrive();
      break;
    default:
      break;
  }
}

void UnitAttackBehaviour::Arrive() {
  BtlUnit* self = attacker.Get();
  switch (skill->GetIdentity()) {
    case TJEnum::ZS_YHLS:
      // One strike per unit visited. From a run count of 3 the attacker strikes, moves on with 2,
      // strikes, moves on with 1, strikes and retreats: three strikes. NextTarget leaves the state
      // at Attack, so the attacker flies straight on without the side jump.
      if (skill->GetRunCount() > 1) {
        moveSpeed = static_cast<float>(baseSpeed) * 1.5f;
        StrikeOnce();
        NextTarget();
      } else {
        moveSpeed = static_cast<float>(baseSpeed);
        StrikeOnce();
        Retreat();
      }
      return;
    case TJEnum::ZS_CYQ:
      // Outside the wrist kind it strikes as any move does, so the attack cannot stall.
      if (skill->GetWeaponKind() != SkillEnum::HuWan) {
        StrikeOnce();
        break;
      }
      // Here the run count means extra strikes: NextTarget spends one per hop, and the arrival
      // with 0 left still strikes before going home. A run count of 2 gives three strikes.
      if (skill->GetRunCount() >= 1) {
        moveSpeed = static_cast<float>(baseSpeed) * 1.5f;
        StrikeOnce();
        // Read again because the strike itself can set the run count to 0.
        if (skill->GetRunCount() >= 1) {
          NextTarget();
          return;
        }
      }
      moveSpeed = static_cast<float>(baseSpeed);
      StrikeOnce();
      Retreat();
      return;
    case TJEnum::ZS_XJSSS:
    case TJEnum::ZS_ATQX: {
      // StrikeOnce works on the target field, so the field is pointed at each opponent in turn and
      // then put back; Continue and Retreat rely on the original target. The loop runs over its
      // own copy of the list, and Living is asked again because an earlier strike may have changed
      // a unit. Each strike counts towards kMaxStrikes.
      BtlUnit* was = target.Get();
      for (BtlUnit* u : LivingOpponents()) {
        if (!Living(u)) continue;
        target = u;
        StrikeOnce();
      }
      target = was;
      break;
    }
    default:
      StrikeOnce();
      break;
  }
  // A strike can have consequences for the attacker too, so the reference is read again before
  // going on.
  if (self == nullptr || attacker.Get() == nullptr) return;
  Continue();
}

void UnitAttackBehaviour::NextTarget() {
  BtlUnit* self = attacker.Get();
  BtlUnit* current = target.Get();
  // The choice is made by the current target's group, or by the attacker's own if the target has
  // none.
  BtlGroup* side = current != nullptr ? current->mGroup.Get() : nullptr;
  if (side == nullptr && self != nullptr) side = self->mGroup.Get();
  BtlUnit* next = side != nullptr && current != nullptr ? side->ChooseTarget(current, self, true) : nullptr;
  if (next == nullptr || next->IsDead()) {
    // Nobody left to fly at: the attack goes home.
    skill->SetRunCount(0);
    Retreat();
    return;
  }
  target = next;
  moveGoal = {next->startPos.x, next->startPos.y, 0.0f};
  // Spent on the hop, after a target was found. The chosen unit may be the attacker itself, a case
  // StrikeOnce handles.
  UseRepeat(skill.get());
}

void UnitAttackBehaviour::Continue() {
  BtlUnit* self = attacker.Get();
  if (self == nullptr) return;
  BtlGroup* side = self->mGroup.Get();
  BtlUnit* current = target.Get();
  BtlUnit* next = current;
  bool picked = false;
  switch (skill->GetIdentity()) {
    case TJEnum::ZS_XYJS:
    case TJEnum::ZS_FYTX: {
      BtlUnit* found = nullptr;
      if (side != nullptr) {
        found = skill->GetIdentity() == TJEnum::ZS_XYJS ? side->FindWeakestUnit() : side->FindStrongestUnit();
      }
      // A result on the attacker's own side counts as nobody found. The repeats end, and since
      // picked stays false the attack goes home from the current target.
      if (found == nullptr || found->id == self->id) {
        skill->SetRunCount(0);
      } else {
        next = found;
        picked = true;
      }
      break;
    }
    case TJEnum::ZS_YXJT:
    case TJEnum::ZS_SBJZ:
      next = side != nullptr ? side->FindTarget(self, false) : nullptr;
      picked = true;
      break;
    case TJEnum::ZS_BYGC:
      // Four times in ten it goes back to the first target, otherwise the group draws one.
      next = Chance(40) ? firstTarget.Get() : (side != nullptr ? side->FindTarget(self, false) : nullptr);
      picked = true;
      // Counts a return to the first target whichever way it was chosen. With a hook value of 3
      // the third return ends the repeats; the opening strike is not counted.
      if (next != nullptr && next == firstTarget.Get()) {
        skill->SetHitCount(skill->GetHitCount() + 1);
        if (skill->GetHitCount() >= skill->EvalHook6()) skill->SetRunCount(0);
      }
      break;
    default:
      break;
  }
  // No living unit to go on with: the repeats end and the attack goes home from the unit
  // it struck last (taking its point when it fell).
  if (picked && (next == nullptr || next->IsDead())) {
    skill->SetRunCount(0);
    next = current;
  }
  target = next;
  BtlUnit* t = target.Get();
  // The opening strike is not part of the run count. A run count of 2 gives strike, jump with 1
  // left, strike, jump with 0 left, strike, retreat: three strikes.
  if (skill->GetRunCount() != 0 && t != nullptr && t->IsAlive()) {
    JumpAround(t);
    return;
  }
  Retreat();
}

int UnitAttackBehaviour::StrikeOnce() {
  BtlUnit* self = attacker.Get();
  BtlUnit* t = target.Get();
  if (self == nullptr || !skill) return 0;
  if (skill->GetWeaponKind() == SkillEnum::Normal) {
    // The attacker can be its own target. It then gains attack and speed here, or value rate under
    // ZS_CYQ below, and the strike itself is skipped.
    if (skill->GetIdentity() == TJEnum::ZS_YHLS && t == self) {
      self->AddAtkBuff(skill->EvalHook6());
      self->AddSpdBuff(skill->EvalHook6());
    } else if (skill->GetIdentity() == TJEnum::ZS_QYLH && t != nullptr && t->GetUnitData() != nullptr) {
      // The drain comes before Strike, so this very hit already meets the lowered defence. With a
      // stat of 40 and a share of 0.25, 10 points move from the target's defence to the attacker's
      // attack, and the hit count grows by 10 so that RestoreUnit can undo it.
      const int a = trunc::ToInt(skill->GetHook1Percent() * static_cast<float>(t->GetUnitData()->GetStat2()));
      skill->SetHitCount(skill->GetHitCount() + a);
      t->AddDefBuff(-a);
      self->AddAtkBuff(a);
    }
  } else if (skill->GetIdentity() == TJEnum::ZS_CYQ && t == self) {
    skill->SetValueRate(skill->GetValueRate() + skill->EvalHook1());
  }
  const int result = t == self ? 0 : Strike();
  // Counted after the strike and also when the attacker was its own target. Setting the run count
  // to 0 makes Continue retreat.
  if (++strikeCount >= kMaxStrikes && skill) skill->SetRunCount(0);
  return result;
}

void UnitAttackBehaviour::JumpAround(BtlUnit* t) {
  BtlUnit* self = attacker.Get();
  if (self == nullptr || t == nullptr) return;
  UseRepeat(skill.get());
  moveSpeed = static_cast<float>(baseSpeed) * 1.3f;
  const int s = t->GetFacingSign();
  const float pi = std::numbers::pi_v<float>;
  // The range of the angle keeps the point on the side the target faces and never at a smaller y.
  // At 30 degrees with a positive sign the offset is +130 and +225; at 150 degrees with the other
  // sign it is -130 and +225, as the cosine is negative and gets subtracted.
  const float angle = s > 0 ? Utils::RandomRange(0.0f, pi / 2.0f) : Utils::RandomRange(pi / 2.0f, pi);
  const engine::Vec2 at = t->GetObject() != nullptr ? t->GetObject()->AnchoredPosition() : t->startPos;
  if (s > 0) {
    moveGoal = {at.x + kJumpRadius * std::sin(angle), at.y + kJumpRadius * std::cos(angle), 0.0f};
  } else {
    moveGoal = {at.x - kJumpRadius * std::sin(angle), at.y - kJumpRadius * std::cos(angle), 0.0f};
  }
  self->currActType = A::Attack_Adjust;
}

void UnitAttackBehaviour::Spin(engine::Object* view, bool thenRestore) {
  if (view == nullptr) return;
  engine::Ref<engine::Object> spun(view);
  if (!BtlCtl::animationOn) {
    view->SetRotationZ(0.0f);
    // With the animation off the action ends inside this call, so a caller passing thenRestore
    // must have finished its own work first.
    if (thenRestore) RestoreUnit();
    return;
  }
  engine::Ref<BtlUnit> owner(attacker.Get());
  engine::Tween::RotateZBy(view, 360.0f, kTurnSeconds).OnComplete([this, spun, owner, thenRestore] {
    if (engine::Object* o = spun.Get()) o->SetRotationZ(0.0f);
    // The behaviour lives as long as its unit.
    if (thenRestore && owner.Get() != nullptr) RestoreUnit();
  });
}

void UnitAttackBehaviour::Retreat() {
  BtlUnit* self = attacker.Get();
  if (self == nullptr) return;
  BtlUnit* t = target.Get();
  // StepMelee does nothing in this state, which leaves the view to the tween below.
  self->currActType = A::Attack_Back;
  if (t != nullptr) moveGoal = {t->startPos.x, t->startPos.y, 0.0f};
  self->targetTmp = nullptr;
  engine::Object* view = self->GetObject();
  const bool targetDead = t == nullptr || t->IsDead();
  UnitData* record = GetAttackerData();
  if (!targetDead && record != nullptr && record->GetUnitType() == UnitType::Human) {
    Spin(view, false);
    GameSound::Play(kRetreatSound);
  }
  self->isFly = true;
  // The attacker takes over a fallen target's point. This way ends through Spin and RestoreUnit
  // without OnBackHome, so no further run starts from the new place. The check against self
  // matters because an attacker can be its own target.
  if (targetDead && t != nullptr && t != self && t->place.Get() != nullptr) {
    self->isFly = false;
    BtlMapPoint* taken = t->place.Get();
    // Has to come before the view is placed, since startPos is read right after it.
    self->MoveToPlace(taken);
    if (view != nullptr) view->SetAnchoredPosition(self->startPos);
    const BtlCtl* ctl = self->btlCtl.Get();
    const BtlUnit* hero = ctl != nullptr ? ctl->mHero.Get() : nullptr;
    const bool weiBu = ctl != nullptr && ctl->mInfo && ctl->mInfo->kind == BtlInfo::Type::WeiBu;
    // The point is told of its new unit for units sharing the hero's id, or for any attacker in a
    // WeiBu battle.
    if ((hero != nullptr && hero->id == self->id) || weiBu) taken->PlaceUnit(self, true);
    Spin(view, true);
    return;
  }
  if (view == nullptr || !BtlCtl::animationOn) {
    if (view != nullptr) view->SetAnchoredPosition(self->startPos);
    OnBackHome();
    return;
  }
  engine::Ref<BtlUnit> owner(self);
  // Runs as long as the turn started by Spin, so both finish together. The owner reference keeps
  // the callback from touching this object once the unit is gone.
  engine::Tween::MoveAnchoredTo(view, self->startPos, kTurnSeconds).OnComplete([this, owner] {
    if (owner.Get() != nullptr) OnBackHome();
  });
}

void UnitAttackBehaviour::OnBackHome() {
  BtlUnit* self = attacker.Get();
  if (self == nullptr) return;
  self->isFly = false;
  if (engine::Object* view = self->GetObject()) view->SetAnchoredPosition(self->startPos);
  // The running skill's own count can send the attacker out again only under ZS_YXZY. For other
  // identities the default skill's count decides, so repeats left on the running skill do not
  // start another run.
  Skill* s = skill && skill->GetIdentity() == TJEnum::ZS_YXZY ? skill.get() : defaultSkill.get();
  if (s->GetRunCount() < 1 || !Living(target.Get())) {
    RestoreUnit();
    return;
  }
  UseRepeat(s);
  if (BtlUnit* t = target.Get()) moveGoal = {t->startPos.x, t->startPos.y, 0.0f};
  // Returning to this state is what makes the next StepMelee fly towards the target again.
  self->currActType = A::Attack;
}

void UnitAttackBehaviour::Cancel() {
  // Stops further repeats, not the pass in progress: a flight under way still arrives and strikes.
  if (skill) skill->SetRunCount(0);
}

void UnitAttackBehaviour::UseRepeat(Skill* s) {
  if (s == nullptr) return;
  const BtlUnit* self = attacker.Get();
  // A dead attacker loses all its remaining repeats at once instead of one.
  s->SetRunCount(self == nullptr || self->IsDead() ? 0 : s->GetRunCount() - 1);
}

// ---- Projectile ----

void UnitAttackBehaviour::LaunchProjectile(const std::string& itemText) {
  BtlUnit* self = attacker.Get();
  engine::Object* view = self != nullptr ? self->GetObject() : nullptr;
  if (view == nullptr) return;
  GameSound::Play(kLaunchSound);
  const std::string picture = ProjectilePicture(itemText);
  // The projectile shares the attacker's parent, so the local position copied below means the same
  // spot for both.
  engine::Object* parent = view->Parent() != nullptr ? view->Parent() : view;
  engine::Object* shot = ResCache::GetInstanceRes().MakeFromTemplate(picture, parent);
  if (shot == nullptr) {
    // A missing picture still flies, unseen, so the attack lands.
    shot = engine::Object::Create(picture, parent);
    shot->AddComponent<engine::Image>(picture);
  }
  shot->SetLocalPosition(view->LocalPosition());
  // Stored before aiming, because AimProjectile reads the field.
  projectile = shot;
  AimProjectile();
}

void UnitAttackBehaviour::StepProjectile() {
  BtlUnit* self = attacker.Get();
  engine::Object* shot = projectile.Get();
  if (self == nullptr || shot == nullptr || self->currActType != A::Attack) return;
  BtlUnit* t = target.Get();
  engine::Object* goalView = t != nullptr ? t->GetObject() : nullptr;
  if (goalView == nullptr) {
    // The target is gone under the projectile: the attack finishes.
    FinishAttack();
    return;
  }
  // Read anew each step from the target's view, so the projectile follows a target that moves.
  const engine::Vec2 goal = goalView->AnchoredPosition();
  const engine::Vec2 at = shot->AnchoredPosition();
  shot->SetAnchoredPosition(BtlCtl::animationOn ? Utils::SmoothTowards(at, goal, projectileSpeed) : goal);
  if (Distance(shot->AnchoredPosition(), goal) < kProjectileHitDistance) {
    // Calls Strike directly, so neither the bare-hand rules nor the strike cap of StrikeOnce
    // apply. An override of AfterProjectileHit has to clear or redirect the projectile, which
    // would otherwise still be within 40 and hit again on the next step.
    Strike();
    AfterProjectileHit();
  }
}

void UnitAttackBehaviour::AimProjectile() {
  engine::Object* shot = projectile.Get();
  BtlUnit* t = target.Get();
  if (shot == nullptr || t == nullptr || t->GetObject() == nullptr) return;
  const engine::Vec3 to = t->GetObject()->Position();
  const engine::Vec3 from = shot->Position();
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  float angle = 0.0f;
  // With both differences 0 the division below would be 0 by 0, so the angle stays 0.
  if (dx != 0.0f || dy != 0.0f) {
    angle = std::acos(dx / std::sqrt(dx * dx + dy * dy)) * 180.0f / std::numbers::pi_v<float>;
    // acos covers 0 to 180 degrees only, so a target below is mirrored. For dx 3 and dy -4 it
    // gives about 53.1, which becomes 306.9.
    if (dy < 0.0f) angle = 360.0f - angle;
  }
  shot->SetRotationZ(angle);
}

void UnitAttackBehaviour::FinishAttack() {
  engine::Object* shot = projectile.Get();
  // The projectile doubles as the mark of a running shot: a second call finds none and cannot end
  // the unit's turn twice.
  if (shot == nullptr) return;
  engine::Object::Destroy(shot);
  // Cleared before the turn ends, because the next attack may start inside EndUnitTurn and launch
  // a projectile of its own.
  projectile = nullptr;
  if (BtlUnit* self = attacker.Get()) self->EndUnitTurn(false);
}

// ---- Effects and notes ----

void UnitAttackBehaviour::ShowHitEffect(BtlUnit* unit, std::string_view picture, float scale) {
  BtlUnit* self = attacker.Get();
  if (unit == nullptr || unit->GetObject() == nullptr || !BtlCtl::animationOn) return;
  engine::Object* view = self != nullptr ? self->GetObject() : nullptr;
  engine::Object* parent = view != nullptr && view->Parent() != nullptr ? view->Parent() : unit->GetObject();
  const std::string name(picture);
  engine::Object* effect = ResCache::GetInstanceRes().MakeFromTemplate(name, parent);
  if (effect == nullptr) {
    // Unlike a projectile, an effect without a picture is simply left out, as nothing in the
    // attack waits for it.
    if (ResCache::GetInstanceRes().LoadSprite(name) == nullptr) return;
    effect = engine::Object::Create(name, parent);
    effect->AddComponent<engine::Image>(name);
  }
  auto* image = effect->GetComponent<engine::Image>();
  if (image == nullptr) image = effect->AddComponent<engine::Image>(name);
  effect->SetPosition(unit->GetObject()->Position());
  // A negative x scale mirrors the picture. The sign is carried into the tween's goal as well, or
  // the picture would flip over while growing.
  const float s = self != nullptr && self->startPos.x < unit->startPos.x ? 1.0f : -1.0f;
  effect->SetLocalScale(engine::Vec3{s, 1.0f, 0.0f});
  engine::Tween::ScaleTo(effect, engine::Vec3{s * scale, scale, 0.0f}, 0.5f);
  engine::Ref<engine::Object> held(effect);
  // The fade outlasts the growth, 2 seconds against 0.5, so its end is the moment to remove the
  // effect. The reference covers an effect destroyed earlier with its parent.
  engine::Tween::FadeTo(image, 0.0f, 2.0f).OnComplete([held] {
    if (engine::Object* o = held.Get()) engine::Object::Destroy(o);
  });
}

Skill* UnitAttackBehaviour::GetSkillRecord(TJEnum identity) const {
  if (skill && skill->GetIdentity() == identity) return skill.get();
  return defaultSkill.get();
}

void UnitAttackBehaviour::NoteObservedSkill(const std::string& skillId) {
  BtlUnit* self = attacker.Get();
  UnitData* record = GetAttackerData();
  if (self == nullptr || record == nullptr || !self->isKth) return;
  BtlCtl* ctl = self->btlCtl.Get();
  // Prefers the battle's own controller and falls back on the global one.
  GameCtl* main = ctl != nullptr && ctl->gameCtl ? ctl->gameCtl.Get() : GameCtl::instance.Get();
  const PlayerData* player = main != nullptr ? main->playerData.get() : nullptr;
  if (ctl == nullptr || player == nullptr || player->observedUnitKey.empty()) return;
  // A prefix test, so the observed key may carry more text after the unit's id.
  if (!player->observedUnitKey.starts_with(record->unitId)) return;
  // Each skill is listed once, in the order first seen.
  if (std::find(ctl->ktmZS.begin(), ctl->ktmZS.end(), skillId) == ctl->ktmZS.end()) ctl->ktmZS.push_back(skillId);
}

}  // namespace game
