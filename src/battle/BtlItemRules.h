#pragma once

// What a battle asks of the item rules above it: a dropped piece's affixes, the trained
// stat table, a fielded person's treasure, the table summed with what a unit carries and
// the items spread on its map. The items subsystem installs them at start-up
// (InstallBattleItemRules); unset, a battle adds drops plainly, keeps the tables it is
// given and spreads nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace game {

class Bag;
class BWItem;
class GameCtl;
class ItemData;
class UnitData;

struct BtlItemRules {
  // n pieces of the id into the bag, each piece of equipment with affixes of its own.
  std::function<void(Bag& bag, const std::string& itemId, int n)> addDrop;
  // A fresh table with the player's trained levels.
  std::function<std::shared_ptr<BWItem>()> trainedTable;
  // The table with the treasure a side gives the person it fields; the draw is seeded by
  // the person, the side's spawn count and the run.
  std::function<std::shared_ptr<BWItem>(GameCtl* main, const UnitData& record, std::shared_ptr<BWItem> table,
                                        int spawnCount, int64_t run)>
      withTreasure;
  // The table summed with the affixes of the equipment in the bag.
  std::function<std::shared_ptr<BWItem>(const std::shared_ptr<BWItem>& table, const Bag* bag)> withCarried;
  // A fresh item of the id from the catalogues, or null for an id they lack.
  std::function<std::shared_ptr<ItemData>(const std::string& itemId)> makeItem;

  // The item of makeItem, or null while it is unset.
  static std::shared_ptr<ItemData> MakeItem(const std::string& itemId) {
    const BtlItemRules& rules = Get();
    return rules.makeItem ? rules.makeItem(itemId) : nullptr;
  }

  static BtlItemRules& Get() {
    static BtlItemRules rules;
    return rules;
  }
};

}  // namespace game
