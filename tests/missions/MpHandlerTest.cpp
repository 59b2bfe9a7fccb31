// Sect duels and exams inside a battle: the exam's side, its opponents one at a time, the
// end of a duel that gives the battle back, a passed exam, the solo reward rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "battle/BattleSceneSupport.h"
#include "battle/BtlGroup.h"
#include "battle/BtlNpc.h"
#include "core/TipLayout.h"
#include "missions/MpHandler.h"
#include "story/Task.h"
#include "story/TaskManager.h"

namespace game::test {
namespace {

using Keys = BtlInfo::KeyList;
using T = MsgCenter::Type;

// Each case starts a battle, then sends Battle_Exam or Battle_Solo through OnCtlMessage, and from
// there reads the result off the handler, the sides in allGroup and the units in allUnits. The
// messages are what fill battle->mpHandler, so the order start, message, look at the handler has
// to be kept.
class MpHandlerTest : public BattleSceneTest {
 protected:
  // The tip layout is built here because the end of a duel is answered through tipLayout->OnTap().
  // The hero's sect is set to the same name that the solo case later gives to opponents of the
  // same sect.
  void SetUp() override {
    BattleSceneTest::SetUp();
    ctl->tipLayout = TipLayout::Build(canvas);
    hero->isPlayerUnit = true;
    hero->SetHpPoints(100000, true);
    hero->menPai = sect;
  }
  // A battle with the hero on the field and nothing else moving.
  void StartWithHero(std::shared_ptr<BtlInfo> info = nullptr) {
    // The hero comes onto the field some frames after StartBattle, so the loop waits for it. The
    // bound of 600 turns a hero that does not come into a failed assertion instead of an endless
    // loop. A fatal assertion leaves only this helper, and it needs the helper to return void.
    battle->StartBattle(info ? info : Info());
    for (int i = 0; i < 600 && !battle->mHero; ++i) Frames();
    ASSERT_TRUE(battle->mHero);
    // The pause comes after the hero has arrived, since the wait above needs the battle running,
    // and before the last frames, so only the entrances play out.
    battle->SetPause(true);
    Frames(60);  // entrances end
  }
  // Dereferences without a check: call it only after a duel message, and not after the end of a
  // duel has emptied mpHandler.
  MpHandler& Handler() { return *battle->mpHandler; }
  // The unit falls and the sides sweep it away.
  void Fall(BtlUnit* unit) {
    // Clearing the points changes only the record; the sweep is what notices the fall. Its
    // consequences, such as a passed exam or a won solo duel, are there when this returns, without
    // a further frame.
    unit->GetUnitRecord()->ClearHp();
    battle->SweepGroups();
  }
  // A result of 1 means that the side was neither lost when the duel gave the battle back nor
  // listed a second time.
  long PlayerSideCount() const {
    return std::count(battle->allGroup.begin(), battle->allGroup.end(), battle->playerGpTmp);
  }
  // Compares addresses only and does not look into the unit, so a pointer to a unit that has
  // already left the field may be asked about.
  bool OnField(const BtlUnit* unit) const {
    return std::any_of(battle->allUnits.begin(), battle->allUnits.end(),
                       [unit](const engine::Ref<BtlUnit>& u) { return u.Get() == unit; });
  }
  // Replaces the whole task list by this one task, so an empty list afterwards means the task was
  // finished. Its reward text ends in "+100", which is the amount the cases look for.
  std::shared_ptr<Task> CurrentTask(const std::string& id) {
    auto task = Task::CreateTask();
    task->id = id;
    task->isDefinition = false;
    task->rewardTexts = {std::string(Task::kRewardKey1) + "+100"};
    player->tasks = {task};
    return task;
  }

  const std::string sect{"华山派"};
  const std::string examKey{BtlInfo::GenericKey("华山派")};
  // A member of the sect: its person names the sect.
  const std::string memberKey{"hs01"};
};

TEST_F(MpHandlerTest, AnExamJoinsTheSideOfItsSectOrMakesANumberedSideOfItsOwn) {
  // The enemy group makes the side labelled with the sect that the exam is expected to join.
  auto info = Info();
  info->AddEnemyGroup({memberKey});
  StartWithHero(info);
  const size_t sides = battle->allGroup.size();
  auto sectSide = std::find_if(battle->allGroup.begin(), battle->allGroup.end(),
                               [this](const auto& g) { return g && g->label == sect; });
  ASSERT_NE(sectSide, battle->allGroup.end());
  // Taken before the message, because the exam puts its opponents into this same reserve: two keys
  // sent, so the size must grow by 2, the generic one included.
  const size_t reserve = (*sectSide)->reserve->size();
  battle->OnCtlMessage(T::Battle_Exam, Keys{memberKey, examKey});
  ASSERT_TRUE(battle->mpHandler && Handler().examSide);
  EXPECT_EQ(Handler().examSide, *sectSide);
  EXPECT_EQ(battle->allGroup.size(), sides);
  EXPECT_EQ((*sectSide)->reserve->size(), reserve + 2);
  EXPECT_TRUE(Handler().examSide->numbered);
  EXPECT_TRUE(ctl->isPauseTime);

  // Generic members name no sect: a side of their own, never the hero's.
  battle->OnCtlMessage(T::Battle_Exam, Keys{examKey});
  // The second exam replaces the first as examSide. With no named member to lead it to a sect, its
  // side is appended, so it is the last one and the count goes up by one.
  ASSERT_TRUE(Handler().examSide);
  EXPECT_EQ(battle->allGroup.size(), sides + 1);
  EXPECT_EQ(Handler().examSide, battle->allGroup.back());
  EXPECT_NE(Handler().examSide, battle->playerGpTmp);
  EXPECT_TRUE(Handler().examSide->numbered);
}

TEST_F(MpHandlerTest, TheHeroFallingInAnExamTakesOnlyTheExamsUnitsAndTheHeroReturns) {
  StartWithHero();
  BtlUnit* first = battle->mHero.Get();
  // Two keys, so one opponent is still waiting when the first stands on the field; otherwise the
  // second deployment below would prove nothing.
  battle->OnCtlMessage(T::Battle_Exam, Keys{examKey, examKey});
  battle->DeployRoundUnits(false);
  ASSERT_EQ(battle->allUnits.size(), 2u) << "the first opponent comes while only the hero stands";
  BtlUnit* opponent = Handler().examUnit.Get();
  ASSERT_NE(opponent, nullptr);
  battle->DeployRoundUnits(false);
  EXPECT_EQ(battle->allUnits.size(), 2u) << "one opponent at a time";
  // A unit that does not belong to the exam; it shows that the end of the duel clears away the
  // exam's units and not the whole field.
  BtlUnit* bystander = Unit("bystander", nullptr);

  Fall(first);
  // With a duel going on, this ends the duel and not the battle: the handler goes, the clock runs
  // again and a tip waits for its answer. The hero's return is checked only after the tap.
  battle->EndBattle();
  EXPECT_FALSE(battle->mpHandler);
  EXPECT_TRUE(OnField(bystander));
  EXPECT_FALSE(OnField(opponent));
  EXPECT_FALSE(ctl->isPauseTime);
  ASSERT_TRUE(ctl->tipLayout->IsShowing());

  ctl->tipLayout->OnTap();  // the answer of the duel-end tip
  EXPECT_FALSE(battle->IsBattleEnded());
  EXPECT_EQ(PlayerSideCount(), 1);
  ASSERT_TRUE(battle->mHero);
  // The record is compared and not the unit, because the unit standing for the hero after its
  // return need not be the one that fell.
  EXPECT_EQ(battle->mHero->GetUnitRecord(), hero);
  EXPECT_TRUE(battle->mHero->IsAlive());
  EXPECT_TRUE(OnField(battle->mHero.Get()));
  EXPECT_TRUE(OnField(bystander));
}

TEST_F(MpHandlerTest, AFallenHeroComesBackAsTheHeroWhenAFollowerStandsBeforeIt) {
  StartWithHero();
  BtlUnit* first = battle->mHero.Get();
  BtlUnit* follower = Unit("follower", nullptr);
  // The follower shares the hero's id and stands first in the side, so looking for the hero by id
  // or by position would find the follower. Only the record tells them apart.
  follower->id = first->id;
  follower->mGroup = battle->playerGpTmp.get();
  battle->playerGpTmp->units.insert(battle->playerGpTmp->units.begin(), follower);
  battle->OnCtlMessage(T::Battle_Exam, Keys{examKey});
  Fall(first);
  battle->EndBattle();
  ctl->tipLayout->OnTap();
  ASSERT_TRUE(battle->mHero);
  EXPECT_EQ(battle->mHero->GetUnitRecord(), hero);
  EXPECT_NE(battle->mHero.Get(), follower);
  EXPECT_EQ(PlayerSideCount(), 1);
}

TEST_F(MpHandlerTest, ADuelEndedWithTheHeroStandingKeepsItAndTheSideOnce) {
  StartWithHero();
  BtlUnit* standing = battle->mHero.Get();
  // A solo message carries one id as a string, while an exam carries a list of keys.
  battle->OnCtlMessage(T::Battle_Solo, std::string("gb02"));
  ASSERT_TRUE(Handler().soloOpponent);
  EXPECT_TRUE(Handler().MpBlocksLeave());
  battle->EndBattle();  // the round limit, say
  ctl->tipLayout->OnTap();
  EXPECT_FALSE(battle->IsBattleEnded());
  EXPECT_EQ(battle->mHero.Get(), standing);
  EXPECT_EQ(PlayerSideCount(), 1);
  // Counts the same unit: the return of the hero must not add one that is still standing a second
  // time.
  EXPECT_EQ(std::count_if(battle->allUnits.begin(), battle->allUnits.end(),
                          [standing](const engine::Ref<BtlUnit>& u) { return u.Get() == standing; }),
            1);
  EXPECT_EQ(battle->allUnits.size(), 1u) << "the solo opponent left";
}

TEST_F(MpHandlerTest, APassedExamRaisesTheRankPaysTheTaskAndTheHolderAnswers) {
  struct Row {
    int rank;
    bool withTask;
  };
  // The new rank decides the holder's answer: 5 becomes 6 and gives the fixed line, while 3
  // becomes 4 and 2 becomes 3, which give the holder a task. The last row passes without any task
  // to pay.
  for (const Row& row : {Row{5, true}, Row{3, true}, Row{2, false}}) {
    StartWithHero();
    auto* holder = canvas->CreateChild("holder")->AddComponent<BtlNpc>();
    holder->btlCtl = battle;
    holder->imgPath = "holder_face";
    battle->holderNpc = holder;
    hero->sectRank = row.rank;
    auto task = row.withTask ? CurrentTask("门派考核·主线") : nullptr;
    if (!row.withTask) player->tasks.clear();
    const int money = player->resYl;
    battle->OnCtlMessage(T::Battle_Exam, Keys{examKey});
    battle->DeployRoundUnits(false);
    BtlUnit* opponent = Handler().examUnit.Get();
    ASSERT_NE(opponent, nullptr);
    Fall(opponent);
    EXPECT_EQ(hero->GetStoredInt47(), row.rank + 1);
    EXPECT_FALSE(Handler().examSide);
    EXPECT_FALSE(ctl->isPauseTime);
    if (row.withTask) {
      EXPECT_EQ(player->resYl, money + 100);
      EXPECT_TRUE(player->tasks.empty());
    }
    // Read before the tap, since the tap is what adds the line as one more step.
    const size_t steps = battle->btlStoryTask->StepCount();
    ctl->tipLayout->OnTap();
    if (row.rank + 1 >= 6) {
      EXPECT_EQ(battle->btlStoryTask->StepCount(), steps + 1) << "the fixed line";
      EXPECT_FALSE(holder->mTask);
    } else {
      EXPECT_TRUE(holder->mTask) << row.rank;
    }
    // EndBattle with a duel's handler in place may close just the duel. Dropping the handler first
    // lets the battle itself end, so the next row starts a new one.
    battle->mpHandler.reset();
    battle->EndBattle();
  }
}

TEST_F(MpHandlerTest, ASoloWinPaysOnlyTheSoloTaskAgainstAnOpponentOfTheHerosRankOrAbove) {
  struct Row {
    int opponentRank;  // the hero's is 3
    bool sameSect;
    bool soloTask;
    bool paid;
  };
  // Payment needs all three together: rank 3 or higher, the same sect and the solo task. Rank 3
  // against 3 pays, rank 2 does not, and the last two rows each break one of the other conditions.
  const Row rows[] = {
      {2, true, true, false}, {3, true, true, true},   {4, true, true, true},
      {1, true, true, false}, {3, false, true, false}, {3, true, false, false},
  };
  for (const Row& row : rows) {
    auto task = CurrentTask(row.soloTask ? std::string(MpHandler::kSoloTaskName) : std::string("别的任务"));
    StartWithHero();
    hero->sectRank = 3;
    player->resYl = 0;
    player->lvYl = 10;
    battle->OnCtlMessage(T::Battle_Solo, std::string("gb02"));
    BtlUnit* opponent = Handler().soloOpponent.Get();
    ASSERT_NE(opponent, nullptr);
    // Sect and rank are written after the opponent has come and before it falls, so the rule has
    // to read them at the moment of the win.
    opponent->GetUnitRecord()->menPai = row.sameSect ? sect : std::string("少林派");
    opponent->GetUnitRecord()->sectRank = row.opponentRank;
    Fall(opponent);
    EXPECT_FALSE(Handler().soloOpponent);
    EXPECT_EQ(player->tasks.empty(), row.paid) << row.opponentRank << " " << row.sameSect << " " << row.soloTask;
    EXPECT_EQ(player->GetStoredInt1(), row.paid ? 100 : 0) << row.opponentRank;
    EXPECT_FALSE(Handler().MpBlocksLeave());
    battle->EndBattle();
    TaskManager::GetTaskManager().DropTask(task);  // an unpaid task is given up before the next duel
  }
}

TEST_F(MpHandlerTest, InASneakInTheGuardsComeOnlyWhenTheDrawIsBelowTheFoundOdds) {
  // The two extremes take chance out of the case: no draw is below 0, and at 100 a guard is
  // expected for certain. Three guards wait in the reserve, yet one deployment brings only one.
  for (int odds : {0, 100}) {
    auto info = Info(BtlInfo::Type::QianRu);
    info->AddOccupants({BtlInfo::GenericKey("某地")});
    StartWithHero(info);
    ASSERT_TRUE(battle->orgGroup);
    battle->orgGroup->AddReserve(Keys(3, BtlInfo::GenericKey("某地")));
    battle->OnCtlMessage(T::Battle_Exam, Keys{examKey});
    const size_t before = battle->orgGroup->units.size();
    battle->foundObbs = odds;
    battle->DeployRoundUnits(false);
    EXPECT_EQ(battle->orgGroup->units.size(), before + (odds > 0 ? 1 : 0)) << odds;
    battle->mpHandler.reset();
    battle->EndBattle();
  }
}

}  // namespace
}  // namespace game::test
