/*
 * Fills a new bag for a unit that has none, starting at AssignInitialSkills. GetTier reduces
 * level, sect rank and grade to a tier, and that tier is the index into the item tables.
 * PickSectItem and PickWeaponItem combine it with the unit's sect or a move's weapon kind and
 * return an item id, or nothing when no item is due. The tables are filled once in the constructor
 * and shared through the single instance. The upper bound passed to RandomInt is never drawn, so a
 * bound equal to a table's size stays inside it.
 */
#include "skills/SkillAssigner.h"

#include <memory>

#include "core/StaticTuning.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemIds.h"
#include "data/UnitData.h"
#include "skills/Skill.h"

namespace game {

const std::array<const char*, 4> SkillAssigner::kSectsA = {"华山派", "逍遥派", "峨眉派", "昆仑派"};
const std::array<const char*, 4> SkillAssigner::kSectsB = {"丐帮", "明教", "星宿派", "天鹰教"};
const std::array<const char*, 3> SkillAssigner::kSectsC = {"天山派", "霸刀门", "杨家将"};

namespace {
// Held in a slot so that ResetInstance can drop it.
std::unique_ptr<SkillAssigner>& InstanceSlot() {
  static std::unique_ptr<SkillAssigner> instance;
  return instance;
}
}  // namespace

SkillAssigner& SkillAssigner::GetInstanceSkillAssigner() {
  // Made on first use. The reference is good only until ResetInstance destroys the object, so
  // fetch it again after a reset.
  auto& slot = InstanceSlot();
  if (!slot) slot.reset(new SkillAssigner());
  return *slot;
}

void SkillAssigner::ResetInstance() { InstanceSlot().reset(); }

namespace {

// A kind's two weapon lines from their first rows: entry 2t is the first line's rank t + 1,
// entry 2t + 1 the second line's.
std::array<std::string, SkillAssigner::kWeaponTableSize> WeaponLines(int firstRow, int secondRow) {
  std::array<std::string, SkillAssigner::kWeaponTableSize> table;
  for (int t = 0; t < SkillAssigner::kTierCount; ++t) {
    table[static_cast<size_t>(2 * t)] = ItemIds::Equip(firstRow + t);
    table[static_cast<size_t>(2 * t + 1)] = ItemIds::Equip(secondRow + t);
  }
  return table;
}

// One armour line, rank 1 to 4 for tiers 0 to 3.
std::array<std::string, SkillAssigner::kTierCount> ArmourLine(int firstRow) {
  std::array<std::string, SkillAssigner::kTierCount> line;
  for (int t = 0; t < SkillAssigner::kTierCount; ++t) line[static_cast<size_t>(t)] = ItemIds::Equip(firstRow + t);
  return line;
}

}  // namespace

// Each weapon kind covers eight consecutive catalogue rows, two lines of four. WeaponLines(9, 13)
// interleaves them as rows 9, 13, 10, 14, 11, 15, 12, 16, the layout PickWeaponItem indexes by
// tier and variant. Each armour line has one row per tier, so sectItemsA holds rows 49 to 52.
SkillAssigner::SkillAssigner()
    : supplyItems{std::string(ItemIds::Equip(73)), std::string(ItemIds::Equip(74)), std::string(ItemIds::Equip(68))},
      jianItems(WeaponLines(9, 13)),
      daoItems(WeaponLines(17, 21)),
      qiangItems(WeaponLines(25, 29)),
      shouTaoItems(WeaponLines(41, 45)),
      huWanItems(WeaponLines(33, 37)),
      nuItems(WeaponLines(1, 5)),
      sectItemsA(ArmourLine(49)),
      sectItemsB(ArmourLine(53)),
      sectItemsC(ArmourLine(57)),
      fallbackKinds{SkillEnum::Jian,    SkillEnum::Dao,   SkillEnum::Qiang,
                    SkillEnum::ShouTao, SkillEnum::HuWan, SkillEnum::Nu} {}

// The highest tier is tested first, so the first match wins. With rank 1, level 80 and grade 6 the
// result is 3; with grade 5 the same unit gets 2. A ranked unit never gets -1. Without a rank the
// result stops at 1: level 30 gives 1, level 10 gives 0 and level 9 gives -1.
int SkillAssigner::GetTier(UnitData& unit) {
  const int level = unit.GetLevel();
  const int rank = unit.sectRank;
  if (rank != 0) {
    if (unit.grade > 5 && level > 74) return 3;
    if (rank > 0 && level > 44) return 2;
    if (level > 19) return 1;
    return 0;
  }
  if (level > 29) return 1;
  if (level < 10) return -1;
  return 0;
}

const std::array<std::string, SkillAssigner::kWeaponTableSize>* SkillAssigner::WeaponTable(SkillEnum kind) const {
  switch (kind) {
    case SkillEnum::Jian:
      return &jianItems;
    case SkillEnum::Dao:
      return &daoItems;
    case SkillEnum::HuWan:
      return &huWanItems;
    case SkillEnum::ShouTao:
      return &shouTaoItems;
    case SkillEnum::Qiang:
      return &qiangItems;
    case SkillEnum::Nu:
      return &nuItems;
    default:
      return nullptr;
  }
}

// Runs at most twice: the five kinds a fallback can draw all have a table, so the second pass
// returns.
std::optional<std::string> SkillAssigner::PickWeaponItem(SkillEnum kind, UnitData& unit) const {
  for (;;) {
    const int tier = GetTier(unit);
    const int e = Utils::RandomInt(0, 10);
    if (const auto* table = WeaponTable(kind)) {
      // Tier -1 shares the entries of tier 0. Draws 0 to 5 of the ten take the second line: tier 2
      // with e = 3 gives index 5, the second line's rank 3.
      const int index = (tier == -1 ? 0 : 2 * tier) + (e < 6 ? 1 : 0);
      return (*table)[static_cast<size_t>(index)];
    }
    if (kind == SkillEnum::Aq) {
      // Only draws 0 to 4 name an item, so half of the attempts for an Aq move yield nothing.
      const int r = Utils::RandomInt(0, 10);
      if (r < 5) return std::string(kAqItems[static_cast<size_t>(r)]);
      return std::nullopt;
    }
    // A kind without a table takes one of the first five kinds (never Nu) and starts over.
    kind = fallbackKinds[static_cast<size_t>(Utils::RandomInt(0, 5))];
  }
}

std::optional<std::string> SkillAssigner::PickSectItem(UnitData& unit) const {
  const int tier = GetTier(unit);
  // Must come before the cast below: -1 as size_t would be a huge index.
  if (tier == -1) return std::nullopt;
  const auto t = static_cast<size_t>(tier);
  for (const char* sect : kSectsA) {
    if (unit.menPai == sect) return sectItemsA[t];
  }
  for (const char* sect : kSectsB) {
    if (unit.menPai == sect) return sectItemsB[t];
  }
  for (const char* sect : kSectsC) {
    if (unit.menPai == sect) return sectItemsC[t];
  }
  // The draw picks the table only; the tier still picks the entry. A sect found in no list falls
  // through to no item.
  if (unit.menPai == kSectMixed) {
    switch (Utils::RandomInt(0, 3)) {
      case 0:
        return sectItemsA[t];
      case 1:
        return sectItemsC[t];
      default:
        return sectItemsB[t];
    }
  }
  return std::nullopt;
}

// A unit that already has a bag is left untouched, so calling this twice adds nothing the second
// time.
void SkillAssigner::AssignInitialSkills(UnitData& unit) {
  if (unit.bag) return;
  unit.bag = std::make_shared<Bag>();
  // Tested after the bag is made, so an animal ends up with an empty bag rather than none.
  if (unit.unitType == UnitType::Animal) return;
  Bag& bag = *unit.bag;

  if (auto id = PickSectItem(unit)) bag.AddItemById(*id, 1);

  if (unit.zsSkills.empty()) {
    bag.AddItemById(unit.itemKey.empty() ? daoItems[0] : unit.itemKey, 1);
  } else {
    // Every round visits all moves again with fresh draws: three rounds over two moves make six
    // picks. A cap of 2 or less gives no weapons.
    const int rounds = StaticTuning::bagListCap - 2;
    for (int i = 0; i < rounds; ++i) {
      for (const auto& move : unit.zsSkills) {
        if (!move) continue;
        const SkillEnum kind = move->GetWeaponKind();
        // The amount follows the move's own kind. PickWeaponItem changes only its own copy when it
        // falls back, so a substitute weapon is added once, not by the thousand.
        if (auto id = PickWeaponItem(kind, unit)) bag.AddItemById(*id, kind == SkillEnum::Aq ? 1000 : 1);
      }
    }
  }

  const int c = Utils::RandomInt(0, 10);
  // Six draws in ten give 1 to 4 of a random supply, the other four 1 to 3 of the fixed one.
  if (c > 3) {
    const std::string id = supplyItems[static_cast<size_t>(Utils::RandomInt(0, 3))];
    const int count = Utils::RandomInt(1, 5);
    bag.AddItemById(id, count);
  } else {
    const int count = Utils::RandomInt(1, 4);
    bag.AddItemById(std::string(kFixedSupply), count);
  }
  // This second supply does not depend on the draw above and may pick the same id again.
  const std::string id = supplyItems[static_cast<size_t>(Utils::RandomInt(0, 3))];
  const int count = Utils::RandomInt(1, 5);
  bag.AddItemById(id, count);
}

}  // namespace game
