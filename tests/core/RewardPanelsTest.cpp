/*
 * Drives the award list and two countdown panels on a small canvas built in code. For the list, an
 * entry text is parsed into kind, key and amount, rows come from a registered template, and the
 * last allowed tick closes the list, calls back and grants to the controller's team. The
 * countdowns read one stored ready time but measure it against different clocks, ctl->gjsj and the
 * device clock, which the tests move by hand. SetUp has to run first, because the builders look up
 * its canvas by path.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameCtl2.h"
#include "core/GameSound.h"
#include "core/HdslLayout.h"
#include "core/ResCache.h"
#include "core/RunState.h"
#include "core/TipLayout.h"
#include "data/Bag.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "game/AwardSelectPanel.h"
#include "game/EventCountdownPanel.h"
#include "game/IdleRewardPanel.h"
#include "online/AdRewardPanel.h"
#include "story/PlotTrigger.h"
#include "support/GameReset.h"

namespace game {
namespace {

using Type = MsgCenter::Type;

// In whole seconds, like gjsj and the stored ready time; the manual device clock takes
// milliseconds, hence the factor of 1000 in SetUp.
constexpr int64_t kNow = 1700000000;

class RewardPanelsTest : public test::ResetTest {
 protected:
  // The idle reward panel and the event countdown panel, built as the scene holds them.
  std::pair<IdleRewardPanel*, EventCountdownPanel*> BuildCountdowns(bool withBackground) {
    // The scope spans the whole construction, so the references of both panels are assigned before
    // it closes.
    engine::BuildScope scope;
    engine::Object* canvas = engine::Object::FindPath("Canvas");
    engine::Object* o = canvas->CreateChild("idle");
    auto* idle = o->AddComponent<IdleRewardPanel>();
    idle->gameCtl = ctl;
    idle->timeTr = o->CreateChild("timeTr");
    idle->guajiTr = o->CreateChild("guajiTr");
    idle->textContent = o->CreateChild("text")->AddComponent<engine::Text>("");
    engine::Object* e = canvas->CreateChild("event");
    auto* event = e->AddComponent<EventCountdownPanel>();
    event->gameCtl = ctl;
    event->textContent = e->CreateChild("text")->AddComponent<engine::Text>("");
    // The background is optional to the panel; a test that reads imgBg has to ask for it.
    if (withBackground) event->imgBg = e->AddComponent<engine::Image>("bg");
    return {idle, event};
  }
  void SetUp() override {
    engine::Device::Get().UseManualClock(kNow * 1000);
    // RowToggle and RowButton rely on this shape: the toggle on the root, the button on a named
    // child. The resource cache takes its templates once, at first use, so the row must be
    // registered before a panel shows a list.
    engine::Resources::RegisterTemplate("prefabs/AwardRow", [](engine::Object& root) {
      root.AddComponent<engine::Toggle>();
      engine::Object* b = root.CreateChild(std::string(AwardSelectPanel::kRowButtonName));
      b->CreateChild("Text")->AddComponent<engine::Text>("");
      b->AddComponent<engine::Button>();
    });
    // The mode's controller as the screens see it: its team, tips and red dot.
    engine::BuildScope scope;
    engine::Object* canvas = engine::Object::Create("Canvas");
    engine::Object* ctlObj = canvas->CreateChild("GameCtl2");
    // Switched off before the controller is added; the team, tips and red dot it would offer the
    // panels are filled in by hand below.
    ctlObj->SetActive(false);
    ctl = ctlObj->AddComponent<GameCtl2>();
    ctl->team = std::make_shared<Team>();
    ctl->tipLayout = TipLayout::Build(canvas);
    ctl->redPoint = canvas->CreateChild("redPoint");
  }
  static void Frame() { engine::Engine::Get().Step(1.0 / 60); }

  AwardSelectPanel* Awards() {
    engine::BuildScope scope;
    engine::Object* o = engine::Object::FindPath("Canvas")->CreateChild("awardLayout");
    // The list starts hidden, so a later IsShown reflects the ShowAwards call.
    o->SetActive(false);
    auto* p = o->AddComponent<AwardSelectPanel>();
    p->gameCtl = ctl;
    p->sltContent = o->CreateChild("sltContent");
    p->textContent = o->CreateChild("textContent")->AddComponent<engine::Text>("");
    return p;
  }
  engine::Toggle* RowToggle(AwardSelectPanel* p, size_t i) {
    // Rows stand in the order of the entries given to ShowAwards, and this same index is what the
    // picks report.
    return p->sltContent->Child(i)->GetComponent<engine::Toggle>();
  }
  engine::Button* RowButton(AwardSelectPanel* p, size_t i) {
    return p->sltContent->Child(i)->Find(AwardSelectPanel::kRowButtonName)->GetComponent<engine::Button>();
  }

  GameCtl2* ctl = nullptr;
};

TEST_F(RewardPanelsTest, EntriesAreReadByTheirMarkers) {
  // A leading # is dropped. A resource splits at the plus sign, so "+-20" gives -20, and an item
  // splits at ×. An amount that is absent or no number reads as 0, and a text without a marker is
  // taken whole as a person's key.
  struct Row {
    const char* entry;
    AwardSelectPanel::Entry::Kind kind;
    const char* key;
    int amount;
  } rows[] = {
      {"[资源]银两+500", AwardSelectPanel::Entry::Kind::Resource, "银两", 500},
      {"#[资源]粮食+-20", AwardSelectPanel::Entry::Kind::Resource, "粮食", -20},
      {"[资源]银两+many", AwardSelectPanel::Entry::Kind::Resource, "银两", 0},
      {"[物品]jade×3", AwardSelectPanel::Entry::Kind::Item, "jade", 3},
      {"[物品]jade", AwardSelectPanel::Entry::Kind::Item, "jade", 0},
      {"hero_x", AwardSelectPanel::Entry::Kind::Person, "hero_x", 0},
  };
  for (const Row& row : rows) {
    const auto e = AwardSelectPanel::ParseEntry(row.entry);
    EXPECT_EQ(e.kind, row.kind) << row.entry;
    EXPECT_EQ(e.key, row.key) << row.entry;
    EXPECT_EQ(e.amount, row.amount) << row.entry;
  }
  EXPECT_EQ(AwardSelectPanel::ShownText("#hero_x"), "hero_x");
  EXPECT_EQ(AwardSelectPanel::ShownText("hero_x"), "hero_x");
}

TEST_F(RewardPanelsTest, TheSecondTickClosesTheListCallsBackInTickOrderAndGrants) {
  auto* p = Awards();
  Frame();
  std::vector<std::vector<int>> calls;
  p->ShowAwards("选两样", 2, {"[资源]银两+100", "hero_x", "#[物品]jade×2", "[资源]属性点+3"},
                [&](const std::vector<int>& picks) { calls.push_back(picks); });
  ASSERT_TRUE(p->IsShown());
  ASSERT_EQ(p->sltContent->ChildCount(), 4u);
  // The row's label loses the # but keeps its marker and count.
  EXPECT_EQ(RowButton(p, 2)->Label()->text, "[物品]jade×2");
  EXPECT_EQ(p->textContent->text, "选两样");

  // Ticked from the back, so the callback's {3, 0} shows that picks keep the order of ticking and
  // are not sorted by row.
  RowToggle(p, 3)->SetIsOn(true);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(p->IsShown());
  RowToggle(p, 0)->SetIsOn(true);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::vector<int>{3, 0}));
  EXPECT_FALSE(p->IsShown());
  // The team starts with 1000 here, so the granted 100 gives 1100. The second pick, row 3, adds
  // its 3 points to the other number.
  EXPECT_EQ(ctl->team->GetNumberText10(), 1100);
  EXPECT_EQ(ctl->team->GetNumberText16(), 3);

  // Again with an item and a person: the person is not granted.
  p->ShowAwards("", 2, {"hero_x", "[物品]jade×2"}, nullptr);
  // Counted without a frame in between, so the four earlier rows have to leave the parent within
  // ShowAwards itself.
  EXPECT_EQ(p->sltContent->ChildCount(), 2u);  // the old rows are gone
  // No callback was given this time; completing the picks must still grant the item.
  RowToggle(p, 0)->SetIsOn(true);
  RowToggle(p, 1)->SetIsOn(true);
  EXPECT_TRUE(ctl->team->GetBag().FindItemAnyList("jade", 2));
  EXPECT_EQ(ctl->team->members.size(), 0u);
}

// A reward written with the quantity dialog's first two resource keys reaches the team's
// gold and food.
TEST_F(RewardPanelsTest, TheQuantityDialogsGoldAndFoodKeysGrantTheTeamsGoldAndFood) {
  auto* p = Awards();
  Frame();
  // The entries are put together from the constants of both classes, so a key changed on one side
  // alone makes this test fail.
  const std::string marker(AwardSelectPanel::kResourceMarker);
  p->ShowAwards("", 2,
                {marker + std::string(HdslLayout::kKeyYl) + "+100", marker + std::string(HdslLayout::kKeySw) + "+30"},
                nullptr);
  RowToggle(p, 0)->SetIsOn(true);
  RowToggle(p, 1)->SetIsOn(true);
  EXPECT_EQ(ctl->team->GetNumberText10(), 1100);
  EXPECT_EQ(ctl->team->GetNumberText11(), 130);
}

TEST_F(RewardPanelsTest, UntickingRemovesThePickAndATapLeavesTheListOpen) {
  auto* p = Awards();
  Frame();
  p->ShowAwards("", 2, {"a", "b", "c"}, nullptr);
  // The limit is 2. Were the first tick still counted after being undone, one more would close the
  // list; with no picks left, the tap has nothing to complete.
  RowToggle(p, 1)->SetIsOn(true);
  RowToggle(p, 1)->SetIsOn(false);
  EXPECT_TRUE(p->Picks().empty());
  p->TapPanel();
  EXPECT_TRUE(p->IsShown());
}

TEST_F(RewardPanelsTest, APersonsButtonOpensItsDetailsAndAPointsEntryTipsItsText) {
  auto* p = Awards();
  Frame();
  // The limit is 1, but the test presses row buttons and not toggles, so nothing is picked and the
  // list is not completed.
  p->ShowAwards("", 1, {"hero_x", "[资源]属性点+3"}, nullptr);
  std::vector<std::shared_ptr<UnitData>> looked;
  MessageDelegate spy([&](Type t, const std::any& payload) {
    if (t != Type::UnitInfo_Open_Look) return;
    // The shared pointer is copied out, which keeps the unit alive after the message has been
    // handled.
    if (const auto* u = PayloadAs<std::shared_ptr<UnitData>>(payload)) looked.push_back(*u);
  });
  MsgCenter::GetInstance().AddListener(spy);
  RowButton(p, 0)->onClick.Invoke();
  // The spy writes to a local vector by reference, so it must not stay registered beyond this
  // test.
  MsgCenter::GetInstance().RemoveListener(spy);
  ASSERT_EQ(looked.size(), 1u);
  ASSERT_TRUE(looked[0]);
  EXPECT_EQ(looked[0]->unitId, "hero_x");
  RowButton(p, 1)->onClick.Invoke();
  EXPECT_EQ(ctl->tipLayout->ContentText(), AwardSelectPanel::kPointsTip);
}

TEST_F(RewardPanelsTest, TheIdleCountdownPadsMinutesAndSeconds) {
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 1:02:05 with the hour unpadded.
  // Whole days are dropped: 86465 seconds leave 65, shown as 0:01:05.
  struct Row {
    int64_t left;
    const char* text;
  } rows[] = {{3725, "1:02:05"}, {3600 + 600 + 15, "1:10:15"}, {59, "0:00:59"}, {86400 + 65, "0:01:05"}};
  for (const Row& row : rows) EXPECT_EQ(IdleRewardPanel::FormatRemaining(row.left), row.text) << row.left;
}

TEST_F(RewardPanelsTest, BothCountdownsShowReadyWithoutAStoredTime) {
  ctl->gjsj = kNow;
  auto [idle, event] = BuildCountdowns(false);
  Frame();
  EXPECT_FALSE(idle->timeTr->ActiveSelf());
  EXPECT_TRUE(idle->guajiTr->ActiveSelf());
  // Switched off so that the dot found on afterwards was lit by RefreshCountdown.
  ctl->redPoint->SetActive(false);
  event->RefreshCountdown();
  EXPECT_TRUE(event->ready);
  EXPECT_EQ(event->textContent->text, EventCountdownPanel::kReadyText);
  EXPECT_TRUE(ctl->redPoint->ActiveSelf());
}

// The reward screen writes one ready time; the server-clock reader and the device-clock
// reader count down to the same moment.
TEST_F(RewardPanelsTest, BothReadersAgreeOnTheStoredReadyTime) {
  // Stores a moment 300 seconds after the one passed in. It is written before the panels exist, so
  // their first frame already finds it.
  AdRewardPanel::StoreNextReadyTime(kNow);
  ctl->gjsj = kNow;
  auto [idle, event] = BuildCountdowns(true);
  Frame();
  EXPECT_EQ(idle->readyTime, kNow + 300);
  EXPECT_EQ(event->readyTime, kNow + 300);
  EXPECT_EQ(idle->textContent->text, "0:05:00");
  EXPECT_TRUE(idle->timeTr->ActiveSelf());
  EXPECT_FALSE(idle->guajiTr->ActiveSelf());
  event->RefreshCountdown();
  // The same 300 seconds as in the idle panel, but this text has a prefix and no hours.
  EXPECT_EQ(event->textContent->text, std::string(EventCountdownPanel::kPrefix) + "05:00");
  EXPECT_FALSE(event->ready);
  EXPECT_FALSE(ctl->redPoint->ActiveSelf());

  // Idle refreshes once a second from its own fixed steps, against the server clock.
  ctl->gjsj = kNow + 125;
  // 60 steps of 0.02 make 1.2 seconds, enough to cross one refresh. With the server clock 125
  // seconds on, 300 - 125 = 175 seconds remain, which reads 0:02:55.
  for (int i = 0; i < 60; ++i) engine::Engine::Get().Step(0.02);
  EXPECT_EQ(idle->textContent->text, "0:02:55");

  // A notice locks the event panel whatever the clock says.
  const int before = PlotTrigger::GetPlotTrigger().counter;
  event->ShowNotice("", "活动开始");
  // One second passes on the device clock; an unlocked panel would now show 299 seconds as 04:59
  // in place of the notice.
  engine::Device::Get().AdvanceManualClock(1000);
  event->RefreshCountdown();
  EXPECT_EQ(event->textContent->text, "活动开始");
  EXPECT_EQ(event->imgBg->color, event->noticeColor);
  EXPECT_EQ(PlotTrigger::GetPlotTrigger().counter, before + 1);
}

}  // namespace
}  // namespace game
