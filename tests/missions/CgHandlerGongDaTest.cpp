// The siege and rescue handler: loot amounts, the rescue's threat settlement won and lost,
// the siege engine's fall, the fallen-sect siege's closing line, the waves at home.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BattleSceneSupport.h"
#include "battle/BtlGroup.h"
#include "battle/MpEftItem.h"
#include "core/ConfirmDialogRequest.h"
#include "core/TipLayout.h"
#include "data/SkillBookItem.h"
#include "missions/CgHandlerGongDa.h"
#include "skills/SkillFactory.h"
#include "world/CtyInfo.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

using K = BtlInfo::Type;

class CgHandlerGongDaTest : public BattleSceneTest {
 protected:
  // The tip layout is built on the base fixture's canvas and the sect manager is given its ctl, so
  // the base set-up has to run first.
  void SetUp() override {
    BattleSceneTest::SetUp();
    ctl->tipLayout = TipLayout::Build(canvas);
    SectMgr::GetInstanceSect().SetGameCtlSect(ctl);
  }
  // Fills the enemy group with copies of the place's generic key before the battle starts. The
  // cast then proves that the kind asked for led the battle to choose this handler; rescues and
  // sieges both do.
  CgHandlerGongDa& Start(K kind, const std::string& place, int enemies = 1) {
    auto info = Info(kind, place);
    info->AddEnemyGroup(BtlInfo::KeyList(static_cast<size_t>(enemies), BtlInfo::GenericKey(place)));
    battle->StartBattle(info);
    auto* siege = dynamic_cast<CgHandlerGongDa*>(battle->cgHandler.get());
    EXPECT_NE(siege, nullptr);
    return *siege;
  }
  CtyInfo& City() { return *battle->ctyInfo; }
  // The last queued line's click.
  void ClickLastLine() {
    // Clicks are simulated by calling the line's handler directly. The cast gives null if the
    // newest step is not a dialog line, and the check stops that from being called.
    auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(battle->btlStoryTask->GetStepQueue()->back());
    ASSERT_TRUE(line && line->onClick);
    line->onClick();
  }
  // An invader who knows one move.
  BtlUnit* Invader(const std::string& move) {
    BtlUnit* u = Unit("invader", nullptr);
    // The move goes into the unit's own record, which is where the handler finds what a fallen
    // invader can drop.
    u->GetUnitRecord()->allZsSkills.push_back(SkillFactory::CreateSkillByText(move, 1));
    return u;
  }
};

TEST(CgLoot, BooksGrowWithProgressAndStopAtThirty) {
  EXPECT_EQ(CgHandlerGongDa::LootBooks(80, 4), 12);
  EXPECT_EQ(CgHandlerGongDa::LootBooks(400, 5), 30);
  EXPECT_EQ(CgHandlerGongDa::LootBooks(0, 1), 1);
  // Progress times the count would not fit in a 32-bit int here, so the cap has to hold for inputs
  // this large as well.
  EXPECT_EQ(CgHandlerGongDa::LootBooks(2000000000, 7), 30);
}

TEST(CgSides, APlaceOutsideTheTableStillHasTwoNames) {
  const std::string names = CgHandlerGongDa::GetSiegeSideNames("无名之地");
  EXPECT_EQ(names, "无名之地|" + std::string(CgHandlerGongDa::kOtherSideName));
  EXPECT_EQ(CgHandlerGongDa::GetSiegeSideNames(std::string(CgHandlerGongDa::kSiegeSides[0].first)),
            CgHandlerGongDa::kSiegeSides[0].second);
}

TEST_F(CgHandlerGongDaTest, AWonRescueSettlesTheThreatAndPaysTheLoot) {
  player->numTextB = "80";  // the progress number
  CgHandlerGongDa& rescue = Start(K::JiuYuan, "洛阳");
  EXPECT_EQ(City().battleState, -1);
  ASSERT_TRUE(battle->mpEftItem);
  EXPECT_EQ(battle->mpEftItem->favouredKey, battle->allGroup[1]->tag);
  // The place is also made the game's current threat, so that the test can see the settlement
  // clear this pointer along with the city's state.
  ctl->ktmCtyInfo = battle->ctyInfo;
  FieldHero(nullptr);
  player->mzww = 10;
  player->mzwwMax = 100;
  // The invaders' side emptied by this fall: the threat settles, the loot is paid.
  battle->allGroup[2]->reserve->clear();
  // Four entries at progress 80 pay out LootBooks(80, 4) = 12, the number of fragments looked for
  // in the bag below.
  rescue.lootTable->emplace_back("疾风剑法", 4);
  rescue.OnCgUnitKilled(Unit("last", nullptr));
  EXPECT_EQ(player->mzww, 35);
  EXPECT_EQ(City().battleState, 0);
  EXPECT_FALSE(ctl->ktmCtyInfo);
  EXPECT_TRUE(hero->bag->FindItemAnyList("疾风剑法" + std::string(SkillBookItem::kFragmentSuffix), 12));
  // Ending the battle must not undo the settlement: the state stays 0, whereas a rescue still
  // unsettled at this point goes from -1 to 1, as the next test shows.
  battle->EndBattle();
  EXPECT_EQ(City().battleState, 0);
}

TEST_F(CgHandlerGongDaTest, ALostRescueLeavesThePlaceThreatened) {
  CgHandlerGongDa& rescue = Start(K::JiuYuan, "洛阳");
  BtlUnit* heroUnit = FieldHero(nullptr);
  // The hero's own fall goes through the same handler as an invader's, yet it must add no loot and
  // settle nothing.
  rescue.OnCgUnitKilled(heroUnit);
  EXPECT_TRUE(rescue.lootTable->empty());
  battle->EndBattle();
  EXPECT_EQ(City().battleState, 1);
}

TEST_F(CgHandlerGongDaTest, InvadersDropTheirMovesIntoTheLootTable) {
  CgHandlerGongDa& rescue = Start(K::JiuYuan, "洛阳");
  FieldHero(nullptr);
  // Drops depend on chance, so the generator is fixed first. Repeated drops of one move add to a
  // single entry's number, hence one row above 10 after twenty falls, while the twenty falls with
  // an excluded move add no row.
  ctl->globaRandom.Seed(7);
  for (int i = 0; i < 20; ++i) rescue.OnCgUnitKilled(Invader("疾风剑法"));
  for (int i = 0; i < 20; ++i) rescue.OnCgUnitKilled(Invader(std::string(CgHandlerGongDa::kNeverDropped[0])));
  ASSERT_EQ(rescue.lootTable->size(), 1u);
  EXPECT_EQ(rescue.lootTable->front().first, "疾风剑法");
  EXPECT_GT(rescue.lootTable->front().second, 10);
}

TEST_F(CgHandlerGongDaTest, TheSiegeEngineEndsTheSeatsEffectAtOnce) {
  CgHandlerGongDa& siege = Start(K::GongDa, std::string(MpEftItem::kSectKeys[0]));
  ASSERT_TRUE(battle->mpEftItem);
  EXPECT_EQ(battle->mpEftItem->favouredKey, battle->orgGroup->tag);
  FieldHero(nullptr);
  BtlUnit* engine = Unit(std::string(CgHandlerGongDa::kSpecialUnitKey), nullptr);
  // The record's id is set as well as the unit's name, so that the unit carries the special key
  // when the handler looks at it. Its fall alone clears the effect, with no need for the battle to
  // end.
  engine->GetUnitRecord()->unitId = std::string(CgHandlerGongDa::kSpecialUnitKey);
  siege.OnCgUnitKilled(engine);
  EXPECT_FALSE(battle->mpEftItem);
}

TEST_F(CgHandlerGongDaTest, ASiegeOfAFallenSectSetsTheFlagOnTheClosingLine) {
  const std::string seat(MpEftItem::kSectKeys[1]);
  // The sect has to be marked as defeated before the battle starts, since the closing line is
  // queued by then. The flag changes on the click and not when the line is queued.
  SectMgr::GetInstanceSect().GetSect(seat)->defeated = 1;
  Start(K::GongDa, seat);
  EXPECT_FALSE(GameGlobals::tripleGain);
  ClickLastLine();
  EXPECT_TRUE(GameGlobals::tripleGain);
}

TEST_F(CgHandlerGongDaTest, ASiegeAtHomeFieldsBothSidesInTheRescuesWaves) {
  hero->menPai = std::string(MpEftItem::kSectKeys[2]);
  Start(K::GongDa, hero->menPai, 5);
  // Five in reserve on either side are more than a round can call up, so the three fielded units
  // reflect the number of calls and not an empty reserve.
  battle->allGroup[1]->reserve->assign(5, BtlInfo::GenericKey("友军"));
  battle->cgHandler->DeployCgRound(false);
  EXPECT_EQ(battle->allGroup[1]->units.size(), 3u);  // three calls under a cap of four
  EXPECT_EQ(battle->allGroup[2]->units.size(), 3u);
  EXPECT_TRUE(battle->orgGroup->units.empty());
}

}  // namespace
}  // namespace game::test
