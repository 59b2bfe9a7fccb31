/*
 * Runs the battle controller's EndBattle and OnCtlMessage and checks what they post, reset or
 * float. The fixture listens on the shared message center during each test and keeps the type of
 * each message it gets, so a test can count posts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameGlobals.h"
#include "core/MsgCenter.h"
#include "support/BattleTestSupport.h"

namespace game::test {
namespace {

class BtlCtlTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    listener = MessageDelegate([this](MsgCenter::Type t, const std::any&) { posted.push_back(t); });
    MsgCenter::GetInstance().AddListener(listener);
  }
  void TearDown() override {
    // The delegate captures this, so it must leave the shared center before the fixture is
    // destroyed.
    MsgCenter::GetInstance().RemoveListener(listener);
    BattleTest::TearDown();
  }
  int Count(MsgCenter::Type t) const { return static_cast<int>(std::count(posted.begin(), posted.end(), t)); }
  MessageDelegate listener;
  std::vector<MsgCenter::Type> posted;
};

TEST_F(BtlCtlTest, EndingABattleResetsItsKindAndTellsOfAFallenStoryHeroOnce) {
  BtlUnit* hero = AddUnit("hero", sideA);
  ctl->mHero = hero;
  GameGlobals::battleType = BattleType::TiaoZhan;
  GameGlobals::storyRunning = true;
  GameGlobals::pendingBattleKind = MsgCenter::Type::Action_PreTempBattle;
  Rec(hero).hp = 0;
  ctl->EndBattle();
  // The repeated call must post nothing more, which keeps both counts at 1.
  ctl->EndBattle();
  EXPECT_EQ(GameGlobals::battleType, BattleType::Normal);
  EXPECT_EQ(Count(MsgCenter::Type::JQDead), 1);
  EXPECT_EQ(Count(MsgCenter::Type::Team_Refresh), 1);
  EXPECT_EQ(GameGlobals::pendingBattleKind, MsgCenter::Type::None);

  ctl->StartBattle(std::make_shared<BtlInfo>());
  Rec(hero).hp = 10;
  ctl->EndBattle();
  // With 10 health points at the end of the new battle, the earlier post remains the only one.
  EXPECT_EQ(Count(MsgCenter::Type::JQDead), 1);
}

TEST_F(BtlCtlTest, LevelUpsFloatOverTheHero) {
  BtlUnit* hero = AddUnit("hero", sideA);
  ctl->mHero = hero;
  ctl->OnCtlMessage(MsgCenter::Type::Skill_LvUp, std::string("独孤九剑"));
  ctl->OnCtlMessage(MsgCenter::Type::Status_XDZ, {});
  EXPECT_EQ(Floated(hero), (std::vector<std::string>{std::string("独孤九剑") + BtlCtl::kLevelUpSuffix}));
}

}  // namespace
}  // namespace game::test
