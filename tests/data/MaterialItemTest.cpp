/*
 * Uses an item on a battle unit and reads back the unit's HP, effects and floated text. A test
 * sets a few fields of one item, calls UseOn and checks the returned flag beside the state,
 * because the flag is true for a heal that adds nothing and false for an item without effects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/MaterialItem.h"
#include "skills/BufferHandle.h"
#include "support/BattleTestSupport.h"

namespace game::test {
namespace {

using T = BufferHandle::Type;

class MaterialItemTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    u = AddUnit("u", sideA);
    item.id = "药";
  }
  BtlUnit* u = nullptr;
  MaterialItem item;
};

TEST_F(MaterialItemTest, PercentHealOfTheMissingHp) {
  // A gain of 100 from 600 HP is a quarter of the 400 missing, which fits a maximum of 1000.
  item.healPercent = 25;
  item.zuiTurns = 2;  // a heal wins over every other field
  Rec(u).hp = 600;
  EXPECT_TRUE(item.UseOn(u));
  EXPECT_EQ(Hp(u), 700);
  EXPECT_TRUE(FloatedText(u, "药"));
  EXPECT_EQ(Eff(u, T::zui).duration, 0);

  Rec(u).hp = Rec(u).GetMaxHp();
  EXPECT_TRUE(item.UseOn(u));  // at full HP it heals nothing
  EXPECT_EQ(Hp(u), Rec(u).GetMaxHp());
}

TEST_F(MaterialItemTest, AnItemWithoutEffectsDoesNothing) {
  const int hp = Hp(u);
  EXPECT_FALSE(item.UseOn(u));
  EXPECT_EQ(Hp(u), hp);
  EXPECT_FALSE(item.UseOn(nullptr));
}

TEST_F(MaterialItemTest, ZuiIsAppliedWithTheItemsAmount) {
  item.zuiTurns = 3;
  item.amount = 40;
  EXPECT_TRUE(item.UseOn(u));
  EXPECT_TRUE(FloatedText(u, "药"));
  EXPECT_EQ(Eff(u, T::zui).duration, 3);
}

TEST_F(MaterialItemTest, CuresSetTheirGuardAndClearWhatTheyCure) {
  struct Row {
    int MaterialItem::*field;
    T guard;
    std::vector<T> cleared;
  };
  for (const Row& row :
       {Row{&MaterialItem::jieTurns, T::jie, {T::du}}, Row{&MaterialItem::mingTurns, T::ming, {T::xuan, T::huan}},
        Row{&MaterialItem::hanTurns, T::han, {T::shang, T::huo}}}) {
    // A new unit per row keeps the guard set by one cure out of the next row's checks.
    BtlUnit* w = AddUnit("w" + std::to_string(static_cast<int>(row.guard)), sideA);
    // Without stacks laid on first, the zero checked below would prove nothing about the cure.
    for (T kind : row.cleared) Eff(w, kind).Apply(3, false);
    MaterialItem cure;
    cure.*row.field = 2;
    EXPECT_TRUE(cure.UseOn(w));
    EXPECT_EQ(Eff(w, row.guard).duration, 2);
    for (T kind : row.cleared) EXPECT_EQ(Eff(w, kind).stacks, 0) << static_cast<int>(kind);
    EXPECT_TRUE(FloatedText(w, std::string(MaterialItem::kCureText)));
  }
}

}  // namespace
}  // namespace game::test
