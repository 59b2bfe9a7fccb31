/*
 * Checks the item registry: the order and size of its id tables, the records it makes from an id
 * or a saved reference, and the item ids that other parts of the game name. ItemDb is one shared
 * instance, so a record changed by one caller must not affect the next one made, and the book test
 * asks repeatedly for that reason. Saving and loading meet in two calls: AssignItemListIndex
 * stores a table row or -1 on a record, and ResolveItem turns a row number or an id back into a
 * record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameCtl.h"
#include "core/Utils.h"
#include "data/ChestItem.h"
#include "data/EquipItem.h"
#include "data/ItemData.h"
#include "data/ItemIds.h"
#include "data/MaterialItem.h"
#include "data/SkillBookItem.h"
#include "items/ItemDb.h"
#include "skills/SkillAssigner.h"

namespace game {
namespace {

using T = ItemDb::Type;
std::string S(std::string_view text) { return std::string(text); }

// Every id the tables and the two id-only catalogues name, with its place.
std::vector<std::string> AllCatalogueIds() {
  // Equipment and materials are separate catalogues here although they share one table. Resources
  // and chest extras are the two that stand in no table, so a walk over the tables alone would
  // miss them.
  std::vector<std::string> ids;
  for (auto id : ItemIds::kConsumables) ids.emplace_back(id);
  for (auto id : ItemIds::kEquipment) ids.emplace_back(id);
  for (auto id : ItemIds::kMaterials) ids.emplace_back(id);
  for (auto id : ItemIds::kResources) ids.emplace_back(id);
  for (auto id : ItemIds::kChests) ids.emplace_back(id);
  for (auto id : ItemIds::kChestExtras) ids.emplace_back(id);
  return ids;
}

// Saved rows are positions in these tables, so inserting or reordering an id would make an
// existing row number mean another item. Catalogue numbers count from 1 and rows from 0: Cons(1)
// is row 0.
TEST(ItemDbTest, TablesFollowTheCataloguesInOrder) {
  ItemDb& db = ItemDb::GetInstanceItemDb();
  const auto& cons = *db.GetIdTable(ItemDb::consumableKey);
  const auto& equip = *db.GetIdTable(ItemDb::equipKey);
  const auto& chests = *db.GetIdTable(ItemDb::chestKey);
  // The sizes are asserted before any row is read, because indexing a shorter vector below would
  // be undefined behaviour.
  ASSERT_EQ(cons.size(), 86u);
  ASSERT_EQ(equip.size(), 80u);
  ASSERT_EQ(chests.size(), 23u);
  EXPECT_EQ(db.GetIdTable(ItemDb::skillBookKey)->size(), 290u);
  EXPECT_EQ(cons[0], ItemIds::Cons(1));
  EXPECT_EQ(equip[66], ItemIds::Equip(67));
  // The equipment table holds two catalogues end to end: rows 0 to 66 are the 67 equipment ids and
  // rows 67 to 79 the 13 materials, which gives the 80 above.
  EXPECT_EQ(equip[67], ItemIds::kMaterials[0]);
  EXPECT_EQ(chests[1], ChestItem::kSpecialItemId);
  EXPECT_EQ(ItemDb::Book(1), db.GetSkillBookIds()[0]);
  // An unknown key gives a null pointer, not an empty table, so a caller with a key it has not
  // checked must test the result before dereferencing it.
  EXPECT_EQ(db.GetIdTable("other"), nullptr);
}

// A duplicate would make the first catalogue win and shadow a row; an all-digit id would
// read as a row index; an id equal to a skill name would hide its book.
TEST(ItemDbTest, IdsAreDistinctNeverDigitsAndNoSkillName) {
  const std::vector<std::string> ids = AllCatalogueIds();
  std::set<std::string> seen;
  const auto& books = ItemDb::GetInstanceItemDb().GetSkillBookIds();
  for (const std::string& id : ids) {
    EXPECT_FALSE(id.empty());
    // The insert reports false for an id already seen, so the failure message names the second
    // holder of the duplicate.
    EXPECT_TRUE(seen.insert(id).second) << id;
    EXPECT_FALSE(ItemDb::IsIndexRef(id)) << id;
    EXPECT_EQ(std::find(books.begin(), books.end(), id), books.end()) << id;
    EXPECT_EQ(id.find('_'), std::string::npos) << id;  // the bag's entry separator
  }
  // The terms are consumables, equipment, materials, resources, chests and chest extras, 204 ids
  // in all. A catalogue that grows or shrinks must have its term changed here.
  EXPECT_EQ(seen.size(), 86u + 67u + 13u + 13u + 23u + 2u);
}

TEST(ItemDbTest, EveryTableRowMakesARecordOfThatId) {
  ItemDb& db = ItemDb::GetInstanceItemDb();
  for (std::string_view key : {ItemDb::consumableKey, ItemDb::equipKey, ItemDb::chestKey}) {
    const auto& table = *db.GetIdTable(key);
    for (size_t i = 0; i < table.size(); ++i) {
      auto byId = db.CreateItem(table[i]);
      ASSERT_NE(byId, nullptr) << table[i];
      // Being non-null is not enough: a skill book would also be non-null, and would mean that the
      // row was not made from its own catalogue.
      EXPECT_EQ(std::dynamic_pointer_cast<SkillBookItem>(byId), nullptr);
      // The row number in decimal text is the saved form of a reference, so this goes through the
      // same path as loading.
      auto byRow = db.ResolveItem(key, std::to_string(i));
      ASSERT_NE(byRow, nullptr) << key << i;
      EXPECT_EQ(byRow->id, table[i]);
      // Closes the circle: the record made from the id at row i must be given i again. This
      // depends on the ids within a table being distinct.
      db.AssignItemListIndex(key, *byId);
      EXPECT_EQ(byId->listIndex, static_cast<int>(i));
    }
  }
}

// The filter is a list of kinds, and one matching kind is enough: the material fails with WY alone
// but passes with WY and YA. Repeating a kind changes nothing, as the runs of WA and SC show.
TEST(ItemDbTest, KindFilterPicksTheCatalogues) {
  ItemDb& db = ItemDb::GetInstanceItemDb();
  const std::string cons = S(ItemIds::Cons(5));
  const std::string chest = S(ItemIds::Chest(3));
  const std::string material = S(ItemIds::Equip(70));
  const std::string weapon = S(ItemIds::Equip(3));
  // An empty filter sets no limit and the consumable is made, whereas ContainsKind answers false
  // for an empty list. Code that tests a filter with ContainsKind alone would therefore refuse
  // everything on an empty one.
  EXPECT_NE(db.CreateItem(cons, {}), nullptr);
  EXPECT_NE(db.CreateItem(cons, {T::WA, T::WA, T::WA, T::WA}), nullptr);
  EXPECT_EQ(db.CreateItem(cons, {T::YA, T::WY}), nullptr);
  EXPECT_NE(db.CreateItem(chest, {T::WY}), nullptr);
  EXPECT_NE(db.CreateItem(material, {T::WY, T::YA}), nullptr);
  EXPECT_EQ(db.CreateItem(material, {T::WY}), nullptr);
  EXPECT_EQ(db.CreateItem(weapon, {T::WA}), nullptr);
  EXPECT_EQ(db.CreateItem(weapon, {T::WA, T::WA, T::WA}), nullptr);
  EXPECT_NE(db.CreateItem(weapon, {T::SC, T::SC, T::SC, T::SC}), nullptr);
  EXPECT_NE(db.CreateItem(S(ItemIds::Res(1)), {T::YA}), nullptr);
  EXPECT_TRUE(ItemDb::ContainsKind({T::SC, T::YA}, T::YA));
  EXPECT_FALSE(ItemDb::ContainsKind({T::SC, T::YA}, T::WY));
  EXPECT_FALSE(ItemDb::ContainsKind({}, T::WA));
}

TEST(ItemDbTest, SavedReferencesRoundTrip) {
  ItemDb& db = ItemDb::GetInstanceItemDb();
  auto glove = db.CreateItem(S(ItemIds::Equip(46)));
  db.AssignItemListIndex(ItemDb::equipKey, *glove);
  // Equip(46) is the 46th id, so it stands at row 45, and the text "45" must bring back the same
  // item.
  EXPECT_EQ(glove->listIndex, 45);
  auto back = std::dynamic_pointer_cast<EquipItem>(db.ResolveItem(ItemDb::equipKey, "45"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->id, glove->id);
  EXPECT_EQ(back->price, 8000);

  // equip#68 lies past the equipment rows: the material catalogue makes it.
  auto wine = std::dynamic_pointer_cast<MaterialItem>(db.ResolveItem(ItemDb::equipKey, "67"));
  ASSERT_NE(wine, nullptr);
  EXPECT_EQ(wine->id, ItemIds::Equip(68));

  // A consumable in an equipment list keeps -1 and is saved and read back by id.
  auto bread = db.CreateItem(S(ItemIds::Cons(9)));
  db.AssignItemListIndex(ItemDb::equipKey, *bread);
  EXPECT_EQ(bread->listIndex, -1);
  // The id is not all digits, so it is read as an id and not as a row. That is why the fallback
  // works under a key whose table does not hold the item.
  EXPECT_EQ(db.ResolveItem(ItemDb::equipKey, bread->id)->id, bread->id);
  // Resources and the further chests stand in no table and are saved by id.
  auto res = db.CreateItem(S(ItemIds::Res(4)));
  db.AssignItemListIndex(ItemDb::consumableKey, *res);
  EXPECT_EQ(res->listIndex, -1);

  // Under the book key an id is a book whatever the catalogues hold.
  EXPECT_NE(std::dynamic_pointer_cast<SkillBookItem>(db.ResolveItem(ItemDb::skillBookKey, S(ItemIds::Cons(1)))),
            nullptr);

  // Rows outside their table give none.
  for (const char* ref : {"80", "86000", "99999999999999999999"}) {
    // Row 80 is one past the last row, 79. The longest text does not fit even in 64 unsigned bits,
    // so parsing must neither throw nor wrap round to a valid row.
    EXPECT_EQ(db.ResolveItem(ItemDb::equipKey, ref), nullptr) << ref;
  }
  EXPECT_EQ(db.ResolveItem(ItemDb::chestKey, "23"), nullptr);
  EXPECT_NE(db.ResolveItem(ItemDb::chestKey, "22"), nullptr);
  EXPECT_EQ(db.ResolveItem(ItemDb::consumableKey, "86"), nullptr);
}

// The registry keeps each book id's traits after its first record: every record, first or
// later, by id or by row, must equal one built afresh from the skill, and turning one
// into a whole book must leave the next one a fragment.
TEST(ItemDbTest, BookRecordsFromKeptTraitsEqualFreshOnes) {
  ItemDb& db = ItemDb::GetInstanceItemDb();
  const auto& ids = db.GetSkillBookIds();
  // Compares the fields that describe the book. The listIndex is left out, so a difference there
  // would not show up here.
  auto expectSame = [](const SkillBookItem& made, const SkillBookItem& fresh) {
    EXPECT_EQ(made.id, fresh.id);
    EXPECT_EQ(made.desc, fresh.desc) << fresh.id;
    EXPECT_EQ(made.skillDesc, fresh.skillDesc) << fresh.id;
    EXPECT_EQ(made.skillClass, fresh.skillClass) << fresh.id;
    EXPECT_EQ(made.needCount, fresh.needCount) << fresh.id;
    EXPECT_EQ(made.skillGrade, fresh.skillGrade) << fresh.id;
    EXPECT_EQ(made.carriable, fresh.carriable) << fresh.id;
    EXPECT_EQ(made.count, fresh.count) << fresh.id;
  };
  for (size_t i = 0; i < ids.size(); ++i) {
    // Built straight from the constructor, without the registry, so it can serve as the yardstick
    // for records made from kept traits.
    const SkillBookItem fresh(ids[i]);
    // Each round makes one record by id and one by row. The second round compares after the first
    // has altered its records, so state shared between records would show up there.
    for (int round = 0; round < 2; ++round) {
      auto byId = db.MakeSkillBookItem(ids[i]);
      auto byRow = std::dynamic_pointer_cast<SkillBookItem>(db.ResolveItem(ItemDb::skillBookKey, std::to_string(i)));
      ASSERT_NE(byId, nullptr);
      ASSERT_NE(byRow, nullptr);
      expectSame(*byId, fresh);
      expectSame(*byRow, fresh);
      // Both changes come after the comparisons of this round. They touch the two records in
      // different ways, one through a method and one through a field written directly.
      byId->MakeWholeBook();
      byRow->desc = "changed";
    }
  }
  // An id outside the list is built afresh each time.
  const SkillBookItem unknown("无名之物残页");
  expectSame(*db.MakeSkillBookItem("无名之物残页"), unknown);
  // Row references read with leading zeros as before.
  EXPECT_EQ(db.ResolveItem(ItemDb::skillBookKey, "007")->id, ids[7]);
  EXPECT_EQ(db.ResolveItem(ItemDb::consumableKey, "000000085")->id, S(ItemIds::Cons(86)));
  // The length decides here, not the value: row 1 exists, and the nine-digit text above is read as
  // row 85.
  EXPECT_EQ(db.ResolveItem(ItemDb::consumableKey, "0000000001"), nullptr);  // ten digits
}

TEST(ItemDbTest, WeaponKindTextsAndRandomTexts) {
  // The flag chooses the suffix, true for A and false for B. Kinds without a text give an empty
  // optional, so callers must check before using the value.
  EXPECT_EQ(ItemDb::GetWeaponKindText(SkillEnum::Jian, true), "剑" + S(ItemDb::kWeaponKindSuffixA));
  EXPECT_EQ(ItemDb::GetWeaponKindText(SkillEnum::Nu, false), "弩" + S(ItemDb::kWeaponKindSuffixB));
  for (SkillEnum kind : {SkillEnum::Dao, SkillEnum::HuWan, SkillEnum::ShouTao, SkillEnum::Qiang}) {
    EXPECT_TRUE(ItemDb::GetWeaponKindText(kind, true).has_value());
  }
  for (SkillEnum kind : {SkillEnum::Normal, SkillEnum::Aq, SkillEnum::SBJ, SkillEnum::YA}) {
    EXPECT_FALSE(ItemDb::GetWeaponKindText(kind, true).has_value());
  }

  // The fixed seed makes the 200 draws repeatable. With seven equally likely texts, missing one in
  // 200 draws would be a matter of far less than one in a million.
  Utils::ResetSharedRandom(5);
  std::set<std::string> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(ItemDb::GetInstanceItemDb().PickRandomText());
  EXPECT_EQ(drawn.size(), 7u);
  for (const std::string& text : drawn) {
    EXPECT_NE(std::find(ItemDb::kRandomTexts.begin(), ItemDb::kRandomTexts.end(), text), ItemDb::kRandomTexts.end());
  }
  // The generator is shared, so the seed set above must not carry over into tests that run later.
  Utils::ResetSharedRandom();
}

// Tells a catalogue item from a skill book, because a record that is merely non-null does not
// prove that a catalogue knows the id.
bool IsCatalogueItem(std::string_view id) {
  auto item = ItemDb::GetInstanceItemDb().CreateItem(S(id));
  return item != nullptr && std::dynamic_pointer_cast<SkillBookItem>(item) == nullptr;
}

TEST(FixedItemIdsTest, EveryIdTheGameNamesIsACatalogueRow) {
  const SkillAssigner& kit = SkillAssigner::GetInstanceSkillAssigner();
  struct Line {
    const std::array<std::string, SkillAssigner::kWeaponTableSize>& table;
    SkillEnum kind;
  };
  for (const Line& line : {Line{kit.jianItems, SkillEnum::Jian}, Line{kit.daoItems, SkillEnum::Dao},
                           Line{kit.qiangItems, SkillEnum::Qiang}, Line{kit.shouTaoItems, SkillEnum::ShouTao},
                           Line{kit.huWanItems, SkillEnum::HuWan}, Line{kit.nuItems, SkillEnum::Nu}}) {
    std::set<std::string> distinct(line.table.begin(), line.table.end());
    // Eight different ids per weapon kind: a repeated entry would shrink the set and fail here.
    EXPECT_EQ(distinct.size(), 8u);
    for (size_t e = 0; e < line.table.size(); ++e) {
      auto weapon = std::dynamic_pointer_cast<EquipItem>(ItemDb::GetInstanceItemDb().CreateItem(line.table[e]));
      ASSERT_NE(weapon, nullptr) << line.table[e];
      EXPECT_EQ(weapon->weaponKind, line.kind) << line.table[e];
      // Each grade fills two neighbouring entries: e / 2 is an integer division, so entries 0 and
      // 1 are grade 1, entries 2 and 3 grade 2, and entries 6 and 7 grade 4.
      EXPECT_EQ(weapon->grade, static_cast<int>(e / 2) + 1) << line.table[e];
    }
  }
  for (std::string_view id : SkillAssigner::kAqItems) {
    auto item = ItemDb::GetInstanceItemDb().CreateItem(S(id));
    ASSERT_NE(item, nullptr) << id;
    EXPECT_EQ(item->weaponKind, SkillEnum::Aq);
  }
  for (const auto* table : {&kit.sectItemsA, &kit.sectItemsB, &kit.sectItemsC}) {
    for (size_t t = 0; t < table->size(); ++t) {
      ASSERT_TRUE(IsCatalogueItem((*table)[t])) << (*table)[t];
      // These tables have one entry per grade, so entry 0 must be grade 1. The assertion before it
      // also guards the dereference of the new record.
      EXPECT_EQ(ItemDb::GetInstanceItemDb().CreateItem((*table)[t])->grade, static_cast<int>(t) + 1);
    }
  }
  for (const std::string& id : kit.supplyItems) {
    EXPECT_NE(std::dynamic_pointer_cast<MaterialItem>(ItemDb::GetInstanceItemDb().CreateItem(id)), nullptr) << id;
  }
  for (std::string_view id : {SkillAssigner::kFixedSupply, GameCtl::kStartItemId, GameCtl::kGiftItemA,
                              GameCtl::kGiftItemB, GameCtl::kWavePayItem}) {
    EXPECT_TRUE(IsCatalogueItem(id)) << id;
  }
  EXPECT_EQ(GameCtl::kGiftItemA, ItemIds::Chest(22));
  EXPECT_EQ(GameCtl::kGiftItemB, ItemIds::Chest(23));
}

}  // namespace
}  // namespace game
