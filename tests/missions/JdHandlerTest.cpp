// The stronghold handler: the token cost, paying tokens where they lie, the advertisement,
// the contested stronghold's settlement, guards that were passed, the blocked leave.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BattleSceneSupport.h"
#include "battle/BtlGroup.h"
#include "core/ConfirmDialogRequest.h"
#include "core/GameGlobals.h"
#include "core/TipLayout.h"
#include "engine/AndroidNames.h"
#include "engine/AndroidSide.h"
#include "engine/Button.h"
#include "missions/JdHandler.h"
#include "world/CtyInfo.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

using K = BtlInfo::Type;

class JdHandlerTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    ctl->tipLayout = TipLayout::Build(canvas);
    SectMgr::GetInstanceSect().SetGameCtlSect(ctl);
    hero->menPai = std::string(SectMgr::kSectKeys[8]);
  }
  // A stronghold held as the text says, with one side per holder sect and a guard side.
  JdHandler& Start(K kind, const std::string& holder, const std::vector<std::string>& sides) {
    CtyMgr::GetInstanceCty().GetOrCreateCity(1, "据点")->owner = holder;
    auto info = Info(kind, "据点");
    for (size_t i = 0; i < sides.size(); ++i) {
      info->AddEnemyGroup({BtlInfo::GenericKey(sides[i])});
      info->groupLabels[static_cast<int>(info->groups.size()) - 1] = sides[i];
    }
    battle->StartBattle(info);
    EXPECT_TRUE(battle->jdHandler);
    return *battle->jdHandler;
  }
  // The last unit of a side falls and the side is empty.
  void SideFalls(size_t index) {
    auto side = battle->allGroup[index];
    side->reserve->clear();
    BtlUnit* u = Unit("fallen" + std::to_string(index), nullptr);
    u->mGroup = side.get();
    battle->OnUnitKilled(u);
  }
};

TEST(JdTokens, TheCostFallsWithTheHoldersPower) {
  struct Case {
    int power, cost;
  };
  for (const Case& c : {Case{0, 10}, Case{600, 7}, Case{1000, 5}, Case{5000, 5}, Case{-1000, 15}, Case{-1200, 15},
                        Case{-2000000000, 15}}) {
    EXPECT_EQ(JdHandler::TokenCost(c.power), c.cost) << c.power;
  }
}

TEST_F(JdHandlerTest, TokensAreTakenWhereTheyLieAndTooFewLeaveTheGuards) {
  const std::string holder(SectMgr::kSectKeys[0]);
  JdHandler& jd = Start(K::DiJudian, holder, {holder, "守卫"});
  ASSERT_EQ(jd.sectA, holder);
  const size_t sides = battle->allGroup.size();
  auto& bag = *hero->bag;
  bag.AddItemById(std::string(JdHandler::kTokenItem), 6);
  ASSERT_TRUE(bag.FindItemAnyList(JdHandler::kTokenItem, 6));
  ASSERT_FALSE(bag.FindItemInList5Alt(JdHandler::kTokenItem, 1));  // not in the fifth list
  JdStartChoice choice;
  choice.handler = battle->jdHandler;
  choice.cost = 7;
  choice.OnOption(1, {});
  EXPECT_TRUE(jd.guardsPresent);
  EXPECT_TRUE(bag.FindItemAnyList(JdHandler::kTokenItem, 6));
  choice.cost = 5;
  choice.OnOption(1, {});
  EXPECT_FALSE(jd.guardsPresent);
  EXPECT_TRUE(bag.FindItemAnyList(JdHandler::kTokenItem, 1));
  EXPECT_FALSE(bag.FindItemAnyList(JdHandler::kTokenItem, 2));
  EXPECT_EQ(battle->allGroup.size(), sides - 1);  // the guards left
  // Passed guards: beating the holder settles nothing.
  SideFalls(2);
  EXPECT_TRUE(battle->jdHandler);
  EXPECT_EQ(battle->ctyInfo->owner, holder);
}

TEST_F(JdHandlerTest, FightingTheHolderBlocksLeavingAndBeatingItSettlesThePlace) {
  const std::string holder(SectMgr::kSectKeys[0]);
  JdHandler& jd = Start(K::DiJudian, holder, {holder, "守卫"});
  JdStartChoice choice;
  choice.handler = battle->jdHandler;
  choice.OnOption(0, {});
  auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(battle->btlStoryTask->GetStepQueue()->back());
  ASSERT_TRUE(line && line->onClick);
  line->onClick();
  EXPECT_EQ(jd.pendingSects, std::vector<std::string>{holder});
  EXPECT_TRUE(jd.JdBlocksLeave());
  SideFalls(2);
  EXPECT_FALSE(battle->jdHandler);  // settled: the handler left
  EXPECT_EQ(battle->ctyInfo->owner, "");
  EXPECT_TRUE(player->IsFlagSet(JdHandler::kHolderSettledFlag));
}

TEST_F(JdHandlerTest, AContestedStrongholdOfTheHerosSectPendsOnlyTheOtherAndEndsSoleHeld) {
  const std::string other(SectMgr::kSectKeys[3]);
  JdHandler& jd = Start(K::ZDJD, hero->menPai + "|" + other, {other});
  auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(battle->btlStoryTask->GetStepQueue()->back());
  ASSERT_TRUE(line && line->onClick);
  line->onClick();
  EXPECT_EQ(jd.pendingSects, std::vector<std::string>{other});
  EXPECT_FALSE(jd.JdBlocksLeave());  // only a held stronghold keeps the player in
  SideFalls(2);
  EXPECT_FALSE(battle->jdHandler);
  EXPECT_EQ(battle->ctyInfo->owner, hero->menPai);
}

TEST_F(JdHandlerTest, TheAdvertisementPassesTheGuardsOnlyWhenWatched) {
  GameGlobals::adOffered = true;
  const std::string holder(SectMgr::kSectKeys[0]);
  JdHandler& jd = Start(K::DiJudian, holder, {holder, "守卫"});
  JdStartChoice choice;
  choice.handler = battle->jdHandler;
  choice.OnOption(2, {});
  // The question, answered no: nothing changes.
  ctl->tipLayout->btnN->Click();
  EXPECT_TRUE(jd.guardsPresent);
  EXPECT_TRUE(engine::AndroidSide::Get().Proxies().empty());
  // Yes asks for the advertisement; the guards stay until it was watched to its end.
  choice.OnOption(2, {});
  ctl->tipLayout->btnY->Click();
  EXPECT_TRUE(jd.guardsPresent);
  ASSERT_FALSE(engine::AndroidSide::Get().Proxies().empty());
  auto proxy = engine::AndroidSide::Get().Proxies().back();
  proxy->Invoke(engine::android::kAdOnClose);
  Frames(2);
  EXPECT_TRUE(jd.guardsPresent);
}

}  // namespace
}  // namespace game::test
