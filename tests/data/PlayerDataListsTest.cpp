/*
 * Checks the parts of the player record kept as delimited texts or indexed lists: entry records,
 * state records, skill slots and once-flags, together with the draws of a new game. Tests that
 * need a controller derive from WithController and reach the record through data, while the others
 * build a PlayerData of their own. Where a text is written and read back, the expected strings pin
 * the field order that both directions share.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/EntryRecordText.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/SkillSlotData.h"
#include "engine/Random.h"
#include "panels/TaskLayout.h"

namespace game::test {
namespace {

// The records read as name, count, level and an optional note, split by bars. The second "li" is a
// deliberate duplicate, and the task panel is attached so that the tests can see when a change
// asks it to refresh.
class EntryRecordTest : public WithController {
 protected:
  void SetUp() override {
    WithController::SetUp();
    taskLayout = SceneHeld<TaskLayout>::Make("TaskLayout");
    ctl->taskLayout = taskLayout.get();
    data->entryRecords = {"li|0|3", "wang|1|5|东门.北街.", "li|2|9", "zhao|2|1"};
  }
  SceneHeld<TaskLayout> taskLayout;
};

TEST_F(EntryRecordTest, GettersFindTheFirstRecordOrDefault) {
  EXPECT_EQ(data->GetEntryCount("li"), 0);
  EXPECT_EQ(data->GetEntryLevel("li"), 3);  // the later duplicate is never seen
  EXPECT_EQ(data->GetEntryCount("wang"), 1);
  EXPECT_EQ(data->GetEntryCount("nobody"), 0);
  EXPECT_EQ(data->GetEntryLevel("nobody"), 1);
  EXPECT_EQ(data->CountActiveEntries(), 2);
}

TEST_F(EntryRecordTest, SetEntryCountKeepsLevelAndNote) {
  // Rewrites one field of the first match: "li|0|3" becomes "li|2|3", while the duplicate at index
  // 2 keeps its own count.
  data->SetEntryCount("li", 2);
  EXPECT_EQ(data->entryRecords[0], "li|2|3");  // no note stays without one
  EXPECT_TRUE(taskLayout->isUpdateZJ);
  data->SetEntryCount("wang", 0);
  EXPECT_EQ(data->entryRecords[1], "wang|0|5|东门.北街.");
  EXPECT_EQ(data->entryRecords[2], "li|2|9");

  // Lowered by hand, since the changes above raised it. An unknown name must neither raise it
  // again nor append a record.
  taskLayout->isUpdateZJ = false;
  data->SetEntryCount("nobody", 1);
  EXPECT_FALSE(taskLayout->isUpdateZJ);
  EXPECT_EQ(data->entryRecords.size(), 4u);
}

TEST_F(EntryRecordTest, NotesAreAddedLastAndShownWithoutEmptyParts) {
  // The note becomes the fourth field, and its parts end in dots. "甲..乙." splits into 甲, an empty
  // part, 乙 and an empty part, and the empty ones are left out of the shown text.
  data->SetEntryNote("li", "甲..乙.");
  EXPECT_EQ(data->entryRecords[0], "li|0|3|甲..乙.");
  EXPECT_TRUE(taskLayout->isUpdateZJ);
  EXPECT_EQ(data->GetEntryText("li"), "线索： 甲 乙");
  EXPECT_EQ(data->GetEntryText("wang"), "线索： 东门 北街");
  EXPECT_EQ(data->GetEntryText("zhao"), "暂无线索");  // no note
  EXPECT_EQ(data->GetEntryText("nobody"), "暂无线索");
  data->SetEntryNote("zhao", "无标记");
  EXPECT_EQ(data->GetEntryText("zhao"), "暂无线索");  // a note without the marker
}

TEST(EntryRecordTextTest, SplitKeepsEmptyFieldsAndRoundTrips) {
  // The last bar opens one more, empty field. Dropping it would lose a bar when the four fields
  // are joined again, and the fields of a saved record would shift.
  EXPECT_EQ(EntryRecordText::Split("a||b|", '|'), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(EntryRecordText("a||b|").ToText(), "a||b|");
  const EntryRecordText r("k|x|7");
  EXPECT_EQ(r.FieldInt(1, -1), -1);  // not a number
  EXPECT_EQ(r.FieldInt(2, -1), 7);
  // The record has three fields, so index 5 gives the fallback just as an unreadable number does.
  EXPECT_EQ(r.FieldInt(5, -1), -1);
  EXPECT_EQ(EntryRecordText::ParseWholeOr("", 4), 4);
  // Eleven digits do not fit an int, so the fallback is returned and not a wrapped number.
  EXPECT_EQ(EntryRecordText::ParseWholeOr("99999999999", 4), 4);
  EXPECT_EQ(EntryRecordText::ParseWholeOr("-12", 4), -12);
}

TEST(StateRecordTest, ReachedRecordOfSameValueKeepsAnUnlockedOne) {
  const std::string reached = std::string(PlayerData::kRecordStateReached);
  const std::string locked = std::string(PlayerData::kRecordStateLocked);
  struct Case {
    const char* what;
    std::string stored;
    std::string incoming;
    bool replaced;
  };
  // A stored record gives way to the incoming one except in one case: the incoming state is
  // reached, the value after the bar is the same, and the stored state is past locked. A claimed
  // reward thus cannot turn claimable again, while a new value such as d2 starts afresh.
  const Case cases[] = {
      {"absent key always stores", "", reached + "|d1", true},
      {"another state replaces", "2|d1", "2|d1", true},
      {"locked is replaced by reached of the same value", locked + "|d1", reached + "|d1", true},
      {"claimed of the same value survives reached", "2|d1", reached + "|d1", false},
      {"reached of a new value replaces", "2|d1", reached + "|d2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData d;
    if (!c.stored.empty()) d.recordsA["k"] = c.stored;
    // The result is true even where the stored text is kept, so a caller cannot tell from it
    // whether a record was replaced.
    EXPECT_TRUE(d.SetRecordIfNewer("k", c.incoming));
    EXPECT_EQ(d.recordsA["k"], c.replaced ? c.incoming : c.stored);
    // The second table follows the same rule.
    if (!c.stored.empty()) d.recordsB["k"] = c.stored;
    EXPECT_TRUE(d.SetRecordIfNewer2("k", c.incoming));
    EXPECT_EQ(d.recordsB["k"], c.replaced ? c.incoming : c.stored);
  }
}

class NewGameTest : public WithController {};

TEST_F(NewGameTest, SixSlotsInWeaponOrderAndTheOwner) {
  engine::Random::Global().Seed(7);
  // Cleared so that the check below sees StartNewGame set it, not the fixture.
  data->gameCtl = nullptr;
  data->StartNewGame(ctl.get());
  EXPECT_EQ(data->gameCtl, ctl.get());
  EXPECT_EQ(data->ownerUserId, "user-1");
  EXPECT_GE(data->namePoolIndex, 0);
  EXPECT_LE(data->namePoolIndex, 2);
  // The roll is 1 to 999 plus 12 * 6 = 72, so the record holds 73 to 1071.
  EXPECT_GE(data->rollBase, 1 + 12 * 6);
  EXPECT_LE(data->rollBase, 999 + 12 * 6);
  ASSERT_NE(data->progress, nullptr);
  EXPECT_EQ(data->skillSlotTexts.size(), 6u);
  const SkillEnum order[] = {SkillEnum::Jian,    SkillEnum::Dao,   SkillEnum::Qiang,
                             SkillEnum::ShouTao, SkillEnum::HuWan, SkillEnum::Nu};
  ASSERT_EQ(data->skillSlots.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(data->skillSlots[i]->weaponKind, order[i]) << i;
    EXPECT_FALSE(data->skillSlots[i]->slotName.empty());
    EXPECT_EQ(data->skillSlots[i]->owner, data);
    EXPECT_EQ(data->skillSlots[i]->exp, 0);
  }

  // The same seed draws the same record.
  PlayerData again;
  // The generator is shared and the first game has used up draws, so it needs the same seed again
  // before the second one.
  engine::Random::Global().Seed(7);
  again.StartNewGame(ctl.get());
  EXPECT_EQ(again.namePoolIndex, data->namePoolIndex);
  EXPECT_EQ(again.rollBase, data->rollBase);
}

TEST(SkillSlotTextTest, SlotsRoundTripThroughTheirTexts) {
  PlayerData d;
  d.StartNewGame(nullptr);
  // The calls ending in H, J, I, K and L fill atk, hit, crt, suck and pie in that order. Five
  // different amounts make an exchange of two fields visible in the text.
  d.skillSlots[1]->exp = 1234;
  d.skillSlots[1]->AddSkillValueH(5);
  d.skillSlots[1]->AddSkillValueJ(6);
  d.skillSlots[1]->AddSkillValueI(7);
  d.skillSlots[1]->AddSkillValueK(8);
  d.skillSlots[1]->AddSkillValueL(9);
  d.WriteSkillSlotTexts();
  ASSERT_EQ(d.skillSlotTexts.size(), 6u);
  EXPECT_EQ(d.skillSlotTexts[1], "1234|5|6|7|8|9");  // experience, then atk hit crt suck pie

  PlayerData loaded;
  loaded.skillSlotTexts = d.skillSlotTexts;
  // Slots past the six known ones are still built, with the Normal kind and no name. Fields
  // missing at the end of a text read as 0: "5|1" gives exp 5, atk 1 and pie 0.
  loaded.skillSlotTexts.push_back("5|1");  // a seventh slot, short and nameless
  loaded.BuildSkillSlots(false);
  ASSERT_EQ(loaded.skillSlots.size(), 7u);
  const SkillSlotData& s = *loaded.skillSlots[1];
  EXPECT_EQ(s.weaponKind, SkillEnum::Dao);
  EXPECT_EQ(s.exp, 1234);
  EXPECT_EQ(s.atk, 5);
  EXPECT_EQ(s.hit, 6);
  EXPECT_EQ(s.crt, 7);
  EXPECT_EQ(s.suck, 8);
  EXPECT_EQ(s.GetSkillValue(), 135);
  const SkillSlotData& extra = *loaded.skillSlots[6];
  EXPECT_EQ(extra.weaponKind, SkillEnum::Normal);
  EXPECT_TRUE(extra.slotName.empty());
  EXPECT_EQ(extra.exp, 5);
  EXPECT_EQ(extra.atk, 1);
  EXPECT_EQ(extra.pie, 0);
}

TEST(OnceFlagTest, FlagsSetOnceAndOutOfRangeIsIgnored) {
  PlayerData d;
  EXPECT_FALSE(d.IsFlagSet(4));
  d.SetFlagInArray(4);
  // Index 5 is one past the five flags and -1 is before them. Both writes are dropped, and reading
  // index 5 gives false.
  d.SetFlagInArray(5);
  d.SetFlagInArray(-1);
  EXPECT_TRUE(d.IsFlagSet(4));
  EXPECT_FALSE(d.IsFlagSet(0));
  EXPECT_FALSE(d.IsFlagSet(5));
}

}  // namespace
}  // namespace game::test
