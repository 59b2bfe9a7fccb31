// Battle NPCs: clicks and lines, tasks, menus, lessons, joining and leaving, bonds, duels.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "battle/BattleSceneSupport.h"
#include "battle/BtlNpc.h"
#include "battle/NpcTaskTemplates.h"
#include "core/DialogBox.h"
#include "core/TipLayout.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "story/Task.h"
#include "story/TaskManager.h"
#include "support/PostRecorder.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

using Entry = BtlNpc::Entry;

// Puts hand-made persons into a battle beside a hero of a listed sect. Spoken lines are counted as
// story steps, refusals are read from the tip layout and posts from the recorder.
class BtlNpcTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, because the lines below already use its controller, canvas and
    // hero.
    BattleSceneTest::SetUp();
    ctl->tipLayout = TipLayout::Build(canvas);
    SectMgr::GetInstanceSect().SetGameCtlSect(ctl);
    hero->isPlayerUnit = true;
    hero->menPai = heroSect;
  }
  // Builds a person without the factory, so a test sets just the sect, rank and grade it cares
  // about. An empty sect means the hero's own. The person stands near, so clicks count, and is
  // listed in the battle's npcs, where joining or leaving becomes visible.
  BtlNpc* Npc(const std::string& sect = "", int rank = 3, int grade = 3) {
    auto* npc = engine::Object::Create("npc", battle->GetObject())->AddComponent<BtlNpc>();
    npc->btlCtl = battle;
    npc->npcName = "npc_test";
    npc->mUnit = std::make_shared<UnitData>();
    // The unit's id differs from npcName; the team list and the entry records go by this id.
    npc->mUnit->unitId = "xxnpc_test";
    npc->mUnit->menPai = sect.empty() ? heroSect : sect;
    npc->mUnit->sectRank = rank;
    npc->mUnit->SetGrade(grade);
    npc->isNear = true;
    battle->npcs.emplace_back(npc);
    return npc;
  }
  // Each line said adds steps to the battle's story task, so a count of 0 means that nobody spoke.
  size_t Steps() const { return battle->btlStoryTask->StepCount(); }
  std::string TipText() { return ctl->tipLayout->ContentText(); }

  // Two different sects from the manager's own list. A test that needs an unlisted sect gives the
  // hero another name itself.
  const std::string heroSect{SectMgr::kSectKeys[0]};
  const std::string otherSect{SectMgr::kSectKeys[1]};
  PostRecorder posts;
};

// The text is split at the bars into name, line key and task key. Parts left out stay empty, as
// with the bare gb01, and the name also becomes the id of the unit.
TEST_F(BtlNpcTest, TheTextNamesThePersonItsLineAndItsTask) {
  BtlNpc* npc = Npc();
  npc->InitFromText("gb02|line_wine|寻酒");
  EXPECT_EQ(npc->npcName, "gb02");
  EXPECT_EQ(npc->lineKey, "line_wine");
  EXPECT_EQ(npc->taskKey, "寻酒");
  ASSERT_TRUE(npc->mUnit);
  EXPECT_EQ(npc->mUnit->unitId, "gb02");
  BtlNpc* plain = Npc();
  plain->InitFromText("gb01");
  EXPECT_EQ(plain->npcName, "gb01");
  EXPECT_TRUE(plain->lineKey.empty());
}

TEST_F(BtlNpcTest, AClickOutOfReachDoesNothingBeyondTheSound) {
  BtlNpc* npc = Npc();
  npc->isNear = false;
  npc->lineKey = "line_wine";
  npc->OnNpcClick();
  EXPECT_EQ(Steps(), 0u);
  // A roll of 0 means that nothing was drawn yet, so the click stopped before the choice between
  // line and task.
  EXPECT_EQ(npc->talkRoll, 0);
}

TEST_F(BtlNpcTest, ALineKeyAloneAlwaysSaysTheLineAndWithATaskKeyTheFirstDrawRepeats) {
  BtlNpc* talker = Npc();
  talker->lineKey = "line_wine";
  // With no task key there is nothing to decide: each click says the line and the roll stays at 0.
  for (int i = 0; i < 3; ++i) talker->OnNpcClick();
  EXPECT_EQ(talker->talkRoll, 0);
  EXPECT_EQ(Steps(), 3u);
  EXPECT_EQ(BtlNpc::LineFor("line_wine"), BtlNpc::LineFor("line_wine2"));  // two keys, one line
  EXPECT_TRUE(BtlNpc::LineFor("nothing").empty());

  BtlNpc* giver = Npc();
  giver->lineKey = "line_sword";
  giver->taskKey = "寻剑";
  giver->OnNpcClick();
  // The draw is random from 1 to 99, so the test checks the rule and not one result: a roll of 40
  // still gives no task, 41 gives one.
  const int roll = giver->talkRoll;
  ASSERT_GE(roll, 1);
  ASSERT_LE(roll, 99);
  auto first = giver->mTask;
  // The second click reuses the stored roll, so clicking again cannot turn a refusal into a task
  // or swap the task held.
  giver->OnNpcClick();
  EXPECT_EQ(giver->talkRoll, roll);
  EXPECT_EQ(static_cast<bool>(first), roll > 40);
  EXPECT_EQ(giver->mTask, first);
}

TEST_F(BtlNpcTest, ASecondRequestOffersTheHeldTaskAgain) {
  BtlNpc* npc = Npc();
  auto task = npc->GiveTask("寻酒", 1, 0);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->GetNpc(), npc);
  // The second key is ignored while a task is held; the very same task object comes back.
  EXPECT_EQ(npc->GiveTask("寻剑", 1, 0), task);
  // The first key, sized with the giver's name.
  EXPECT_EQ(task->id, "寻酒" + std::string(NpcTaskTemplates::kSizedSeparator) + npc->mUnit->unitLabel);
}

TEST_F(BtlNpcTest, TheSectFeudKeyGivesTheNextTaskOfTheChain) {
  BtlNpc* npc = Npc();
  hero->sectRank = 2;
  // The queue index picks the entry of the chain, so index 0 must give the first chain id.
  player->taskQueueIndex = 0;
  auto task = npc->GiveTask(std::string(BtlNpc::kSectFeudKey), 1, 0);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->id, TaskManager::GetTaskManager().chainIds[0]);
  EXPECT_EQ(task->variant, 2);  // the hero's rank as the mode
}

// The task manager's tier lists draw ids no template builds; asked for a task, a person of
// the lowest rank (who always draws from them) still offers one, of its liking.
TEST_F(BtlNpcTest, AskedForATaskEvenTheLowestRankOffersOneThatATemplateBuilds) {
  // None of the listed ids can be built, which is why a person has to fall back on ids that do
  // have a template.
  for (const auto& list : TaskManager::GetTaskManager().tierLists)
    for (const std::string& id : list) EXPECT_FALSE(NpcTaskTemplates::HasTemplate(id)) << id;
  EXPECT_TRUE(NpcTaskTemplates::HasTemplate(std::string(NpcTaskTemplates::kEnvoy)));
  EXPECT_TRUE(NpcTaskTemplates::HasTemplate(std::string(NpcTaskTemplates::kSized[0])));
  // Several persons in turn, because the choice is drawn and a single pass could miss an id that
  // builds nothing.
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Cleared so that the steps counted at the end of the pass come from this request alone.
    battle->btlStoryTask->ClearSteps();
    BtlNpc* npc = Npc("", 0);
    npc->AskForTask();
    ASSERT_TRUE(npc->mTask);
    EXPECT_FALSE(npc->mTask->desc.empty());
    EXPECT_GT(Steps(), 0u);
  }
}

// The entries are compared as ordered lists, so their order on the menu counts as well as their
// presence.
TEST_F(BtlNpcTest, MenusByRankAndSect) {
  struct Row {
    bool ownSect;
    int rank;
    std::vector<Entry> entries;
  };
  // Own sect brings AskTask at the lower ranks, and Dismiss where another sect has Recruit. At
  // rank 7 another sect's person loses Bond and Recruit, while the hero's own offers Duty and Exam
  // and no longer a duel.
  const Row rows[] = {
      {false, 0, {Entry::Duel, Entry::UnitScreen, Entry::Leave}},
      {true, 0, {Entry::AskTask, Entry::Duel, Entry::UnitScreen, Entry::Leave}},
      {false,
       3,
       {Entry::Lessons, Entry::Duel, Entry::Bond, Entry::Gifts, Entry::Recruit, Entry::UnitScreen, Entry::Leave}},
      {true,
       6,
       {Entry::AskTask, Entry::Lessons, Entry::Duel, Entry::Gifts, Entry::Bond, Entry::Dismiss, Entry::UnitScreen,
        Entry::Leave}},
      {false, 7, {Entry::Lessons, Entry::Duel, Entry::Gifts, Entry::UnitScreen, Entry::Leave}},
      {true, 7, {Entry::Duty, Entry::Exam, Entry::UnitScreen, Entry::Leave}},
  };
  for (const Row& row : rows) {
    BtlNpc* npc = Npc(row.ownSect ? heroSect : otherSect, row.rank);
    EXPECT_EQ(npc->MenuEntries(false), row.entries) << row.ownSect << " " << row.rank;
  }
  // A name with the duty mark, asked with true, gets the short menu whatever its sect and rank;
  // even UnitScreen is missing.
  BtlNpc* duty = Npc(otherSect, 1);
  duty->npcName = std::string("a_") + std::string(BtlNpc::kDutyMark);
  EXPECT_EQ(duty->MenuEntries(true), (std::vector<Entry>{Entry::Duty, Entry::Leave}));
}

TEST_F(BtlNpcTest, LessonPricesByGradeFavourAndSect) {
  BtlNpc* npc = Npc(otherSect, 3, 3);
  npc->mUnit->favourMax = 20000;
  // Half of the maximum favour, which gives the factor 0.575 checked below.
  npc->mUnit->SetMeter(10000);
  EXPECT_EQ(BtlNpc::LessonPrice(*npc->mUnit, *hero), 3450);
  npc->mUnit->menPai = heroSect;
  // The hero's own sect pays seven tenths of the price: 3450 * 0.7 = 2415.
  EXPECT_EQ(BtlNpc::LessonPrice(*npc->mUnit, *hero), 2415);
  EXPECT_FLOAT_EQ(BtlNpc::LessonFactor(*npc->mUnit), 0.575f);
  npc->mUnit->category = "古籍";
  EXPECT_EQ(BtlNpc::LessonResource(*npc->mUnit), Task::kRewardKey3);
  // The category may name several things; this pair still gives a single resource, and an empty
  // category has one of its own too.
  npc->mUnit->category = "美酒、宝剑";
  EXPECT_EQ(BtlNpc::LessonResource(*npc->mUnit), Task::kRewardKey1);
  npc->mUnit->category = "";
  EXPECT_EQ(BtlNpc::LessonResource(*npc->mUnit), Task::kRewardKey4);
  // Nothing to teach: a tip, no question.
  npc->OfferLessons();
  EXPECT_FALSE(TipText().empty());
}

TEST_F(BtlNpcTest, AGradeFiveRecruitNeedsALeaderValueOfNinety) {
  EXPECT_EQ(BtlNpc::RecruitLeaderNeed(5), 90);
  EXPECT_EQ(BtlNpc::RecruitLeaderNeed(4), 0);
  BtlNpc* npc = Npc(otherSect, 2, 5);
  hero->SetLevel(50);
  // Favour is at its maximum, so the refusal must come from the leader value and not from the
  // person's liking.
  npc->mUnit->SetMeter(npc->mUnit->favourMax);
  player->leaderBonusBase = 0;
  hero->sectRank = 0;
  // Guards the set-up: with a value of 90 or more the recruit would meet the need and the refusal
  // would prove nothing.
  ASSERT_LT(player->GetBaseWithLeaderValue(), 90);
  npc->AskRecruit();
  EXPECT_NE(TipText().find("90"), std::string::npos);
  EXPECT_EQ(npc->mUnit->menPai, otherSect);
}

TEST_F(BtlNpcTest, JoiningAndLeavingTheHerosSect) {
  hero->menPai = "无名小派";
  BtlNpc* recruit = Npc(otherSect, 2, 2);
  // Recruiting does three things together: it changes the sect, adds the id to the team exactly
  // once and takes the person off the battle.
  recruit->RecruitNpc();
  EXPECT_EQ(recruit->mUnit->menPai, "无名小派");
  EXPECT_EQ(std::count(player->teamIds.begin(), player->teamIds.end(), "xxnpc_test"), 1);
  EXPECT_TRUE(battle->npcs.empty());

  hero->sectRank = 4;
  BtlNpc* member = Npc("无名小派", 2, 2);
  member->mUnit->SetMeter(1001);
  member->DismissNpc();
  // Dismissal costs about three tenths of the meter. Seven tenths of 1001 is 700.7, which comes
  // out as 701, so simply cutting the fraction off the remainder would break this.
  EXPECT_EQ(member->mUnit->GetStoredInt22(), 701);
  // The member was built with the same id as the recruit, so its dismissal clears the team entry
  // made above.
  EXPECT_TRUE(player->teamIds.empty());
  // A member of the hero's rank cannot be sent away.
  BtlNpc* senior = Npc("无名小派", 4, 2);
  // Rank 4 equals the hero's rank. The one person still listed afterwards is this senior, as the
  // dismissed member has left the battle.
  senior->AskDismiss();
  EXPECT_FALSE(TipText().empty());
  EXPECT_EQ(battle->npcs.size(), 1u);
}

// A person of a listed sect who joins the hero's (listed) sect is made as one of it from then
// on, stands in its list, and once dismissed goes back to the sect of her row.
TEST_F(BtlNpcTest, ARecruitOfAListedSectIsMadeInTheHerosSectUntilSentAway) {
  SectMgr& sects = SectMgr::GetInstanceSect();
  const std::vector<std::string> fixed = SectMgr::FixedMembers(otherSect);
  ASSERT_GE(fixed.size(), 2u);
  const std::string id = fixed.front();
  hero->sectRank = 4;
  hero->isPlayerUnit = true;
  BtlNpc* recruit = Npc(otherSect, 1, 2);
  recruit->mUnit = PersonFactory::GetPersonFactory().MakePerson(id, "", 0, -1);
  ASSERT_TRUE(recruit->mUnit);
  ASSERT_EQ(recruit->mUnit->menPai, otherSect);
  recruit->RecruitNpc();
  // Kept as a reference and searched again after the dismissal, so GetSectMembers must hand out
  // the live list; a copy would still hold the id then.
  const auto& mine = sects.GetSectMembers(heroSect);
  EXPECT_NE(std::find(mine.begin(), mine.end(), id), mine.end());
  // A newly made person must come out in the hero's sect too, which shows that the change is
  // remembered by id and not just on the object recruited.
  auto again = PersonFactory::GetPersonFactory().MakePerson(id, "", 0, -1);
  EXPECT_EQ(again->menPai, heroSect);

  BtlNpc* member = Npc();
  member->mUnit = again;
  member->DismissNpc();
  EXPECT_EQ(std::find(mine.begin(), mine.end(), id), mine.end());
  const auto& theirs = sects.GetSectMembers(otherSect);
  EXPECT_NE(std::find(theirs.begin(), theirs.end(), id), theirs.end());
  // Made once more from the factory, the person is back in the first sect, so no trace of the
  // joining is left.
  EXPECT_EQ(PersonFactory::GetPersonFactory().MakePerson(id, "", 0, -1)->menPai, otherSect);
}

// The entry record reads id, count and an optional level. Without a level the bond pays 3300, with
// level 5 it pays 1300, and either way the count goes from 1 to 2.
TEST_F(BtlNpcTest, ABondPaysByTheEntryLevel) {
  struct Row {
    int level;  // 0: no entry level
    int amount;
  };
  for (const Row& row : {Row{0, 3300}, Row{5, 1300}}) {
    BtlNpc* npc = Npc(otherSect);
    player->entryRecords.clear();
    player->entryRecords.push_back(row.level > 0 ? "xxnpc_test|1|" + std::to_string(row.level) : "xxnpc_test|1");
    // Emptied before each bond, so that the amount read afterwards is the payment alone.
    player->resYl = 0;
    player->lvYl = 10;
    npc->CompleteBond();
    EXPECT_EQ(player->resYl, row.amount) << row.level;
    EXPECT_EQ(player->GetEntryCount("xxnpc_test"), 2);
  }
}

TEST_F(BtlNpcTest, TheFirstBondTopsTheItemUpToSixtyAndSetsTheCounter) {
  BtlNpc* npc = Npc(otherSect);
  // Fifteen are held already, so the bond adds 45 and not a full sixty.
  hero->bag->AddItemById("香囊", 15);
  npc->CompleteFirstBond();
  auto held = hero->bag->FindItemAnyList("香囊", 1);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->GetStoredInt2(), 60);
  EXPECT_TRUE(player->flagY);
  // Its five tips, each shown in turn as the one before is closed (none is lost).
  std::vector<std::string> shown;
  // A tap may leave the same tip up, so a text is noted only when it differs from the last one.
  // The limit of eight taps ends the loop if a tip never closes.
  for (int tap = 0; tap < 8 && ctl->tipLayout->IsShowing(); ++tap) {
    if (shown.empty() || shown.back() != TipText()) shown.push_back(TipText());
    ctl->tipLayout->OnTap();
  }
  ASSERT_EQ(shown.size(), 5u) << testing::PrintToString(shown);
  EXPECT_NE(shown[1].find("45"), std::string::npos) << shown[1];  // 60 less the 15 held
  // The same payment as for a bond without an entry level.
  EXPECT_NE(shown[2].find("3300"), std::string::npos) << shown[2];
}

TEST_F(BtlNpcTest, ADuelIsRefusedWhileTwoUnitsAreOnTheMap) {
  BtlNpc* npc = Npc(otherSect);
  battle->GetObject()->SetActive(true);  // units count while the battle screen is up
  Unit("a", nullptr);
  Unit("b", nullptr);
  npc->StartDuel();
  // The refusal has to leave no trace: no solo battle is posted, the chapter view is not switched
  // and the person stays on the map.
  EXPECT_EQ(posts.Count(MsgCenter::Type::Battle_Solo), 0);
  EXPECT_TRUE(ctl->chapterView == nullptr || ctl->chapterView->isNcl);
  EXPECT_EQ(battle->npcs.size(), 1u);
}

}  // namespace
}  // namespace game::test
