/*
 * Pins the item tables behind the catalogues: sample rows by value, whole ranges of ids by the
 * rules they share. An id goes to a catalogue, which returns a fresh record or null when the id is
 * not its own; the class of the record, found by dynamic cast, tells what kind of item it is.
 * Equip ids are split between two catalogues, weapons and armour up to row 67 and battle materials
 * from row 68. The last test goes through ItemDb and follows the recipe texts from one item to
 * another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/ChestItem.h"
#include "data/EquipItem.h"
#include "data/EquipItemExtra.h"
#include "data/GoodsItem.h"
#include "data/ItemData.h"
#include "data/ItemIds.h"
#include "data/MaterialItem.h"
#include "data/SkillBookItem.h"
#include "engine/Random.h"
#include "items/ChestCatalog.h"
#include "items/ConsumableCatalog.h"
#include "items/EmptyCatalog.h"
#include "items/EquipCatalog.h"
#include "items/ItemDb.h"
#include "items/MaterialCatalog.h"

namespace game {
namespace {

// The id constants are string views while the catalogues take std::string, so ids pass through
// here.
std::string S(std::string_view text) { return std::string(text); }
std::shared_ptr<ItemData> Cons(int n) {
  return ConsumableCatalog::GetConsumableCatalog().FindConsumable(S(ItemIds::Cons(n)));
}
// These helpers return the base type, so a test that needs the fields of a subclass has to cast
// and check the result for null.
std::shared_ptr<ItemData> Equip(int n) { return EquipCatalog::GetInstance().MakeEquip(S(ItemIds::Equip(n))); }
std::shared_ptr<ItemData> Material(std::string_view id) { return MaterialCatalog::GetInstance().MakeMaterial(S(id)); }
std::shared_ptr<ItemData> Chest(std::string_view id) { return ChestCatalog::GetInstance().MakeChest(S(id)); }

// The fields a catalogue fills, side by side, to compare two records.
std::vector<std::string> Fields(const ItemData& i) {
  // Turning the values into text lets one vector comparison cover them. Floats keep six decimals,
  // so a smaller difference would not show, and fields that belong to a subclass are not included.
  return {i.id,
          i.desc,
          i.category,
          i.gradeText,
          i.sourceCities,
          i.recipe,
          std::to_string(i.price),
          std::to_string(i.grade),
          std::to_string(i.amount),
          std::to_string(i.amount2),
          std::to_string(i.amount3),
          std::to_string(i.specialValue),
          std::to_string(i.rate),
          std::to_string(i.critDamage),
          std::to_string(static_cast<int>(i.weaponKind)),
          std::to_string(i.carriable),
          std::to_string(i.noTrain),
          std::to_string(i.noUse),
          std::to_string(static_cast<int>(i.itemsType))};
}

// Ids count from 1 up to and including kConsumableCount. The numeric grade is 1 for each of them,
// even where gradeText names a higher one, as on row 64, so the rank of a consumable has to be
// read from the text.
TEST(ConsumableCatalogTest, EveryIdMakesAStackingRecordOfThatId) {
  for (int n = 1; n <= ItemIds::kConsumableCount; ++n) {
    auto item = Cons(n);
    ASSERT_NE(item, nullptr) << n;
    EXPECT_EQ(item->id, ItemIds::Cons(n));
    EXPECT_FALSE(item->carriable) << n;
    EXPECT_FALSE(item->desc.empty()) << n;
    EXPECT_EQ(item->listIndex, -1);
    EXPECT_EQ(item->grade, 1);
    EXPECT_EQ(item->weaponKind, SkillEnum::Normal);
  }
}

TEST(ConsumableCatalogTest, RowsCarryTheirPriceGradeCategoryAndSources) {
  struct Case {
    int row, price, grade, category;
    bool noGift, sources, material;
  };
  // Neighbouring rows mark where the grade changes: 19 to 20 goes from 1 to 2, 39 to 40 from 2 to
  // 3, and 63 to 64 from 3 to 4. A row inserted or lost in the table would shift these and fail.
  for (const Case& c : std::vector<Case>{{1, 150, 1, 1, true, true, false},
                                         {2, 400, 1, 2, true, true, false},
                                         {9, 110, 1, 5, false, false, false},
                                         {19, 100, 1, 2, false, true, false},
                                         {20, 300, 2, 1, true, false, true},
                                         {39, 400, 2, 4, false, true, false},
                                         {40, 800, 3, 1, true, true, true},
                                         {62, 2000, 3, 3, false, true, false},
                                         {63, 2000, 3, 1, true, true, false},
                                         {64, 3000, 4, 4, false, true, false},
                                         {86, 3000, 4, 5, false, true, false}}) {
    auto item = Cons(c.row);
    EXPECT_EQ(item->price, c.price) << c.row;
    EXPECT_EQ(item->gradeText, ItemIds::Grade(c.grade)) << c.row;
    EXPECT_EQ(item->category, ItemIds::Category(c.category)) << c.row;
    EXPECT_EQ(item->noTrain, c.noGift) << c.row;
    EXPECT_EQ(!item->sourceCities.empty(), c.sources) << c.row;
    // The cast succeeds just for rows built as MaterialItem, so the class itself is tested and not
    // a flag.
    EXPECT_EQ(std::dynamic_pointer_cast<MaterialItem>(item) != nullptr, c.material) << c.row;
  }
  // Rows that share a source list carry the same text.
  EXPECT_EQ(Cons(21)->sourceCities, Cons(86)->sourceCities);
  EXPECT_NE(Cons(21)->sourceCities, Cons(22)->sourceCities);
}

// The two rows marked as material in the table above use the MaterialItem class, but their battle
// fields stay at zero. The turn counts and the healing are added up, so one comparison covers the
// five.
TEST(ConsumableCatalogTest, MaterialRowsHaveNoBattleValues) {
  for (int row : {20, 40}) {
    auto item = std::dynamic_pointer_cast<MaterialItem>(Cons(row));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->healPercent + item->zuiTurns + item->jieTurns + item->mingTurns + item->hanTurns, 0);
    EXPECT_EQ(item->amount, 0);
  }
}

TEST(ConsumableCatalogTest, SameIdTwiceGivesTwoEqualRecords) {
  auto a = Cons(48);
  auto b = Cons(48);
  // Compares the pointers: two requests must give two objects, or a change by one owner would show
  // up at the other.
  EXPECT_NE(a, b);
  EXPECT_EQ(Fields(*a), Fields(*b));
  // Changed after the comparison above, so the next lookup tells whether the change reached the
  // stored row.
  a->price = 1;
  EXPECT_EQ(Cons(48)->price, 920);  // a record changed by its owner leaves the row alone
}

// A consumable lookup must return null for ids of other catalogues, for the empty id and for text
// that is no id, and must not fall back to some default record.
TEST(ConsumableCatalogTest, OtherIdsGiveNone) {
  auto& catalog = ConsumableCatalog::GetConsumableCatalog();
  for (std::string_view id : {ItemIds::Equip(1), ItemIds::Equip(68), ItemIds::Chest(1), ItemIds::Res(1),
                              std::string_view(), std::string_view("0")}) {
    EXPECT_EQ(catalog.BuildConsumableById(S(id)), nullptr) << id;
  }
}

TEST(EquipCatalogTest, FirstCrossbowIsARankOneWeaponWithSources) {
  auto item = std::dynamic_pointer_cast<EquipItem>(Equip(1));
  ASSERT_NE(item, nullptr);
  // A failed cast is the expected result: ordinary weapons are EquipItem, and the subclass is kept
  // for hidden weapons.
  EXPECT_EQ(std::dynamic_pointer_cast<EquipItemExtra>(item), nullptr);
  EXPECT_EQ(item->weaponKind, SkillEnum::Nu);
  EXPECT_EQ(item->grade, 1);
  EXPECT_EQ(item->price, 1200);
  EXPECT_EQ(item->attack, 50);
  EXPECT_EQ(item->pierceRate, 15);
  // The attack value is stored twice, in attack and in amount, and the two have to agree.
  EXPECT_EQ(item->amount, 50);
  EXPECT_EQ(item->amount2, 8);
  EXPECT_FALSE(item->sourceCities.empty());
  EXPECT_TRUE(item->recipe.empty());
  EXPECT_TRUE(item->carriable);
  EXPECT_EQ(item->itemsType, ItemsType::Unknow);
}

// The six stats are attack, hit, crit, lifeSteal, pierce and pierceRate. Row 16 fills the first
// five and leaves pierceRate at 0, while row 1 has a pierceRate of 15; a column slipping by one
// place would show here.
TEST(EquipCatalogTest, WeaponColumnsGoToTheSixStatsInOrder) {
  // equip#16: attack 160, accuracy 80, defence 50, life steal 30, pierce 320.
  auto sword = std::dynamic_pointer_cast<EquipItem>(Equip(16));
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->weaponKind, SkillEnum::Jian);
  EXPECT_EQ(sword->grade, 4);
  EXPECT_EQ(sword->attack, 160);
  EXPECT_EQ(sword->hit, 80);
  EXPECT_EQ(sword->crit, 50);
  EXPECT_EQ(sword->lifeSteal, 30);
  EXPECT_EQ(sword->pierce, 320);
  EXPECT_EQ(sword->pierceRate, 0);
  EXPECT_FLOAT_EQ(sword->critDamage, 0.51f);
  EXPECT_TRUE(sword->sourceCities.empty());
  // A forged rank names the rank below it and an ore, as id×count parts.
  EXPECT_EQ(sword->recipe, S(ItemIds::Equip(15)) + "×1+" + S(ItemIds::Cons(84)) + "×1");

  auto blade = Equip(24);
  // What goes beyond the six stats sits in a different field per weapon: critDamage for the sword,
  // rate for this blade and specialValue for the spear.
  EXPECT_FLOAT_EQ(blade->rate, 0.75f);
  auto spear = Equip(32);
  EXPECT_EQ(spear->specialValue, 60);
  EXPECT_EQ(Equip(46)->price, 8000);
}

// The text is a format filled from the row's specialValue, with a second number that is 70% of it:
// 120 gives 84 on row 52, and 30 gives 21 on row 49.
TEST(EquipCatalogTest, ArmourDescriptionsAreFilledFromTheirValues) {
  auto shield = std::dynamic_pointer_cast<GoodsItem>(Equip(52));
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->weaponKind, SkillEnum::SBJ);
  EXPECT_EQ(shield->grade, 4);
  EXPECT_EQ(shield->price, 120000);
  EXPECT_EQ(shield->amount, 200);
  EXPECT_EQ(shield->specialValue, 120);
  const std::string filled = shield->desc;
  EXPECT_NE(filled.find("120"), std::string::npos);
  EXPECT_NE(filled.find("84"), std::string::npos);
  // A brace left in the text would mean a placeholder that was not filled.
  EXPECT_EQ(filled.find('{'), std::string::npos);
  // The four shield rows share one format: 30 and 21 on the first.
  const std::string first = Equip(49)->desc;
  EXPECT_NE(first.find("30"), std::string::npos);
  EXPECT_NE(first.find("21"), std::string::npos);

  auto reflect = Equip(54);
  EXPECT_EQ(reflect->weaponKind, SkillEnum::FSD);
  EXPECT_NE(reflect->desc.find("42"), std::string::npos);
  EXPECT_FLOAT_EQ(reflect->rate, 0.39f);
  auto share = Equip(60);
  EXPECT_EQ(share->weaponKind, SkillEnum::KSD);
  // This kind works through its rate, so specialValue stays 0, whereas the shields above use
  // specialValue.
  EXPECT_EQ(share->specialValue, 0);
  EXPECT_FLOAT_EQ(share->rate, 0.41f);
  EXPECT_FALSE(Equip(57)->sourceCities.empty());
}

// Rows 61 to 67 are the last that the equipment catalogue makes; the equip ids from 68 on belong
// to the materials. They share grade 1 and have neither sources nor a recipe.
TEST(EquipCatalogTest, HiddenWeaponsAreExtrasOfKindAq) {
  for (int row = 61; row <= 67; ++row) {
    auto item = std::dynamic_pointer_cast<EquipItemExtra>(Equip(row));
    ASSERT_NE(item, nullptr) << row;
    EXPECT_EQ(item->weaponKind, SkillEnum::Aq);
    EXPECT_EQ(item->grade, 1);
    EXPECT_TRUE(item->sourceCities.empty());
    EXPECT_TRUE(item->recipe.empty());
  }
  EXPECT_EQ(Equip(61)->amount, 0);
  EXPECT_EQ(Equip(61)->price, 200);
  auto knife = Equip(62);
  EXPECT_EQ(knife->amount, 3);
  EXPECT_NE(knife->desc.find('3'), std::string::npos);
  EXPECT_EQ(knife->desc.find('{'), std::string::npos);
  EXPECT_EQ(Equip(63)->amount3, 35);
}

// The first argument picks the list: true gives the weapons of the tier in shuffled order, false
// the armour in a fixed order. That is why one result is compared without regard to order and the
// other exactly.
TEST(EquipCatalogTest, OfferListsByTier) {
  EquipCatalog& catalog = EquipCatalog::GetInstance();
  engine::Random rng(7);
  std::vector<std::string> offer = catalog.BuildShopEquipList(true, EquipCatalog::kTier2, rng);
  // A multiset ignores the order but still counts duplicates, so an item offered twice would fail.
  std::multiset<std::string> got(offer.begin(), offer.end());
  std::multiset<std::string> want;
  for (int row : {2, 6, 10, 14, 18, 22}) want.insert(S(ItemIds::Equip(row)));
  EXPECT_EQ(got, want);
  EXPECT_EQ(catalog.BuildShopEquipList(false, EquipCatalog::kTier2, rng),
            (std::vector<std::string>{S(ItemIds::Equip(50)), S(ItemIds::Equip(54)), S(ItemIds::Equip(58))}));
  // An unknown tier name falls back to the first tier, here and for the shuffled list below.
  EXPECT_EQ(catalog.BuildShopEquipList(false, "no tier", rng), catalog.secondLists[0]);
  ASSERT_EQ(catalog.mainLists.size(), 3u);
  EXPECT_EQ(catalog.mainLists[2].size(), 12u);
  EXPECT_EQ(catalog.mainLists[2][11], ItemIds::Equip(47));

  // The same generator state gives the same order; the lists are built only once.
  engine::Random a(99), b(99);
  // Two generators with one seed must shuffle alike. This also needs the stored list to keep its
  // order between the calls, so the shuffle has to work on a copy.
  EXPECT_EQ(catalog.BuildShopEquipList(true, "other", a), catalog.BuildShopEquipList(true, EquipCatalog::kTier1, b));
  // A second build must not append to the lists, or the tier indexes would no longer fit the list
  // sizes.
  catalog.BuildStockLists();
  EXPECT_EQ(catalog.mainLists.size(), 3u);
}

// Ids 68 and 80 look like equipment, but MaterialCatalog makes them. If both catalogues answered,
// the same id could give two kinds of record.
TEST(EquipCatalogTest, MaterialAndConsumableIdsGiveNone) {
  for (std::string_view id : {ItemIds::Equip(68), ItemIds::Equip(80), ItemIds::Cons(1), ItemIds::Chest(21)}) {
    EXPECT_EQ(EquipCatalog::GetInstance().BuildEquipById(S(id)), nullptr) << id;
  }
}

// Materials from the equip range can be carried, unlike the consumables, and keep their effect in
// MaterialItem fields: turns against a state, such as zuiTurns or hanTurns, or a healing
// percentage.
TEST(MaterialCatalogTest, MaterialRowsAreBattleItems) {
  auto wine = std::dynamic_pointer_cast<MaterialItem>(Material(ItemIds::Equip(68)));
  ASSERT_NE(wine, nullptr);
  EXPECT_EQ(wine->price, 60);
  EXPECT_EQ(wine->gradeText, ItemIds::Grade(1));
  EXPECT_EQ(wine->zuiTurns, 2);
  EXPECT_EQ(wine->amount, 1);
  EXPECT_TRUE(wine->recipe.empty());
  EXPECT_EQ(wine->weaponKind, SkillEnum::YA);
  EXPECT_EQ(wine->category, ItemIds::Category(8));
  EXPECT_TRUE(wine->carriable);

  auto strong = std::dynamic_pointer_cast<MaterialItem>(Material(ItemIds::Equip(77)));
  EXPECT_EQ(strong->healPercent, 35);
  EXPECT_EQ(strong->gradeText, ItemIds::Grade(2));
  EXPECT_FALSE(strong->recipe.empty());
  // The cast is dereferenced without a check, so row 80 has to be a MaterialItem for this line to
  // run at all.
  EXPECT_EQ(std::dynamic_pointer_cast<MaterialItem>(Material(ItemIds::Equip(80)))->hanTurns, 5);
  EXPECT_EQ(Material(ItemIds::Equip(72))->gradeText, ItemIds::Grade(3));
}

// Resources come from the same catalogue but as plain ItemData, so code that casts to MaterialItem
// must expect null. Some share a text yet differ in rate: numbers 10 and 13 read the same, with
// -0.3 against 0.
TEST(MaterialCatalogTest, ResourcesArePlainRecordsOfTheMap) {
  auto smoke = Material(ItemIds::Res(13));
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<MaterialItem>(smoke), nullptr);
  EXPECT_FLOAT_EQ(smoke->rate, 0.0f);
  EXPECT_EQ(smoke->category, ItemIds::Category(9));
  EXPECT_EQ(smoke->gradeText, ItemIds::Grade(1));
  EXPECT_EQ(smoke->price, 0);
  EXPECT_EQ(smoke->weaponKind, SkillEnum::YA);
  EXPECT_EQ(smoke->desc, Material(ItemIds::Res(10))->desc);
  EXPECT_FLOAT_EQ(Material(ItemIds::Res(10))->rate, -0.3f);
  EXPECT_EQ(Material(ItemIds::Res(2))->desc, Material(ItemIds::Res(4))->desc);
  EXPECT_NE(Material(ItemIds::Res(1))->desc, Material(ItemIds::Res(3))->desc);
}

TEST(ChestCatalogTest, ChestsCarryTheirValues) {
  auto all = std::dynamic_pointer_cast<ChestItem>(Chest(ItemIds::Chest(21)));
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->price, 10000);
  EXPECT_EQ(all->amount, 12);
  EXPECT_EQ(all->amount2, 200);
  EXPECT_EQ(all->itemsType, ItemsType::ZY);
  EXPECT_FALSE(all->carriable);
  EXPECT_TRUE(all->isChest);
  // The number ranges are compared as conditions on both sides, so a chest outside the range that
  // had the property would fail just like one inside that lacked it. Chests 11 to 21 are of type
  // ZY, 1, 22 and 23 cannot be used, and 4 to 21 have a recipe.
  for (int n = 1; n <= ItemIds::kChestCount; ++n) {
    auto chest = Chest(ItemIds::Chest(n));
    ASSERT_NE(std::dynamic_pointer_cast<ChestItem>(chest), nullptr) << n;
    EXPECT_EQ(chest->itemsType == ItemsType::ZY, n >= 11 && n <= 21) << n;
    EXPECT_EQ(chest->noUse, n == 1 || n == 22 || n == 23) << n;
    EXPECT_EQ(chest->recipe.empty(), n <= 3 || n >= 22) << n;
  }
  EXPECT_EQ(Chest(ItemIds::Chest(4))->amount, 200);
  EXPECT_EQ(Chest(ItemIds::Chest(5))->desc, Chest(ItemIds::Chest(6))->desc);
}

// These two ids come from ChestX and are not reached by the loop over the numbered chests, so they
// are checked on their own.
TEST(ChestCatalogTest, TheTwoFurtherChestsShareOneText) {
  auto a = Chest(ItemIds::ChestX(1));
  auto b = Chest(ItemIds::ChestX(2));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (const auto& key : {a, b}) {
    EXPECT_EQ(key->price, 100);
    EXPECT_TRUE(key->noUse);
  }
  EXPECT_EQ(a->desc, b->desc);
}

TEST(ChestCatalogTest, OtherIdsGiveNoneFromBothCatalogues) {
  for (std::string_view id : {ItemIds::Equip(1), ItemIds::Cons(1), std::string_view("?")}) {
    EXPECT_EQ(Chest(id), nullptr) << id;
    EXPECT_EQ(Material(id), nullptr) << id;
    EXPECT_EQ(EmptyCatalog::GetInstance().MakeItem(S(id)), nullptr);
  }
  // EmptyCatalog makes nothing, not even for an id that ChestCatalog knows.
  EXPECT_EQ(EmptyCatalog::GetInstance().MakeItem(S(ItemIds::Chest(1))), nullptr);
}

// Every cost a row names must be something the catalogues make.
TEST(CatalogConsistencyTest, CostsNameCatalogueItems) {
  // ItemDb is used because a cost may belong to a different catalogue than the item that needs it,
  // as with the consumable in the recipe of equip 16.
  ItemDb& db = ItemDb::GetInstanceItemDb();
  std::vector<std::shared_ptr<ItemData>> all;
  for (int n = 1; n <= ItemIds::kEquipRowCount; ++n) all.push_back(db.CreateItem(S(ItemIds::Equip(n))));
  for (int n = 1; n <= ItemIds::kChestCount; ++n) all.push_back(db.CreateItem(S(ItemIds::Chest(n))));
  int costs = 0;
  for (const auto& item : all) {
    ASSERT_NE(item, nullptr);
    std::string rest = item->recipe;
    // Cuts one part off the front per pass: A×1+B×2 gives A×1 and leaves B×2. In the last part no
    // plus is found, so substr takes the whole rest, and the rest becomes empty and ends the loop.
    while (!rest.empty()) {
      const size_t plus = rest.find(ItemData::kRecipeEntrySeparator);
      const std::string part = rest.substr(0, plus);
      rest = plus == std::string::npos ? "" : rest.substr(plus + 1);
      const size_t times = part.find(ItemData::kRecipeCountSeparator);
      ASSERT_NE(times, std::string::npos) << part;
      // The part before the multiplication sign must be an id that some catalogue can make.
      EXPECT_NE(db.CreateItem(part.substr(0, times)), nullptr) << part;
      // The separator is skipped by its size and not by 1, because the multiplication sign takes
      // more than one byte in UTF-8.
      EXPECT_GT(std::stoi(part.substr(times + ItemData::kRecipeCountSeparator.size())), 0) << part;
      ++costs;
    }
  }
  // Guards against an empty success: if the recipes were blank, the loop above would check nothing
  // and still pass.
  EXPECT_GT(costs, 60);
}

}  // namespace
}  // namespace game
