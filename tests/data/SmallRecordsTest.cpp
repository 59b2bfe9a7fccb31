/*
 * Checks two small save records: a skill slot, whose level follows from its experience and its
 * owner's cap, and a set of four counters that goes to JSON text and back. Each test builds its
 * own records, with no fixture behind them. Expected experience values count in steps of 946 per
 * level.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/SkillSlotData.h"

namespace game::test {
namespace {

TEST(SkillSlotDataTest, LevelIsCappedByTheOwnersSkillLevelCap) {
  PlayerData owner;
  owner.skillLevelCap = 5;
  SkillSlotData slot(&owner);
  EXPECT_EQ(slot.GetSkillLevel(), 1);
  slot.exp = 10000;
  EXPECT_EQ(slot.GetSkillLevel(), 5);

  slot.exp = 3 * 946 + 900;  // level 4
  EXPECT_EQ(slot.AddSkillExp(0), 0);
  EXPECT_EQ(slot.exp, 3 * 946 + 900);
  // 3738 + 100 = 3838 reaches level 5, the cap, so exp moves on to 4730 instead of keeping the
  // plain sum.
  EXPECT_EQ(slot.AddSkillExp(100), 1);
  EXPECT_EQ(slot.exp, 5 * 946);  // held at the cap's experience
  EXPECT_EQ(slot.AddSkillExp(5000), 0);
  EXPECT_EQ(slot.exp, 5 * 946);

  owner.skillLevelCap = 20;
  slot.exp = 946 + 473;
  // 1419 + 1892 = 3311 is 473 into level 4: two levels up from 2, and half of 946.
  EXPECT_EQ(slot.AddSkillExp(946 * 2), 2);
  EXPECT_EQ(slot.GetSkillProgressText(), "50.00");
}

TEST(SkillSlotDataTest, PierceIsKeptInSteps) {
  SkillSlotData slot(nullptr);
  EXPECT_EQ(slot.AddSkillValueL(3), 3);
  EXPECT_EQ(slot.GetSkillValue(), 45);
  EXPECT_EQ(slot.AddSkillValueI(-2), -2);  // no adder clamps
}

TEST(ProgressCountersTest, JsonTextRoundTripsInItsKeyOrder) {
  ProgressCounters p;
  p.value1 = 11;
  p.SetValue2(22);
  p.SetValue3(33);
  p.SetValue4(1);
  EXPECT_TRUE(p.changed);
  // value1 was set first but is written last, since the text follows the writer's own key order.
  EXPECT_EQ(p.ToJsonText(), R"({"v2":22,"v3":33,"v4":1,"v1":11})");

  const auto back = ProgressCounters::LoadFromHashtable(nlohmann::ordered_json::parse(p.ToJsonText()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->value1, 11);
  EXPECT_EQ(back->value2, 22);
  EXPECT_EQ(back->value3, 33);
  EXPECT_EQ(back->value4, 1);
  EXPECT_FALSE(back->changed);
}

TEST(ProgressCountersTest, MissingValuesReadZeroAndBadOnesFailTheRead) {
  const auto empty = ProgressCounters::LoadFromHashtable(nlohmann::ordered_json::object());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->value1 + empty->value2 + empty->value3 + empty->value4, 0);
  // Null or an array yields no record, while an empty object yields one that reads zero.
  EXPECT_EQ(ProgressCounters::LoadFromHashtable(nullptr), nullptr);
  EXPECT_EQ(ProgressCounters::LoadFromHashtable(nlohmann::ordered_json::array()), nullptr);

  const auto text = ProgressCounters::LoadFromHashtable(nlohmann::ordered_json{{"v3", "7"}});
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->value3, 7);
  EXPECT_THROW(ProgressCounters::LoadFromHashtable(nlohmann::ordered_json{{"v2", "x1"}}), InvalidValueError);
}

}  // namespace
}  // namespace game::test
