// The contest handler: roster windows, the WeiBu hand-outs and bag, kill records, the win
// rewards and the leave blocks.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BattleSceneSupport.h"
#include "battle/BtlGroup.h"
#include "core/MoreSelectDlg.h"
#include "core/TipLayout.h"
#include "data/EquipItem.h"
#include "items/ItemDb.h"
#include "missions/CmpHandler.h"
#include "story/Task.h"

namespace game::test {
namespace {

using K = BtlInfo::Type;

class CmpHandlerTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    // Both layouts hang on the canvas that the base SetUp provides, so they are built after it.
    ctl->sltLayout = MoreSelectDlg::Build(canvas);
    ctl->tipLayout = TipLayout::Build(canvas);
  }
  // A contest that waits at its opening choice.
  CmpHandler& Start(K kind, int tier = 1) {
    auto info = Info(kind, "比武场");
    // The tier has to be in the info before StartBattle, because the rosters are built from it
    // while the battle starts.
    info->contestTier = tier;
    battle->StartBattle(info);
    EXPECT_TRUE(battle->cmpHandler);
    return *battle->cmpHandler;
  }
  // A fallen opponent on a side, struck down by the killer.
  BtlUnit* Fallen(BtlUnit* killer, BtlGroup* side = nullptr) {
    // The counter keeps the names apart (rival1, rival2), so many opponents can fall in one test.
    // Without a side the unit belongs to no group, and the killer decides who is credited.
    BtlUnit* u = Unit("rival" + std::to_string(++made_), nullptr);
    u->mGroup = side;
    u->killer = killer;
    return u;
  }
  int made_ = 0;
};

TEST(CmpRosterWindow, TwoQuartersWideMovingUpAQuarterPerTier) {
  struct Case {
    int n, tier, begin, end;
  };
  // A quarter is a whole number: 10 persons give 2, so tier 3 begins at 2 * 2 = 4 and ends two
  // quarters later at 8. Tier 4 ends at 10, one past the last index. With 3 persons the quarter is
  // 0 and the window is empty.
  for (const Case& c :
       {Case{10, 1, 0, 4}, Case{10, 3, 4, 8}, Case{10, 4, 6, 10}, Case{3, 2, 0, 0}, Case{10, 2, 2, 6}}) {
    const auto [b, e] = CmpHandler::RosterWindow(c.n, c.tier);
    EXPECT_EQ(b, c.begin) << c.n << " at tier " << c.tier;
    EXPECT_EQ(e, c.end) << c.n << " at tier " << c.tier;
  }
}

TEST_F(CmpHandlerTest, TheArenaRosterIsTheTiersWindowOfEverySectsPersons) {
  CmpHandler& contest = Start(K::LeiTai, 4);
  // The roster follows the tier of the info passed in, not that of the running contest, so a tier
  // 1 list can be set against the tier 4 one already on the field.
  auto low = contest.CmpBuildContestRoster(*Info(K::LeiTai));  // tier 1 by default
  // Rival sides begin at index 2, the first one read below.
  ASSERT_GE(battle->allGroup.size(), 3u);
  const auto& top = *battle->allGroup[2]->reserve;
  EXPECT_FALSE(top.empty());
  EXPECT_FALSE(low.empty());
  EXPECT_NE(top.front(), low.front());
  EXPECT_TRUE(contest.CmpOnBattleStart(*battle->mInfo));  // the opening choice waits
}

TEST_F(CmpHandlerTest, WeiBuHandsEveryFighterSomethingAndGivesTheHeroItsOwnBagBack) {
  // This pointer keeps the hero's bag at hand while the contest puts another in its place; the
  // check at the end is for the same object, not for an equal one.
  auto own = hero->bag;
  own->AddItemById(std::string(ItemIds::Cons(9)), 3);
  // Counts entries over the three lists, not pieces: the 3 consumables added above are one call,
  // whatever number of entries they make.
  const size_t before = own->consumables.size() + own->carriedItems.size() + own->spareItems.size();
  CmpHandler& contest = Start(K::WeiBu);
  EXPECT_NE(hero->bag, own);
  // The pool: 24 ids the catalogue makes, weapons among them.
  const auto& pool = battle->mInfo->spreadPool;
  ASSERT_EQ(pool.size(), static_cast<size_t>(CmpHandler::kHandOutCount));
  int weapons = 0;
  for (const std::string& id : pool) {
    auto item = ItemDb::GetInstanceItemDb().CreateItem(id);
    ASSERT_TRUE(item) << id;
    if (std::dynamic_pointer_cast<EquipItem>(item)) ++weapons;
  }
  EXPECT_GE(weapons, 10);
  BtlUnit* fighter = Unit("fighter", nullptr);
  contest.CmpOnUnitFielded(fighter);
  const Bag& bag = *fighter->GetUnitRecord()->bag;
  // Which list receives the item depends on what was handed out, so only the sum over the three is
  // fixed.
  EXPECT_EQ(bag.carriedItems.size() + bag.consumables.size() + bag.spareItems.size(), 1u);
  // One marked fighter at a time.
  BtlUnit* second = Unit("second", nullptr);
  contest.CmpOnUnitFielded(second);
  // The unit fielded first keeps the mark; the later one gets the unmarked id.
  EXPECT_EQ(fighter->id, BtlGroup::kMarkedId);
  EXPECT_EQ(second->id, BtlGroup::kUnmarkedId);

  hero->bag->AddItemById(std::string(ItemIds::Equip(9)), 1);  // gathered in the contest: lost
  battle->EndBattle();
  EXPECT_EQ(hero->bag, own);
  EXPECT_EQ(own->consumables.size() + own->carriedItems.size() + own->spareItems.size(), before);
  EXPECT_FALSE(own->FindItemAnyList(ItemIds::Equip(9), 1));
}

TEST_F(CmpHandlerTest, HeroKillsStoreTheRecordsAtTheKindsThresholds) {
  struct Case {
    K kind;
    int first, second;
    int (PlayerData::*best)() const;
  };
  // The member pointer names the getter of the kind's best count, which lets one loop body test
  // both kinds.
  for (const Case& c :
       {Case{K::LeiTai, 20, 50, &PlayerData::GetStoredInt15}, Case{K::BiWu, 15, 45, &PlayerData::GetStoredInt14}}) {
    player->recordsA.clear();
    CmpHandler& contest = Start(c.kind);
    BtlUnit* heroUnit = FieldHero(nullptr);
    // The first index of kRecordKeys is the kind, 0 for LeiTai and 1 for BiWu. The second is the
    // record: 0 and 1 for the two kill thresholds, 2 for the win.
    const int k = c.kind == K::LeiTai ? 0 : 1;
    const std::string key1(CmpHandler::kRecordKeys[static_cast<size_t>(k)][0]);
    const std::string key2(CmpHandler::kRecordKeys[static_cast<size_t>(k)][1]);
    // Another challenger's kill: experience for the hero, no count.
    const int exp = hero->exp;
    contest.CmpOnUnitKilled(Fallen(Unit("other", nullptr)));
    EXPECT_EQ(contest.CmpGetCounter(), 0);
    EXPECT_GT(hero->exp, exp);
    for (int i = 1; i <= c.second; ++i) {
      contest.CmpOnUnitKilled(Fallen(heroUnit));
      // Checked after every kill, so a record that comes early fails as well as one that comes
      // late: for LeiTai the first key must be absent at 19 and present at 20.
      EXPECT_EQ(player->recordsA.contains(key1), i >= c.first) << i;
      EXPECT_EQ(player->recordsA.contains(key2), i >= c.second) << i;
    }
    EXPECT_EQ((player->*c.best)(), c.second);
    EXPECT_EQ(player->recordsA[key1].substr(0, 2), "1" + std::string(CmpHandler::kRecordSeparator));
    battle->EndBattle();
    EXPECT_EQ(contest.CmpGetCounter(), 0);
  }
}

TEST_F(CmpHandlerTest, WinningPaysTierTimesThreeInBothArenaKinds) {
  for (K kind : {K::LeiTai, K::BiWu}) {
    // Read anew for each kind, since the first win has already raised it by 2 * 3 = 6.
    const int base = player->leaderBonusBase;
    CmpHandler& contest = Start(kind, 2);
    BtlUnit* heroUnit = FieldHero(nullptr);
    // FieldHero was given no side, so the hero is put into group 1, which the loop below leaves
    // alone.
    heroUnit->mGroup = battle->allGroup[1].get();
    // Every rival side emptied: the contest is won.
    for (size_t i = 2; i < battle->allGroup.size(); ++i) battle->allGroup[i]->reserve->clear();
    // The handler looks for a win when a unit is killed, so the sides are emptied first and this
    // kill then settles the contest.
    contest.CmpOnUnitKilled(Fallen(heroUnit));
    EXPECT_EQ(player->leaderBonusBase, base + 6) << static_cast<int>(kind);
    const int k = kind == K::LeiTai ? 0 : 1;
    EXPECT_TRUE(player->recordsA.contains(std::string(CmpHandler::kRecordKeys[static_cast<size_t>(k)][2])));
    EXPECT_TRUE(battle->endPending);
    battle->EndBattle();
  }
}

TEST_F(CmpHandlerTest, TheArenaBlocksLeavingOnlyOnTheHerosTurnAndTheAnswerEndsIt) {
  CmpHandler& contest = Start(K::LeiTai);
  BtlUnit* heroUnit = FieldHero(nullptr);
  // With another unit on turn the handler lets the player go and asks nothing.
  battle->mCurrUnit = Unit("challenger", nullptr);
  EXPECT_FALSE(contest.CmpBlocksLeave());
  battle->mCurrUnit = heroUnit;
  const int opened = ctl->sltLayout->openCount;
  EXPECT_TRUE(contest.CmpBlocksLeave());
  EXPECT_EQ(ctl->sltLayout->openCount, opened + 1);
  // Answer 0 keeps the battle going, answer 1 ends it.
  contest.CmpOnLeaveAnswer(0);
  EXPECT_FALSE(battle->IsBattleEnded());
  contest.CmpOnLeaveAnswer(1);
  EXPECT_TRUE(battle->IsBattleEnded());
}

TEST_F(CmpHandlerTest, TheOpeningAnswerReadsTheContestTasksGoalIntoItsCounter) {
  auto task = Task::CreateTask();
  task->id = std::string(CmpHandler::kWeiBuTaskName);
  task->objectiveText = "在比武场击败55人";
  task->isDefinition = false;
  CmpStartChoice choice;
  choice.task = task;
  // The goal is the number inside objectiveText, so 55 ends up in counter 3. Each answer looks for
  // the task of its own kind by id.
  choice.OnWeiBuAnswer(0);
  EXPECT_EQ(task->GetCounter3(), 55);
  choice.OnBiWuAnswer(0);  // another name: untouched
  EXPECT_EQ(task->GetCounter2(), 0);
}

}  // namespace
}  // namespace game::test
