#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleSceneSupport.h"
#include "battle/BtlGroup.h"
#include "core/ConfirmDialogRequest.h"
#include "core/TipLayout.h"
#include "data/ItemData.h"
#include "data/SaveFile.h"
#include "missions/CgHandlerGuide.h"
#include "missions/CmpHandler.h"
#include "missions/HdHandlerLJ.h"
#include "missions/HdHandlerTZLZ.h"
#include "online/CumulativeRankPanel.h"
#include "online/RankTabsPanel.h"
#include "story/PlotEvent.h"
#include "support/PostRecorder.h"
#include "world/CtyInfo.h"
#include "world/HeroRecord.h"
#include "world/PersonFactory.h"
#include "world/PlaceLabels.h"

namespace game::test {
namespace {

using Kind = BtlInfo::Type;

// A handler of the assault family that notes the moments it is asked at.
class NotingCgHandler : public CgHandler {
 public:
  using CgHandler::CgHandler;
  bool DeployCgRound(bool flag) override {
    deployed.push_back(flag);
    return false;
  }
  std::vector<bool> deployed;
};

class ScenarioHooksTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    ctl->tipLayout = TipLayout::Build(canvas);
  }
  std::string TipText() const {
    const std::string all = ctl->tipLayout->ContentText();
    const size_t cut = all.rfind('\n');
    return cut == std::string::npos ? all : all.substr(cut + 1);
  }
};

TEST_F(ScenarioHooksTest, AnAssaultHandlerDeploysBeforeAContestAndTheDefaultStaysOut) {
  auto info = Info();
  info->AddOccupants(BtlInfo::KeyList(3, BtlInfo::GenericKey("某地")));
  battle->StartBattle(info);
  auto noting = std::make_shared<NotingCgHandler>(battle);
  battle->cgHandler = noting;
  battle->cmpHandler = std::make_shared<CmpHandler>(battle);
  battle->DeployRoundUnits(false);
  ASSERT_TRUE(battle->mHero);
  EXPECT_EQ(noting->deployed, (std::vector<bool>{false}));
  EXPECT_TRUE(battle->orgGroup->units.empty());  // the default deployment did not run
  // Hero only: no round deployment at all.
  battle->DeployRoundUnits(true);
  EXPECT_EQ(noting->deployed.size(), 1u);
}

TEST_F(ScenarioHooksTest, TheGuidedBattleBringsItsSecondUnitAtTheFirstRoundAfterTheLineOnce) {
  battle->StartBattle(Info(Kind::ChuangGuan, std::string(kGuideTowerPlace)));
  auto* guide = dynamic_cast<CgHandlerGuide*>(battle->cgHandler.get());
  ASSERT_NE(guide, nullptr);
  // Before the line is clicked a new round brings nobody.
  BtlGroup& enemies = *battle->allGroup[2];
  const size_t reserve = enemies.reserve->size();
  guide->OnCgNewRound();
  EXPECT_EQ(enemies.reserve->size(), reserve);
  auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(battle->btlStoryTask->GetStepQueue()->back());
  ASSERT_TRUE(line && line->onClick);
  line->onClick();
  EXPECT_EQ(guide->step, 1);
  guide->OnCgNewRound();
  EXPECT_EQ(enemies.reserve->size(), reserve - 1);
  ASSERT_FALSE(enemies.units.empty());
  EXPECT_EQ(enemies.units.back()->place->GetObject()->Name(), CgHandlerGuide::kPointName);
  EXPECT_FALSE(guide->Marker(0)->ActiveSelf());
  EXPECT_TRUE(guide->Marker(1)->ActiveSelf());
  guide->OnCgNewRound();  // only once
  EXPECT_EQ(enemies.reserve->size(), reserve - 1);
  // A fallen enemy swaps the markers and gives no experience.
  const int exp = hero->exp;
  BtlUnit* fallen = enemies.units.back().Get();
  enemies.RemoveUnit(fallen);
  battle->OnUnitKilled(fallen);
  EXPECT_FALSE(guide->Marker(1)->ActiveSelf());
  EXPECT_TRUE(guide->Marker(2)->ActiveSelf());
  EXPECT_EQ(hero->exp, exp);
  // The lesson is over: the battle ends by itself, won, after the usual delay.
  EXPECT_TRUE(enemies.reserve->empty());
  std::optional<bool> outcome;
  battle->onBattleEnd = [&outcome](std::optional<bool> won) { outcome = won; };
  Frames(240);
  EXPECT_TRUE(battle->battleEnded);
  EXPECT_EQ(outcome, std::optional<bool>(true));
  EXPECT_FALSE(hero->invulnerable);
  EXPECT_FALSE(ctl->isPauseTime);
}

TEST_F(ScenarioHooksTest, TheRivalRewardIsThreePercentRoundedHalfToEven) {
  struct Row {
    int score, reward;
  };
  for (const Row& r : {Row{50, 2}, Row{150, 4}, Row{250, 8}, Row{0, 0}, Row{1000, 30}})
    EXPECT_EQ(HdHandlerLJ::RewardForScore(r.score), r.reward) << r.score;
}

// The champion challenge's score: (m x level x 0.23) x (alive x 2000 x hp ratio), whole part.
TEST_F(ScenarioHooksTest, TheChallengeScoreGrowsWithTierLevelSurvivorsAndHealth) {
  struct Row {
    int tier, level, alive;
    double ratio;
    int64_t score;
  };
  for (const Row& r :
       {Row{0, 20, 1, 1.0, 4600}, Row{1, 20, 1, 1.0, 9200}, Row{2, 20, 1, 1.0, 23000}, Row{2, 20, 2, 0.5, 23000},
        Row{1, 10, 3, 0.25, 3450}, Row{2, 20, 0, 1.0, 0}, Row{3, 20, 1, 1.0, 0}, Row{-1, 20, 1, 1.0, 0}})
    EXPECT_EQ(HdHandlerTZLZ::ChallengeScore(r.tier, r.level, r.alive, r.ratio), r.score) << r.tier << " " << r.level;
}

TEST_F(ScenarioHooksTest, AnEventBattleStopsTheDaysAndAddsItsOccupantUntilItEnds) {
  battle->StartBattle(Info(Kind::TZLZ));
  ASSERT_TRUE(std::dynamic_pointer_cast<HdHandlerTZLZ>(battle->hdHandle));
  EXPECT_TRUE(ctl->isPauseTime);
  EXPECT_EQ(battle->orgGroup->reserve->back(), HdHandler::kOccupantKey);
  // The round deployment is the handler's: nobody is fielded by default.
  battle->DeployRoundUnits(false);
  EXPECT_TRUE(battle->orgGroup->units.empty());
  battle->EndBattle();
  EXPECT_FALSE(ctl->isPauseTime);
}

TEST_F(ScenarioHooksTest, AMalformedRivalRecordEndsTheBattleWithATip) {
  // Another player's save is outside input: one nested past a save's depth is refused unread.
  const std::string deep = "{\"hero\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  for (const std::string& text :
       {std::string("{not json"), std::string("[1, 2]"), std::string("{\"hero\": 5}"), deep}) {
    auto info = Info(Kind::LJ);
    info->opponentSave = text;
    battle->StartBattle(info);
    EXPECT_TRUE(battle->IsBattleEnded()) << text;
    EXPECT_EQ(TipText(), HdHandlerLJ::kBadRecordTip) << text;
  }
}

TEST_F(ScenarioHooksTest, ARivalBattleWithoutARivalFieldsNobodyWithATip) {
  battle->StartBattle(Info(Kind::LJ));
  EXPECT_FALSE(battle->IsBattleEnded());
  battle->DeployRoundUnits(false);
  EXPECT_EQ(TipText(), HdHandlerLJ::kNoRivalTip);
  EXPECT_TRUE(battle->orgGroup->units.empty());
}

TEST_F(ScenarioHooksTest, ABeatenRivalAddsTheRewardToTheSavedRecord) {
  auto rivalHero = std::make_shared<UnitData>();
  rivalHero->unitId = std::string(PersonFactory::kHeroId);
  PlayerData rivalRecord;
  rivalRecord.hero = rivalHero;
  auto info = Info(Kind::LJ);
  info->opponentSave = rivalRecord.ToSaveHashtable().dump();
  SaveFile::GetInstanceSave().player = ctl->playerData;
  RankTabsPanel* ranks = RankTabsPanel::Build(canvas, ctl, "hdLayout");
  ASSERT_TRUE(ranks->ljLayout);
  ranks->ljLayout->score = 150;
  ctl->hdLayout = ranks;
  const int rankBefore = ctl->playerData->rankScore;
  battle->StartBattle(info);
  ASSERT_FALSE(battle->IsBattleEnded());
  auto* lj = dynamic_cast<HdHandlerLJ*>(battle->hdHandle.get());
  ASSERT_TRUE(lj && lj->rival && lj->rival->hero);
  battle->DeployRoundUnits(false);
  ASSERT_EQ(battle->orgGroup->units.size(), 1u);
  BtlUnit* rival = battle->orgGroup->units.front().Get();
  rival->GetUnitData()->ClearHp();
  // The rival's side is swept by itself: the death it reports ends the battle, which lets go
  // of that side while its sweep still runs.
  std::weak_ptr<BtlGroup> side = battle->orgGroup;
  battle->orgGroup->SweepDead();
  EXPECT_TRUE(battle->IsBattleEnded());
  EXPECT_TRUE(side.expired());
  EXPECT_EQ(rival->mGroup, nullptr);
  // A death reported after the end pays nothing more.
  battle->OnUnitKilled(rival);
  EXPECT_EQ(ctl->playerData->rivalScore, 4);
  // The board ranks by the value its submission sends: the points raise it.
  EXPECT_EQ(ctl->playerData->rankScore, rankBefore + 4);
  EXPECT_TRUE(ranks->IsShown());
  EXPECT_EQ(TipText(), Utils::FormatPlaces(HdHandlerLJ::kRewardFormat, {"4"}));
}

// The timed trial: the hero waits out the rounds; it may neither attack nor use its items.
TEST_F(ScenarioHooksTest, TheTimedTrialFieldsAHeroThatCannotAttackOrUseItems) {
  auto potion = std::make_shared<ItemData>();
  potion->id = "potion";
  hero->bag->carriedItems.push_back(potion);
  auto event = std::make_shared<PlotEvent>(ctl, nullptr);
  event->cityInfo = CtyInfo::Construct("某地");
  test::PostRecorder posts;
  event->StartTimedCityBattle(1, 5, {"boss"});
  std::shared_ptr<BtlInfo> info;
  for (const auto& p : posts.posts)
    if (p.type == MsgCenter::Type::City_GetTo) info = *PayloadAs<std::shared_ptr<BtlInfo>>(p.payload);
  ASSERT_TRUE(info);
  battle->StartBattle(info);
  battle->DeployRoundUnits(true);
  ASSERT_TRUE(battle->mHero);
  EXPECT_FALSE(battle->mHero->btlAI->canAttack);
  EXPECT_TRUE(battle->btlUIHandle->itemButtons.empty());
  battle->EndBattle();
  // An ordinary battle keeps both.
  battle->StartBattle(Info());
  battle->DeployRoundUnits(true);
  EXPECT_TRUE(battle->mHero->btlAI->canAttack);
  EXPECT_EQ(battle->btlUIHandle->itemButtons.size(), 1u);
}

// Only an ordinary city keeps its guards and resources between battles: a listed city and
// the library do not, a market town does.
TEST_F(ScenarioHooksTest, TheBattleEndKeepsCountsOnlyForAnOrdinaryCity) {
  struct Row {
    std::string_view place;
    bool kept;
  };
  int index = 40;
  for (const Row& r : {Row{place::kL1, false}, Row{place::kF6, false}, Row{"某地", true}}) {
    const std::string name(r.place);
    auto city = CtyMgr::GetInstanceCty().GetOrCreateCity(++index, name);
    city->SetCityGuardCount(30);
    auto info = BtlInfo::MakeBtlInfo(ctl, name, index, Kind::Normal);
    info->BuildEnemyLists();
    battle->StartBattle(info);
    battle->EndBattle();
    EXPECT_EQ(city->GetCityGuardCount() == 30, !r.kept) << name;
  }
}

// The champion challenge fields the champion's hero, scaled by the chosen tier, beside the
// place's guard; later rounds add nobody.
TEST_F(ScenarioHooksTest, TheChampionChallengeFieldsTheChampionOnce) {
  auto champion = std::make_shared<HeroRecord>();
  champion->player = std::make_shared<PlayerData>();
  champion->hero = std::make_shared<UnitData>();
  champion->hero->unitId = std::string(PersonFactory::kHeroId);
  champion->hero->menPai = "青城派";
  champion->hero->SetHpPoints(2000, true);
  champion->SetHeroChallengeTier(0);
  const int championHp = champion->hero->GetMaxHp();
  auto info = Info(Kind::TZLZ);
  info->heroRecord = champion;
  battle->StartBattle(info);
  battle->DeployRoundUnits(false);
  ASSERT_EQ(battle->orgGroup->units.size(), 2u);
  UnitData* fielded = battle->orgGroup->units.front()->GetUnitData();
  EXPECT_NE(fielded, champion->hero.get());  // a copy, scaled down at tier 0
  EXPECT_LT(fielded->GetMaxHp(), championHp);
  EXPECT_EQ(champion->hero->GetMaxHp(), championHp);
  EXPECT_EQ(battle->orgGroup->label, "青城派");
  EXPECT_NE(battle->orgGroup->units.front().Get(), battle->mHero.Get());
  battle->DeployRoundUnits(false);
  EXPECT_EQ(battle->orgGroup->units.size(), 2u);
}

}  // namespace
}  // namespace game::test
