#pragma once

// The decision of one action of a battle unit: care for a wounded or afflicted ally with an
// item, attack an opponent with a weapon chosen by its charged moves, move toward the
// nearest opponent, or rest. Every unit has one; the loop asks it for every unit but the
// hero, and for the hero while it fights by itself. It keeps no state between decisions.

#include <memory>
#include <string_view>
#include <vector>

#include "data/SkillTypes.h"
#include "engine/Ref.h"

namespace game {

class BtlMapPoint;
class BtlUnit;
class ItemData;

class BtlAI {
 public:
  // The sound of a move by slide.
  static constexpr std::string_view kMoveSound = "move";
  static constexpr float kSlideSeconds = 0.5f;
  // A walk over candidates keeps going past one with a draw below this (in 100).
  static constexpr int kWalkOn = 56;

  explicit BtlAI(BtlUnit* owner);

  engine::Ref<BtlUnit> unit;
  // The AI plays the unit; for the hero switched by its automatic battle.
  bool isAuto = true;
  // Attacks allowed.
  bool canAttack = true;
  std::vector<engine::Ref<BtlMapPoint>> movePoints;
  std::vector<engine::Ref<BtlMapPoint>> siegePoints;

  // One action of the unit. Every path ends the unit's action, at once or when its move or
  // attack is over.
  void DecideAction();
  // A move toward the nearest opponent, or a rest when no free point is in reach.
  void MoveStep();
  // The point nearest the nearest opponent (the first on ties); a random one without one.
  BtlMapPoint* PickMovePoint(const std::vector<engine::Ref<BtlMapPoint>>& points) const;
  // A free point in reach for a siege: the first with its marker shown, else a random one.
  BtlMapPoint* PickSiegePoint();
  bool HasOpponent() const;
  // The 56 % walks over the unit's unsealed items: of a weapon kind, weapons (throwing ones
  // included), throwing weapons. Only equipment: anything else cannot attack.
  std::shared_ptr<ItemData> PickItemOfKind(SkillEnum kind) const;
  std::shared_ptr<ItemData> PickWeapon() const;
  std::shared_ptr<ItemData> PickThrowingWeapon() const;
  void UseUpItem(const std::shared_ptr<ItemData>& item);

 private:
  // The free points strictly within reach of the unit, in map order.
  void CollectMovePoints();
  // Slides the unit to the point; its action ends when it arrives.
  void SlideTo(BtlMapPoint* point, bool spin);
  // Uses an item on an ally in reach that needs it; false when none does.
  bool CareForAllies();
  bool Attack(BtlUnit* target, const std::shared_ptr<ItemData>& weapon);
};

}  // namespace game
