/*
 * Checks how item records are created, looked up and described, and how weapons and skill books
 * work out their figures. The plain tests build records directly or take them from the shared
 * ItemDb catalogue. The weapon tests also need a controller, because attack depends on
 * data->powerTier, which they set before reading a stat. The skill book tests follow one record
 * from fragment to whole book.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataTestSupport.h"
#include "ItemTestSupport.h"
#include "core/Utils.h"
#include "data/ChestItem.h"
#include "data/EquipItem.h"
#include "data/EquipItemExtra.h"
#include "data/GoodsItem.h"
#include "data/MaterialItem.h"
#include "data/SkillBookItem.h"
#include "data/SkillSlotData.h"
#include "skills/SkillFactory.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

// With amount at 0 the text is desc alone; at 30, the label, the number and the unit are added
// behind it.
TEST(ItemRecordTest, ArmourDescriptionShowsTheReductionOnlyWhenThereIsOne) {
  GoodsItem armour;
  armour.desc = "甲";
  EXPECT_EQ(armour.GetDesc(), "甲");
  armour.amount = 30;
  EXPECT_EQ(armour.GetDesc(),
            "甲" + std::string(GoodsItem::kReductionLabel) + "30" + std::string(GoodsItem::kReductionUnit));
}

TEST(ItemRecordTest, ShownNameReplacesTheIdOnlyWhenSet) {
  ItemData item;
  item.id = "a";
  EXPECT_EQ(item.GetShownText(), "a");
  item.shownName = "b";
  EXPECT_EQ(item.GetShownText(), "b");
  EXPECT_FALSE(item.UseOn(nullptr));
}

// Make returns the base type, so the casts show which class the catalogue chose: a cast to the
// wrong class gives null. An unknown id gives null instead of an empty record.
TEST(ItemRecordTest, CatalogueMakesTheKindOfEachId) {
  EXPECT_NE(std::dynamic_pointer_cast<EquipItem>(Make(ids::kSword)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<EquipItemExtra>(Make(ids::kKnife)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<GoodsItem>(Make(ids::kCloth)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<MaterialItem>(Make(ids::kHealItem)), nullptr);
  auto chest = std::dynamic_pointer_cast<ChestItem>(Make(std::string(ChestItem::kMoneyBagIds[0])));
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(chest->isChest);
  EXPECT_FALSE(chest->carriable);
  EXPECT_FALSE(Make(ids::kBread)->carriable);
  EXPECT_EQ(Make("no such item"), nullptr);
  // Two calls never share a record.
  EXPECT_NE(Make(ids::kSword), Make(ids::kSword));
}

TEST(ItemDbItemsTest, KindFilterChoosesTheCatalogues) {
  const ItemDb& db = ItemDb::GetInstanceItemDb();
  using T = ItemDb::Type;
  // Repeating a kind in the filter does no harm. Bread is found under WA but not under YA or WY,
  // so the filter really limits the search.
  EXPECT_NE(db.CreateItem(ids::kBread, {T::WA, T::WA, T::WA, T::WA}), nullptr);
  EXPECT_EQ(db.CreateItem(ids::kBread, {T::YA, T::WY}), nullptr);
  EXPECT_NE(db.CreateItem(std::string(ChestItem::kMoneyBagIds[1]), {T::WY}), nullptr);
  EXPECT_EQ(db.CreateItem(ids::kSword, {T::WA}), nullptr);
}

TEST(ItemDbItemsTest, ListIndexRefersToTheKindsTableAndResolvesBack) {
  const ItemDb& db = ItemDb::GetInstanceItemDb();
  auto healer = Make(ids::kHealItem);
  // Writes the position into the record's listIndex. Its text form is what ResolveItem takes to
  // find the row again.
  db.AssignItemListIndex(ItemDb::equipKey, *healer);
  ASSERT_GE(healer->listIndex, 0);
  auto back = db.ResolveItem(ItemDb::equipKey, std::to_string(healer->listIndex));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->id, ids::kHealItem);  // past the equipment rows: the material catalogue

  // A consumable under the equipment key keeps -1 and comes back by its id.
  auto bread = Make(ids::kBread);
  db.AssignItemListIndex(ItemDb::equipKey, *bread);
  // -1 means that the item has no position under this key, so a caller has to store the id
  // instead.
  EXPECT_EQ(bread->listIndex, -1);
  EXPECT_EQ(db.ResolveItem(ItemDb::equipKey, ids::kBread)->id, ids::kBread);

  // An index past the end and an unknown key both resolve to null, so callers must check the
  // result before using it.
  EXPECT_EQ(db.ResolveItem(ItemDb::equipKey, "99999"), nullptr);
  EXPECT_EQ(db.ResolveItem("unknown key", "0"), nullptr);
  auto book = db.ResolveItem(ItemDb::skillBookKey, "0");
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->id, db.GetSkillBookIds()[0]);
}

// A weapon read with the running controller's power tier.
class WeaponTest : public WithController {
 protected:
  // The base SetUp comes first because it creates the controller that SectMgr is given here.
  void SetUp() override {
    WithController::SetUp();
    SectMgr::GetInstanceSect().SetGameCtlSect(ctl.get());
  }

  // The sword has no owner, so no slot values are added until a test sets one.
  static std::shared_ptr<EquipItem> Sword(int attack, int grade, int count) {
    auto w = std::make_shared<EquipItem>();
    w->weaponKind = SkillEnum::Jian;
    w->attack = attack;
    w->grade = grade;
    w->count = count;
    return w;
  }
};

TEST_F(WeaponTest, AttackGrowsWithTierAndCopiesHeld) {
  struct Case {
    int tier, grade, count, attack;
  };
  // Tier 0 gives no attack at all, tier 1 gives the plain 100 and tier 3 doubles it. At grade 4
  // the copies count too: going from 20 to 80 adds 180, while the 81st alone adds 199. The last
  // two rows pin both sides of that step, so a change to the boundary shows up here.
  for (const Case& c : {Case{3, 3, 1, 200}, Case{3, 4, 20, 500}, Case{1, 3, 1, 100}, Case{0, 3, 1, 0},
                        Case{3, 4, 80, 680}, Case{3, 4, 81, 879}}) {
    data->powerTier = c.tier;
    auto wPtr = Sword(100, c.grade, c.count);
    EquipItem& w = *wPtr;
    EXPECT_EQ(w.GetEquipStatA(), c.attack) << c.tier << " " << c.grade << " " << c.count;
  }
}

TEST_F(WeaponTest, LevelFactorIsTheTierItselfUpToOne) {
  auto wPtr = Sword(0, 1, 1);
  EquipItem& w = *wPtr;
  data->powerTier = 1;
  // At tier 1 the argument has no effect. At tier 2 it scales the result, 1.5 * 0.35 = 0.525, so a
  // small argument can give less than tier 1 does.
  EXPECT_FLOAT_EQ(w.GetLevelFactor(0.35f), 1.0f);
  data->powerTier = 2;
  EXPECT_FLOAT_EQ(w.GetLevelFactor(0.35f), 1.5f * 0.35f);
}

TEST_F(WeaponTest, SlotValuesOfTheOwnerAddForKindsWithASlot) {
  // Tier 1 keeps the level factor at 1, so the sums below are plain additions.
  data->powerTier = 1;
  for (int i = 0; i < 6; ++i) data->skillSlots.push_back(std::make_shared<SkillSlotData>(data));
  // The first slot is the one that serves Jian weapons, the kind Sword makes.
  SkillSlotData& jian = *data->skillSlots[0];
  jian.atk = 7;
  jian.hit = 3;
  jian.crt = 4;
  jian.suck = 5;
  jian.pie = 2;
  auto wPtr = Sword(10, 1, 1);
  EquipItem& w = *wPtr;
  w.hit = 1;
  w.pierce = 20;
  w.owner = data;
  // The slot's value is added to the weapon's own: attack 10 + 7 = 17. In the same way hit is 1 +
  // 3 and crit 0 + 4, both 4.
  EXPECT_EQ(w.GetEquipStatA(), 17);
  EXPECT_EQ(w.GetEquipStatE(), 4);
  EXPECT_EQ(w.GetEquipStatC(), 4);
  EXPECT_EQ(w.GetEquipStatD(), 5);
  EXPECT_FLOAT_EQ(w.GetEquipStatDPercent(), 0.05f);
  // The slot's pie counts in steps of kPierceStep, while the weapon's own pierce is added as it
  // stands.
  EXPECT_EQ(w.GetEquipStatB(), 2 * SkillSlotData::kPierceStep + 20);

  // These kinds have no slot, so the owner's 7 is left out and attack stays at 10.
  for (SkillEnum kind : {SkillEnum::Aq, SkillEnum::Normal}) {
    auto otherPtr = Sword(10, 1, 1);
    EquipItem& other = *otherPtr;
    other.weaponKind = kind;
    other.owner = data;
    EXPECT_EQ(other.GetKindSlot(), EquipItem::kNoSlot);
    EXPECT_EQ(other.GetEquipStatA(), 10);
  }
  // Without an owner only the weapon's own values count.
  auto loosePtr = Sword(10, 1, 1);
  EquipItem& loose = *loosePtr;
  EXPECT_EQ(loose.GetEquipStatA(), 10);
}

TEST_F(WeaponTest, DescriptionListsTheStatsAboveZeroAndTheGrowthSuffix) {
  data->powerTier = 1;
  auto wPtr = Sword(10, 3, 1);
  EquipItem& w = *wPtr;
  w.desc = "剑";
  w.crit = 5;
  // An exact match, so it also proves that the stats left at zero are not listed and that grade 3
  // has no growth suffix.
  EXPECT_EQ(w.GetDesc(), "剑" + std::string(EquipItem::kAttackLabel) + "10" + std::string(EquipItem::kCritLabel) + "5" +
                             std::string(EquipItem::kPercent));
  w.grade = 4;
  EXPECT_TRUE(w.GetDesc().ends_with(EquipItem::kGrowthSuffix));
}

TEST(SkillBookItemTest, FragmentsNeededFollowTheSkillsClassAndWorth) {
  struct Case {
    TJEnum skill;
    int need;
  };
  // A grade-1 move is worth 10000, a grade-2 move 30000; a ZY art needs grade x 5 + 10.
  for (const Case& c :
       {Case{TJEnum::ZS_CYJF, 10}, Case{TJEnum::ZS_JFJF, 30}, Case{TJEnum::ZY_ZYZJ, 20}, Case{TJEnum::ZY_ZJXJ, 10}}) {
    // The ZS needs are the worth divided by 1000: 10000 gives 10 and 30000 gives 30. By the ZY
    // rule, 20 belongs to grade 2 and 10 to grade 0.
    SkillBookItem book(NameOf(c.skill));
    EXPECT_EQ(book.needCount, c.need) << NameOf(c.skill);
    EXPECT_FALSE(book.carriable);
  }
}

TEST(SkillBookItemTest, FragmentTurnsIntoTheWholeBook) {
  const std::string name = TenFragmentBook();
  // The constructor tells a fragment from a whole book by the id it is given.
  SkillBookItem piece(FragmentOf(name));
  EXPECT_TRUE(piece.IsFragment());
  EXPECT_EQ(piece.id, FragmentOf(name));
  const std::string className = SkillFactory::GetClassTypeName(SkillClassType::ZS);
  EXPECT_EQ(piece.desc, piece.skillDesc + Utils::FormatPlaces(SkillBookItem::kFragmentFormat, {className, "10"}));
  // Changes the same record in place: the id becomes the plain book name and desc is rebuilt from
  // skillDesc with the other format, while needCount stays at 10. The fragment's texts therefore
  // have to be checked before this call.
  piece.MakeWholeBook();
  EXPECT_FALSE(piece.IsFragment());
  EXPECT_EQ(piece.id, name);
  EXPECT_EQ(piece.desc, piece.skillDesc + Utils::FormatPlaces(SkillBookItem::kJoinedBookFormat, {className}));
  EXPECT_EQ(piece.needCount, 10);
  EXPECT_EQ(SkillBookItem::GetZero(), 0);
}

}  // namespace
}  // namespace game::test
