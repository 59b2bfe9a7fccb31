#pragma once

// The starting kit of a unit that enters a battle without a bag of its own: a new bag with
// one item of its sect by tier, weapons for the weapon kinds of its moves and a few
// supplies. The item ids are rows of the item catalogues.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemIds.h"
#include "data/SkillTypes.h"

namespace game {

class UnitData;

class SkillAssigner {
 public:
  static constexpr int kWeaponTableSize = 8;
  static constexpr int kTierCount = 4;

  static SkillAssigner& GetInstanceSkillAssigner();

  // Drops the instance; the next use makes a fresh one (tests, a restart).

  static void ResetInstance();

  // ---- Fields ----
  std::vector<std::string> supplyItems;
  // Two variants per tier: entry 2t is tier t's first, 2t + 1 its second.
  std::array<std::string, kWeaponTableSize> jianItems;
  std::array<std::string, kWeaponTableSize> daoItems;
  std::array<std::string, kWeaponTableSize> qiangItems;
  std::array<std::string, kWeaponTableSize> shouTaoItems;
  std::array<std::string, kWeaponTableSize> huWanItems;
  std::array<std::string, kWeaponTableSize> nuItems;
  std::array<std::string, kTierCount> sectItemsA;
  std::array<std::string, kTierCount> sectItemsB;
  std::array<std::string, kTierCount> sectItemsC;
  std::array<SkillEnum, 6> fallbackKinds;

  // Hidden weapons a move of kind Aq may take, 1000 at a time.
  static constexpr std::array<std::string_view, 5> kAqItems = {
      ItemIds::Equip(62), ItemIds::Equip(63), ItemIds::Equip(64), ItemIds::Equip(65), ItemIds::Equip(66)};
  // The supply given when the supply draw is low.
  static constexpr std::string_view kFixedSupply = ItemIds::Cons(9);
  // Sects whose units get an item of table A, B or C; the mixed sect draws one of the three.
  static const std::array<const char*, 4> kSectsA;
  static const std::array<const char*, 4> kSectsB;
  static const std::array<const char*, 3> kSectsC;
  static constexpr const char* kSectMixed = "神枪会";

  void AssignInitialSkills(UnitData& unit);
  // -1..3 from level, sect rank and grade.
  static int GetTier(UnitData& unit);
  std::optional<std::string> PickWeaponItem(SkillEnum kind, UnitData& unit) const;
  std::optional<std::string> PickSectItem(UnitData& unit) const;

  SkillAssigner(const SkillAssigner&) = delete;
  SkillAssigner& operator=(const SkillAssigner&) = delete;

 private:
  SkillAssigner();
  const std::array<std::string, kWeaponTableSize>* WeaponTable(SkillEnum kind) const;
};

}  // namespace game
