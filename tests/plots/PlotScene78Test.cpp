// The mountain towns' city scene: its pools, the fight-or-flee encounters (the shared one
// twice), the rest, the find, the offering, the advertisement offer and the passer-by's gift.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CityScenePlay.h"
#include "core/DialogBox.h"
#include "core/RunState.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/AndroidNames.h"
#include "engine/AndroidProxy.h"
#include "engine/AndroidSide.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "online/NativeCallBridge.h"
#include "plots/CityScenePools.h"
#include "plots/StoryLabels.h"
#include "plots/cities/CityLabels.h"
#include "plots/cities/MarketLabels.h"
#include "plots/cities/PlotScene78.h"
#include "skills/Skill.h"

namespace game::test {
namespace {

namespace sl = story_labels;
namespace cl = city_labels;
namespace ml = market_labels;
namespace an = engine::android;
using Pools = CityScenePools;
using Scene = PlotScene78;

// Plays one city scene's encounters through the dialogue queue and checks what each choice does to
// battles, bag, hero and player numbers. Apart from the pool test, a test builds a scene for a
// city level, hands it an action with a count, then walks the steps queued on root by choosing
// options and tapping lines. Battles are read back from the recorded posts, so a loop that counts
// them clears both root and posts between rounds. Outcomes that depend on chance are repeated
// until both branches must have appeared. The advertisement tests add clocks moved by hand,
// because the reward depends on the time watched.
class PlotScene78Test : public CityScenePlay {
 protected:
  std::shared_ptr<Scene> MakeScene(int level = 0) { return MakeCityScene<Scene>(level); }
};

TEST_F(PlotScene78Test, PoolsHoldTheFixedEntriesAlsoInACityWithoutOffers) {
  struct Case {
    std::string_view city;
    int level;
    // Entries that stay in a pool when the city's offers and the idle entries A07 and A08 are left
    // out.
    size_t fixed;
    int repeats;
    // Expected number of A07 entries in the third pool; the rows show two at level 2 and none at
    // level 8 for the same city.
    int idle2;
  };
  // 杭州 has an offer text; 桂林 has none, which once left it without pools.
  for (const Case c : {Case{Scene::Y18, 2, 3, 2, 2}, Case{Scene::Y18, 8, 3, 2, 0}, Case{Scene::Y19, 0, 8, 2, 2}}) {
    SCOPED_TRACE(std::string(c.city) + " " + std::to_string(c.level));
    root->ClearSteps();
    auto scene = Scene::Create(ctl, AddCity(c.city, c.level), root);
    ASSERT_EQ(scene->linePools.size(), 3u);
    for (size_t t = 0; t < 3; ++t) {
      const std::vector<std::string>& pool = scene->linePools[t];
      EXPECT_EQ(pool[0], c.city == Scene::Y18 ? Scene::A46 : Scene::A50);
      // A city without offers may have fewer option tiers than pools, so a missing tier counts as
      // zero offers instead of being indexed.
      const size_t offers = t < scene->cityOptionTiers.size() ? scene->cityOptionTiers[t].size() : 0;
      // Idle entries vary with the level, so they are taken out before comparing. With 3 fixed
      // entries and 4 offers entered twice, for example, 3 + 4 * 2 = 11 entries must remain.
      EXPECT_EQ(pool.size() - CountIn(pool, cl::A07) - CountIn(pool, cl::A08),
                c.fixed + offers * static_cast<size_t>(c.repeats));
    }
    EXPECT_EQ(CountIn(scene->linePools[2], cl::A07), c.idle2);
  }
}

TEST_F(PlotScene78Test, EachEncounterFightsItsRankAndFileEnemyByTheCount) {
  for (const Scene::EncounterRow& row : Scene::Encounters()) {
    SCOPED_TRACE(std::string(row.action));
    // A generic key may fill several slots of a side, which is what lets a count of 4 become four
    // copies of one enemy below.
    EXPECT_TRUE(BtlInfo::IsGenericKey(row.enemy));
    root->ClearSteps();
    posts.clear();
    auto scene = MakeScene(0);
    scene->HandleCityAction(std::string(row.action), 4);
    if (row.action == cl::A06) Choose(0);  // past the shared encounter first
    Lines();
    EXPECT_EQ(Options(), (std::vector<std::string>{std::string(Scene::O2), std::string(Scene::O3)}));
    // Fleeing the shared encounter can fail and start a battle of its own while its lines are
    // tapped. Dropping the posts here leaves just the battle of the row under test.
    posts.clear();
    Choose(1);
    ASSERT_EQ(Battles().size(), 1u);
    // The last group is the enemy side; the count given to the action sets its size.
    EXPECT_EQ(*Battles()[0]->groups.back(), std::vector<std::string>(4, std::string(row.enemy)));
  }
}

TEST_F(PlotScene78Test, TheSharedAmbushComesTwiceTheSharedOneFirst) {
  auto scene = MakeScene(0);
  scene->HandleCityAction(std::string(cl::A06), 2);
  int choices = 0;
  // Counts the choices while both encounters are still queued, before the first answer removes any
  // step.
  for (const auto& step : *root->GetStepQueue())
    choices += std::dynamic_pointer_cast<ChoiceDialogRequest>(step) ? 1 : 0;
  EXPECT_EQ(choices, 2);
  // Both fought: the shared encounter's battle, then the scene's, each of two P52.
  Choose(1);
  // The first fight leaves the second encounter's opening next in the queue, and its text begins
  // with the enemy count, here 2.
  const std::string second = Lines().at(0);
  EXPECT_EQ(second, "2" + std::string("个水匪又从芦苇荡里钻了出来！"));
  Choose(1);
  ASSERT_EQ(Battles().size(), 2u);
  for (const auto& battle : Battles())
    EXPECT_EQ(*battle->groups.back(), std::vector<std::string>(2, std::string(sl::P52)));
}

TEST_F(PlotScene78Test, FleeingEndsInTheEscapeTextOrACaughtLineWhoseTapStartsTheBattle) {
  int escaped = 0, caught = 0;
  // Whether the flight succeeds is left to chance, so forty rounds are played and both outcomes
  // must turn up at least once.
  for (int i = 0; i < 40; ++i) {
    root->ClearSteps();
    posts.clear();
    auto scene = MakeScene(0);
    scene->HandleCityAction(std::string(Scene::A52), 3);
    Choose(0);
    auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(root->GetFirstStep());
    ASSERT_TRUE(line);
    // An escape ends here: its line carries no click handler, so tapping it can start nothing.
    if (line->text == sl::T03) {
      ++escaped;
      EXPECT_FALSE(line->onClick);
      continue;
    }
    ++caught;
    EXPECT_EQ(line->text, PlotEvent::kAmbushCaughtLine);
    // Being caught does not post the battle at once. The handler on the line does it, so the
    // battle appears only after the tap made by Lines().
    EXPECT_TRUE(Battles().empty());
    Lines();
    ASSERT_EQ(Battles().size(), 1u);
    EXPECT_EQ(*Battles()[0]->groups.back(), std::vector<std::string>(3, std::string(sl::P42)));
  }
  EXPECT_GT(escaped, 0);
  EXPECT_GT(caught, 0);
}

TEST_F(PlotScene78Test, ARestRestoresTwiceTheLevelPlusTenUpToFull) {
  struct Case {
    int level, health, after;
  };
  // The gain is 2 * level + 10, capped at 100 percent: level 3 gives 10 + 16 = 26, while 95 + 10
  // at level 0 stops at 100.
  for (const Case c : {Case{0, 50, 60}, Case{0, 95, 100}, Case{3, 10, 26}}) {
    SCOPED_TRACE(c.level);
    root->ClearSteps();
    Hero().hpPercent = c.health;
    MakeScene(c.level)->HandleCityAction(std::string(Scene::A48), 1);
    EXPECT_EQ(Hero().hpPercent, c.after);
  }
}

TEST_F(PlotScene78Test, TheFindGivesMoreWithEitherArt) {
  struct Case {
    std::string_view art;
    int gain;
  };
  for (const Case c : {Case{"", 10}, Case{Scene::G19, 16}, Case{Scene::G20, 13}}) {
    SCOPED_TRACE(std::string(c.art));
    SetOnlyStatArt(c.art);
    // The same player collects in each round, so the gain is measured against a fresh starting
    // value and not against a fixed total.
    const int before = Player().GetNumberText77();
    MakeScene(0)->HandleCityAction(std::string(Scene::A47), 1);
    EXPECT_EQ(Player().GetNumberText77() - before, c.gain);
  }
}

TEST_F(PlotScene78Test, TheOfferingTakesStaminaAfterAConfirmationOrOnePill) {
  const int rank = Player().GetRankPoints();
  auto scene = MakeScene(0);
  // No pill: a tip and nothing taken.
  scene->HandleCityAction(std::string(Scene::A46), 1);
  Choose(1);
  EXPECT_EQ(TipText(), Scene::kOfferingMissingTip);
  EXPECT_EQ(Player().GetRankPoints(), rank);

  // A pill outside the other items' list is not offered: the tip again, nothing taken.
  tip->ShowHideLoading(false);
  auto pill = std::make_shared<ItemData>();
  pill->id = std::string(ml::D04);
  pill->count = 2;
  // Pushed straight into the consumables, past AddItemById, to put the pill in a list that the
  // offering does not search.
  HeroBag().consumables.push_back(pill);
  scene->HandleCityAction(std::string(Scene::A46), 1);
  Choose(1);
  EXPECT_EQ(TipText(), Scene::kOfferingMissingTip);
  EXPECT_EQ(pill->count, 2);
  EXPECT_EQ(Player().GetRankPoints(), rank);
  // Removes the misplaced pill, so that the later search through all lists sees just the pair
  // added below.
  HeroBag().consumables.clear();

  // The bag keeps the pill among the other items; one of two is offered from there.
  tip->ShowHideLoading(false);
  HeroBag().AddItemById(std::string(ml::D04), 2);
  ASSERT_TRUE(HeroBag().FindItemInList5Alt(ml::D04, 2));
  scene->HandleCityAction(std::string(Scene::A46), 1);
  Choose(1);
  EXPECT_EQ(Player().GetRankPoints(), RankAfter(rank, 300));
  // The second argument is the least count wanted: after one of two pills is given, a search for 1
  // succeeds and a search for 2 fails.
  EXPECT_TRUE(HeroBag().FindItemInList5Alt(ml::D04, 1));
  EXPECT_FALSE(HeroBag().FindItemAnyList(ml::D04, 2));

  // Stamina: asked first, paid on yes; too little shows the cost table's tip.
  for (const int held : {299, 300}) {
    SCOPED_TRACE(held);
    tip->ShowHideLoading(false);
    Player().resTimed = held;
    // Read again in each round, because the pill offering above has already raised the rank.
    const int before = Player().GetRankPoints();
    scene->HandleCityAction(std::string(Scene::A46), 1);
    Choose(2);
    // Choosing stamina only opens the question; nothing may be taken until the yes button is
    // tapped.
    EXPECT_EQ(Player().GetStoredInt17(), held);
    EXPECT_EQ(tip->SelectText(), Scene::kOfferingConfirm);
    ASSERT_TRUE(engine::Touch::TapPath("Canvas/TipLayout/msgSelectTr/btnY"));
    EXPECT_EQ(Player().GetStoredInt17(), held == 300 ? 0 : held);
    EXPECT_EQ(Player().GetRankPoints(), held == 300 ? RankAfter(before, 300) : before);
  }
}

TEST_F(PlotScene78Test, TheDeedRaisesStrengthAndGrainForConduct) {
  const int sw = Player().GetStoredInt2(), sed = Player().sed, k1 = TaskProgress(cl::K1);
  const int strength = Hero().profNu;
  auto scene = MakeScene(5);
  scene->HandleCityAction(std::string(Scene::A49), 1);
  // The first option declines, so the amount must stay as it was. The action is then queued afresh
  // for the accepting run.
  Choose(0);
  EXPECT_EQ(Player().GetStoredInt2(), sw);
  scene->HandleCityAction(std::string(Scene::A49), 1);
  Choose(1);
  // Level 5 doubles the base amounts: 50 becomes 100 here and 300 becomes 600 below.
  EXPECT_EQ(Hero().profNu - strength, 100);       // S(50) at level 5
  EXPECT_EQ(Player().GetStoredInt2() - sw, 600);  // S(300)
  EXPECT_EQ(Player().sed - sed, -4);
  EXPECT_EQ(TaskProgress(cl::K1) - k1, 1);
}

TEST_F(PlotScene78Test, TheGambleLosesAHundredSilverEvenBelowAHundredOrGivesStamina) {
  int losses = 0, gains = 0;
  for (int i = 0; i < 30; ++i) {
    root->ClearSteps();
    // Both amounts are reset each round, since the outcome is recognised by the exact balance: 50
    // - 100 = -50 marks a loss, which also shows that silver is not held at zero.
    Player().resYl = 50;
    Player().resTimed = 0;
    auto scene = MakeScene(2);
    scene->HandleCityAction(std::string(Scene::A50), 1);
    Lines();
    if (Player().GetStoredInt1() == -50) {
      ++losses;
      EXPECT_EQ(Player().GetStoredInt17(), 0);
    } else {
      ++gains;
      EXPECT_EQ(Player().GetStoredInt1(), 50);
      // At level 2 the gain is 100 * 2 + 200 = 400.
      EXPECT_EQ(Player().GetStoredInt17(), 400);  // 100 L + 200
    }
  }
  EXPECT_GT(losses, 0);
  EXPECT_GT(gains, 0);
}

TEST_F(PlotScene78Test, TheMerchantsShopOpensAtTheTapPastItsLine) {
  MakeScene(0)->HandleCityAction(std::string(Scene::A56), 1);
  // Handling the action only queues the line; the shop message must wait until Lines() taps past
  // it.
  EXPECT_EQ(Count(MsgCenter::Type::Shop_Open), 0);
  EXPECT_EQ(Lines(), std::vector<std::string>{std::string(sl::T27)});
  EXPECT_EQ(Count(MsgCenter::Type::Shop_Open), 1);
}

// Puts the engine's clock and the Android clock under the test's control, so that watching time
// can be set to the millisecond.
class AdOfferTest : public PlotScene78Test {
 protected:
  void SetUp() override {
    PlotScene78Test::SetUp();
    engine::Device::Get().UseManualClock(1'000'000);
    // The handler reads the member through this at each call, so later changes made by Wait are
    // seen by the code that asks for the time.
    engine::AndroidSide::Get().SetMethod(
        an::kSoundClass, an::kNativeMillis,
        [this](const engine::AndroidObject&, const engine::AndroidArgs&) { return engine::AndroidValue(android); });
  }
  // Both clocks move on together.
  void Wait(int millis) {
    // The device clock counts in seconds and the Android one in milliseconds: a wait of 3001 adds
    // 3.001 to the first and 3001 to the second.
    engine::Device::Get().AdvanceManualClock(millis / 1000.0);
    android += millis;
  }
  // Takes the offer; the gems it names.
  int TakeOffer(const std::shared_ptr<Scene>& scene) {
    scene->HandleCityAction(std::string(Scene::A57), 1);
    const std::string line = Lines().at(0);
    int n = 0;
    // Joins all the digits of the line into one number, so "1" then "2" gives 12. This works only
    // while the offer's line names no other number.
    for (char ch : line)
      if (ch >= '0' && ch <= '9') n = n * 10 + (ch - '0');
    Choose(1);
    return n;
  }
  int64_t android = 50'000;
};

TEST_F(AdOfferTest, AnAdvertisementWatchedOverThreeSecondsGivesTheNamedGems) {
  struct Case {
    int watched;
    bool rewarded;
  };
  // One row lies just past three seconds and the other below, so the first pays the named gems and
  // the second pays none.
  for (const Case c : {Case{3001, true}, Case{2500, false}}) {
    SCOPED_TRACE(c.watched);
    root->ClearSteps();
    auto scene = MakeScene(0);
    const int n = TakeOffer(scene);
    EXPECT_GE(n, 5);
    EXPECT_LT(n, 16);
    // Accepting the offer has already set the mark; its value is kept to show that the callback
    // moves it on.
    const double mark = scene->timeMark;
    EXPECT_GT(mark, 0);
    const int gems = RunState::GetInstanceRun().GetBaoShi();
    // The newest proxy belongs to the offer just accepted; earlier rounds may have left others in
    // the list.
    auto proxy = engine::AndroidSide::Get().Proxies().back();
    Wait(c.watched);
    proxy->Invoke(an::kAdOnComplete);
    Step();
    EXPECT_EQ(RunState::GetInstanceRun().GetBaoShi() - gems, c.rewarded ? n : 0);
    // Past the bridge's own minimum the callback runs either way and moves the mark on.
    EXPECT_GT(scene->timeMark, mark);
  }
}

// Played in the dialogue box: the press moves the box past the choice, so the reward that
// comes later leaves the line after the choice standing.
TEST_F(AdOfferTest, TheRewardAfterThePressKeepsTheLineThatFollowsTheChoice) {
  DialogBox* box = DialogBox::Build(canvas);
  ctl->chapterView = box;
  // A new event replaces the fixture's before the scene is made, so the scene queues its steps on
  // the root that the box will play.
  root = std::make_shared<PlotEvent>(ctl, nullptr);
  auto scene = MakeScene(0);
  scene->HandleCityAction(std::string(Scene::A57), 1);
  // Added after the action, so it stands in the queue directly behind the offer's choice.
  root->AddDialogueLine(std::string(sl::S01), "下一句");
  box->StartDialog(root);
  Step();
  ASSERT_TRUE(engine::Touch::TapPath("Canvas/DialogBox/imgBg"));  // past the offer's line
  ASSERT_TRUE(box->choicePanel);
  box->choicePanel->Child(1)->GetComponent<engine::Button>()->Click();  // watch it
  // Reads the last entry in the box's content, which is the line shown most recently.
  auto newest = [box] {
    engine::Object* content = box->GetContentRoot();
    return content->Child(content->ChildCount() - 1)->GetComponentInChildren<engine::Text>(true)->text;
  };
  // The press alone has already moved the box to this line, before any reward arrives.
  ASSERT_EQ(newest(), "下一句");
  auto proxy = engine::AndroidSide::Get().Proxies().back();
  Wait(3001);
  proxy->Invoke(an::kAdOnComplete);
  Step();
  EXPECT_TRUE(box->IsShowing());
  EXPECT_EQ(newest(), "下一句");
  // The line is left for its own tap, which ends the dialogue.
  ASSERT_TRUE(engine::Touch::TapPath("Canvas/DialogBox/imgBg"));
  EXPECT_FALSE(box->IsShowing());
}

TEST_F(PlotScene78Test, ThePassersByGiftIsSmallAndUnscaled) {
  for (int i = 0; i < 20; ++i) {
    // The gift adds to the player in each round, so the bounds apply to the difference. Level 9 is
    // used because a scaled gift would leave these small ranges.
    const int yl = Player().GetStoredInt1(), sw = Player().GetStoredInt2();
    MakeScene(9)->HandleCityAction(std::string(cl::A33), 1);
    EXPECT_GE(Player().GetStoredInt1() - yl, 10);
    EXPECT_LE(Player().GetStoredInt1() - yl, 35);
    EXPECT_GE(Player().GetStoredInt2() - sw, 2);
    EXPECT_LE(Player().GetStoredInt2() - sw, 7);
  }
}

}  // namespace
}  // namespace game::test
