#include <gtest/gtest.h>

#include <string>

#include "items/BWItem.h"

namespace game {
namespace {

using K = BWItemType;

TEST(BWItemTest, GradeGivesForgesLeft) {
  struct Case {
    int grade;
    int forges;
  };
  for (const Case c : {Case{0, 7}, Case{1, 10}, Case{2, 13}, Case{3, 16}, Case{4, 20}}) {
    auto item = BWItem::CreateWithGrade(c.grade);
    EXPECT_EQ(item->pj, c.grade);
    EXPECT_EQ(item->dzCount, c.forges) << c.grade;
  }
  auto empty = BWItem::CreateEmpty();
  EXPECT_EQ(empty->pj, 1);
  EXPECT_EQ(empty->dzCount, 10);
  EXPECT_TRUE(empty->affixes.empty());
  EXPECT_EQ(empty->bwType, BWType::HWF);
}

TEST(BWItemTest, KindsOutsideTheAffixesAreIgnored) {
  BWItem item;
  for (const K kind : {K::owner, K::type, K::pj, K::dzCount, static_cast<K>(29), static_cast<K>(-1)}) {
    EXPECT_EQ(item.AddAffix(kind, 5), BWItem::kBadKindText);
    EXPECT_EQ(item.GetAffixValue(kind), 0);
  }
  EXPECT_EQ(item.pj, 1);
  EXPECT_EQ(item.dzCount, 10);
  // A flat kind names its per-mille twin; negative amounts subtract.
  EXPECT_EQ(item.AddAffix(K::atkD, 30), item.AddAffix(K::atk, -4));
  EXPECT_EQ(item.GetAtkD(), 30);
  EXPECT_EQ(item.GetAtk(), -4);
  EXPECT_EQ(item.GetAffixValue(K::nlD), 0);
}

TEST(BWItemTest, StatsTextShowsPositiveValuesInOrder) {
  BWItem fresh;
  EXPECT_EQ(fresh.GetStatsText(), BWItem::kEmptyText);
  BWItem negative;
  negative.AddAtk(-5);
  negative.AddDao(-1);
  EXPECT_EQ(negative.GetStatsText(), BWItem::kEmptyText);

  BWItem hp;
  hp.AddMaxHp(25);
  EXPECT_NE(hp.GetStatsText().find("25%"), std::string::npos);  // a whole percent
  EXPECT_EQ(hp.GetStatsText().find("2.5"), std::string::npos);

  BWItem mixed;
  mixed.AddSt(20);
  mixed.AddQt(30);
  mixed.AddAtk(15);
  mixed.AddAtkD(7);
  const std::string text = mixed.GetStatsText();
  EXPECT_EQ(text.back(), '%');  // the last line separator is dropped
  const size_t atk = text.find("1.5%");
  const size_t flat = text.find("7");
  const size_t qt = text.find("3.0%");
  const size_t st = text.find("2.0%");
  ASSERT_NE(atk, std::string::npos);
  ASSERT_NE(qt, std::string::npos);
  ASSERT_NE(st, std::string::npos);
  EXPECT_LT(atk, flat);
  EXPECT_LT(flat, qt);
  EXPECT_LT(qt, st);
  EXPECT_EQ(BWItem::FormatTenths(25), "2.5");
}

}  // namespace
}  // namespace game
