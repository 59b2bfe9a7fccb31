/*
 * Checks the affix arithmetic of BWItem: creation by grade, the two ways of rolling, forging,
 * summing and the texts. The values and the affixes list are separate state: AddAffix changes a
 * value, while the list names the kinds that forging and the description work on, so tests that
 * fill an item by hand must do both. Rolls take their generator from the caller, and a forge
 * derives its seed from the item itself, which is what makes results repeatable.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/BWItem.h"
#include "engine/Random.h"

namespace game {
namespace {

using K = BWItemType;

// Forges left rise by 3 a grade from 7 at grade 0, and by 4 on the last step, 16 to 20.
// GetForgeUsed starts at 1 on a fresh item, not at 0.
TEST(BWItemTest, GradeGivesForgesLeft) {
  struct Case {
    int grade;
    int forges;
  };
  for (const Case c : {Case{0, 7}, Case{1, 10}, Case{2, 13}, Case{3, 16}, Case{4, 20}}) {
    auto item = BWItem::CreateWithGrade(c.grade);
    EXPECT_EQ(item->pj, c.grade);
    EXPECT_EQ(item->dzCount, c.forges) << c.grade;
    EXPECT_EQ(item->GetForgeUsed(), 1) << c.grade;
  }
  auto empty = BWItem::CreateEmpty();
  EXPECT_EQ(empty->pj, 1);
  EXPECT_EQ(empty->dzCount, 10);
  EXPECT_TRUE(empty->affixes.empty());
  EXPECT_EQ(empty->bwType, BWType::HWF);
}

// The first four kinds name the item's own fields and the two casts lie outside the enum. AddAffix
// must answer them with the error text and write nothing, or a stray kind could overwrite pj or
// dzCount.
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
  // The two kinds share a display name but not a value: 30 and -4 stay apart.
  EXPECT_EQ(item.GetAtkD(), 30);
  EXPECT_EQ(item.GetAtk(), -4);
  EXPECT_EQ(item.GetAffixValue(K::nlD), 0);
}

TEST(BWItemTest, RandomRollGivesFiveDistinctKindsAndNoForges) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random rng(seed);
    auto item = BWItem::CreateWithGrade(1);
    item->RollRandomAffixes(0.0f, rng);
    EXPECT_EQ(item->dzCount, 0);
    ASSERT_EQ(item->affixes.size(), 5u);
    EXPECT_EQ(std::set<K>(item->affixes.begin(), item->affixes.end()).size(), 5u);
    int total = 0;
    // Affix kinds start at 4, after owner, type, pj and dzCount. A value rolled onto a kind
    // missing from the list would make this total differ from the sum over the listed kinds.
    for (int k = 4; k < kBWItemTypeCount; ++k) total += item->GetAffixValue(static_cast<K>(k));
    int rolled = 0;
    for (const K kind : item->affixes) {
      EXPECT_GE(item->GetAffixValue(kind), 3) << seed;
      EXPECT_LE(item->GetAffixValue(kind), 12) << seed;
      rolled += item->GetAffixValue(kind);
    }
    EXPECT_EQ(total, rolled);  // nothing outside the listed kinds
  }
}

// The first affix gets the full amount of the grade, the later ones a smaller random one. At grade
// 2 that is 600 for maxHpD, 60 for the other flat kinds and 15 for the rest, against at most 300,
// 30 and 4 for later affixes.
TEST(BWItemTest, SeededRollRepeatsAndFirstKindIsWorthTheGradeAmount) {
  auto roll = [](uint64_t seed, int grade) {
    engine::Random rng(seed);
    auto item = BWItem::CreateWithGrade(grade);
    item->RollAffixes(rng);
    return item;
  };
  auto a = roll(77, 2);
  auto b = roll(77, 2);
  ASSERT_EQ(a->affixes.size(), 4u);
  EXPECT_EQ(a->affixes, b->affixes);
  for (const K kind : a->affixes) EXPECT_EQ(a->GetAffixValue(kind), b->GetAffixValue(kind));

  // Find seeds whose first draw is maxHpD, a flat stat and a resistance.
  bool sawHp = false;
  for (uint64_t seed = 1; seed < 400; ++seed) {
    auto item = roll(seed, 2);
    const K first = item->affixes.front();
    const int v = item->GetAffixValue(first);
    // maxHpD is tested by name first, so its tenfold amounts are not held against the range of the
    // kinds from atkD up.
    if (first == K::maxHpD) {
      EXPECT_EQ(v, 600);
      sawHp = true;
    } else if (first >= K::atkD) {
      EXPECT_EQ(v, 60);
    } else {
      EXPECT_EQ(v, 15);
    }
    for (size_t i = 1; i < item->affixes.size(); ++i) {
      const K kind = item->affixes[i];
      const int later = item->GetAffixValue(kind);
      if (kind == K::maxHpD) {
        EXPECT_TRUE(later >= 80 && later <= 300);
      } else if (kind >= K::atkD) {
        EXPECT_TRUE(later >= 8 && later <= 30);
      } else {
        EXPECT_TRUE(later >= 1 && later <= 4);
      }
    }
  }
  // Without this the maxHpD branch could go unvisited and the test would still pass.
  EXPECT_TRUE(sawHp);
}

TEST(BWItemTest, ForgeDependsOnStateOnlyAndNeverTouchesTheFirstAffix) {
  auto make = [] {
    engine::Random rng(9);
    auto item = BWItem::CreateWithGrade(3);
    item->RollAffixes(rng);
    return item;
  };
  auto a = make();
  auto b = make();
  // Taken before the forge, to show afterwards that the first affix kept its value.
  const int first = a->GetAffixValue(a->affixes.front());
  const std::string tipA = a->ForgeOnce(nullptr);
  const std::string tipB = b->ForgeOnce(nullptr);
  EXPECT_FALSE(tipA.empty());
  EXPECT_EQ(tipA, tipB);
  EXPECT_EQ(a->dzCount, 15);
  for (const K kind : a->affixes) EXPECT_EQ(a->GetAffixValue(kind), b->GetAffixValue(kind));
  EXPECT_EQ(a->GetAffixValue(a->affixes.front()), first);
  EXPECT_EQ(a->GetForgeUsed(), 2);

  // The generator is seeded with forges left times the weighted sum.
  uint32_t seenSeed = 0;
  auto c = make();
  // Each listed value is weighted by its kind number plus one, so a value of 15 on kind 4 adds 75.
  // The sum is unsigned, as the seed is, so large products wrap instead of overflowing.
  uint32_t sum = 0;
  for (const K kind : c->affixes) sum += static_cast<uint32_t>(c->GetAffixValue(kind) * (static_cast<int>(kind) + 1));
  // The second argument replaces the making of the generator and so reveals the seed. It is 16
  // times the sum, not 15: the seed is formed before the forge is spent.
  c->ForgeOnce(nullptr, [&](uint32_t seed) {
    seenSeed = seed;
    return engine::Random(seed);
  });
  EXPECT_EQ(seenSeed, 16u * sum);

  // Fewer than two affixes: nothing changes, no tip.
  auto single = BWItem::CreateWithGrade(2);
  single->AddAffix(K::atk, 4);
  // AddAffix alone does not list the kind, so it is entered by hand to give the item exactly one
  // affix.
  single->affixes.push_back(K::atk);
  EXPECT_EQ(single->ForgeOnce(nullptr), "");
  // A refused forge costs nothing: grade 2 still has its 13.
  EXPECT_EQ(single->dzCount, 13);
  EXPECT_EQ(single->GetAtk(), 4);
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

  // Filled in a different order from the one expected in the text, so the order must come from the
  // item and not from the calls.
  BWItem mixed;
  mixed.AddSt(20);
  mixed.AddQt(30);
  mixed.AddAtk(15);
  mixed.AddAtkD(7);
  const std::string text = mixed.GetStatsText();
  EXPECT_EQ(text.back(), '%');  // the last line separator is dropped
  const size_t atk = text.find("1.5%");
  // A bare 7 is enough to find the flat value, as no other number added here contains that digit.
  const size_t flat = text.find("7");
  const size_t qt = text.find("3.0%");
  const size_t st = text.find("2.0%");
  // npos is the largest size_t, so a missing last entry would pass the order checks below;
  // presence has to be settled first.
  ASSERT_NE(atk, std::string::npos);
  ASSERT_NE(qt, std::string::npos);
  ASSERT_NE(st, std::string::npos);
  EXPECT_LT(atk, flat);
  EXPECT_LT(flat, qt);
  EXPECT_LT(qt, st);
}

TEST(BWItemTest, SumTakesPositiveValuesAndCapsResistances) {
  auto withDao = [] {
    auto r = BWItem::CreateEmpty();
    r->AddDao(60);
    r->AddFm(60);
    r->AddAtk(10);
    return r;
  };
  auto negative = BWItem::CreateEmpty();
  negative->AddAtk(-5);
  BWItem sum;
  sum.AddNl(99);  // wiped first
  sum.affixes.push_back(K::nl);
  sum.SumEquipped({withDao(), withDao(), negative, withDao()});
  // stoi reads the leading digits of the cap text. The assertion after it makes sure that three
  // times 60 really exceeds the cap.
  const int cap = std::stoi(BWItem::kResistCapText);
  ASSERT_LT(cap, 180);
  EXPECT_EQ(sum.GetDao(), cap);
  // fm may go 10 above the common cap, but the sum of 180 is the most it can reach here. With a
  // cap of 100 it would stop at 110.
  EXPECT_EQ(sum.GetFm(), std::min(180, cap + 10));
  EXPECT_EQ(sum.GetAtk(), 30);  // the −5 is skipped
  EXPECT_EQ(sum.GetNl(), 0);
  // Summing resets the values but leaves the affixes list alone: the one entry is the nl pushed
  // above.
  EXPECT_EQ(sum.affixes.size(), 1u);
}

TEST(BWItemTest, DescriptionListsAffixesWithHeader) {
  BWItem none;
  EXPECT_EQ(none.GetDescription(true, true), BWItem::kEmptyText);
  auto item = BWItem::CreateWithGrade(4);
  item->AddAffix(K::maxHpD, 300);
  item->affixes.push_back(K::maxHpD);
  item->AddAffix(K::dao, 12);
  item->affixes.push_back(K::dao);
  const std::string plain = item->GetDescription(false, false);
  EXPECT_NE(plain.find("300"), std::string::npos);
  EXPECT_EQ(plain.find("300%"), std::string::npos);  // flat kinds carry no mark
  EXPECT_NE(plain.find("12%"), std::string::npos);   // raw value, not divided
  const std::string titled = item->GetDescription(true, true);
  // rfind with position 0 matches at the start only, so this is a test that the text begins with
  // the grade title.
  EXPECT_EQ(titled.rfind(item->GetGradeTitle(), 0), 0u);
  EXPECT_NE(item->GetGradeTitle(), BWItem::CreateWithGrade(1)->GetGradeTitle());
  EXPECT_EQ(BWItem::FormatTenths(25), "2.5");
}

}  // namespace
}  // namespace game
