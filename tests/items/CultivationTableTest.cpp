/*
 * Exercises a table of twelve trainable nodes in two rows of six, whose effect texts add up in one
 * BWItem record. The levels are what is saved; the record is rebuilt from them on reading and then
 * shared with the hero, so levels and record have to move together. The record does not exist
 * until an upgrade, a read or an attach makes it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "data/BWItem.h"
#include "data/UnitData.h"
#include "items/CultivationTable.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// GetNode is dereferenced unchecked, so the key must come from jmKeys or xwKeys.
int Level(CultivationTable& t, const std::string& key) { return t.GetNode(key)->level; }

// Joins the affix values from kind 4 up into one string, so a single comparison covers a whole
// record.
std::string AllValues(const BWItem& r) {
  std::string s;
  for (int k = 4; k < kBWItemTypeCount; ++k) s += std::to_string(r.GetAffixValue(static_cast<BWItemType>(k))) + ",";
  return s;
}

// Level 0 means open but untrained and -1 means locked. Saved rows hold index_level pairs joined
// by a bar, which is why a locked node reads 0_-1.
TEST(CultivationTableTest, NewTableWritesOpenFirstRowAndLockedSecond) {
  auto t = CultivationTable::Construct();
  EXPECT_EQ(t->nodes.size(), 12u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(t->GetNode(t->jmKeys[i])->index, i);
    EXPECT_EQ(Level(*t, t->jmKeys[i]), 0);
    EXPECT_EQ(Level(*t, t->xwKeys[i]), -1);
    EXPECT_FALSE(t->GetNode(t->xwKeys[i])->itemId.empty());
  }
  Json table = Json::object();
  t->WriteToTable(table);
  EXPECT_EQ(table[CultivationTable::kSaveKeyFirstRow], "0_0|1_0|2_0|3_0|4_0|5_0");
  EXPECT_EQ(table[CultivationTable::kSaveKeySecondRow], "0_-1|1_-1|2_-1|3_-1|4_-1|5_-1");
  EXPECT_EQ(t->record, nullptr);
}

// A percent is stored in tenths, 2.5% as 25, and a plain number as it stands. HP percents lose
// their fraction before the level multiplies them: three levels of 2.5% give 6, not 7.
TEST(CultivationTableTest, EffectValuesAddByTheirMark) {
  struct Case {
    const char* effects;
    BWItemType kind;
    int perLevel;
  };
  const Case cases[] = {
      {"防御:2.5%", BWItemType::def, 25},    {"攻击:30", BWItemType::atkD, 30},
      {"气血:2.5%", BWItemType::maxHp, 2},  // HP percents are whole
      {"气血:120", BWItemType::maxHpD, 120}, {"刀抗:1.5%", BWItemType::dao, 15},
      {"暴伤:3%:extra", BWItemType::bs, 30},  // only the first two parts count
  };
  for (const Case& c : cases) {
    auto t = CultivationTable::Construct();
    const std::string key = t->jmKeys[1];
    // Replaced before the first upgrade, so the record holds nothing but the effects of this case.
    t->GetNode(key)->effectText = c.effects;
    for (int i = 0; i < 3; ++i) t->UpgradeNode(key);  // makes the record first
    ASSERT_NE(t->record, nullptr);
    EXPECT_EQ(t->record->GetAffixValue(c.kind), 3 * c.perLevel) << c.effects;
    BWItem once;
    // Applying level 3 in one go must equal three single upgrades, since reading a save applies
    // whole levels.
    t->ApplyNodeEffects(once, key, 3);
    EXPECT_EQ(AllValues(once), AllValues(*t->record)) << c.effects;
  }
  // Keys of no kind, a flat value for a weapon kind and values that are no number add nothing.
  auto t = CultivationTable::Construct();
  // Five parts, each failing in its own way: an unknown name, a weapon resistance without a
  // percent sign, a percent that is no number, an empty value and a part without a colon.
  t->GetNode(t->jmKeys[0])->effectText = "无名:5,刀抗:5,攻击:x%,防御:,速度";
  BWItem r;
  t->ApplyNodeEffects(r, t->jmKeys[0], 4);
  EXPECT_EQ(AllValues(r), AllValues(BWItem()));
  t->UpgradeNode("not a node");
  t->ApplyNodeEffects(r, "not a node", 1);
  EXPECT_EQ(t->GetScaledEffectText("not a node"), "");
  // Upgrading an unknown key returns without even creating the record.
  EXPECT_EQ(t->record, nullptr);
}

// Percents keep one decimal and flat values none, so level 4 turns 2.5% into 10.0% and 30 into
// 120. At level 0 the parts are still listed, with zeros.
TEST(CultivationTableTest, ScaledTextMultipliesByLevel) {
  auto t = CultivationTable::Construct();
  const std::string key = t->jmKeys[2];
  t->GetNode(key)->effectText = "攻击:2.5%,防御:30";
  EXPECT_EQ(t->GetScaledEffectText(key), "攻击:0.0%,防御:0");
  t->GetNode(key)->level = 4;
  EXPECT_EQ(t->GetScaledEffectText(key), "攻击:10.0%,防御:120");
}

TEST(CultivationTableTest, WrittenLevelsReadBackToAnEqualRecord) {
  auto live = CultivationTable::Construct();
  for (int i = 0; i < 3; ++i) live->UpgradeNode(live->jmKeys[3]);
  live->UpgradeNode(live->jmKeys[0]);
  // Setting the level directly bypasses UpgradeNode, so the effects are applied by hand on the
  // next line; otherwise the live record would lack what the copy rebuilds from the saved level.
  live->GetNode(live->xwKeys[5])->level = 2;  // unlocked and trained elsewhere
  live->ApplyNodeEffects(*live->record, live->xwKeys[5], 2);
  Json table = Json::object();
  live->WriteToTable(table);

  auto copy = CultivationTable::Construct();
  auto record = copy->ReadFromTable(table);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record, copy->record);
  EXPECT_EQ(AllValues(*record), AllValues(*live->record));
  EXPECT_EQ(Level(*copy, copy->jmKeys[3]), 3);
  EXPECT_EQ(Level(*copy, copy->xwKeys[5]), 2);
  EXPECT_EQ(Level(*copy, copy->xwKeys[0]), -1);
}

TEST(CultivationTableTest, ReadSkipsWhatItCannotUse) {
  auto t = CultivationTable::Construct();
  t->GetNode(t->jmKeys[0])->level = 7;
  // Neither entry: an empty record, levels kept.
  auto r = t->ReadFromTable(Json::object());
  EXPECT_EQ(AllValues(*r), AllValues(BWItem()));
  EXPECT_EQ(Level(*t, t->jmKeys[0]), 7);

  // Indexes outside 0 to 5, an index that is no number and an entry without a separator are
  // skipped. 2_999 is cut to kMaxLevel, 3_-8 is raised to -1, and 1_y leaves its node at 0.
  Json bad = {{CultivationTable::kSaveKeyFirstRow, "0_2|6_9|-1_3|x_4|1_y|2_999|3_-8|4"},
              {CultivationTable::kSaveKeySecondRow, ""}};
  t->ReadFromTable(bad);
  EXPECT_EQ(Level(*t, t->jmKeys[0]), 2);
  EXPECT_EQ(Level(*t, t->jmKeys[1]), 0);  // its level was no number
  EXPECT_EQ(Level(*t, t->jmKeys[2]), CultivationTable::kMaxLevel);
  EXPECT_EQ(Level(*t, t->jmKeys[3]), -1);
  EXPECT_EQ(Level(*t, t->xwKeys[0]), -1);  // empty row left alone
}

TEST(CultivationTableTest, AttachedHeroShowsTheTrainedSums) {
  auto t = CultivationTable::Construct();
  t->GetNode(t->jmKeys[1])->effectText = "攻击:2.5%,攻击:30";
  Json table = {{CultivationTable::kSaveKeyFirstRow, "0_0|1_2|2_0|3_0|4_0|5_0"}};
  t->ReadFromTable(table);
  UnitData hero;
  t->AttachToHero(hero);
  // Compares pointers: the hero holds the table's own record and not a copy.
  EXPECT_EQ(hero.GetBaoWu(), t->record);
  // At level 2 the two effects come to 50 tenths of a percent, shown as 5.0%, and a flat 60. The
  // upgrade below raises the flat part to 90.
  const std::string text = hero.GetBaoWu()->GetStatsText();
  EXPECT_NE(text.find("5.0%"), std::string::npos) << text;
  EXPECT_NE(text.find("60"), std::string::npos) << text;
  // Training after attaching reaches the hero: one record.
  t->UpgradeNode(t->jmKeys[1]);
  EXPECT_EQ(hero.GetBaoWu()->GetAtkD(), 90);

  auto fresh = CultivationTable::Construct();
  UnitData other;
  fresh->AttachToHero(other);
  // Attaching an untrained table has to create the record, or later upgrades would not reach this
  // hero.
  ASSERT_NE(fresh->record, nullptr);
  EXPECT_EQ(other.GetBaoWu(), fresh->record);
}

}  // namespace
}  // namespace game
