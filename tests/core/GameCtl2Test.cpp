/*
 * Exercises the second mode's controller, GameCtl2, from its creation to battles and the deletion
 * of a run. Some tests build a small scene by hand with screens that log the messages they
 * receive; others load the registered scene and tap its real buttons. Messages go through the
 * shared message centre to the controller, which hands them on to its screens, while the run's
 * values live in RunState and the stored preferences. Stored values, the screen size and the time
 * address have to be set before the scene is built, because creation reads them. Engine time moves
 * only when a test steps it.
 */
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/BtlAI.h"
#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlUnit.h"
#include "battle/DeployPanel.h"
#include "core/GameCtl2.h"
#include "core/GameGlobals.h"
#include "core/GameSound.h"
#include "core/HdslLayout.h"
#include "core/OutsideJson.h"
#include "core/PanelBase.h"
#include "core/RunState.h"
#include "core/StaticTuning.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/AndroidSide.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "engine/Touch.h"
#include "game/AwardSelectPanel.h"
#include "game/EventCountdownPanel.h"
#include "game/GameCtl2Scene.h"
#include "game/SettingsPanel.h"
#include "game/SettingsPanelB.h"
#include "online/AdRewardPanel.h"
#include "online/AndroidBridge.h"
#include "story/PlotTrigger.h"
#include "story/StoryManager.h"
#include "story/TowerTrialScript.h"
#include "support/GameReset.h"
#include "support/LocalHttpServer.h"
#include "world/CityMapPanel.h"
#include "world/MapPlaceItem.h"
#include "world/PersonFactory.h"

namespace game {
namespace {

using Type = MsgCenter::Type;

// A screen that writes every message it is handed into a shared log as "tag:type".
class LogPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(LogPanel)
  LogPanel(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  // All panels of a test write into one log, so it shows the order in which the screens were
  // reached as well as which ones were.
  void OnPanelMessage(Type type, const std::any&) override {
    log_->push_back(tag_ + ":" + std::to_string(static_cast<int>(type)));
  }

 private:
  // Not owned. It points at the fixture's log, which has to outlive the panel.
  std::vector<std::string>* log_;
  std::string tag_;
};

// Logs like LogPanel but is a CityMapPanel, so it can stand in the controller's bigMap field. Its
// tag is fixed because a scene has one map.
class LogMap : public CityMapPanel {
 public:
  ENGINE_CLONEABLE(LogMap)
  explicit LogMap(std::vector<std::string>* log) : log_(log) {}
  void OnPanelMessage(Type type, const std::any&) override {
    log_->push_back("bigMap:" + std::to_string(static_cast<int>(type)));
  }

 private:
  std::vector<std::string>* log_;
};

// Writes an expected log entry in the same form as the panels do, so a change to the format has to
// be made in both places.
std::string Entry(const char* tag, Type type) {
  return std::string(tag) + ":" + std::to_string(static_cast<int>(type));
}

class GameCtl2Test : public test::ResetTest {
 protected:
  void SetUp() override {
    // Nothing leaves the machine: a closed local port answers at once with a failure.
    engine::Prefs::Get().SetString(std::string(GameCtl2::kTimeUrlKey), "http://127.0.0.1:1/time");
    // Both flags start opposite to what creation leaves behind, so the creation test can tell that
    // the controller really set them.
    TowerTrialScript::bagAllowed = false;
    TowerTrialScript::runActive = true;
  }

  LogPanel* Panel(engine::Object* parent, const char* tag) {
    engine::Object* o = parent->CreateChild(tag);
    // Screens start hidden. The messages below reach them all the same, so the fan-out does not
    // depend on a screen being shown.
    o->SetActive(false);
    return o->AddComponent<LogPanel>(&log, tag);
  }

  // The mode's scene as its builder makes it, with `places` place items on the big map.
  GameCtl2* Build(int places = 5) {
    // Spans the whole wiring: the controller is added early and gets its texts, map and screens in
    // the lines that follow.
    engine::BuildScope scope;
    engine::Object* canvas = engine::Object::Create("Canvas");
    engine::Object* root = engine::Object::Create("GameCtl2");
    root->CreateChild(std::string(GameCtl2::kSoundPlayerName))->AddComponent<engine::AudioSource>();
    ctl = root->AddComponent<GameCtl2>();
    ctl->textGold = canvas->CreateChild("textGold")->AddComponent<engine::Text>("old");
    ctl->textFood = canvas->CreateChild("textFood")->AddComponent<engine::Text>("");
    ctl->textScore = canvas->CreateChild("textScore")->AddComponent<engine::Text>("");
    ctl->textSED = canvas->CreateChild("textSED")->AddComponent<engine::Text>("");
    ctl->textZM = canvas->CreateChild("textZM")->AddComponent<engine::Text>("");
    ctl->layoutMain = canvas->CreateChild("layoutMain");
    ctl->bg = canvas->CreateChild("bg")->AddComponent<engine::Image>("bg");
    ctl->bg2 = canvas->CreateChild("bg2")->AddComponent<engine::Image>("bg2");
    ctl->btnExit = canvas->CreateChild("btnExit")->AddComponent<engine::Button>();
    ctl->tipLayout = TipLayout::Build(canvas);
    engine::Object* mapObj = canvas->CreateChild("bigMap");
    mapObj->SetActive(false);
    ctl->bigMap = mapObj->AddComponent<LogMap>(&log);
    engine::Object* content = mapObj->CreateChild(std::string(GameCtl2::kMapContentName));
    // The names carry the child order, so "place3" is expected at index 3. The count matters to
    // the ring distances, which are worked out for five places.
    for (int i = 0; i < places; ++i) content->CreateChild("place" + std::to_string(i))->AddComponent<MapPlaceItem>();
    ctl->shopLayout = Panel(canvas, "shop");
    ctl->packLayout = Panel(canvas, "pack");
    ctl->battleSelectLayout = Panel(canvas, "battleSelect");
    ctl->unitInfoLayout = Panel(canvas, "unitInfo");
    ctl->skillLayout = Panel(canvas, "skill");
    ctl->recoveryLayout = Panel(canvas, "recovery");
    ctl->duanZaoLayout = Panel(canvas, "duanZao");
    ctl->xmLayout = Panel(canvas, "xm");
    ctl->editLayout = Panel(canvas, "edit");
    engine::Object* reward = canvas->CreateChild("rewardLayout");
    reward->SetActive(false);
    // A real reward screen instead of a logging one, because the creation test watches its
    // countdown.
    ctl->rewardLayout = reward->AddComponent<AdRewardPanel>();
    return ctl;
  }
  static void Frame() { engine::Engine::Get().Step(1.0 / 60); }
  // Frames until done, waiting on the network between them; bounded.
  static bool StepUntil(const std::function<bool()>& done) {
    // The limit uses the real clock, since the server answers in real time while engine time
    // stands still between frames. The condition is tested first, so one that already holds costs
    // no frame.
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) return false;
      engine::Http::Get().WaitForActivity(20);
      Frame();
    }
    return true;
  }
  // Gives the types posted while act runs, in order and without their payloads. An empty result
  // means that the action posted nothing.
  std::vector<std::string> Posted(const std::function<void()>& act) {
    std::vector<std::string> seen;
    MessageDelegate spy([&](Type t, const std::any&) { seen.push_back(std::to_string(static_cast<int>(t))); });
    MsgCenter::GetInstance().AddListener(spy);
    act();
    // The spy refers to the local list, so it has to go before the function returns.
    MsgCenter::GetInstance().RemoveListener(spy);
    return seen;
  }
  GameCtl2* ctl = nullptr;
  // Also collects messages posted while the scene starts, so tests clear it before the part they
  // check.
  std::vector<std::string> log;
};

TEST_F(GameCtl2Test, NotchedScreensMoveTheMainLayoutDown) {
  struct Row {
    int w, h;
    // A tall shape alone does not decide it: 1080x2340 has almost the same ratio as 1125x2436,
    // about 2.17, and is not moved. The last row is the first one turned on its side, and it stays
    // put too.
    float y;
  } rows[] = {{1125, 2436, -44}, {828, 1792, -44}, {1242, 2688, -44}, {1080, 2340, 0}, {2436, 1125, 0}};
  for (const Row& row : rows) {
    // The layout is placed when the scene is created, so each row starts the game afresh and sets
    // the screen size before building.
    test::SimulateRestart();
    engine::Device::Get().SetScreenSize(row.w, row.h);
    Build();
    Frame();
    EXPECT_FLOAT_EQ(ctl->layoutMain->AnchoredPosition().y, row.y) << row.w << "x" << row.h;
  }
}

TEST_F(GameCtl2Test, CreationSetsUpTheRunTheScaleTheFlagsAndTheBridge) {
  // Both sides are 1.5 times the reference size (1620 / 1080 and 2880 / 1920), so the expected
  // scale is the same whichever side is used.
  engine::Device::Get().SetScreenSize(1620, 2880);
  engine::Device::Get().SetReferenceSize(1080, 1920);
  Build();
  Frame();
  EXPECT_EQ(MsgCenter::GetInstance().ListenerCount(), 1u);
  EXPECT_TRUE(TowerTrialScript::bagAllowed);
  EXPECT_FALSE(TowerTrialScript::runActive);
  EXPECT_FLOAT_EQ(StaticTuning::uiScale, 1.5f);
  EXPECT_TRUE(AndroidBridge::GetInstance().inited);
  ASSERT_TRUE(ctl->GetTeam());
  // The same object, not an equal copy: changes made through the controller are changes to the
  // run.
  EXPECT_EQ(ctl->GetTeam(), RunState::GetInstanceRun().team);
  // A new run stands on the first place; the places are numbered in child order.
  ASSERT_EQ(ctl->GetPlaces().size(), 5u);
  EXPECT_EQ(ctl->GetTeam()->placeName, "place0");
  EXPECT_EQ(ctl->GetTeam()->placeIndex, 0);
  EXPECT_EQ(ctl->GetPlaces()[3]->index, 3);
  EXPECT_EQ(ctl->FindMapPlace("place2"), ctl->GetPlaces()[2].Get());
  EXPECT_EQ(ctl->FindMapPlace("nowhere"), nullptr);
  // The label shows the stored count plus one, so a new run reads 1.
  EXPECT_EQ(ctl->textZM->text, std::string(GameCtl2::kZhouMuLabel) + "1");
  // The reward screen reads the stored ready time when the scene starts (none: ready) and
  // keeps its countdown going while it is hidden.
  EXPECT_EQ(ctl->rewardLayout->readyTicks, 0);
  EXPECT_TRUE(ctl->rewardLayout->ready);
  // A ready time 1000 seconds ahead has to lock the reward as soon as the countdown is started.
  RunState::GetInstanceRun().SetRewardReadyTicks(engine::Device::Get().UnixSeconds() + 1000);
  ctl->rewardLayout->StartCooldown();
  EXPECT_FALSE(ctl->rewardLayout->ready);
  RunState::GetInstanceRun().SetRewardReadyTicks(0);
  // The panel holds its own copy of the ready time, so the stored value and the copy are both
  // reset. The frames run below then make it ready again while it is still hidden.
  ctl->rewardLayout->readyTicks = 0;
  // The opening pictures fade out after a second; the first one goes.
  engine::Engine::Get().RunFor(2.5);
  EXPECT_TRUE(ctl->rewardLayout->ready);
  // Of the two pictures the first is destroyed, while the second stays in the scene fully
  // transparent, so bg must be tested before use and bg2 need not be.
  EXPECT_FALSE(ctl->bg);
  EXPECT_FLOAT_EQ(ctl->bg2->color.a, 0.0f);
  // The controller's listener goes with it.
  engine::Object::Destroy(ctl->GetObject());
  // Destroyed objects go at the end of a frame, so the listener count is read after one has run.
  Frame();
  EXPECT_EQ(MsgCenter::GetInstance().ListenerCount(), 0u);
}

// The run's sound switch reaches the device bridge through the sound hook the controller
// installs as it wakes, before it loads the run.
TEST_F(GameCtl2Test, TheRunsStoredSoundSwitchReachesTheBridgeAsTheModeWakes) {
  // Stored before the scene is built, so the value has to arrive by way of loading the run.
  engine::Prefs::Get().SetInt(std::string(RunState::kSoundKey), 0);
  Build();
  Frame();
  EXPECT_FALSE(AndroidBridge::GetInstance().soundOn);
  // The same hook carries later changes, not just the value loaded at the start.
  RunState::SetSoundSwitch(true);
  EXPECT_TRUE(AndroidBridge::GetInstance().soundOn);
}

TEST_F(GameCtl2Test, AStoredPlaceNameSetsThePlaceIndexAndTheRingDistanceGoesTheShortWay) {
  Build();
  Frame();
  struct Row {
    int at, to, distance;
  } rows[] = {{0, 4, 1}, {0, 2, 2}, {0, 0, 0}, {1, 4, 2}, {4, 0, 1}, {3, 1, 2}};
  for (const Row& row : rows) {
    ctl->GetTeam()->placeIndex = row.at;
    EXPECT_EQ(ctl->RingDistance(row.to), row.distance) << row.at << "->" << row.to;
  }

  test::SimulateRestart();
  Team stored;
  // Just the name is set here. The index has to be found from it when the scene is created.
  stored.placeName = "place3";
  engine::Prefs::Get().SetString(std::string(RunState::kTeamKey), stored.ToHashtable().dump());
  Build();
  Frame();
  EXPECT_EQ(ctl->GetTeam()->placeIndex, 3);
}

TEST_F(GameCtl2Test, MessagesReachTheirScreensAndTheRestFansOutInOrder) {
  Build();
  Frame();
  log.clear();
  MsgCenter::GetInstance().Post(Type::Map_Change);
  // The map comes first, then six screens in a fixed order. The duanZao, xm and edit screens are
  // not part of the fan-out.
  EXPECT_EQ(log, (std::vector<std::string>{Entry("bigMap", Type::Map_Change), Entry("shop", Type::Map_Change),
                                           Entry("pack", Type::Map_Change), Entry("battleSelect", Type::Map_Change),
                                           Entry("unitInfo", Type::Map_Change), Entry("skill", Type::Map_Change),
                                           Entry("recovery", Type::Map_Change)}));
  struct Row {
    Type type;
    std::vector<std::string> reached;
  } rows[] = {
      {Type::DuanZao_Open, {Entry("duanZao", Type::DuanZao_Open)}},
      {Type::tongGuan, {Entry("xm", Type::tongGuan)}},
      {Type::Team_Refresh, {Entry("battleSelect", Type::Team_Refresh)}},
      {Type::Dialog_Interception, {}},
      {Type::Round_End, {}},
      {Type::Chapter_Pause, {}},
      {Type::Status_ZhouMu, {}},
  };
  for (const Row& row : rows) {
    // Cleared for each row, so an entry left by one type cannot pass for the next.
    log.clear();
    MsgCenter::GetInstance().Post(row.type);
    EXPECT_EQ(log, row.reached) << static_cast<int>(row.type);
  }
}

TEST_F(GameCtl2Test, StatusMessagesSetTheTopBarTexts) {
  Build();
  Frame();
  // Each value under its label; no value, no label.
  MsgCenter::GetInstance().Post(Type::Status_Gold, std::string("1200"));
  EXPECT_EQ(ctl->textGold->text, std::string(GameCtl2::kGoldLabel) + "1200");
  // A message without a payload empties the text, label included, instead of leaving the old value
  // standing.
  MsgCenter::GetInstance().Post(Type::Status_Gold);
  EXPECT_EQ(ctl->textGold->text, "");
  // An int payload works as well as the string used for the gold above.
  MsgCenter::GetInstance().Post(Type::Status_Food, 35);
  EXPECT_EQ(ctl->textFood->text, std::string(GameCtl2::kFoodLabel) + "35");
  MsgCenter::GetInstance().Post(Type::Status_SED, 60);
  EXPECT_EQ(ctl->textSED->text, std::string(GameCtl2::kSedLabel) + "60");
  // This message carries no value: the text is read from the run, and the stored "4" shows as 5.
  RunState::GetInstanceRun().zhouMu = "4";
  MsgCenter::GetInstance().Post(Type::Status_ZhouMu);
  EXPECT_EQ(ctl->textZM->text, std::string(GameCtl2::kZhouMuLabel) + "5");
}

TEST_F(GameCtl2Test, StoryEndClearsTheStoryFlagAndFlushesTheRun) {
  Build();
  Frame();
  GameGlobals::storyRunning = true;
  // Half a second over, to show that the stored play time is cut to whole seconds: 321.5 becomes
  // 321.
  RunState::GetInstanceRun().playTime = 321.5f;
  log.clear();
  MsgCenter::GetInstance().Post(Type::Story_End);
  EXPECT_FALSE(GameGlobals::storyRunning);
  EXPECT_EQ(engine::Prefs::Get().GetInt(std::string(RunState::kPlayTimeKey)), 321);
  // The map and the six screens: handling the story's end in the controller does not keep the
  // message from them.
  EXPECT_EQ(log.size(), 7u);  // and the fan-out
}

TEST_F(GameCtl2Test, ClocksAdvanceOnlyOnceSetAndPauseStoresThem) {
  Build();
  Frame();
  ASSERT_EQ(ctl->gjsj, 0);
  // Four seconds of frames. Zero means that a clock has not been set, and an unset clock has to
  // stay at zero.
  for (int i = 0; i < 200; ++i) engine::Engine::Get().Step(0.02);
  EXPECT_EQ(ctl->gjsj, 0);
  EXPECT_EQ(ctl->gjsj2, 0);

  ctl->gjsj = 1000;
  ctl->gjsj2 = 2000;
  // Drops the part of a second gathered so far, so the count below starts from nothing.
  ctl->clockAccum = ctl->clock2Accum = 0;
  // About fifty 0.02 s steps fill a second, the next one counts it.
  for (int i = 0; i < 60; ++i) engine::Engine::Get().Step(0.02);
  EXPECT_EQ(ctl->gjsj, 1001);
  EXPECT_EQ(ctl->gjsj2, 2001);

  // Read before the pause, so it can be compared with the value that the pause stores.
  const float played = RunState::GetInstanceRun().playTime;
  EXPECT_GT(played, 0.0f);
  ctl->OnApplicationPause(true);
  // A pause unsets the first clock, as the time away is unknown, while the second one's value is
  // stored.
  EXPECT_EQ(ctl->gjsj, 0);
  EXPECT_EQ(engine::Prefs::Get().GetInt(std::string(RunState::kPlayTimeKey)), static_cast<int>(played));
  EXPECT_EQ(engine::Prefs::Get().GetString(std::string(RunState::kPauseClockKey)), "2001");
}

// The time comes in milliseconds as a string or a whole number and is returned in whole seconds:
// 1700000000123 gives 1700000000. Trailing letters, a minus sign, values out of range, fractions
// and any other shape give no value.
TEST_F(GameCtl2Test, WebTimeRepliesAreReadWithBounds) {
  struct Row {
    const char* body;
    std::optional<int64_t> seconds;
  } rows[] = {
      {R"({"data":{"t":"1700000000123"}})", 1700000000},
      {R"({"data":{"t":1700000000999}})", 1700000000},
      {R"({"data":{"t":"17000x"}})", std::nullopt},
      {R"({"data":{"t":"-1700000000123"}})", std::nullopt},
      {R"({"data":{"t":"99999999999999999"}})", std::nullopt},
      {R"({"data":{"t":"999999999999999999999999"}})", std::nullopt},
      {R"({"data":{"t":1.7e12}})", std::nullopt},
      {R"({"data":"1700000000123"})", std::nullopt},
      {R"({"t":"1700000000123"})", std::nullopt},
      {R"([1,2,3])", std::nullopt},
      {"", std::nullopt},
      {"<html>busy</html>", std::nullopt},
  };
  // A reply nested far deeper than the answer's two levels is refused before it is built.
  const std::string deep =
      R"({"data":{"t":"1700000000123","x":)" + std::string(200000, '[') + std::string(200000, ']') + "}}";
  EXPECT_EQ(GameCtl2::ParseWebTime(deep), std::nullopt);
  for (const Row& row : rows) EXPECT_EQ(GameCtl2::ParseWebTime(row.body), row.seconds) << row.body;
  // A reply over the cap is refused unread, however good its time.
  const std::string good = R"({"pad":")";
  const std::string tail = R"(","data":{"t":"1700000000123"}})";
  // Fills the reply to exactly the cap, which is still accepted. One more byte in the second call
  // is refused.
  const size_t fill = OutsideJson::kReplyCap - good.size() - tail.size();
  EXPECT_EQ(GameCtl2::ParseWebTime(good + std::string(fill, 'x') + tail), 1700000000);
  EXPECT_EQ(GameCtl2::ParseWebTime(good + std::string(fill + 1, 'x') + tail), std::nullopt);
}

TEST_F(GameCtl2Test, TheWebTimeSetsBothClocksAndABadReplyLeavesThem) {
  // Guards body, which the test changes while the server's handler may be reading it.
  std::mutex mutex;
  std::string body = R"({"data":{"t":"1700000000500"}})";
  auto setBody = [&](const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex);
    body = text;
  };
  testsupport::LocalHttpServer server;
  server.Route("GET", "/time", [&](const testsupport::HttpRequestSeen&) {
    std::lock_guard<std::mutex> lock(mutex);
    testsupport::HttpReply reply;
    reply.body = body;
    return reply;
  });
  server.Start();
  // Replaces the closed address from SetUp. It has to be stored before Build, as the scene asks
  // for the time when it starts.
  engine::Prefs::Get().SetString(std::string(GameCtl2::kTimeUrlKey), server.Url("/time"));
  Build();
  ASSERT_TRUE(StepUntil([this] { return ctl->gjsj != 0; }));
  // The reply's last three digits are milliseconds and are dropped: 1700000000500 gives
  // 1700000000.
  EXPECT_EQ(ctl->gjsj, 1700000000);
  EXPECT_EQ(ctl->gjsj2, 1700000000);

  setBody(R"({"data":{}})");
  // Small values that no reply would give, so any change to either clock would show.
  ctl->gjsj = 5;
  ctl->gjsj2 = 6;
  ctl->FetchWebTime();
  // A bad reply changes nothing that could be waited for, so the test waits for the request to
  // finish and then runs a few frames for the reply to be handled.
  ASSERT_TRUE(StepUntil([] { return engine::Http::Get().InFlight() == 0; }));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(ctl->gjsj, 5);
  EXPECT_EQ(ctl->gjsj2, 6);

  // After a pause the clock waits for the next reply.
  setBody(R"({"data":{"t":"1700000100000"}})");
  // The pause sets the clock to 0 and the return asks for the time again, so a clock that is not 0
  // below must come from the new reply.
  ctl->OnApplicationPause(true);
  ctl->OnApplicationPause(false);
  ASSERT_TRUE(StepUntil([this] { return ctl->gjsj != 0; }));
  EXPECT_EQ(ctl->gjsj, 1700000100);
}

// Without the web time the event screen says the timed rewards wait, whatever the countdown;
// the time come, the countdown shows again.
TEST_F(GameCtl2Test, TheEventScreenTellsOfAMissingWebTimeUntilItComes) {
  testsupport::LocalHttpServer server;
  // Atomic because the test switches it while the server's handler reads it.
  std::atomic<bool> good{false};
  server.Route("GET", "/time", [&](const testsupport::HttpRequestSeen&) {
    testsupport::HttpReply reply;
    reply.body = good ? R"({"data":{"t":"1700000000500"}})" : "no time here";
    return reply;
  });
  server.Start();
  engine::Prefs::Get().SetString(std::string(GameCtl2::kTimeUrlKey), server.Url("/time"));
  // The registered scene is used here because the small one from Build has no event screen and no
  // button for it.
  RegisterSecondModeScene();
  engine::SceneManager::LoadScene(std::string(kSecondSceneName));
  Frame();
  Frame();
  GameCtl2* scene = engine::Object::FindPath("Canvas/GameCtl2")->GetComponent<GameCtl2>();
  ASSERT_TRUE(scene);
  auto* event = dynamic_cast<EventCountdownPanel*>(scene->eventLayout.Get());
  ASSERT_TRUE(event);
  // The first failed reply locks the event screen. The counter is read after that, so the first
  // notice is already in it.
  ASSERT_TRUE(StepUntil([event] { return event->locked; }));
  const int counted = PlotTrigger::GetPlotTrigger().counter;
  ASSERT_TRUE(engine::Touch::TapPath("Canvas/layoutMain/MainButtons/btnEvent"));
  EXPECT_EQ(event->textContent->text, std::string(GameCtl2::kNoWebTimeNotice));
  // Another failure neither repeats the notice nor counts it again.
  scene->FetchWebTime();
  ASSERT_TRUE(StepUntil([] { return engine::Http::Get().InFlight() == 0; }));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(PlotTrigger::GetPlotTrigger().counter, counted);
  good = true;
  // The time has to be asked for again; a server that has recovered is not noticed by itself here.
  scene->FetchWebTime();
  ASSERT_TRUE(StepUntil([scene] { return scene->gjsj != 0; }));
  EXPECT_FALSE(event->locked);
  EXPECT_EQ(event->textContent->text, std::string(EventCountdownPanel::kReadyText));
}

// The mode's battles start in automatic play as the run's switch was left, and the player's
// switch-off is kept for the next one.
TEST_F(GameCtl2Test, ABattleOfTheModeStartsInAutomaticPlayAsTheRunsSwitchWasLeft) {
  RegisterSecondModeScene();
  engine::SceneManager::LoadScene(std::string(kSecondSceneName));
  Frame();
  Frame();
  GameCtl2* scene = engine::Object::FindPath("Canvas/GameCtl2")->GetComponent<GameCtl2>();
  ASSERT_TRUE(scene && scene->btlCtl);
  // Fights one battle by way of the real buttons and tells whether it began in automatic play. It
  // cleans up after itself so that it can run twice: the battle is ended without a report and an
  // open tip is closed.
  auto fight = [&] {
    EXPECT_TRUE(engine::Touch::TapPath("Canvas/layoutMain/MainButtons/btnFuben"));
    EXPECT_TRUE(engine::Touch::TapPath("Canvas/battleSelectLayout/btnStart"));
    // The battle is given a few frames to field its units before the hero is looked up.
    for (int i = 0; i < 5; ++i) Frame();
    BtlUnit* hero = scene->btlCtl->mHero.Get();
    EXPECT_TRUE(hero != nullptr && hero->btlAI);
    // A missing hero also gives false, so the check above it is what tells that case from a battle
    // played by hand.
    const bool automatic = hero != nullptr && hero->btlAI && hero->btlAI->isAuto;
    scene->btlCtl->EndBattle(BtlCtl::EndReport::None);
    for (int i = 0; i < 3; ++i) Frame();
    if (scene->tipLayout) scene->tipLayout->Close(true);
    return automatic;
  };
  RunState::GetInstanceRun().SetAutoBattle(false);
  EXPECT_FALSE(fight());
  RunState::GetInstanceRun().SetAutoBattle(true);
  EXPECT_TRUE(fight());
  // The default is 0, so a 1 here can only come from the stored switch.
  EXPECT_EQ(engine::Prefs::Get().GetInt(std::string(RunState::kAutoBattleKey), 0), 1);
}

// The map button shows the ring of places to look at; a tap on the map closes it again (its
// places do not travel from there, so nothing else would).
TEST_F(GameCtl2Test, TheMapOpenedToLookClosesOnATap) {
  RegisterSecondModeScene();
  engine::SceneManager::LoadScene(std::string(kSecondSceneName));
  Frame();
  Frame();
  GameCtl2* scene = engine::Object::FindPath("Canvas/GameCtl2")->GetComponent<GameCtl2>();
  ASSERT_TRUE(scene && scene->bigMap);
  ASSERT_TRUE(engine::Touch::TapPath("Canvas/layoutMain/MainButtons/btnMap"));
  Frame();
  ASSERT_TRUE(scene->bigMap->IsShown());
  // Opened from the button the map is just for looking, which is the case in which a tap has to
  // close it.
  EXPECT_FALSE(scene->IsMapOpenForTravel());
  EXPECT_TRUE(engine::Touch::TapPath("Canvas/bigMap"));
  EXPECT_FALSE(scene->bigMap->IsShown());
  // The closed map no longer covers the main buttons, so one of them takes a tap again.
  EXPECT_TRUE(engine::Touch::TapPath("Canvas/layoutMain/MainButtons/btnTeam"));
}

TEST_F(GameCtl2Test, PackAndTeamButtonsWaitForABusySceneAndARunningTrial) {
  Build();
  Frame();
  GameGlobals::sceneBusy = true;
  // A refused click posts nothing and shows a tip that names the reason. The two reasons have
  // different texts.
  EXPECT_TRUE(Posted([this] { ctl->OnPackClick(); }).empty());
  EXPECT_EQ(ctl->tipLayout->ContentText(), GameCtl2::kSceneBusyTip);
  // Closed at once, so that the text read after the next click is the new tip's.
  ctl->tipLayout->Close(true);
  GameGlobals::sceneBusy = false;
  TowerTrialScript::bagAllowed = false;
  EXPECT_TRUE(Posted([this] { ctl->OnTeamClick(); }).empty());
  EXPECT_EQ(ctl->tipLayout->ContentText(), GameCtl2::kTrialRunningTip);
  TowerTrialScript::bagAllowed = true;
  EXPECT_EQ(Posted([this] { ctl->OnPackClick(); }), (std::vector<std::string>{std::to_string(int(Type::Pack_Open))}));
  // The unit screen is opened first to show that the team button closes it on the way.
  ctl->unitInfoLayout->Show();
  auto posted = Posted([this] { ctl->OnTeamClick(); });
  EXPECT_FALSE(ctl->unitInfoLayout->IsShown());
  ASSERT_FALSE(posted.empty());
  // Other messages may come before it, so only the last one is checked.
  EXPECT_EQ(posted.back(), std::to_string(int(Type::Team_Open)));
  // The exit button, bound at creation, opens the settings screen.
  ASSERT_TRUE(engine::Touch::TapPath("Canvas/btnExit"));
  EXPECT_TRUE(ctl->editLayout->IsShown());
}

// Three answers to the same button: a story is running, the next step is at another place, or the
// team already stands where the step begins.
TEST_F(GameCtl2Test, TheStoryButtonTipsWhereTheStoryGoesOn) {
  Build();
  Frame();
  GameGlobals::storyRunning = true;
  ctl->OnStoryClick();
  EXPECT_EQ(ctl->tipLayout->ContentText(), GameCtl2::kStoryBusyTip);
  ctl->tipLayout->Close(true);
  GameGlobals::storyRunning = false;
  // The step's text is also the name of its place, which is why it can be set as the team's place
  // below.
  const std::string step = ctl->storyManager->GetStoryText(ctl->storyStep);
  ASSERT_FALSE(step.empty());
  ctl->OnStoryClick();
  EXPECT_EQ(ctl->tipLayout->ContentText(), Utils::FormatPlaces(GameCtl2::kStoryGoFormat, {step}));
  ctl->tipLayout->Close(true);
  ctl->GetTeam()->placeName = step;
  ctl->OnStoryClick();
  EXPECT_EQ(ctl->tipLayout->ContentText(), Utils::FormatPlaces(GameCtl2::kStoryHereFormat, {step}));
}

TEST_F(GameCtl2Test, RestartAfterTwoYesesDeletesOnlyTheRunAndQuits) {
  // A save of the main game and the music setting stand for what a restart of this mode must leave
  // alone.
  engine::Prefs::Get().SetString("save_1", "main save");
  SettingsPanel::SetMusicOn(false);
  Build();
  Frame();
  RunState::GetInstanceRun().AddBaoShi(5);
  // Writes the run out now; otherwise the checks for deleted keys would also hold for a run that
  // had not been stored yet.
  RunState::GetInstanceRun().FlushPendingPrefs();
  ASSERT_TRUE(engine::Prefs::Get().HasKey(std::string(RunState::kUnitListKey)));

  // A no keeps everything.
  ctl->OnRestartClick();
  ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
  // After a no the keys are still there and no quit has been asked for, so the same question can
  // be put again below.
  ctl->tipLayout->btnN->onClick.Invoke();
  EXPECT_TRUE(engine::Prefs::Get().HasKey(std::string(RunState::kBaoShiKey)));
  EXPECT_FALSE(engine::Device::Get().QuitRequested());

  ctl->OnRestartClick();
  // The first yes deletes nothing: it brings the second question. The second yes deletes the run
  // and asks to quit.
  ctl->tipLayout->btnY->onClick.Invoke();
  ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
  EXPECT_EQ(ctl->tipLayout->SelectText(), GameCtl2::kRestartText2);
  EXPECT_TRUE(engine::Prefs::Get().HasKey(std::string(RunState::kBaoShiKey)));
  ctl->tipLayout->btnY->onClick.Invoke();
  EXPECT_TRUE(engine::Device::Get().QuitRequested());
  EXPECT_FALSE(engine::Prefs::Get().HasKey(std::string(RunState::kBaoShiKey)));
  EXPECT_FALSE(engine::Prefs::Get().HasKey(std::string(RunState::kUnitListKey)));
  EXPECT_EQ(engine::Prefs::Get().GetString("save_1"), "main save");
  EXPECT_FALSE(SettingsPanel::IsMusicOn());
  // The time address is a setting too and is kept, although it belongs to this mode.
  EXPECT_EQ(engine::Prefs::Get().GetString(std::string(GameCtl2::kTimeUrlKey)), "http://127.0.0.1:1/time");
}

// The registered scene comes up as a playable second mode: a new run on the first place,
// its status on the top bar, the settings screen behind the exit button.
TEST_F(GameCtl2Test, TheRegisteredSceneStartsANewRun) {
  RegisterSecondModeScene();
  engine::SceneManager::LoadScene(std::string(kSecondSceneName));
  Frame();
  Frame();
  auto* root = engine::Object::FindPath("Canvas/GameCtl2");
  ASSERT_TRUE(root);
  GameCtl2* scene = root->GetComponent<GameCtl2>();
  ASSERT_TRUE(scene && scene->GetTeam());
  EXPECT_EQ(scene->GetPlaces().size(), std::size(kSecondModePlaces));
  EXPECT_EQ(scene->GetTeam()->placeName, kSecondModePlaces[0]);
  // The top bar is filled without the test posting anything, so a new run's status is shown from
  // the start.
  EXPECT_EQ(scene->textGold->text, std::string(GameCtl2::kGoldLabel) + std::string(Team::kInitialGold));
  EXPECT_EQ(scene->textZM->text, std::string(GameCtl2::kZhouMuLabel) + "1");
  // The quantity dialog is there, hidden.
  ASSERT_TRUE(scene->hdslLayout);
  EXPECT_FALSE(scene->hdslLayout->shown);
  // It charges the run team: this mode has no main record.
  EXPECT_EQ(scene->hdslLayout->gameCtl2.Get(), scene);
  // In this scene the exit button sits among the main buttons, not directly on the canvas as in
  // the scene made by Build.
  ASSERT_TRUE(engine::Touch::TapPath("Canvas/layoutMain/MainButtons/btnExit"));
  auto* edit = engine::Object::FindPath("Canvas/editLayout");
  ASSERT_TRUE(edit && edit->ActiveSelf());
  // The settings screen gets a frame after opening before its label is read.
  Frame();
  EXPECT_EQ(edit->GetComponent<SettingsPanelB>()->btnVoice->Label()->text, SettingsPanelB::kSoundOnLabel);
}

// 副本 and the deploy panel's start fight the deployed members themselves (their own records,
// the first as the hand-played unit) against three outlaws; a win offers one reward of three,
// granted to the run team. 单挑 fields only the first deployed member.
TEST_F(GameCtl2Test, TheInstancedBattleFightsTheDeployedMembersAndAWinOffersAReward) {
  RegisterSecondModeScene();
  engine::SceneManager::LoadScene(std::string(kSecondSceneName));
  Frame();
  Frame();
  GameCtl2* scene = engine::Object::FindPath("Canvas/GameCtl2")->GetComponent<GameCtl2>();
  ASSERT_TRUE(scene && scene->GetTeam() && scene->btlCtl);
  std::shared_ptr<Team> team = scene->GetTeam();
  auto second = PersonFactory::GetPersonFactory().MakePerson(std::string(GameCtl2::kFubenEnemyPool[0]), "", 0, -1);
  // Marks the new member as deployed. Together with the leader that makes two, enough for the
  // group battle and one too many for the single fight.
  second->chuZhan = true;
  team->AddMember(second);
  const std::shared_ptr<UnitData> leader = team->GetCurrentUnitList().front();
  ASSERT_NE(leader, second);

  // Collects the team's records found on the field, compared by address. An enemy of the same name
  // is therefore left out, and a member fielded twice would appear twice.
  auto fielded = [&] {
    std::vector<std::shared_ptr<UnitData>> own;
    for (const auto& ref : scene->btlCtl->allUnits) {
      if (BtlUnit* u = ref.Get(); u != nullptr && (u->GetUnitRecord() == leader || u->GetUnitRecord() == second))
        own.push_back(u->GetUnitRecord());
    }
    return own;
  };
  ASSERT_TRUE(engine::Touch::TapPath("Canvas/layoutMain/MainButtons/btnFuben"));
  ASSERT_TRUE(scene->battleSelectLayout->IsShown());
  ASSERT_TRUE(engine::Touch::TapPath("Canvas/battleSelectLayout/btnStart"));
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_TRUE(scene->btlCtl->GetObject()->ActiveSelf());
  EXPECT_EQ(scene->btlCtl->PlayerRecord(), leader);
  ASSERT_TRUE(scene->btlCtl->mInfo);
  EXPECT_EQ(scene->btlCtl->mInfo->kind, BtlInfo::Type::Normal);
  BtlUnit* hand = scene->btlCtl->mHero.Get();
  ASSERT_TRUE(hand != nullptr);
  EXPECT_EQ(hand->GetUnitRecord(), leader);
  EXPECT_FALSE(hand->isCom);
  // The second member entered by its id as its own record, and only once.
  EXPECT_EQ(fielded(), (std::vector<std::shared_ptr<UnitData>>{leader, second}));
  // The record was handed over when the unit entered, so asking for it again finds nothing.
  EXPECT_EQ(scene->btlCtl->TakeSideRecord(second->unitId), nullptr);

  // The enemies beaten: the battle ends won (the lead standing) and the rewards are offered.
  const int gold = team->GetNumberText10();
  // With no report given, the outcome follows from the state of the field: the lead is standing,
  // so the battle counts as won.
  scene->btlCtl->EndBattle();
  EXPECT_FALSE(scene->btlCtl->GetObject()->ActiveSelf());
  auto* award = dynamic_cast<AwardSelectPanel*>(scene->awardLayout.Get());
  ASSERT_TRUE(award && award->IsShown());
  ASSERT_EQ(award->sltContent->ChildCount(), 3u);
  // Switching on a reward's toggle chooses it: the reward is granted and the screen closes without
  // a further button. The first reward is gold for the three enemies.
  award->sltContent->Children()[0]->GetComponent<engine::Toggle>()->SetIsOn(true);
  EXPECT_FALSE(award->IsShown());
  EXPECT_EQ(team->GetNumberText10(), gold + 3 * GameCtl2::kAwardGoldPerEnemy);

  // A single fight with two deployed is refused; with one it is the lead alone (GMF, below).
  ASSERT_TRUE(engine::Touch::TapPath("Canvas/layoutMain/MainButtons/btnDanTiao"));
  ASSERT_TRUE(engine::Touch::TapPath("Canvas/battleSelectLayout/btnStart"));
  // The refusal leaves the deploy panel open, so the test closes it before choosing the group
  // battle again.
  EXPECT_FALSE(scene->btlCtl->GetObject()->ActiveSelf());
  // A lost battle offers nothing.
  ASSERT_TRUE(engine::Touch::TapPath("Canvas/battleSelectLayout/btnClose"));
  ASSERT_TRUE(engine::Touch::TapPath("Canvas/layoutMain/MainButtons/btnFuben"));
  ASSERT_TRUE(engine::Touch::TapPath("Canvas/battleSelectLayout/btnStart"));
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_TRUE(scene->btlCtl->GetObject()->ActiveSelf());
  // The same EndBattle call as in the won battle. This time the lead has no health left, which
  // makes it a loss.
  leader->SetHp(0);
  scene->btlCtl->EndBattle();
  EXPECT_FALSE(award->IsShown());
  // Restored because the next fight uses the same record, which would otherwise enter with no
  // health.
  leader->SetHp(leader->GetMaxHp());

  ASSERT_TRUE(engine::Touch::TapPath("Canvas/layoutMain/MainButtons/btnDanTiao"));
  auto* deploy = dynamic_cast<DeployPanel*>(scene->battleSelectLayout.Get());
  ASSERT_TRUE(deploy);
  // Takes the second member out through the panel's own row, as a tap on it would, so the flag and
  // the row stay in step.
  for (const auto& [unit, row] : deploy->rows)
    if (unit == second) deploy->ToggleDeploy(unit, row.Get());
  ASSERT_FALSE(second->chuZhan);
  ASSERT_TRUE(engine::Touch::TapPath("Canvas/battleSelectLayout/btnStart"));
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_TRUE(scene->btlCtl->GetObject()->ActiveSelf() && scene->btlCtl->mInfo);
  EXPECT_EQ(scene->btlCtl->mInfo->kind, BtlInfo::Type::GMF);
  // The leader alone this time. The second member is still in the team but no longer deployed.
  EXPECT_EQ(fielded(), (std::vector<std::shared_ptr<UnitData>>{leader}));
  scene->btlCtl->EndBattle();
}

}  // namespace
}  // namespace game
