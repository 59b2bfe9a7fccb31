/*
 * Plays one turn for a battle unit. DecideAction is the entry: it ends the turn of units that
 * cannot act, handles animals apart, and then tries a siege point, help for its own side, an
 * attack and last a move, returning at the first step that takes effect. Armed attacks go through
 * UseUpItem and Attack, ordinary moves through CollectMovePoints and PickMovePoint. SlideTo ends
 * the turn later, from a tween callback, so its callers return straight after starting it.
 */
#include "battle/BtlAI.h"

#include <cmath>
#include <string>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlScenarioLink.h"
#include "battle/BtlUnit.h"
#include "core/GameSound.h"
#include "core/Utils.h"
#include "data/EquipItem.h"
#include "data/EquipItemExtra.h"
#include "data/ItemData.h"
#include "data/MaterialItem.h"
#include "data/UnitData.h"
#include "data/UnitType.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "missions/BtlInfo.h"
#include "skills/BufferHandle.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"

namespace game {

namespace {

float Distance(engine::Vec2 a, engine::Vec2 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The walk: a draw below 56 remembers the candidate and goes on, any other takes it.
template <class Pred>
std::shared_ptr<ItemData> Walk(const BtlUnit& u, Pred fits) {
  std::shared_ptr<ItemData> kept;
  for (const auto& item : *u.items) {
    if (!item || item->used || !fits(*item)) continue;
    // RandomInt leaves out its upper bound, so draws run from 0 to 99. With two fitting items the
    // first is taken about 44 times in 100; otherwise the second is, either by its own draw or as
    // the last one remembered.
    if (Utils::RandomInt(0, 100) >= BtlAI::kWalkOn) return item;
    kept = item;
  }
  // Null only when no unused item fits.
  return kept;
}

bool IsEquip(const ItemData& item) { return dynamic_cast<const EquipItem*>(&item) != nullptr; }

// The unit's group answers the target queries over the whole battle.
BtlGroup* QueryGroup(const BtlUnit& u) {
  // A unit without a group borrows the battle's first group. The result is null when there is no
  // battle or it has no groups, so callers test it.
  if (u.mGroup != nullptr) return u.mGroup.Get();
  const BtlCtl* ctl = u.btlCtl.Get();
  return ctl != nullptr && !ctl->allGroup.empty() ? ctl->allGroup.front().get() : nullptr;
}

}  // namespace

BtlAI::BtlAI(BtlUnit* owner) : unit(owner) {}

void BtlAI::DecideAction() {
  BtlUnit* u = unit.Get();
  UnitData* record = u != nullptr ? u->GetUnitData() : nullptr;
  if (record == nullptr) return;
  BtlCtl* ctl = u->btlCtl.Get();
  BtlUnit* hero = ctl != nullptr ? ctl->mHero.Get() : nullptr;
  // The hero on the run is left alone: its turn is not even ended here.
  if (u == hero && u->isRunning) return;
  if (u->isZhanDian || record->moveRange == 0) {
    u->EndUnitTurn(true);
    return;
  }
  if (u->hasRound <= 0) {
    u->EndUnitTurn(false);
    return;
  }
  BtlGroup* group = QueryGroup(*u);
  // Animals attack with their built-in nolWp or move; they never get as far as items, allies or
  // charged moves.
  if (record->GetUnitType() == UnitType::Animal) {
    BtlUnit* target = group != nullptr ? group->FindTarget(u, true) : nullptr;
    if (canAttack && target != nullptr) {
      // A refused attack has started nothing that would end the turn, so it is ended here.
      if (!Attack(target, u->nolWp)) u->EndUnitTurn(true);
      return;
    }
    CollectMovePoints();
    if (movePoints.empty()) {
      u->Rest();
      return;
    }
    u->isFly = true;
    u->RollExtraAction(nullptr);
    SlideTo(PickMovePoint(movePoints), false);
    return;
  }
  // The draw runs from 0 to 9, so a unit in this kind of battle tries a siege point three times in
  // ten.
  if (ctl != nullptr && ctl->mInfo && ctl->mInfo->kind == BtlInfo::Type::WeiBu && Utils::RandomInt(0, 10) >= 7) {
    if (BtlMapPoint* point = PickSiegePoint()) {
      point->PlaceUnit(u, false);
      return;
    }
  }
  // Units with the same id are on the same side. Those not on the hero's side rest when no
  // opponent is left, while the hero's side goes on.
  if ((hero == nullptr || u->id != hero->id) && !HasOpponent()) {
    u->Rest();
    return;
  }
  const bool eventHero = ctl != nullptr && BtlScenarioLink::Get().EventHero(*ctl);
  if (!eventHero && CareForAllies()) return;
  BtlUnit* target = group != nullptr ? group->FindTarget(u, true) : nullptr;
  std::shared_ptr<ItemData> ranged;
  if (target == nullptr) {
    // A crossbow or hidden weapon reaches an opponent anywhere.
    for (const auto& item : *u->items) {
      if (item && !item->used && IsEquip(*item) &&
          (item->weaponKind == SkillEnum::Nu || item->weaponKind == SkillEnum::Aq)) {
        ranged = item;
        break;
      }
    }
    // The wider query is made only when the first found nobody and a crossbow or hidden weapon is
    // at hand; ranged being set therefore means the target came from this query.
    if (ranged && group != nullptr) target = group->FindTarget(u, false);
  }
  if (canAttack && target != nullptr) {
    for (const auto& move : record->zsSkills) {
      // The first fully charged move, in list order, for which a weapon turns up is the one used.
      if (!move || move->GetChargePercent() < 100) continue;
      const SkillEnum kind = move->GetWeaponKind();
      std::shared_ptr<ItemData> weapon;
      // Without a ranged item any kind of move will do. With one, the move must be of that item's
      // kind or of a ranged kind, since the target was not found by the nearer query.
      if (!ranged) {
        weapon = PickItemOfKind(kind);
      } else {
        if (ranged->weaponKind == kind) weapon = PickItemOfKind(kind);
        if (!weapon && SkillFactory::IsRangedSkillEnum(kind)) weapon = PickItemOfKind(kind);
      }
      if (weapon) {
        // Using up the last piece takes the item out of the unit's list; the local shared_ptr
        // keeps it alive for the attack.
        UseUpItem(weapon);
        if (!Attack(target, weapon)) u->EndUnitTurn(true);
        return;
      }
    }
    std::shared_ptr<ItemData> weapon = ranged ? ranged : PickWeapon();
    if (!weapon) weapon = PickThrowingWeapon();
    if (weapon) {
      UseUpItem(weapon);
      if (!Attack(target, weapon)) u->EndUnitTurn(true);
      return;
    }
  }
  MoveStep();
}

// True means the attack has been handed to the unit; on false nothing was started and the caller
// must end the turn.
bool BtlAI::Attack(BtlUnit* target, const std::shared_ptr<ItemData>& weapon) {
  BtlUnit* u = unit.Get();
  // StartAttack refuses anything but equipment, and any unit already acting.
  if (u == nullptr || !weapon || !IsEquip(*weapon) || u->currActType != BattleActionType::Wait) return false;
  u->StartAttack(target, weapon);
  return true;
}

// True when an item was used, which also ends the turn; on false nothing was spent and
// DecideAction goes on.
bool BtlAI::CareForAllies() {
  BtlUnit* u = unit.Get();
  BtlCtl* ctl = u->btlCtl.Get();
  if (ctl == nullptr) return false;
  const UnitData& own = *u->GetUnitData();
  const float reach = static_cast<float>(own.moveRange);
  for (BtlUnit* v : ctl->ActiveUnits()) {
    UnitData* other = v->GetUnitData();
    // Passes over other sides, units whose value is below 1, and those more than one below the
    // unit's own: with an own value of 5, a 4 is helped and a 3 is not.
    if (v->id != u->id || other->GetStoredInt47() < 1 || other->GetStoredInt47() + 1 < own.GetStoredInt47() ||
        Distance(v->startPos, u->startPos) > reach) {
      continue;
    }
    std::shared_ptr<ItemData> use;
    // The threshold is drawn anew for each unit, so need raises the chance: at a ratio of 0.3
    // healing is considered about half the time, from 0.6 up not at all.
    if (other->GetHpRatio() < Utils::RandomRange(0.0f, 0.6f)) {
      for (const auto& item : *u->items) {
        auto* m = dynamic_cast<MaterialItem*>(item.get());
        if (m != nullptr && m->healPercent >= 1 && !m->used) {
          use = item;
          break;
        }
      }
    }
    // Also reached when healing was wanted but no unused healing item was found.
    if (!use) {
      const char* mark = v->bufferHandle ? v->bufferHandle->GetStatusMark() : nullptr;
      // Draws of 0 to 2 pass the unit over, so an afflicted one is considered seven times in ten.
      if (mark == nullptr || Utils::RandomInt(0, 10) < 3) continue;
      // The view makes the comparisons below go by the mark's characters, not by its address.
      const std::string_view m = mark;
      for (const auto& item : *u->items) {
        auto* cure = dynamic_cast<MaterialItem*>(item.get());
        if (cure == nullptr || cure->used) continue;
        // The mark decides which of the item's values counts; any mark other than the two named
        // ones goes by jieTurns. An item with less than 1 there does not cure it.
        const int value = m == BufferHandle::kMarkControlled ? cure->mingTurns
                          : m == BufferHandle::kMarkBurning  ? cure->hanTurns
                                                             : cure->jieTurns;
        if (value >= 1) {
          use = item;
          break;
        }
      }
      if (!use) continue;
    }
    u->RollExtraAction(nullptr);
    use->UseOn(v);
    UseUpItem(use);
    u->EndUnitTurn(false);
    return true;
  }
  return false;
}

void BtlAI::MoveStep() {
  BtlUnit* u = unit.Get();
  if (u == nullptr || u->GetUnitData() == nullptr) return;
  CollectMovePoints();
  if (movePoints.empty()) {
    u->Rest();
    return;
  }
  const BtlCtl* ctl = u->btlCtl.Get();
  const BtlUnit* hero = ctl != nullptr ? ctl->mHero.Get() : nullptr;
  BtlMapPoint* point = PickMovePoint(movePoints);
  // Units not on the hero's side slide to the point here, and their turn ends on arrival.
  if (hero == nullptr || u->id != hero->id) {
    u->isFly = true;
    GameSound::Play(std::string(kMoveSound));
    u->RollExtraAction(nullptr);
    SlideTo(point, true);
    return;
  }
  // The hero's side moves by the point's own rule: it searches the point on arrival.
  point->PlaceUnit(u, false);
}

// The point must not be null; both callers check first that movePoints is not empty.
void BtlAI::SlideTo(BtlMapPoint* point, bool spin) {
  BtlUnit* u = unit.Get();
  BtlMapPoint* from = u->place.Get();
  const engine::Vec2 goal = point->GetAnchorPosition();
  // Facing compares the goal with the point being left, so it is set before SetPlace changes the
  // unit's place.
  u->SetFacing(from != nullptr && goal.x < from->GetAnchorPosition().x);
  u->SetPlace(point);
  engine::Object* body = u->GetObject();
  // The callbacks run after this method has returned, when the unit may be gone, so they hold a
  // reference and test it rather than keep the raw pointer.
  engine::Ref<BtlUnit> mover(u);
  auto arrive = [mover] {
    if (BtlUnit* m = mover.Get()) {
      m->isFly = false;
      m->EndUnitTurn(false);
    }
  };
  if (spin) {
    engine::Tween::RotateZBy(body, 360.0f, kSlideSeconds).OnComplete([mover] {
      // Sets the angle back to exactly 0, so that turns do not add up over several moves.
      if (BtlUnit* m = mover.Get()) m->GetObject()->SetRotationZ(0.0f);
    });
  }
  engine::Tween::MoveAnchoredTo(body, goal, kSlideSeconds).OnComplete(arrive);
}

void BtlAI::CollectMovePoints() {
  movePoints.clear();
  BtlUnit* u = unit.Get();
  const BtlCtl* ctl = u->btlCtl.Get();
  if (ctl == nullptr) return;
  const float reach = static_cast<float>(u->GetUnitData()->moveRange);
  for (const auto& ref : ctl->scenerys) {
    BtlMapPoint* p = ref.Get();
    // Reach is measured from startPos and is strict: with a range of 100, a point exactly 100 away
    // is out.
    if (p != nullptr && !p->HasUnit() && Distance(p->GetAnchorPosition(), u->startPos) < reach) {
      movePoints.emplace_back(p);
    }
  }
}

BtlMapPoint* BtlAI::PickMovePoint(const std::vector<engine::Ref<BtlMapPoint>>& points) const {
  if (points.empty()) return nullptr;
  const BtlUnit* u = unit.Get();
  const BtlGroup* group = u != nullptr ? QueryGroup(*u) : nullptr;
  const BtlUnit* opponent = group != nullptr ? group->FindNearestUnit(u) : nullptr;
  // With no opponent to approach, any of the points is as good as another, so one is drawn.
  if (opponent == nullptr) {
    return points[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(points.size())))].Get();
  }
  BtlMapPoint* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& ref : points) {
    BtlMapPoint* p = ref.Get();
    if (p == nullptr) continue;
    const float d = Distance(p->GetAnchorPosition(), opponent->startPos);
    // The strict comparison keeps the earlier point when two are equally near.
    if (best == nullptr || d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

// Takes the first free point in reach with an active marker, otherwise a random free one. Null
// lets DecideAction go on to its other steps.
BtlMapPoint* BtlAI::PickSiegePoint() {
  siegePoints.clear();
  BtlUnit* u = unit.Get();
  const BtlCtl* ctl = u->btlCtl.Get();
  if (ctl == nullptr) return nullptr;
  const float reach = static_cast<float>(u->GetUnitData()->moveRange);
  for (const auto& ref : ctl->scenerys) {
    BtlMapPoint* p = ref.Get();
    if (p == nullptr || p->HasUnit() || Distance(p->GetAnchorPosition(), u->startPos) >= reach) continue;
    if (p->IsMarkerActive()) return p;
    siegePoints.emplace_back(p);
  }
  if (siegePoints.empty()) return nullptr;
  return siegePoints[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(siegePoints.size())))].Get();
}

bool BtlAI::HasOpponent() const {
  const BtlUnit* u = unit.Get();
  const BtlCtl* ctl = u != nullptr ? u->btlCtl.Get() : nullptr;
  if (ctl == nullptr) return false;
  for (const BtlUnit* v : ctl->ActiveUnits()) {
    if (v->id != u->id) return true;
  }
  return false;
}

// Like the other two picks it needs a living unit, which DecideAction has checked. The draw in
// Walk means the first match is not always the one returned.
std::shared_ptr<ItemData> BtlAI::PickItemOfKind(SkillEnum kind) const {
  return Walk(*unit.Get(), [kind](const ItemData& item) { return IsEquip(item) && item.weaponKind == kind; });
}

std::shared_ptr<ItemData> BtlAI::PickWeapon() const { return Walk(*unit.Get(), IsEquip); }

std::shared_ptr<ItemData> BtlAI::PickThrowingWeapon() const {
  return Walk(*unit.Get(), [](const ItemData& item) { return dynamic_cast<const EquipItemExtra*>(&item) != nullptr; });
}

void BtlAI::UseUpItem(const std::shared_ptr<ItemData>& item) {
  BtlUnit* u = unit.Get();
  if (u == nullptr || !item) return;
  u->ConsumeItem(item);
  // The count is read after ConsumeItem, so an item leaves the unit's list once its last piece is
  // used.
  if (item->count < 1) u->RemoveItem(true, item);
}

}  // namespace game
