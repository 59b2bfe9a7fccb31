/*
 * Assigns five functions to the shared BtlItemRules object, through which drops, trained levels,
 * treasures, carried items and item making reach the item code. Installing only stores them;
 * singletons are looked up again at each call.
 */
#include "items/BattleItemRules.h"

#include <nlohmann/json.hpp>

#include "battle/BtlItemRules.h"
#include "data/ItemData.h"
#include "data/UnitData.h"
#include "engine/Random.h"
#include "items/BWItemFactory.h"
#include "items/CultivationTable.h"
#include "items/EquipAffixes.h"
#include "items/ItemDb.h"

namespace game {

void InstallBattleItemRules() {
  BtlItemRules& rules = BtlItemRules::Get();
  rules.addDrop = [](Bag& bag, const std::string& itemId, int n) {
    EquipAffixes::AddRolled(bag, itemId, n, EquipAffixes::SeedFor(itemId, bag));
  };
  rules.trainedTable = []() -> std::shared_ptr<BWItem> {
    // The levels the save keeps, read into a fresh table.
    nlohmann::ordered_json levels;
    // Going through the save form gives the caller a record separate from the live one. The
    // temporary table dies with the return statement, but the shared pointer keeps its record
    // alive.
    CultivationTable::GetInstance().WriteToTable(levels);
    return CultivationTable::Construct()->ReadFromTable(levels);
  };
  rules.withTreasure = [](GameCtl* main, const UnitData& record, std::shared_ptr<BWItem> table, int spawnCount,
                          int64_t run) {
    // This local generator replaces CreateForUnit's default, the shared one.
    engine::Random rng(EquipAffixes::SeedFor(record.unitId, spawnCount, run));
    auto treasure = BWItemFactory::GetInstance().CreateForUnit(main, record, record.GetLevel(), rng);
    return EquipAffixes::WithTreasure(table, treasure);
  };
  rules.withCarried = [](const std::shared_ptr<BWItem>& table, const Bag* bag) {
    return EquipAffixes::WithCarried(table, bag);
  };
  rules.makeItem = [](const std::string& itemId) { return ItemDb::GetInstanceItemDb().CreateItem(itemId); };
}

}  // namespace game
