/*
 * Checks that PlotCostTable takes a cost from the one resource its key names, refuses without side
 * effects when it can't, and returns list texts that follow the story's own. Charges act on the
 * player data held by the controller, and a shortage is reported through the controller's tip
 * layout, so the tests read both after a call.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "StoryTestSupport.h"
#include "data/ResourceKeys.h"
#include "story/PlotCostTable.h"
#include "story/StoryManager.h"
#include "world/PlaceLabels.h"

namespace game {
namespace {

class PlotCostTableTest : public StoryFixture {};

TEST_F(PlotCostTableTest, EachKeyChargesItsOwnResource) {
  struct Case {
    std::string_view key;
    int PlayerData::*field;  // null: the number text
  };
  const Case cases[] = {
      {ResourceKeys::kYc, &PlayerData::resYc},        {ResourceKeys::kYl, &PlayerData::resYl},
      {ResourceKeys::kMc, &PlayerData::resMc},        {ResourceKeys::kTimed, &PlayerData::resTimed},
      {PlotCostTable::kCoinsKey, &PlayerData::coins}, {ResourceKeys::kSw, &PlayerData::resSw},
      {PlotCostTable::kZhenqiKey, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key));
    // Each key gets new player data, so an earlier charge can't hide a wrong one. The controller
    // and the data must be linked again in both directions after the swap.
    data = std::make_shared<PlayerData>();
    ctl->playerData = data;
    data->gameCtl = ctl;
    const PlayerData fresh;
    if (c.field) {
      (*data).*c.field = 10;
    } else {
      // This amount is kept as text, so it is set through the string and read back as a number by
      // GetNumberText77.
      data->numTextA = "10";
    }
    EXPECT_TRUE(PlotCostTable::SpendResource(c.key, 4));
    EXPECT_EQ(c.field ? (*data).*c.field : data->GetNumberText77(), 6);
    // Compares the other fields with untouched defaults. For the text resource c.field is null, so
    // all six numbers are checked.
    for (int PlayerData::*other : {&PlayerData::resYc, &PlayerData::resYl, &PlayerData::resMc, &PlayerData::resTimed,
                                   &PlayerData::coins, &PlayerData::resSw}) {
      if (other != c.field) {
        EXPECT_EQ((*data).*other, fresh.*other);
      }
    }
    if (c.field) {
      EXPECT_EQ(data->numTextA, fresh.numTextA);
    }
  }
}

TEST_F(PlotCostTableTest, AShortResourceShowsItsTipAndAnUnknownKeyNothing) {
  // One short of the cost: the charge is refused whole and the 599 stays.
  data->resTimed = 599;
  EXPECT_FALSE(PlotCostTable::SpendResource(ResourceKeys::kTimed, 600));
  EXPECT_EQ(data->resTimed, 599);
  ASSERT_TRUE(ctl->tipLayout->IsTipShowing());
  EXPECT_EQ(ctl->tipLayout->ContentText(), "体力不足");
  // The tip must be closed first, or the later checks for no tip would see this one.
  ctl->tipLayout->Close(true);

  data->resTimed = 600;
  EXPECT_TRUE(PlotCostTable::SpendResource(ResourceKeys::kTimed, 600));  // enough when equal
  EXPECT_EQ(data->resTimed, 0);
  EXPECT_FALSE(ctl->tipLayout->IsTipShowing());

  const int gold = data->resYl;
  // An unknown key fails like a shortage does, but without a tip, so callers can't count on a
  // message after false.
  EXPECT_FALSE(PlotCostTable::SpendResource("no such resource", 1));
  EXPECT_FALSE(ctl->tipLayout->IsTipShowing());
  EXPECT_EQ(data->resYl, gold);
}

TEST_F(PlotCostTableTest, TheCityListIsTheStoryButOneEntry) {
  StoryManager story;
  story.BuildStoryTexts();
  for (int n = 0; n < 76; ++n) {
    const auto text = PlotCostTable::GetListText(n);
    ASSERT_TRUE(text.has_value()) << n;
    if (n == 20) {
      EXPECT_EQ(*text, place::kC35);
      // Confirms that the story's own text differs at entry 20, so the exception is a real one.
      EXPECT_NE(*text, story.StoryTexts()[20]);
    } else {
      EXPECT_EQ(*text, story.StoryTexts()[static_cast<size_t>(n)]) << n;
    }
  }
  EXPECT_FALSE(PlotCostTable::GetListText(-1).has_value());  // the step before step 0
  EXPECT_FALSE(PlotCostTable::GetListText(76).has_value());
}

}  // namespace
}  // namespace game
