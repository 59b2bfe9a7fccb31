// The main controller's message routing, the story-end rewards and the defence waves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BtlAI.h"
#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlUIHandle.h"
#include "battle/BtlUnit.h"
#include "battle/NpcTaskTemplates.h"
#include "core/DialogBox.h"
#include "core/GameCtlTestSupport.h"
#include "core/MoreSelectDlg.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/UnitData.h"
#include "engine/Ads.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "missions/BaoweiWave.h"
#include "missions/BtlInfo.h"
#include "online/RankPanel.h"
#include "story/PlotEvent.h"
#include "story/Task.h"
#include "story/TaskManager.h"

namespace game::test {
namespace {

using Type = MsgCenter::Type;
using Log = std::vector<std::string>;

// Stands in for a controller screen and turns a delivery into a text entry of name, colon and type
// number. It overrides the panel's message handler without calling the base one, so a delivery
// leaves just this trace.
class LogPanel : public PanelBase {
 public:
  LogPanel(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnPanelMessage(Type type, const std::any&) override { log_->push_back(name_ + ":" + std::to_string(int(type))); }

 private:
  // Borrowed from the fixture, not owned. The loggers share this one vector, which is why the
  // tests can compare the order of deliveries between different receivers.
  Log* log_;
  std::string name_;
};

// A separate class because ktmLayout is filled with a RankPanel rather than a plain PanelBase; its
// entries have the same form, with the fixed name "ktm".
class LogRankPanel : public RankPanel {
 public:
  explicit LogRankPanel(Log* log) : log_(log) {}
  void OnPanelMessage(Type type, const std::any&) override { log_->push_back("ktm:" + std::to_string(int(type))); }

 private:
  Log* log_;
};

// Keeps the real battle controller's fields, such as round, mInfo and mHero, for the wave tests,
// and replaces just its message handler with a log entry.
class LogBtlCtl : public BtlCtl {
 public:
  explicit LogBtlCtl(Log* log) : log_(log) {}
  void OnCtlMessage(Type type, const std::any&) override { log_->push_back("btl:" + std::to_string(int(type))); }

 private:
  Log* log_;
};

// Gives the story dialog an event to hold, so that messages passed on to the current event show up
// as "chapter" entries.
class LogEvent : public PlotEvent {
 public:
  explicit LogEvent(Log* log) : log_(log) {}
  // Queues nothing, so the box has nothing to play.
  bool TryStart() override { return false; }
  void OnGameMessage(Type type, const std::any&) override { log_->push_back("chapter:" + std::to_string(int(type))); }

 private:
  Log* log_;
};

class GameCtlMessages : public GameCtlFixture {
 protected:
  // Starts the game, then swaps real screens for loggers. The order matters: the swap needs a
  // loaded controller, and the log is emptied last. A failed ASSERT here makes gtest skip the test
  // body, so ctl is not null inside a test.
  void SetUp() override {
    GameCtlFixture::SetUp();
    ctl = LoadGame();
    ASSERT_NE(ctl, nullptr);
    ASSERT_TRUE(ctl->running);
    RunFor(0.1);
    // Closes a tip left from the start-up, so that later IsTipShowing checks see tips raised by
    // the test itself.
    ctl->tipLayout->Close(true);
    engine::Object* canvas = ctl->GetObject()->Parent();
    // Builds a logger on its own switched-off object. The fan-out tests still expect entries from
    // these loggers, so delivery does not depend on the object being active.
    auto panel = [&](const char* name) {
      engine::Object* o = canvas->CreateChild(std::string("log_") + name);
      o->SetActive(false);
      return o->AddComponent<LogPanel>(&log, name);
    };
    ctl->cjgLayout = panel("cjg");
    ctl->skillLayout = panel("skill");
    ctl->songLayout = panel("song");
    ctl->zsLayout = panel("zs");
    ctl->dwxxLayout = panel("dwxx");
    engine::Object* k = canvas->CreateChild("log_ktm");
    k->SetActive(false);
    ctl->ktmLayout = k->AddComponent<LogRankPanel>(&log);
    // The battle object starts switched off, which is the state without a battle; StartBattle
    // switches it on.
    engine::Object* b = canvas->CreateChild("log_btl");
    b->SetActive(false);
    battle = b->AddComponent<LogBtlCtl>(&log);
    // The controller and the fixture point to the same object. The fixture's pointer has the
    // derived type, and tests change the battle's state through it.
    ctl->btlCtl = battle;
    ctl->chapterView->StartDialog(std::make_shared<LogEvent>(&log));
    // Drops whatever the set-up itself logged; without this, the exact comparisons in the tests
    // could see foreign entries.
    log.clear();
  }

  std::string Code(Type t) { return std::to_string(int(t)); }
  // The expected entries for one type, in delivery order. Comparing them as a vector checks the
  // order and the number of deliveries, not just their presence.
  Log FanOut(Type t) {
    // npLayout and bigMap take part too but log nothing here.
    return {"cjg:" + Code(t), "btl:" + Code(t), "chapter:" + Code(t), "ktm:" + Code(t)};
  }

  // A battle on screen in the round, at an ordinary place, with the hero's rank value.
  void StartBattle(int round, int heroRank) {
    // The offer of a wave depends on this switch: with the object off, OnWaveArrived opens no
    // dialog.
    battle->GetObject()->SetActive(true);
    battle->round = round;
    battle->mInfo = std::make_shared<BtlInfo>();
    battle->mInfo->placeName = "荒野";
    battle->AddGroup("玩家");
    // Created only when absent. The announcement test reads its text after the player chooses to
    // fight.
    if (!battle->msgText) battle->msgText = battle->GetObject()->CreateChild("msgText")->AddComponent<engine::Text>();
    BtlUIHandle::Construct(battle);
    // A hero fighting by itself.
    auto* hero = engine::Object::Create("hero", battle->GetObject())->AddComponent<BtlUnit>();
    hero->btlAI = std::make_shared<BtlAI>(hero);
    battle->mHero = hero;
    // The rank value feeds the price of sending a wave away; together with round 1, a value of 9
    // gives a cost of 5.
    ctl->GetPlayerUnit()->sectRank = heroRank;
    log.clear();
  }

  // Each call makes a new object. Tests that pass one Wave to currWave and another to
  // OnWaveArrived therefore work with two equal but separate waves.
  static std::shared_ptr<BaoweiWave> Wave(const std::string& sect) {
    auto wave = std::make_shared<BaoweiWave>();
    wave->sectName = sect;
    // These two follow the wave's own sect in the list that Battle_GRBeAtk carries, in this order.
    wave->opponentIds = {"青城派", "峨眉派"};
    return wave;
  }

  GameCtl* ctl = nullptr;
  LogBtlCtl* battle = nullptr;
  Log log;
};

TEST_F(GameCtlMessages, OtherTypesGoToTheSixReceiversInTheirOrder) {
  MsgCenter::GetInstance().Post(Type::Round_End);
  EXPECT_EQ(log, FanOut(Type::Round_End));
}

// JuQing_TX is posted too but adds no entry, so three entries for four posts show that none of
// these types went on to the fan-out.
TEST_F(GameCtlMessages, ScreenTypesStopAtTheirScreen) {
  MsgCenter::GetInstance().Post(Type::Song_Open);
  MsgCenter::GetInstance().Post(Type::Zs_Update);
  MsgCenter::GetInstance().Post(Type::UnitInfo_Refresh);
  MsgCenter::GetInstance().Post(Type::JuQing_TX);
  EXPECT_EQ(log, (Log{"song:" + Code(Type::Song_Open), "zs:" + Code(Type::Zs_Update),
                      "dwxx:" + Code(Type::UnitInfo_Refresh)}));
}

TEST_F(GameCtlMessages, SkillOpenAndStatusXdzGoOnToTheFanOut) {
  MsgCenter::GetInstance().Post(Type::Skill_Open);
  Log expected{"skill:" + Code(Type::Skill_Open)};
  for (auto& s : FanOut(Type::Skill_Open)) expected.push_back(s);
  EXPECT_EQ(log, expected);

  log.clear();
  MsgCenter::GetInstance().Post(Type::Status_XDZ);
  // The battle receives Status_XDZ twice, first directly and then as the second entry of the
  // fan-out: btl, cjg, btl, chapter, ktm.
  expected = {"btl:" + Code(Type::Status_XDZ)};
  for (auto& s : FanOut(Type::Status_XDZ)) expected.push_back(s);
  EXPECT_EQ(log, expected);
}

// Every row of the routing: the screen the controller hands the type to, and whether the type
// goes on to the fan-out afterwards or stops there.
TEST_F(GameCtlMessages, EachTypeReachesItsScreenAndStopsOrGoesOnAsItsRowSays) {
  // SetUp leaves cmLayout alone, so the SuiCong_Open row needs its own logger here.
  engine::Object* cm = ctl->GetObject()->Parent()->CreateChild("log_cm");
  cm->SetActive(false);
  ctl->cmLayout = cm->AddComponent<LogPanel>(&log, "cm");
  struct Row {
    Type type;
    const char* screen;  // the screen that logs it first; none for unlogged screens
    bool fanOut;
  };
  const Row rows[] = {
      {Type::Wave_Baowei, nullptr, false},
      {Type::Skill_Open, "skill", true},
      {Type::Song_Open, "song", false},
      {Type::JLSong_Open, "song", false},
      {Type::Zs_Open, "zs", false},
      {Type::Zs_Update, "zs", false},
      {Type::JL_Open, nullptr, false},
      {Type::Task_List_Open, nullptr, false},
      {Type::SuiCong_Open, "cm", false},
      {Type::UnitInfo_Open, "dwxx", false},
      {Type::UnitInfo_Refresh, "dwxx", false},
      {Type::Status_XDZ, "btl", true},
      {Type::JuQing_TX, nullptr, false},
      {Type::Shop_Open, nullptr, false},
      {Type::Round_End, nullptr, true},
      {Type::Dead, nullptr, true},
      {Type::Battle_Leave, nullptr, true},
      {Type::Task_Get, nullptr, true},
  };
  for (const Row& row : rows) {
    log.clear();
    MsgCenter::GetInstance().Post(row.type);
    Log expected;
    // The null check is needed because building a std::string from a null pointer is undefined
    // behaviour.
    if (row.screen != nullptr) expected.push_back(std::string(row.screen) + ":" + Code(row.type));
    if (row.fanOut) {
      for (auto& s : FanOut(row.type)) expected.push_back(s);
    }
    // A screen may post messages of its own as it opens; only this type's deliveries count.
    Log delivered;
    for (const auto& entry : log) {
      // The colon belongs to the match: without it type 2 would also accept an entry ending in 12.
      if (entry.ends_with(":" + Code(row.type))) delivered.push_back(entry);
    }
    EXPECT_EQ(delivered, expected) << "type " << Code(row.type);
    // Closes a tip that this row's type may have raised, so it does not carry over into the next
    // row.
    ctl->tipLayout->Close(true);
  }
}

TEST_F(GameCtlMessages, ZsUpdateRefreshesTheStatusTexts) {
  ctl->playerData->resYl = 4321;
  MsgCenter::GetInstance().Post(Type::Zs_Update);
  EXPECT_NE(ctl->textYL->text.find("4321"), std::string::npos);
}

TEST_F(GameCtlMessages, StoryEndGrantsItsRewardsThenReachesTheFanOutAndSaves) {
  PlayerData& p = *ctl->playerData;
  GameGlobals::storyRunning = true;
  p.resSw = p.GetResource2Cap();  // the rewards pass the caps
  // Snapshots taken before the post, because the checks below measure the gain and not a fixed
  // total.
  const int yl = p.resYl, mc = p.resMc, yc = p.resYc, timed = p.resTimed, saves = p.saveCount;
  MsgCenter::GetInstance().Post(Type::Story_End);
  EXPECT_FALSE(GameGlobals::storyRunning);
  EXPECT_EQ(p.rankPoints, 390);  // 300 at rank 1: 300 / 1 x 1.3
  EXPECT_EQ(p.resSw, p.GetResource2Cap() + 800);
  EXPECT_EQ(p.resYl, yl + 800);
  EXPECT_EQ(p.resMc, mc + 800);
  EXPECT_EQ(p.resYc, yc + 800);
  EXPECT_EQ(p.resTimed, timed + 500);
  EXPECT_EQ(p.taskRedFlag, 1);
  // Each reward posts Zs_Update, which stops at zsLayout; the task of the next story city
  // is accepted (Task_Get); then the story end goes on.
  Log rest;
  for (const auto& s : log)
    if (s != "zs:" + Code(Type::Zs_Update)) rest.push_back(s);
  // The order is part of the check: the whole fan-out of Task_Get comes before that of Story_End,
  // so the new task is already accepted when the receivers hear of the story's end.
  Log expected = FanOut(Type::Task_Get);
  for (const auto& s : FanOut(Type::Story_End)) expected.push_back(s);
  EXPECT_EQ(rest, expected);
  // No save has happened when Post returns; exactly one follows within the next two frames,
  // however many rewards were given.
  EXPECT_EQ(p.saveCount, saves);
  Frame();
  Frame();
  EXPECT_EQ(p.saveCount, saves + 1);
}

// Each story end gives the way to the next story city and drops the way to the city whose
// story ended: one travel task stands, the newest.
TEST_F(GameCtlMessages, AStoryEndReplacesTheWayToItsCityByTheWayToTheNext) {
  PlayerData& p = *ctl->playerData;
  // Collects the goal texts of the saved travel tasks, skipping null entries. The size tells
  // whether an old task was left behind, the text which city is meant.
  auto ways = [] {
    std::vector<std::string> goals;
    for (const auto& t : TaskManager::GetTaskManager().GetSavedTasks())
      if (t && t->id == NpcTaskTemplates::kNextStoryCity) goals.push_back(t->objectiveText);
    return goals;
  };
  GameGlobals::storyRunning = true;
  MsgCenter::GetInstance().Post(Type::Story_End);
  ASSERT_EQ(ways().size(), 1u);
  // Copied into a string because ways() returns a temporary vector; a pointer into it would dangle
  // after this line.
  const std::string first = ways()[0];
  ++p.storyStep;
  // Set again because the first Story_End cleared the flag.
  GameGlobals::storyRunning = true;
  MsgCenter::GetInstance().Post(Type::Story_End);
  ASSERT_EQ(ways().size(), 1u);
  EXPECT_NE(ways()[0], first);
}

TEST_F(GameCtlMessages, AnOrdinaryWaveInRoundOneAsksWithItsCost) {
  StartBattle(1, 9);
  MsgCenter::GetInstance().Post(Type::Wave_Baowei, Wave("青城派"));
  ASSERT_TRUE(ctl->sltLayout->IsShown());
  EXPECT_EQ(ctl->offeredCost, 5);
  EXPECT_NE(ctl->sltLayout->textContent->text.find("5"), std::string::npos);
  EXPECT_FALSE(battle->IsHeroAuto());
  // A wave stops at the main controller (the dialog's own pause message goes on).
  for (const auto& s : log) EXPECT_EQ(s.find(":" + Code(Type::Wave_Baowei)), std::string::npos) << s;
}

TEST_F(GameCtlMessages, ASpecialWaveJoinsOnlyFromRoundThreeWithoutAsking) {
  PostRecorder posts;
  StartBattle(2, 0);
  // Calls the handler directly instead of posting, so the round rule is tested apart from the
  // routing. In round 2 nothing is announced; the same kind of wave in round 3 is.
  ctl->OnWaveArrived(Wave(std::string(GameCtl::kSpecialWaveSect)));
  EXPECT_EQ(posts.Count(Type::Battle_GRBeAtk), 0);
  battle->round = 3;
  ctl->OnWaveArrived(Wave(std::string(GameCtl::kSpecialWaveSect)));
  EXPECT_FALSE(ctl->sltLayout->IsShown());
  ASSERT_EQ(posts.Count(Type::Battle_GRBeAtk), 1);
  // Takes the last recorded post, so the battle message must also be the final one that
  // OnWaveArrived sends.
  const auto* sects = PayloadAs<std::vector<std::string>>(posts.posts.back().payload);
  ASSERT_NE(sects, nullptr);
  EXPECT_EQ(*sects, (std::vector<std::string>{std::string(GameCtl::kSpecialWaveSect), "青城派", "峨眉派"}));
}

TEST_F(GameCtlMessages, NoWaveWithoutABattleOrWhenItsSectAlreadyFights) {
  ctl->OnWaveArrived(Wave("青城派"));
  EXPECT_FALSE(ctl->sltLayout->IsShown());
  StartBattle(5, 0);
  // With a group of that name already fighting, even round 5 brings no offer for the wave.
  battle->AddGroup("青城派");
  ctl->OnWaveArrived(Wave("青城派"));
  EXPECT_FALSE(ctl->sltLayout->IsShown());
}

TEST_F(GameCtlMessages, PayingTakesTheItemFromTheListItWasFoundIn) {
  StartBattle(1, 9);  // cost 5
  auto bag = ctl->GetHeroBag();
  // Exactly the price, so after paying not a single item may be left.
  bag->AddItemById(std::string(GameCtl::kWavePayItem), 5);
  ASSERT_TRUE(bag->FindItemAnyList(std::string(GameCtl::kWavePayItem), 5));
  WaveManager::GetWaveManager().currWave = Wave("青城派");
  ctl->OnWaveArrived(Wave("青城派"));
  // Answer 1 pays, answer 0 fights and answer 2 offers the advertisement.
  ctl->sltLayout->Choose(1);
  EXPECT_FALSE(bag->FindItemAnyList(std::string(GameCtl::kWavePayItem), 1));
  EXPECT_FALSE(WaveManager::GetWaveManager().currWave);
  EXPECT_FALSE(ctl->sltLayout->IsShown());
}

TEST_F(GameCtlMessages, TooFewItemsFightWithATipAndKeepTheDialog) {
  PostRecorder posts;
  StartBattle(1, 9);
  // One item short of the cost of 5. The attempt to pay becomes a fight, and the four items must
  // stay in the bag.
  ctl->GetHeroBag()->AddItemById(std::string(GameCtl::kWavePayItem), 4);
  ctl->OnWaveArrived(Wave("青城派"));
  ASSERT_TRUE(ctl->sltLayout->IsShown());
  ctl->sltLayout->Choose(1);
  EXPECT_TRUE(ctl->tipLayout->IsTipShowing());
  EXPECT_EQ(posts.Count(Type::Battle_GRBeAtk), 1);
  EXPECT_TRUE(ctl->sltLayout->IsShown());
  EXPECT_TRUE(ctl->GetHeroBag()->FindItemAnyList(std::string(GameCtl::kWavePayItem), 4));
}

TEST_F(GameCtlMessages, ChoosingToFightAnnouncesTheWave) {
  PostRecorder posts;
  StartBattle(1, 0);
  WaveManager::GetWaveManager().currWave = Wave("青城派");
  ctl->OnWaveArrived(Wave("青城派"));
  ctl->sltLayout->Choose(0);
  EXPECT_EQ(posts.Count(Type::Battle_GRBeAtk), 1);
  // The flag is set on the wave held by the manager, although the handler was given a different
  // object.
  EXPECT_TRUE(WaveManager::GetWaveManager().currWave->announced);
  ASSERT_TRUE(battle->msgText);
  EXPECT_EQ(battle->msgText->text, WaveManager::kAnnouncedText);
}

// An unanswered wave is posted again at each step (a journey goes on under the battle): its
// offer opens once, one answer closes it, and a second tap brings no second side.
TEST_F(GameCtlMessages, AWavePostedAgainIsOfferedOnceAndAnsweredOnce) {
  PostRecorder posts;
  StartBattle(1, 0);
  auto wave = Wave("青城派");
  WaveManager::GetWaveManager().currWave = wave;
  MsgCenter::GetInstance().Post(Type::Wave_Baowei, wave);
  MsgCenter::GetInstance().Post(Type::Wave_Baowei, wave);
  ASSERT_TRUE(ctl->sltLayout->IsShown());
  ctl->sltLayout->Choose(0);
  EXPECT_FALSE(ctl->sltLayout->IsShown());
  EXPECT_EQ(posts.Count(Type::Battle_GRBeAtk), 1);
  // Late taps go straight to the controller, since the dialog is already closed. Neither another
  // fight nor a payment may post a second battle message.
  ctl->OnWaveChoice(0);
  ctl->OnWaveChoice(1);
  EXPECT_EQ(posts.Count(Type::Battle_GRBeAtk), 1);
}

TEST_F(GameCtlMessages, AWatchedAdvertisementSendsTheWaveAway) {
  StartBattle(1, 0);
  WaveManager::GetWaveManager().currWave = Wave("青城派");
  ctl->OnWaveArrived(Wave("青城派"));
  ctl->sltLayout->Choose(2);
  EXPECT_TRUE(ctl->sltLayout->IsShown());
  ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
  ctl->tipLayout->btnY->Click();
  // Confirming only starts the advertisement; the wave stays until it has finished.
  EXPECT_TRUE(WaveManager::GetWaveManager().currWave);
  // Runs one second past the default delay so that the end of the advertisement surely falls
  // inside the simulated time.
  RunFor(engine::Ads::kDefaultDelaySeconds + 1.0);
  EXPECT_FALSE(WaveManager::GetWaveManager().currWave);
  EXPECT_FALSE(ctl->sltLayout->IsShown());
  EXPECT_TRUE(ctl->tipLayout->IsTipShowing());
}

}  // namespace
}  // namespace game::test
