/*
 * Drives a PlotEvent's battle starters and its city actions against a map with one selected city.
 * A battle shows up as a City_GetTo post, which the recorder keeps, while questions and lines land
 * in the event's step queue. The tests take the last matching step, call its callback by hand in
 * place of a click, then look at the posts again. Posts pile up over a test, so an expected count
 * includes battles started earlier, whereas the queue can be cleared between rounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "core/ChoiceDialogRequest.h"
#include "core/ConfirmDialogRequest.h"
#include "core/GameGlobals.h"
#include "core/Utils.h"
#include "data/ProgressCounters.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "missions/BtlInfo.h"
#include "story/PlotEvent.h"
#include "support/PostRecorder.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"

namespace game {
namespace {

using Keys = std::vector<std::string>;

class PlotBattlesTest : public StoryFixture {
 protected:
  // The base SetUp runs first because data and ctl are used right after it. Map and controller are
  // linked both ways, and the selected city gives battles their place: 街市 and 7 come back as
  // placeName and placeIndex.
  void SetUp() override {
    StoryFixture::SetUp();
    data->progress = std::make_shared<ProgressCounters>();
    data->hero = std::make_shared<UnitData>();
    engine::Object* mapObject = engine::Object::Create("bigMap");
    CityMapPanel* map = mapObject->AddComponent<CityMapPanel>();
    map->gameCtlN = ctl;
    ctl->bigMap = map;
    city = mapObject->CreateChild("街市")->AddComponent<CityItem>();
    city->id = 7;
    map->cityNodes.emplace_back(city);
    map->SelectCity(city);
    event = std::make_shared<PlotEvent>(ctl, nullptr);
    // The event is made without a city, so its record is set by hand; the challenge test writes
    // the level into it.
    event->cityInfo = CtyInfo::Construct("街市");
  }

  // The battles posted so far.
  std::vector<std::shared_ptr<BtlInfo>> Battles() const {
    std::vector<std::shared_ptr<BtlInfo>> out;
    // Posts of other types and payloads of another kind are skipped. The rest keep their posting
    // order, which lets a test match battles by index.
    for (const auto& p : posts.posts) {
      if (p.type != MsgCenter::Type::City_GetTo) continue;
      if (const auto* info = PayloadAs<std::shared_ptr<BtlInfo>>(p.payload)) out.push_back(*info);
    }
    return out;
  }
  std::shared_ptr<ChoiceDialogRequest> LastChoice() const {
    std::shared_ptr<ChoiceDialogRequest> last;
    // Walks the whole queue so that the last choice wins over others still queued; null means
    // there is none.
    for (const auto& step : *event->GetStepQueue())
      if (auto c = std::dynamic_pointer_cast<ChoiceDialogRequest>(step)) last = c;
    return last;
  }
  std::shared_ptr<ConfirmDialogRequest> LastLine() const {
    std::shared_ptr<ConfirmDialogRequest> last;
    for (const auto& step : *event->GetStepQueue())
      if (auto l = std::dynamic_pointer_cast<ConfirmDialogRequest>(step)) last = l;
    return last;
  }

  test::PostRecorder posts;
  CityItem* city = nullptr;
  std::shared_ptr<PlotEvent> event;
};

TEST_F(PlotBattlesTest, EachStartBuildsItsSidesAtTheCurrentCity) {
  // The follower joins the hero in battles 0 and 2, but the timed battle (1) and the solo one (4)
  // leave the hero alone.
  data->followerIds = {"f1"};
  event->StartCityBattle(2, {"tpl_a_dizi"});
  event->StartTimedCityBattle(1, 5, {"boss"});
  event->StartCityBattleWithIds(1, true, {"ally"}, {"x"});
  event->StartLeveledCityBattle(1, 4, {"y"});
  event->StartSoloCityBattle(1, {"z"});
  event->StartCityBattleGroups({{"a", "b"}, {"c"}});
  event->StartTeamBattle({"t1", "t2"});
  event->StartLeiTaiBattle(3);
  const auto battles = Battles();
  // An assert, because the indexes below would run past the end on a short list.
  ASSERT_EQ(battles.size(), 8u);
  for (const auto& b : battles) {
    EXPECT_EQ(b->placeName, "街市");
    EXPECT_EQ(b->placeIndex, 7);
    ASSERT_FALSE(b->groups.empty());
    EXPECT_EQ(b->groups[0]->front(), BtlInfo::kHeroKey);
  }
  const std::string hero(BtlInfo::kHeroKey);
  EXPECT_EQ(*battles[0]->groups[0], (Keys{hero, "f1"}));
  EXPECT_EQ(*battles[0]->groups[1], (Keys{"tpl_a_dizi", "tpl_a_dizi"}));
  EXPECT_EQ(*battles[1]->groups[0], Keys{hero});
  EXPECT_EQ(battles[1]->roundLimit, 5);
  EXPECT_FALSE(battles[1]->allowItems);
  EXPECT_TRUE(battles[0]->allowItems);
  // Named allies stand between the hero and the followers.
  EXPECT_EQ(*battles[2]->groups[0], (Keys{hero, "ally", "f1"}));
  EXPECT_EQ(battles[3]->unitLevel, 4);
  EXPECT_EQ(*battles[4]->groups[0], Keys{hero});
  // The hero's side plus two enemy groups make three.
  ASSERT_EQ(battles[5]->groups.size(), 3u);
  EXPECT_EQ(*battles[5]->groups[2], Keys{"c"});
  EXPECT_EQ(battles[6]->childKind, BtlInfo::ChildType::TZMP);
  EXPECT_EQ(battles[7]->kind, BtlInfo::Type::LeiTai);
  // The contest is posted with the hero's side only, so there is no groups[1] to read here.
  EXPECT_EQ(battles[7]->groups.size(), 1u);
  EXPECT_EQ(battles[7]->contestTier, 3);
}

TEST_F(PlotBattlesTest, AGroupRepeatsOnlyGenericIdsAndStopsWhenNoneIs) {
  BtlInfo info;
  PlotEvent::FillEnemyGroup(5, info, {"boss", "tpl_a_dizi"});
  // Both ids are placed once in order, then the generic one fills the group up to the count: 2
  // placed and 3 repeats make 5. Each call appends one group to info.
  EXPECT_EQ(*info.groups[0], (Keys{"boss", "tpl_a_dizi", "tpl_a_dizi", "tpl_a_dizi", "tpl_a_dizi"}));
  PlotEvent::FillEnemyGroup(5, info, {"boss", "chief"});  // nothing to repeat: it ends short
  EXPECT_EQ(*info.groups[1], (Keys{"boss", "chief"}));
  PlotEvent::FillEnemyGroup(3, info, {});
  // Without ids a group is still appended, so later group indexes do not shift.
  EXPECT_TRUE(info.groups[2]->empty());
}

TEST_F(PlotBattlesTest, AnAmbushFightsAtOnceOrMayCatchUpAfterTheLine) {
  const std::string action = std::string(PlotEvent::kOptionPrefix) + "山贼";
  event->HandleCityAction(action, 3);
  ASSERT_TRUE(LastChoice());
  // Answer 1 fights at once, and the action's amount of 3 becomes the group size.
  LastChoice()->onChoice(1, {});
  ASSERT_EQ(Battles().size(), 1u);
  EXPECT_EQ(*Battles()[0]->groups[1], Keys(3, "tpl_山贼_dizi"));

  int caught = 0, escaped = 0;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    // Reseeding makes each round repeatable, and clearing the queue keeps LastChoice and LastLine
    // from finding a step of the round before.
    Utils::ResetSharedRandom(seed);
    event->ClearSteps();
    event->HandleCityAction(action, 2);
    LastChoice()->onChoice(0, {});
    // The 1 is the battle fought at once above. Answer 0 only queues a line; a caught hero's
    // battle is posted when that line is clicked.
    EXPECT_EQ(Battles().size(), static_cast<size_t>(1 + caught));  // never at once
    auto line = LastLine();
    ASSERT_TRUE(line);
    if (line->text == PlotEvent::kAmbushCaughtLine) {
      ASSERT_TRUE(line->onClick);
      line->onClick();
      ++caught;
      EXPECT_EQ(*Battles().back()->groups[1], Keys(2, "tpl_山贼_dizi"));
    } else {
      EXPECT_EQ(line->text, PlotEvent::kAmbushEscapedLine);
      EXPECT_FALSE(line->onClick);
      ++escaped;
    }
  }
  // The seeds are fixed, so these loose bounds judge the same 30 rounds on each run.
  EXPECT_GT(caught, 0);
  EXPECT_GT(escaped, caught);  // 4 in 10
}

TEST_F(PlotBattlesTest, TheCityChallengeFillsTwentySlotsFromItsKeys) {
  event->cityOptionKeys = {"a", "b", "c", "d", "e"};
  event->cityInfo->level = 2;
  event->HandleCityAction(std::string(PlotEvent::kActionChallenge), 1);
  // Answer 0 declines the challenge, so nothing is posted.
  LastChoice()->onChoice(0, {});
  EXPECT_TRUE(Battles().empty());
  event->HandleCityAction(std::string(PlotEvent::kActionChallenge), 1);
  LastChoice()->onChoice(1, {});
  ASSERT_EQ(Battles().size(), 1u);
  const Keys& group = *Battles()[0]->groups[1];
  ASSERT_EQ(group.size(), 20u);
  // The keys are used in rotation: slot 7 takes key 7 % 5 = 2, which is "c", so each of the five
  // keys fills four slots.
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(group[i], BtlInfo::GenericKey(event->cityOptionKeys[i % 5])) << i;
  // The enemies stand one level above the city: 2 gives 3.
  EXPECT_EQ(Battles()[0]->unitLevel, 3);
  // FinishEvent reads this mark to decide whether a win raises the city's level.
  EXPECT_EQ(event->battleMark, PlotEvent::BtlTypeTY::CX);

  // A city without keys: the challenge still starts, with nobody to fill it.
  event->cityOptionKeys.clear();
  event->HandleCityAction(std::string(PlotEvent::kActionChallenge), 1);
  LastChoice()->onChoice(1, {});
  EXPECT_TRUE(Battles().back()->groups[1]->empty());
}

TEST_F(PlotBattlesTest, AnEmptySearchGivesNothingAndTheCarriageOpensTheMap) {
  for (std::string_view action : {PlotEvent::kActionSearchA, PlotEvent::kActionFindC}) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
      Utils::ResetSharedRandom(seed);
      event->ClearSteps();
      event->HandleCityAction(std::string(action), 1);
      auto line = LastLine();
      // The find is queued by the click callback, so a line without one would leave the search
      // unresolved.
      ASSERT_TRUE(line && line->onClick);
      line->onClick();
      // No item at this city: the item branch shows the empty find.
      for (const auto& step : *event->GetStepQueue()) {
        auto l = std::dynamic_pointer_cast<ConfirmDialogRequest>(step);
        ASSERT_TRUE(l);
        // The × sign joins an item to its amount, so its absence shows that no item was given.
        EXPECT_EQ(l->text.find("×"), std::string::npos) << l->text;
      }
    }
  }
  event->HandleCityAction(std::string(PlotEvent::kActionCarriage), 1);
  EXPECT_EQ(GameGlobals::transport, YunshuType::MaChe);
  EXPECT_TRUE(ctl->bigMap->IsShown());
  EXPECT_TRUE(ctl->bigMap->canClickCity);
}

}  // namespace
}  // namespace game
