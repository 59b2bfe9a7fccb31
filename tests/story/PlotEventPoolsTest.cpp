/*
 * Checks how a PlotEvent offers random choices from its line pools, settles a city battle, scales
 * amounts by city level and walks shuffled indexes. Pools are added in stage order, and TryStart
 * uses the player's stage to pick one and queue a choice from it. The tests set progress, the
 * battle mark or the city record directly, then read the queue or the returned number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "core/ChoiceDialogRequest.h"
#include "core/ConfirmDialogRequest.h"
#include "core/DialogKeys.h"
#include "core/GameGlobals.h"
#include "core/Utils.h"
#include "data/ProgressCounters.h"
#include "story/PlotEvent.h"
#include "world/CtyInfo.h"

namespace game {
namespace {

class PlotEventPoolsTest : public StoryFixture {
 protected:
  // TryStart reads the stage from progress, so it must exist before an event starts. Flags are
  // reset because an active story scene makes FinishEvent do nothing.
  void SetUp() override {
    StoryFixture::SetUp();
    data->progress = std::make_shared<ProgressCounters>();
    GameGlobals::ResetFlags();
    Utils::ResetSharedRandom(42);
    event = std::make_shared<PlotEvent>(ctl, nullptr);
  }

  // Looks at the head of the queue only, so clear older steps first; an empty list means the head
  // is missing or not a choice.
  std::vector<std::string> Offered() {
    auto choice = std::dynamic_pointer_cast<ChoiceDialogRequest>(event->GetFirstStep());
    return choice ? choice->options : std::vector<std::string>{};
  }

  std::shared_ptr<PlotEvent> event;
};

TEST_F(PlotEventPoolsTest, ThePoolsAreTheFixedLinesThenTheTierTwiceOver) {
  event->AddPoolWithOptions(2, {"采药×1", "砍柴×2"}, {"闲逛"});
  event->AddPoolWithOptions(2, {"采药×4"}, {});
  ASSERT_EQ(event->linePools.size(), 2u);
  // Repeating the tier weights the draw: 采药×1 holds 2 of the 5 entries, while the fixed 闲逛 holds
  // 1.
  EXPECT_EQ(event->linePools[0], (std::vector<std::string>{"闲逛", "采药×1", "砍柴×2", "采药×1", "砍柴×2"}));
  EXPECT_EQ(event->linePools[1], (std::vector<std::string>{"采药×4", "采药×4"}));
}

TEST_F(PlotEventPoolsTest, RandomChoicesComeFromThePoolOfThePlayersStage) {
  event->AddLinePools({"a0", "b0", "c0"});
  event->AddLinePools({"a1", "b1", "c1"});
  event->AddLinePools({"a2", "b2", "c2"});
  struct Case {
    int stage;
    char pool;
  };
  // A stage past the last pool uses the last one: with three pools, stage 9 gives pool 2.
  for (const Case c : {Case{0, '0'}, Case{1, '1'}, Case{2, '2'}, Case{9, '2'}}) {
    SCOPED_TRACE(c.stage);
    data->progress->value2 = c.stage;
    event->ClearSteps();
    // TryStart returns false even though it queued a choice, so its result does not tell whether
    // there is something to show.
    EXPECT_FALSE(event->TryStart());
    const std::vector<std::string> offered = Offered();
    ASSERT_EQ(offered.size(), 3u);
    for (const std::string& line : offered) EXPECT_EQ(line.back(), c.pool) << line;
  }
}

TEST_F(PlotEventPoolsTest, AnEmptyPoolForTheStageQueuesNothing) {
  event->AddLinePools({"a0"});
  event->AddLinePools({});
  // Stage 1 picks the empty pool; there is no falling back to the filled pool 0.
  data->progress->value2 = 1;
  EXPECT_FALSE(event->TryStart());
  EXPECT_EQ(event->StepCount(), 0u);
}

TEST_F(PlotEventPoolsTest, AWonCityBattleRaisesTheCityLevelAndSaysSo) {
  event->cityInfo = std::make_shared<CtyInfo>();
  event->cityInfo->level = 2;
  // Only this mark ties the result to the city: a win takes the stored level from 2 to 3, and the
  // mark is then cleared so that it counts once.
  event->battleMark = PlotEvent::BtlTypeTY::CX;
  event->FinishEvent(true);
  EXPECT_EQ(event->cityInfo->level, 3);
  auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(event->GetFirstStep());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->speaker, DialogKeys::kNarrator);
  EXPECT_EQ(line->text, Utils::FormatPlaces(PlotEvent::kLevelUpFormat, {"4"}));  // shown as level + 1
  EXPECT_EQ(event->battleMark, PlotEvent::BtlTypeTY::None);

  event->ClearSteps();
  event->battleMark = PlotEvent::BtlTypeTY::CX;
  // A loss keeps the level, and the line is spoken by the side hero instead of the narrator.
  event->FinishEvent(false);
  EXPECT_EQ(event->cityInfo->level, 3);
  line = std::dynamic_pointer_cast<ConfirmDialogRequest>(event->GetFirstStep());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->speaker, DialogKeys::kSideHero);

  event->ClearSteps();
  event->FinishEvent(true);  // no city battle: the level stays and nothing is said
  EXPECT_EQ(event->cityInfo->level, 3);
  EXPECT_EQ(event->StepCount(), 0u);
}

TEST_F(PlotEventPoolsTest, CityAmountsScaleByLevelInSinglePrecision) {
  struct Case {
    int level, amount, scaled;
  };
  // The rows fit a factor of 1 + 0.2 × level with the fraction dropped: 7 × 1.2 = 8.4 gives 8, 3 ×
  // 1.4 = 4.2 gives 4. A negative amount moves toward zero, so -8.4 gives -8, not -9.
  for (const Case c : {Case{0, 7, 7}, Case{1, 7, 8}, Case{3, 100, 160}, Case{1, -7, -8}, Case{2, 3, 4}}) {
    event->cityInfo = std::make_shared<CtyInfo>();
    event->cityInfo->level = c.level;
    EXPECT_EQ(event->ScaleByCityLevel(c.amount), c.scaled) << c.level << " " << c.amount;
    EXPECT_EQ(event->AddCityLevel(c.amount), c.amount + c.level);
  }
  // Without a city record the amount passes through unscaled.
  event->cityInfo.reset();
  EXPECT_EQ(event->ScaleByCityLevel(9), 9);
}

// Records the values that the walk hands to OnEntryValue, in call order.
class CountingEvent : public PlotEvent {
 public:
  using PlotEvent::PlotEvent;
  void OnEntryValue(int value) override { seen.push_back(value); }
  std::vector<int> seen;
};

TEST_F(PlotEventPoolsTest, ShuffledIndexesVisitEachValueOnce) {
  auto counting = std::make_shared<CountingEvent>(ctl, nullptr);
  for (int n : {1, 2, 7, 30}) {
    counting->seen.clear();
    counting->WalkShuffledIndexes(0, n);
    // Sorting a copy shows that 0 to n - 1 each came once, and leaves the visiting order in seen
    // for the last check.
    std::vector<int> sorted = counting->seen;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) all[static_cast<size_t>(i)] = i;
    EXPECT_EQ(sorted, all) << n;
  }
  // Only the walk of 30 is left in seen. It must differ from counting order, which a walk of 1
  // could not show.
  EXPECT_NE(counting->seen, [] {
    std::vector<int> in(30);
    for (int i = 0; i < 30; ++i) in[static_cast<size_t>(i)] = i;
    return in;
  }());
}

}  // namespace
}  // namespace game
