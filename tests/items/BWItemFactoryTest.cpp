/*
 * Pins which BWItem the factory builds for a name or for a unit. One path goes from a name and a
 * requested grade through CreateByName to a fixed item without affixes; the other goes from a
 * unit's menPai through SectTreasureKey or randomKeys to an item whose affixes are already rolled.
 * The factory is one shared instance whose tables the tests read but do not change, so the tests
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "data/UnitData.h"
#include "engine/Random.h"
#include "items/BWItemFactory.h"
#include "world/PlaceLabels.h"
#include "world/SectMgr.h"

namespace game {
namespace {

std::string Name(BWType kind) { return BWItemFactory::GetNameOfKind(kind); }

// Equal sizes and the round trip from name to kind and back work together: GetNameOfKind returns
// one name per kind, so two names mapped to the same kind would fail the loop.
TEST(BWItemFactoryTest, NameTableCoversEveryKindOnce) {
  const BWItemFactory& f = BWItemFactory::GetInstance();
  ASSERT_EQ(f.nameTable.size(), static_cast<size_t>(kBWTypeCount));
  for (const auto& [name, kind] : f.nameTable) EXPECT_EQ(Name(kind), name);
  // The random keys are compared index by index, so a reordered list fails even when it holds the
  // same eight kinds.
  const std::vector<BWType> order = {BWType::HXJ,  BWType::QKD,  BWType::ZML, BWType::SDX,
                                     BWType::FLSH, BWType::HQHW, BWType::XQG, BWType::KYYP};
  ASSERT_EQ(f.randomKeys.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(f.randomKeys[i], Name(order[i]));
  EXPECT_EQ(BWItemFactory::GetNameOfKind(static_cast<BWType>(16)), BWItemFactory::kUnknownKindText);
}

// The requested grade is cut to the top grade of the kind, and the other fields follow the grade
// that results. LZF asked for at 5 becomes 3 and so gets 16 forges, while QKD accepts 4 and gets
// 20.
TEST(BWItemFactoryTest, GradeRulesAndKindFields) {
  struct Case {
    // kind and requested are the input; the columns from pj on are what the finished item must
    // hold.
    BWType kind;
    int requested;
    int pj, dzCount, sectSkillLv, allSkillLv, charges, effectParam, effectParam2, hitStep, poolMax;
  };
  const Case cases[] = {
      {BWType::LZF, 5, 3, 16, 0, 0, 0, 0, 0, 0, 0},    {BWType::LZF, 3, 3, 16, 0, 0, 0, 0, 0, 0, 0},
      {BWType::QKD, 5, 4, 20, 0, 0, 3, 45, 0, 0, 0},   {BWType::HWF, 4, 3, 20, 3, 0, 0, 0, 0, 0, 0},
      {BWType::HWF, 2, 2, 13, 2, 0, 0, 0, 0, 0, 0},    {BWType::JXF, 2, 2, 13, 2, 0, 0, 0, 0, 0, 0},
      {BWType::JXF, 3, 3, 16, 3, 1, 0, 0, 0, 0, 0},    {BWType::HXJ, 2, 2, 13, 0, 0, 3, 0, 0, 0, 0},
      {BWType::HXJ, 4, 4, 20, 0, 0, 6, 0, 0, 0, 0},    {BWType::HQHW, 3, 3, 16, 0, 0, 1, 5, 0, 0, 0},
      {BWType::XQG, 1, 1, 10, 0, 0, 1, 10, 7, 0, 0},   {BWType::SDX, 2, 2, 13, 0, 0, 0, 0, 0, 20, 0},
      {BWType::KYYP, 4, 4, 20, 0, 0, 0, 11, 0, 0, 30}, {BWType::FLSH, 1, 1, 10, 0, 0, 10, 1, 0, 0, 0},
      {BWType::ZML, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0},  // no lower bound
  };
  for (const Case& c : cases) {
    auto item = BWItemFactory::GetInstance().CreateByName(Name(c.kind), c.requested);
    // An assertion rather than an expectation, since the lines below dereference the item.
    ASSERT_NE(item, nullptr);
    const std::string at = Name(c.kind) + " at " + std::to_string(c.requested);
    EXPECT_EQ(item->bwType, c.kind) << at;
    EXPECT_EQ(item->bwName, Name(c.kind)) << at;
    EXPECT_EQ(item->pj, c.pj) << at;
    EXPECT_EQ(item->dzCount, c.dzCount) << at;
    EXPECT_EQ(item->sectSkillLv, c.sectSkillLv) << at;
    EXPECT_EQ(item->allSkillLv, c.allSkillLv) << at;
    EXPECT_EQ(item->charges, c.charges) << at;
    EXPECT_EQ(item->effectParam, c.effectParam) << at;
    EXPECT_EQ(item->effectParam2, c.effectParam2) << at;
    EXPECT_EQ(item->hitStep, c.hitStep) << at;
    EXPECT_EQ(item->poolMax, c.poolMax) << at;
    EXPECT_TRUE(item->affixes.empty());
    EXPECT_EQ(item->descText.empty(), c.kind == BWType::ZTK) << at;
  }
  // From grade 3 on JXF has its own text, which names the bonus to every skill.
  const BWItemFactory& f = BWItemFactory::GetInstance();
  EXPECT_EQ(f.CreateByName(Name(BWType::JXF), 2)->descText, f.CreateByName(Name(BWType::HWF), 2)->descText);
  EXPECT_NE(f.CreateByName(Name(BWType::JXF), 3)->descText, f.CreateByName(Name(BWType::HWF), 3)->descText);
  // An unknown name yields null and no default item, so callers have to test the result.
  EXPECT_EQ(BWItemFactory::GetInstance().CreateByName("no such item", 2), nullptr);
}

// Checks the mapping in both directions: the sect key leads to the treasure's name, and the item
// made from that name carries the sect key back.
TEST(BWItemFactoryTest, SectTreasuresMatchTheirSect) {
  const std::pair<std::string_view, BWType> sects[] = {{place::kM9, BWType::HWF},  {place::kM12, BWType::LXF},
                                                       {place::kM10, BWType::YJF}, {place::kM11, BWType::JXF},
                                                       {place::kM13, BWType::BLF}, {place::kM8, BWType::FYF}};
  for (const auto& [sect, kind] : sects) {
    const std::string key(sect);
    EXPECT_EQ(BWItemFactory::SectTreasureKey(key), Name(kind));
    EXPECT_EQ(BWItemFactory::GetInstance().CreateByName(Name(kind), 1)->sectKey, key);
  }
  // The sect manager's playable sects (M8 to M11 of its list, M12, M13) each have one; the
  // other sects of the list none.
  for (size_t i = 0; i < SectMgr::kSectKeys.size(); ++i)
    EXPECT_EQ(BWItemFactory::SectTreasureKey(std::string(SectMgr::kSectKeys[i])).has_value(), i >= 7) << i;
  // These two keys are looked up by their own constants because the loop over kSectKeys does not
  // reach them.
  for (const std::string_view key : {SectMgr::kSectM12, SectMgr::kSectM13})
    EXPECT_TRUE(BWItemFactory::SectTreasureKey(std::string(key))) << key;
  EXPECT_EQ(BWItemFactory::SectTreasureKey(std::string(place::kM1)), std::nullopt);
  // The random sect has no fixed treasure either: CreateForUnit draws from randomKeys for it.
  EXPECT_EQ(BWItemFactory::SectTreasureKey(std::string(BWItemFactory::kRandomTreasureSect)), std::nullopt);
}

// The seed is fixed but the generator runs on from item to item, so the checks cover properties
// that hold for any roll and not particular affixes.
TEST(BWItemFactoryTest, UnitsGetTheirSectTreasureWithAffixes) {
  engine::Random rng(3);
  UnitData unit;
  EXPECT_EQ(BWItemFactory::GetInstance().CreateForUnit(nullptr, unit, 6, rng), nullptr);  // no sect
  unit.menPai = std::string(place::kM1);                                                  // a sect without a treasure
  EXPECT_EQ(BWItemFactory::GetInstance().CreateForUnit(nullptr, unit, 6, rng), nullptr);

  unit.menPai = std::string(place::kM12);
  // Pairs of unit level and grade before the cap: half the level, rounded up. Level 3 gives 2 and
  // level 7 gives 4, which LXF then lowers to 3.
  const std::pair<int, int> levels[] = {{1, 1}, {2, 1}, {3, 2}, {6, 3}, {7, 4}, {8, 4}};
  for (const auto& [level, grade] : levels) {
    auto item = BWItemFactory::GetInstance().CreateForUnit(nullptr, unit, level, rng);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->bwType, BWType::LXF);
    EXPECT_EQ(item->pj, std::min(grade, 3)) << level;  // grade 4 acts at 3
    // A treasure made for a unit comes fully rolled and has no forges left, unlike one from
    // CreateByName, where grade 3 would leave 16.
    EXPECT_EQ(item->dzCount, 0);
    ASSERT_EQ(item->affixes.size(), 5u);
    // A set drops duplicates, so a size of five proves that the five kinds differ.
    EXPECT_EQ(std::set<BWItemType>(item->affixes.begin(), item->affixes.end()).size(), 5u);
  }

  // Without a running game the challenge count is 0: a grade 1 random treasure.
  unit.menPai = std::string(BWItemFactory::kRandomTreasureSect);
  const auto& keys = BWItemFactory::GetInstance().randomKeys;
  for (int i = 0; i < 10; ++i) {
    // Level 8 would mean grade 4 before the cap on the sect path. The grade of 1 expected below
    // shows that the level does not decide it here.
    auto item = BWItemFactory::GetInstance().CreateForUnit(nullptr, unit, 8, rng);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(std::find(keys.begin(), keys.end(), item->bwName), keys.end());
    EXPECT_EQ(item->pj, 1);
    EXPECT_EQ(item->affixes.size(), 5u);
  }
}

}  // namespace
}  // namespace game
