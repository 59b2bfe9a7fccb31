/*
 * Checks how a unit's first bag is filled from its tier, its moves, its sect and its item key.
 * GetTier is tested by itself, and the other tests call AssignInitialSkills and count items by id
 * across the bag's lists. The item draws come from a shared random generator, so it is reseeded
 * before each test, and tests that loop over seeds reseed it again in each pass. Where the outcome
 * is random, totals, ranges or multiples are checked instead of single items.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/SkillBookItem.h"
#include "data/UnitData.h"
#include "skills/Skill.h"
#include "skills/SkillAssigner.h"
#include "support/GameReset.h"

namespace game {
namespace {

// Sums the counts of one id over five lists and skips null entries. The generic lambda lets one
// body serve lists of different item types.
int CountOf(const Bag& bag, const std::string& id) {
  int n = 0;
  auto add = [&](const auto& list) {
    for (const auto& item : list) {
      if (item && item->id == id) n += item->count;
    }
  };
  add(bag.carriedItems);
  add(bag.spareItems);
  add(bag.consumables);
  add(bag.skillBooks);
  add(bag.otherItems);
  return n;
}

// Must walk the same five lists as CountOf, because the two results are compared to show that a
// bag holds nothing unexpected.
int Total(const Bag& bag) {
  int n = 0;
  auto add = [&](const auto& list) {
    for (const auto& item : list) n += item ? item->count : 0;
  };
  add(bag.carriedItems);
  add(bag.spareItems);
  add(bag.consumables);
  add(bag.skillBooks);
  add(bag.otherItems);
  return n;
}

std::shared_ptr<Skill> MoveOf(SkillEnum kind) {
  auto move = Skill::Create();
  move->SetWeaponKind(kind);
  return move;
}

std::shared_ptr<UnitData> Unit(int level, int rank, int grade, std::string sect = "") {
  auto u = std::make_shared<UnitData>();
  u->SetLevel(level);
  u->sectRank = rank;
  u->grade = grade;
  u->menPai = std::move(sect);
  return u;
}

// Looks at the next random number without using it up: the draw is made on a copy. Equal results
// before and after a call therefore indicate that the call drew nothing.
int NextDraw() {
  engine::Random copy = Utils::SharedRandom();
  return copy.Next(0, 1000000);
}

class SkillAssignerTest : public test::ResetTest {
 protected:
  void SetUp() override { Utils::ResetSharedRandom(77); }
  SkillAssigner& kit = SkillAssigner::GetInstanceSkillAssigner();
};

TEST_F(SkillAssignerTest, TierFollowsLevelRankAndGrade) {
  struct Row {
    int level, rank, grade, tier;
  };
  // Neighbouring rows mark the borders. At level 80 and rank 1, grade 6 gives tier 3 and grade 5
  // gives 2; with rank 0, even level 200 and grade 9 reach just 1; level 10 gives 0 and level 9
  // gives -1.
  for (Row r :
       {Row{80, 1, 6, 3}, Row{80, 1, 5, 2}, Row{75, -1, 6, 3}, Row{50, -1, 2, 1}, Row{45, 1, 2, 2}, Row{20, 1, 2, 1},
        Row{20, 1, 9, 1}, Row{19, 2, 2, 0}, Row{200, 0, 9, 1}, Row{29, 0, 2, 0}, Row{10, 0, 2, 0}, Row{9, 0, 2, -1}}) {
    auto u = Unit(r.level, r.rank, r.grade);
    EXPECT_EQ(SkillAssigner::GetTier(*u), r.tier) << r.level << " " << r.rank << " " << r.grade;
  }
}

TEST_F(SkillAssignerTest, AnimalsGetAnEmptyBagWithoutDrawsAndABagIsNeverReplaced) {
  auto beast = Unit(80, 1, 6, "华山派");
  // The beast has a sect and a sword move, so the unit type alone must keep the bag empty. The bag
  // itself must still exist.
  beast->unitType = UnitType::Animal;
  beast->zsSkills = {MoveOf(SkillEnum::Jian)};
  const int before = NextDraw();
  kit.AssignInitialSkills(*beast);
  ASSERT_TRUE(beast->bag);
  EXPECT_EQ(Total(*beast->bag), 0);
  EXPECT_EQ(NextDraw(), before);

  auto stocked = Unit(80, 1, 6, "华山派");
  stocked->zsSkills = {MoveOf(SkillEnum::Jian)};
  // This bag is empty but present, and that is enough: the unit keeps the same object and nothing
  // is put in.
  auto bag = std::make_shared<Bag>();
  stocked->bag = bag;
  kit.AssignInitialSkills(*stocked);
  EXPECT_EQ(stocked->bag, bag);
  EXPECT_EQ(Total(*bag), 0);
}

TEST_F(SkillAssignerTest, TwoSwordMovesAtTierThreeGetTwelveTopSwordsTheSectItemAndSupplies) {
  auto u = Unit(80, 1, 6, "华山派");
  u->zsSkills = {MoveOf(SkillEnum::Jian), MoveOf(SkillEnum::Jian)};
  kit.AssignInitialSkills(*u);
  const Bag& bag = *u->bag;
  // Each of the two moves brings six swords. At tier 3 they come from the pair at indices 6 and 7
  // in any mix, so the pair's sum is checked.
  EXPECT_EQ(CountOf(bag, kit.jianItems[6]) + CountOf(bag, kit.jianItems[7]), 12);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(CountOf(bag, kit.jianItems[static_cast<size_t>(i)]), 0);
  EXPECT_EQ(CountOf(bag, kit.sectItemsA[3]), 1);
  int supplies = CountOf(bag, std::string(SkillAssigner::kFixedSupply));
  for (const auto& id : kit.supplyItems) supplies += CountOf(bag, id);
  EXPECT_GE(supplies, 2);
  EXPECT_LE(supplies, 8);
  // Weapons, sect item and supplies must add up to the whole bag, which rules out any further
  // item.
  EXPECT_EQ(Total(bag), 12 + 1 + supplies);
}

TEST_F(SkillAssignerTest, HiddenWeaponMovesTakeAThousandOrNothingEachRound) {
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    Utils::ResetSharedRandom(seed);
    auto u = Unit(30, 0, 2);
    u->zsSkills = {MoveOf(SkillEnum::Aq)};
    kit.AssignInitialSkills(*u);
    int hidden = 0;
    for (std::string_view id : SkillAssigner::kAqItems) hidden += CountOf(*u->bag, std::string(id));
    // Each taking adds 1000 or nothing, so the sum is a multiple of 1000, and six rounds cap it at
    // 6000.
    EXPECT_EQ(hidden % 1000, 0);
    EXPECT_LE(hidden, 6000);
  }
}

TEST_F(SkillAssignerTest, MovesWithoutAWeaponTableNeverTakeCrossbows) {
  int weapons = 0;
  for (uint64_t seed = 1; seed <= 15; ++seed) {
    Utils::ResetSharedRandom(seed);
    auto u = Unit(30, 0, 2);
    u->zsSkills = {MoveOf(SkillEnum::Normal)};
    kit.AssignInitialSkills(*u);
    for (const auto& id : kit.nuItems) EXPECT_EQ(CountOf(*u->bag, id), 0);
    for (const auto* table : {&kit.jianItems, &kit.daoItems, &kit.qiangItems, &kit.shouTaoItems, &kit.huWanItems}) {
      for (const auto& id : *table) weapons += CountOf(*u->bag, id);
    }
  }
  // The weapon kind may differ from seed to seed, so the five tables are summed over the 15 units
  // at six weapons each, 90 in total.
  EXPECT_EQ(weapons, 15 * 6);
}

TEST_F(SkillAssignerTest, LowLevelUnitWithoutRankHasNoSectItemAndTheFirstPair) {
  // Level 9 with rank 0 is tier -1. The sect is set, yet no sect item is given, while the six
  // weapons still come from the pair at indices 0 and 1, not from a negative index.
  auto u = Unit(9, 0, 2, "华山派");
  u->zsSkills = {MoveOf(SkillEnum::Dao)};
  kit.AssignInitialSkills(*u);
  for (const auto& id : kit.sectItemsA) EXPECT_EQ(CountOf(*u->bag, id), 0);
  EXPECT_EQ(CountOf(*u->bag, kit.daoItems[0]) + CountOf(*u->bag, kit.daoItems[1]), 6);

  // A unit without moves gets a single weapon: the first of daoItems by default, or the one named
  // by its itemKey when that is set.
  auto bare = Unit(30, 0, 2);
  kit.AssignInitialSkills(*bare);
  EXPECT_EQ(CountOf(*bare->bag, kit.daoItems[0]), 1);
  auto keyed = Unit(30, 0, 2);
  keyed->itemKey = kit.qiangItems[3];
  kit.AssignInitialSkills(*keyed);
  EXPECT_EQ(CountOf(*keyed->bag, kit.qiangItems[3]), 1);
}

}  // namespace
}  // namespace game
