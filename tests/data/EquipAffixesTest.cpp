// Equipment bought or dropped with affixes of its own: the roll, the bag's stacks and saved
// form, the forge's limit and the battle table that sums what a unit carries.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ItemTestSupport.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "engine/Random.h"
#include "items/EquipAffixes.h"
#include "support/GameReset.h"

namespace game::test {
namespace {

// No controller is set up here. Bags and pieces are built directly, and Forge and RestoreFromTexts
// get nullptr as their last argument.
class EquipAffixesTest : public ResetTest {};

TEST_F(EquipAffixesTest, WeaponsAndArmourRollFourAffixesOnceAndOtherItemsNone) {
  struct Case {
    std::string id;
    bool takes;
  };
  for (const Case& c : {Case{ids::kSword, true}, Case{ids::kCloth, true}, Case{ids::kKnife, false},
                        Case{std::string(ItemIds::Cons(1)), false}}) {
    auto record = Make(c.id);
    ASSERT_NE(record, nullptr) << c.id;
    // A fixed seed keeps the roll the same on each run.
    engine::Random rng(7);
    EquipAffixes::Roll(*record, rng);
    ASSERT_EQ(record->affixRecord != nullptr, c.takes) << c.id;
    if (!c.takes) continue;
    EXPECT_EQ(record->affixRecord->affixes.size(), 4u);
    // The record's pj is the item's grade held within 1 to 4, so a grade of 0 would give 1 and a
    // grade of 6 would give 4.
    EXPECT_EQ(record->affixRecord->pj, std::clamp(record->grade, 1, 4));
    // Keeps the pointer itself, so the check below fails even if a second roll were to build a new
    // record with equal values.
    const auto first = record->affixRecord;
    EquipAffixes::Roll(*record, rng);  // a second roll leaves the first
    EXPECT_EQ(record->affixRecord, first);
  }
}

TEST_F(EquipAffixesTest, RolledPiecesStandAloneAndPlainCopiesDoNotJoinThem) {
  Bag bag;
  EquipAffixes::AddRolled(bag, ids::kSword, 2, EquipAffixes::SeedFor(ids::kSword, bag));
  bag.AddItemById(ids::kSword, 3);
  // Two rolled swords take an entry each with a count of 1, because each has its own affixes. The
  // three plain ones share a third entry.
  ASSERT_EQ(bag.carriedItems.size(), 3u);
  EXPECT_NE(bag.carriedItems[0]->affixRecord, nullptr);
  EXPECT_NE(bag.carriedItems[1]->affixRecord, nullptr);
  EXPECT_EQ(bag.carriedItems[0]->count, 1);
  EXPECT_EQ(bag.carriedItems[2]->affixRecord, nullptr);
  EXPECT_EQ(bag.carriedItems[2]->count, 3);
  // A consumable through the same door is added as ever.
  EquipAffixes::AddRolled(bag, std::string(ItemIds::Cons(1)), 4, 1);
  ASSERT_EQ(bag.consumables.size(), 1u);
  EXPECT_EQ(bag.consumables[0]->count, 4);
}

TEST_F(EquipAffixesTest, TheSavedBagKeepsAffixesAndForgesAndReadsOldAndDamagedEntries) {
  Bag bag;
  EquipAffixes::AddRolled(bag, ids::kSword, 1, 99);
  auto piece = bag.carriedItems[0];
  // Forging before the save makes the text carry a forge count and values that differ from a fresh
  // roll. A non-empty result means that the forge took place.
  EXPECT_FALSE(EquipAffixes::Forge(*piece, nullptr).empty());
  bag.AddItemById(ids::kCloth, 1);
  // Writes the carried items into carriedTexts, so it has to run after the last change to the bag
  // and before the texts are copied.
  bag.CarriedToText();

  Bag back;
  back.carriedTexts = bag.carriedTexts;
  // An entry of an older save, and one whose affixes were damaged: both stay plain pieces.
  const std::string plain = bag.carriedTexts[1];
  // Everything before the first underscore is kept, so the entry still names the cloth, and only
  // its tail is replaced.
  back.carriedTexts.push_back(plain.substr(0, plain.find('_')) + "~9.99.4:1_1");
  back.carriedTexts.push_back(plain.substr(0, plain.find('_')) + "~1.3.4:1.4:2_1");
  back.RestoreFromTexts(nullptr);
  // Two saved entries and two added ones. A damaged affix part costs a piece its affixes but not
  // its place in the bag.
  ASSERT_EQ(back.carriedItems.size(), 4u);
  const auto& again = back.carriedItems[0]->affixRecord;
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->affixes, piece->affixRecord->affixes);
  EXPECT_EQ(again->dzCount, piece->affixRecord->dzCount);
  EXPECT_EQ(again->pj, piece->affixRecord->pj);
  for (const BWItemType kind : again->affixes)
    EXPECT_EQ(again->GetAffixValue(kind), piece->affixRecord->GetAffixValue(kind));
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(back.carriedItems[i]->affixRecord, nullptr) << i;
}

TEST_F(EquipAffixesTest, TheForgeStopsWhenNoForgesAreLeft) {
  auto record = Make(ids::kSword);
  engine::Random rng(3);
  EquipAffixes::Roll(*record, rng);
  // dzCount holds the forges left. With 1 set, the first forge brings it to 0, and the next
  // returns an empty text without taking it below 0.
  record->affixRecord->dzCount = 1;
  EXPECT_FALSE(EquipAffixes::Forge(*record, nullptr).empty());
  EXPECT_EQ(record->affixRecord->dzCount, 0);
  EXPECT_TRUE(EquipAffixes::Forge(*record, nullptr).empty());
  EXPECT_EQ(record->affixRecord->dzCount, 0);
  // A piece without an affix record is refused with an empty text in the same way.
  auto plain = Make(ids::kSword);
  EXPECT_TRUE(EquipAffixes::Forge(*plain, nullptr).empty());
}

TEST_F(EquipAffixesTest, TheBattleTableSumsTheCarriedAffixesAndLeavesTheTableAlone) {
  auto table = BWItem::CreateEmpty();
  table->AddAtk(30);
  table->AddDao(80);
  Bag bag;
  // With nothing to add, the same pointer comes back rather than a copy, and a null bag is treated
  // like an empty one.
  EXPECT_EQ(EquipAffixes::WithCarried(table, &bag), table);  // nothing with affixes carried
  EXPECT_EQ(EquipAffixes::WithCarried(table, nullptr), table);

  for (int i = 0; i < 2; ++i) {
    auto piece = Make(ids::kSword);
    piece->affixRecord = BWItem::CreateWithGrade(1);
    piece->affixRecord->AddAffix(BWItemType::dao, 40);
    piece->affixRecord->affixes.push_back(BWItemType::dao);
    bag.AddItemToBag(piece, 1);
  }
  auto spare = Make(ids::kSpear);
  spare->affixRecord = BWItem::CreateWithGrade(1);
  // Large on purpose: if spare items were counted, the attack checked below would be 530 instead
  // of 30.
  spare->affixRecord->AddAffix(BWItemType::atk, 500);
  bag.spareItems.push_back(spare);  // not carried: not summed

  const auto sum = EquipAffixes::WithCarried(table, &bag);
  ASSERT_NE(sum, table);
  EXPECT_EQ(sum->GetAtk(), 30);
  EXPECT_EQ(sum->GetDao(), Utils::ParseIntText(BWItem::kResistCapText));  // 160 capped
  // Both swords list this kind, but the sum names it once.
  EXPECT_EQ(sum->affixes, std::vector<BWItemType>{BWItemType::dao});
  // The sum is a separate record, so the trained table still reads its own 80 and can be used
  // again without piling up affixes.
  EXPECT_EQ(table->GetDao(), 80);
}

// A fielded person's treasure joins the trained table: the treasure's name and effect, the
// values of both, the table's affix kinds first; neither record changes.
TEST_F(EquipAffixesTest, ATreasureJoinsTheBattleTableKeepingItsEffect) {
  auto table = BWItem::CreateEmpty();
  table->AddAtk(30);
  table->AddDao(40);
  table->affixes.push_back(BWItemType::dao);
  auto treasure = BWItem::CreateWithGrade(3);
  treasure->bwName = "t";
  treasure->sectSkillLv = 3;
  treasure->dzCount = 0;
  treasure->AddAffix(BWItemType::atk, 12);
  treasure->AddAffix(BWItemType::dao, 5);
  treasure->affixes = {BWItemType::atk, BWItemType::dao};

  // When either side is missing, the other is returned as it is, with no new record made.
  EXPECT_EQ(EquipAffixes::WithTreasure(nullptr, treasure), treasure);
  EXPECT_EQ(EquipAffixes::WithTreasure(table, nullptr), table);
  const auto sum = EquipAffixes::WithTreasure(table, treasure);
  ASSERT_NE(sum, treasure);
  EXPECT_EQ(sum->bwName, "t");
  EXPECT_EQ(sum->sectSkillLv, 3);
  EXPECT_EQ(sum->pj, 3);
  EXPECT_EQ(sum->dzCount, 0);
  // Attack is 30 + 12 = 42 and dao is 40 + 5 = 45.
  EXPECT_EQ(sum->GetAtk(), 42);
  EXPECT_EQ(sum->GetDao(), 45);
  // The table's dao comes first, the treasure's dao is not repeated, and atk is added after it.
  EXPECT_EQ(sum->affixes, (std::vector<BWItemType>{BWItemType::dao, BWItemType::atk}));
  EXPECT_EQ(table->GetAtk(), 30);
  EXPECT_EQ(treasure->GetAtk(), 12);
}

}  // namespace
}  // namespace game::test
