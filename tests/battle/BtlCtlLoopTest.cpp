/*
 * Plays battles turn by turn on the built battle screen and checks who acts next, how a battle
 * ends and what the event that started it hears of the end. The fixture shows such an event in a
 * dialog box that the main controller holds as its chapter view, and it passes posted messages on
 * to that controller, so a battle's end can travel to the event's outcome list. Tests of whole
 * battles step the engine until the battle reports its end. Tests of a single rule pause the
 * battle right after StartBattle, add units by hand and call the picking, turn or AI method
 * themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleSceneSupport.h"
#include "battle/BtlAI.h"
#include "battle/BtlGroup.h"
#include "battle/JumpText.h"
#include "core/ConfirmDialogRequest.h"
#include "core/DialogBox.h"
#include "data/BWItem.h"
#include "data/EquipItem.h"
#include "data/MaterialItem.h"
#include "data/UnitType.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "story/PlotEvent.h"
#include "story/Task.h"
#include "story/TaskManager.h"
#include "support/PostRecorder.h"
#include "world/CtyInfo.h"

namespace game::test {
namespace {

using Keys = BtlInfo::KeyList;

// An event that started a battle and notes how it heard of its end.
class BattleEvent : public PlotEvent {
 public:
  // Notes the outcome first and then lets the base class carry on, so the event still plays its
  // next line. A battle reported twice would leave two entries.
  void FinishEvent(bool won) override {
    outcomes.push_back(won);
    PlotEvent::FinishEvent(won);
  }
  // A battle left without a result arrives here instead of in FinishEvent: the counter rises and
  // the outcome list stays as it was.
  void OnBattleAbandoned() override {
    ++abandoned;
    PlotEvent::OnBattleAbandoned();
  }
  std::vector<bool> outcomes;
  int abandoned = 0;
};

class BtlCtlLoopTest : public BattleSceneTest {
 protected:
  // The base set-up has to run first, as it creates the canvas and the main controller that the
  // box and the listener hang on.
  void SetUp() override {
    BattleSceneTest::SetUp();
    // The chapter view, playing the event whose line started the battle.
    box = canvas->CreateChild("chapterView")->AddComponent<DialogBox>();
    ctl->chapterView = box;
    event = std::make_shared<BattleEvent>();
    event->chapterView = box;
    // The choice whose answer started the battle waits at the head until its end.
    event->AddChoiceStep({"迎战"});
    // After a won battle the choice and the first of these lines are gone and the second is the
    // one step left, which the whole-battle test reads back.
    event->AddDialogueLine("旁白", "山贼四散而逃。");
    event->AddDialogueLine("旁白", "继续赶路。");
    box->StartDialog(event);
    // The main controller routes every message, as its set-up has it do.
    listener = MessageDelegate([this](MsgCenter::Type t, const std::any& p) { ctl->DispatchMessage(t, p); });
    MsgCenter::GetInstance().AddListener(listener);
    // A fixed seed makes the shared generator's draws repeat from run to run.
    Utils::ResetSharedRandom(20261230);
  }
  void TearDown() override {
    // The delegate captures this fixture while the message centre is a singleton that outlives it,
    // so it must be taken out before the fixture goes.
    MsgCenter::GetInstance().RemoveListener(listener);
    BattleSceneTest::TearDown();
  }
  // A strong hero that fights by itself, against occupants and one enemy side.
  std::shared_ptr<BtlInfo> Fight(int occupants, int enemies, const std::string& place = "洛阳城") {
    auto info = Info(BtlInfo::Type::Normal, place);
    // Round brackets build a list of that many copies of one key; a count of 0 gives an empty
    // list.
    info->AddEnemyGroup(Keys(static_cast<size_t>(enemies), BtlInfo::GenericKey(place)));
    info->AddOccupants(Keys(static_cast<size_t>(occupants), BtlInfo::GenericKey(place)));
    // With 100000 in attack, accuracy and health the hero outlasts the generic units, so callers
    // can expect a win unless they strike the hero down themselves.
    hero->atkPoints = 100000;
    hero->accuracy = 100000;
    hero->SetHpPoints(100000, true);
    // A test may call Fight more than once with the same hero; the check keeps the bag from
    // gathering a sword per call.
    if (hero->bag->carriedItems.empty()) {
      auto sword = std::make_shared<EquipItem>();
      sword->weaponKind = SkillEnum::Jian;
      hero->bag->carriedItems.push_back(sword);
    }
    // Stored before the battle starts: the hero is fielded in the player's hands and goes over to
    // fighting by itself some frames later.
    engine::Prefs::Get().SetInt(std::string(BtlCtl::kAutoBattleKey), 1);
    return info;
  }
  // Frames until the battle ended (at most the given seconds of game time).
  void RunUntilEnded(double seconds) {
    // The bound keeps a battle that does not end from hanging the run: 600 seconds are 36000
    // frames. Reaching it is not reported, so callers assert IsBattleEnded themselves.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !battle->IsBattleEnded(); ++i) Frames();
  }

  // A unit without a JumpText counts as not having floated the text. Texts that have already faded
  // are not found, so ask right after the action.
  static bool FloatedText(BtlUnit* u, const std::string& text) {
    auto* jt = u->GetObject()->GetComponent<JumpText>();
    if (jt == nullptr) return false;
    for (const auto& t : jt->AliveTexts()) {
      if (t == text) return true;
    }
    return false;
  }

  // Kept so that TearDown can hand RemoveListener the same delegate that SetUp added.
  MessageDelegate listener;
  DialogBox* box = nullptr;
  std::shared_ptr<BattleEvent> event;
};

// No frame runs, so the hero is not fielded and only these units compete. Equal speed falls back
// on the order of adding, which puts a before b; c, one point faster, overtakes both. A hasRun of
// 1 or of 2 takes a unit out, so with all three marked the pick is null.
TEST_F(BtlCtlLoopTest, EquallyFastTheFirstFieldedActsFirstAndAFasterOneBeforeBoth) {
  battle->StartBattle(Info());
  battle->SetPause(true);
  BtlUnit* a = Unit("a", nullptr);
  BtlUnit* b = Unit("b", nullptr);
  EXPECT_EQ(battle->PickFastestUnit(), a);
  BtlUnit* c = Unit("c", nullptr);
  c->GetUnitRecord()->spdPoints = a->GetUnitRecord()->spdPoints + 1;
  EXPECT_EQ(battle->PickFastestUnit(), c);
  c->hasRun = 1;
  a->hasRun = 1;
  EXPECT_EQ(battle->PickFastestUnit(), b);
  b->hasRun = 2;
  EXPECT_EQ(battle->PickFastestUnit(), nullptr);
}

TEST_F(BtlCtlLoopTest, AWholeAutomaticBattleEndsOnceWritesTheCityAndPlaysTheEventOn) {
  auto info = Fight(2, 2);
  // Read before the start, because the end of the battle writes the city's stock anew.
  const int stock = CtyMgr::GetInstanceCty().GetOrCreateCity(info->placeIndex, info->placeName)->GetCityResourceCount();
  battle->StartBattle(info);
  EXPECT_EQ(battle->syResCount, stock) << "the place's stock lies on its map";
  box->GetObject()->SetActive(false);  // hidden by the battle
  PostRecorder posts;
  RunUntilEnded(600);
  ASSERT_TRUE(battle->IsBattleEnded());
  EXPECT_GT(engine::Time::ScaledTime(), 1.0) << "the last kill ends it a second later";
  EXPECT_FALSE(battle->GetObject()->ActiveSelf()) << "back to the map";
  EXPECT_TRUE(battle->allUnits.empty() && battle->allGroup.empty() && !battle->mHero);
  auto city = CtyMgr::GetInstanceCty().GetOrCreateCity(info->placeIndex, info->placeName);
  EXPECT_EQ(city->GetCityGuardCount(), 0) << "every occupant fell";
  EXPECT_EQ(city->GetCityResourceCount(), battle->syResCount) << "what still lies there is kept";
  EXPECT_EQ(event->outcomes, std::vector<bool>{true});
  EXPECT_EQ(event->abandoned, 0);
  // The event played its next line in the view shown again.
  EXPECT_TRUE(box->IsShowing());
  EXPECT_EQ(box->PlayedEvent(), event);
  ASSERT_EQ(event->StepCount(), 1u);
  EXPECT_EQ(std::static_pointer_cast<ConfirmDialogRequest>(event->GetFirstStep())->text, "继续赶路。");
  EXPECT_GT(hero->GetCurrentHp(), 0);
  EXPECT_EQ(posts.Count(MsgCenter::Type::JQDead), 0);
  // Nothing steps or reports after the end.
  Frames(300);
  EXPECT_EQ(event->outcomes.size(), 1u);
}

TEST_F(BtlCtlLoopTest, AHeroFallingWhileTheWonEndWaitsReportsOneDefeat) {
  battle->StartBattle(Fight(1, 1));
  // Stops at the first frame with endPending set, so the blow below falls within the wait between
  // the last kill and the end.
  for (int i = 0; i < 600 * 60 && !battle->endPending; ++i) Frames();
  ASSERT_TRUE(battle->endPending) << "the last enemy fell";
  ASSERT_FALSE(battle->IsBattleEnded());
  BtlUnit* me = battle->mHero.Get();
  ASSERT_NE(me, nullptr);
  // The amount is a change of health, so a loss is negative; the exact current health brings the
  // hero to 0.
  me->TakeDamage(-hero->GetCurrentHp(), nullptr, nullptr, false, DamageType::Normal, false, false);
  RunUntilEnded(5);
  ASSERT_TRUE(battle->IsBattleEnded());
  EXPECT_EQ(event->outcomes, std::vector<bool>{false});
  EXPECT_EQ(hero->hpPercent, 0);
  Frames(120);
  EXPECT_EQ(event->outcomes.size(), 1u);
}

TEST_F(BtlCtlLoopTest, ATurnStartRefillsEveryTreasuresCharges) {
  battle->StartBattle(Info());
  battle->SetPause(true);
  BtlUnit* a = Unit("a", Point("ping_a"));
  BtlUnit* b = Unit("b", Point("ping_b"));
  // Both treasures are emptied to 0 of 3 though only a gets the turn, so b's refill shows that the
  // whole field is served.
  for (BtlUnit* u : {a, b}) {
    const auto& treasure = u->GetUnitRecord()->GetBaoWu();
    treasure->charges = 3;
    treasure->chargesLeft = 0;
  }
  // RunUnitTurn works on mCurrUnit, which therefore has to be set first.
  battle->mCurrUnit = a;
  battle->RunUnitTurn();
  EXPECT_EQ(a->GetUnitRecord()->GetBaoWu()->chargesLeft, 3);
  EXPECT_EQ(b->GetUnitRecord()->GetBaoWu()->chargesLeft, 3) << "not only the acting unit's";
}

TEST_F(BtlCtlLoopTest, TakingThePlaceFinishesTheTaskToTakeItAndNoOther) {
  auto task = Task::CreateTask();
  task->id = std::string(BtlCtl::kOccupyTaskId);
  task->isDefinition = false;
  // The task's kind is compared with the battle's place: 长安城 does not match a battle at 洛阳城, so
  // the first call leaves the task and the silver alone.
  task->kind = "长安城";
  task->rewardTexts = {std::string(Task::kRewardKey1) + "+100"};
  TaskManager::GetTaskManager().AcceptTask(task);
  const int silver = player->GetStoredInt1();
  battle->StartBattle(Info(BtlInfo::Type::Normal, "洛阳城"));
  battle->SetPause(true);
  battle->OnPlaceOccupied();
  EXPECT_EQ(TaskManager::GetTaskManager().FindSavedTask(BtlCtl::kOccupyTaskId), task) << "another place's task waits";
  EXPECT_EQ(player->GetStoredInt1(), silver);
  // The manager holds this same object, so the change reaches the saved task. Now the place
  // matches, the task is removed and its reward text pays 100.
  task->kind = "洛阳城";
  battle->OnPlaceOccupied();
  EXPECT_EQ(TaskManager::GetTaskManager().FindSavedTask(BtlCtl::kOccupyTaskId), nullptr);
  EXPECT_EQ(player->GetStoredInt1(), silver + 100);
}

TEST_F(BtlCtlLoopTest, ARoundLimitEndsTheBattleAsItsLastRoundClosesWithOneOutcome) {
  for (bool heroFalls : {false, true}) {
    // With no occupants and no enemies in the added side, the rounds run on until the limit closes
    // the battle.
    auto info = Fight(0, 0, "某地");
    info->roundLimit = 5;
    // Heard before the controller: the hero falls as a turn of round 5 ends.
    MessageDelegate blow([this, heroFalls](MsgCenter::Type t, const std::any&) {
      BtlUnit* me = battle->mHero.Get();
      // Being alive is part of the condition so that further turn ends of round 5 do not strike
      // the hero again.
      if (heroFalls && t == MsgCenter::Type::Round_End && battle->round == 5 && me != nullptr && me->IsAlive()) {
        me->TakeDamage(-hero->GetCurrentHp(), nullptr, nullptr, false, DamageType::Normal, false, false);
      }
    });
    MsgCenter::GetInstance().AddListener(blow);
    battle->StartBattle(info);
    RunUntilEnded(600);
    // Removed before the assertion, which would leave the function on failure with the delegate
    // still registered and its captured fixture gone.
    MsgCenter::GetInstance().RemoveListener(blow);
    ASSERT_TRUE(battle->IsBattleEnded()) << heroFalls;
    EXPECT_EQ(battle->round, 5) << "no sixth round begins";
    // Reaching the limit alive counts as a win, falling in the last round as a defeat.
    EXPECT_EQ(event->outcomes, std::vector<bool>{!heroFalls});
    EXPECT_EQ(hero->hpPercent, heroFalls ? 0 : 100);
    // Both passes share one event and one hero, so the outcomes are emptied and the health
    // restored for the next pass.
    event->outcomes.clear();
    hero->SetHpPoints(100000, true);
    hero->hpPercent = 100;
  }
}

TEST_F(BtlCtlLoopTest, FromRoundTwentyEveryTurnEndSetsTheTimeScale) {
  battle->StartBattle(Info());
  battle->SetPause(true);
  FieldHero(Point("ping_a"));
  for (int round : {19, 20, 31}) {
    // Put back to 1.0 for every row, so the 1.6 at round 31 has to be set again and cannot be left
    // over from round 20.
    engine::Time::SetScale(1.0f);
    battle->round = round;
    MsgCenter::GetInstance().Post(MsgCenter::Type::Round_End);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), round < 20 ? 1.0f : 1.6f) << round;
  }
  // The time scale is global and would otherwise speed up whatever runs next.
  engine::Time::SetScale(1.0f);
}

TEST_F(BtlCtlLoopTest, AScaledUnitsTurnStepsEveryFrame) {
  battle->StartBattle(Info());
  battle->SetPause(true);
  BtlUnit* special = Unit("special", Point("ping_a"));
  special->GetUnitRecord()->damageScaled = true;
  battle->mCurrUnit = special;
  battle->RunUnitTurn();
  EXPECT_FLOAT_EQ(battle->stepInterval, 0.0f);
  // A unit without the flag must bring the usual interval back, so the value is chosen at each
  // turn start and does not stick at 0.
  battle->mCurrUnit = Unit("plain", Point("ping_b"));
  battle->RunUnitTurn();
  EXPECT_FLOAT_EQ(battle->stepInterval, BtlCtl::kStepInterval);
}

TEST_F(BtlCtlLoopTest, ALeftBattleReportsNoOutcome) {
  battle->StartBattle(Fight(1, 1));
  Frames(3);
  battle->AbandonBattle();
  // The second call meets a battle that is already over and must not reach the event again.
  battle->AbandonBattle();
  EXPECT_TRUE(event->outcomes.empty());
  EXPECT_EQ(event->abandoned, 1);
}

TEST_F(BtlCtlLoopTest, AnAnimalsHideGrowsWithItsPower) {
  struct Row {
    int power;
    int hide;
  };
  // The hide is a tenth of the power rounded down, but at least 10: 1005 gives 100, while 99 would
  // give 9 and is raised to 10.
  for (const Row& row : {Row{250, 25}, Row{40, 10}, Row{100, 10}, Row{99, 10}, Row{1005, 100}}) {
    EXPECT_EQ(BtlCtl::AnimalHide(row.power), row.hide) << row.power;
  }
}

TEST_F(BtlCtlLoopTest, TheWalkOverTwoWeaponsTakesTheFirstAt44Percent) {
  battle->StartBattle(Info());
  battle->SetPause(true);
  BtlUnit* u = Unit("u", Point("ping_a"));
  auto sword = std::make_shared<EquipItem>();
  sword->weaponKind = SkillEnum::Jian;
  auto blade = std::make_shared<EquipItem>();
  blade->weaponKind = SkillEnum::Dao;
  auto pill = std::make_shared<MaterialItem>();
  pill->weaponKind = SkillEnum::Normal;
  *u->items = {pill, sword, blade};
  int first = 0;
  const int trials = 2000;
  for (int i = 0; i < trials; ++i) {
    // Drawing from a copy foretells the number PickWeapon is about to use without moving the
    // shared generator on. This holds as long as the pick's first draw is this one.
    engine::Random copy = Utils::SharedRandom();
    // At or above kWalkOn the walk stops at the sword; below it the walk goes on to the blade, the
    // last weapon, and takes that. The pill is passed over as no weapon.
    const bool expectFirst = copy.Next(0, 100) >= BtlAI::kWalkOn;
    auto picked = u->btlAI->PickWeapon();
    EXPECT_EQ(picked, expectFirst ? sword : blade);
    first += picked == sword ? 1 : 0;
  }
  // Chance alone spreads the share by about 0.011 over 2000 trials, so 0.04 leaves more than three
  // times that.
  EXPECT_NEAR(static_cast<double>(first) / trials, 0.44, 0.04);
  // Only equipment answers a pick by kind; a sealed weapon is passed over.
  EXPECT_EQ(u->btlAI->PickItemOfKind(SkillEnum::Normal), nullptr);
  sword->used = true;
  EXPECT_EQ(u->btlAI->PickItemOfKind(SkillEnum::Jian), nullptr);
  EXPECT_EQ(u->btlAI->PickWeapon(), blade);
}

TEST_F(BtlCtlLoopTest, AnEnemyWithoutOpponentsRestsAndAUnitThatMayNotActEndsItsTurn) {
  battle->StartBattle(Info());
  battle->SetPause(true);
  BtlUnit* alone = Unit("alone", Point("ping_a"));
  battle->mCurrUnit = alone;
  alone->hasRound = 3;
  alone->btlAI->DecideAction();
  EXPECT_TRUE(FloatedText(alone, BtlUnitBase::kRestText));
  EXPECT_EQ(alone->hasRound, 3) << "resting spends no action roll";
  // A move range of 0 turns the same call into the end of the turn: one Round_End is posted.
  alone->GetUnitRecord()->moveRange = 0;
  PostRecorder posts;
  alone->btlAI->DecideAction();
  EXPECT_EQ(posts.Count(MsgCenter::Type::Round_End), 1);
}

TEST_F(BtlCtlLoopTest, ARankedRivalsBattleReportsNoOutcomeAndKeepsTheHerosHp) {
  hero->hpPercent = 40;
  battle->StartBattle(Info(BtlInfo::Type::TZLZ));
  ASSERT_TRUE(battle->hdHandle);
  // With the duel handler in place, ending the battle tells the event that it was abandoned, and
  // the hero's 40 percent from before the start stays.
  battle->EndBattle();
  EXPECT_TRUE(event->outcomes.empty());
  EXPECT_EQ(event->abandoned, 1);
  EXPECT_EQ(hero->hpPercent, 40);
}

TEST_F(BtlCtlLoopTest, AnAllyInReachIsHealedWithTheFirstHealingItem) {
  battle->StartBattle(Info());
  battle->SetPause(true);
  // The shared id makes carer and hurt allies. The third unit gives the carer an opponent, since a
  // unit without one rests.
  BtlUnit* carer = Unit("side", Point("ping_a"));
  BtlUnit* hurt = Unit("side", Point("ping_b"));
  Unit("other", Point("ping_c"));
  carer->GetUnitRecord()->sectRank = 1;
  hurt->GetUnitRecord()->sectRank = 1;
  hurt->GetUnitRecord()->hp = 1;
  auto herb = std::make_shared<MaterialItem>();
  herb->healPercent = 50;
  herb->count = 2;
  auto sword = std::make_shared<EquipItem>();
  *carer->items = {sword, herb};
  battle->mCurrUnit = carer;
  carer->hasRound = 3;
  carer->btlAI->DecideAction();
  // The herb restores half of the missing health, not of the maximum: 499 / 2 is 249 in whole
  // numbers, so 1 becomes 250.
  EXPECT_EQ(hurt->GetUnitRecord()->GetCurrentHp(), 1 + (500 - 1) / 2);
  EXPECT_EQ(herb->count, 1);
  EXPECT_LE(carer->hasRound, 2) << "the use spent an action";
}

TEST_F(BtlCtlLoopTest, ABeastAttacksBareHandedAndKeepsItsItems) {
  battle->StartBattle(Info());
  battle->SetPause(true);
  BtlUnit* beast = Unit("beast", Point("ping_a"));
  BtlUnit* prey = Unit("prey", Point("ping_b"));
  beast->GetUnitRecord()->SetUnitType(UnitType::Animal);
  beast->GetUnitRecord()->accuracy = 100000;
  beast->GetUnitRecord()->atkPoints = 100;  // bare hands strike with the beast's own attack
  // An animal does not block, so the prey cannot ward off the blow that way.
  prey->GetUnitRecord()->SetUnitType(UnitType::Animal);
  auto sword = std::make_shared<EquipItem>();
  sword->weaponKind = SkillEnum::Jian;
  *beast->items = {sword};
  battle->mCurrUnit = beast;
  beast->hasRound = 1;
  beast->btlAI->DecideAction();
  EXPECT_EQ(beast->items->size(), 1u);
  // The blow lands some frames after the decision; the pause does not hold it back.
  Frames(120);
  EXPECT_LT(prey->GetUnitRecord()->GetCurrentHp(), 500) << "struck with bare hands";
  EXPECT_EQ(beast->items->size(), 1u);
}

}  // namespace
}  // namespace game::test
