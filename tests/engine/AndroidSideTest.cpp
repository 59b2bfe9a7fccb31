#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Ads.h"
#include "engine/AndroidNames.h"
#include "engine/AndroidProxy.h"
#include "engine/AndroidSide.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/MemoryPrefs.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/SoundRecorder.h"
#include "engine/Time.h"
#include "support/GameReset.h"

using namespace engine;
namespace an = engine::android;

namespace {

class AndroidSideTest : public game::test::ResetTest {
 protected:
  void SetUp() override {
    // Recording is off after a reset, so without this the checks on Calls and CallsTo would find
    // nothing.
    AndroidSide::Get().SetRecording(true);
    Device::Get().UseManualClock(1000000);
  }
  // Steps that mark themselves, so a callback can tell it runs inside Step.
  void Step(double dt) {
    inStep_ = true;
    Engine::Get().Step(dt);
    inStep_ = false;
  }
  void StepFor(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 1.9 seconds gives 114 steps even if the product
    // comes out just under 114.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Step(1.0 / 60);
  }
  AndroidValue Activity() { return AndroidSide::Get().GetStatic(an::kActivityClass, an::kActivityField); }

  std::thread::id main_ = std::this_thread::get_id();
  bool inStep_ = false;
};

// What the game side does for a rewarded advertisement: a listener proxy handed to the activity.
struct ListenerLog {
  std::vector<std::string> events;
  std::vector<int64_t> at;
};

// The handlers keep references to log and inStep, so both must outlive the proxy. The method name
// and the thread id are copied, so each handler reports its own name. Besides logging, a handler
// fails the test when it runs outside Step or on another thread.
std::shared_ptr<AndroidProxy> MakeListener(ListenerLog& log, bool& inStep, std::thread::id main) {
  auto proxy = std::make_shared<AndroidProxy>(an::kAdListener);
  for (const char* m : {an::kAdOnShow, an::kAdOnClose, an::kAdOnError, an::kAdOnMessage, an::kAdOnComplete}) {
    proxy->On(m, [&log, &inStep, main, m](const AndroidArgs&) {
      EXPECT_TRUE(inStep) << m;
      EXPECT_EQ(std::this_thread::get_id(), main);
      log.events.push_back(m);
      log.at.push_back(Device::Get().Millis());
    });
  }
  return proxy;
}

}  // namespace

TEST_F(AndroidSideTest, RewardedAdAnswersAsConfiguredOnlyAfterDelay) {
  struct Case {
    const char* setting;  // null: key absent
    std::vector<std::string> events;
  };
  // The order of events is compared too. A missing setting acts like success, cancel leaves out
  // the completion, and failure sends a message and an error with neither show nor close.
  const Case cases[] = {
      {nullptr, {an::kAdOnShow, an::kAdOnComplete, an::kAdOnClose}},
      {"success", {an::kAdOnShow, an::kAdOnComplete, an::kAdOnClose}},
      {"cancel", {an::kAdOnShow, an::kAdOnClose}},
      {"failure", {an::kAdOnMessage, an::kAdOnError}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "(absent)");
    // Clears the previous case's history and settings; otherwise the history would grow past one
    // entry and an old outcome key would remain.
    Ads::Get().Reset();
    Prefs::Get().DeleteAll();
    if (c.setting) Prefs::Get().SetString(Ads::kOutcomeKey, c.setting);
    Prefs::Get().SetFloat(Ads::kDelayKey, 2.0f);
    ListenerLog log;
    AndroidSide::Get().Call(Activity(), an::kShowRewardAd, {MakeListener(log, inStep_, main_)});
    EXPECT_TRUE(log.events.empty());  // never from inside the call

    // 114 frames stay short of the 2 second delay and 12 more reach 2.1 seconds, so small rounding
    // errors in summing 1/60 cannot decide the result.
    StepFor(1.9);
    std::vector<std::string> early(log.events.begin(), log.events.end());
    // Only the on-screen notice may come before the delay.
    EXPECT_TRUE(early.empty() || early == std::vector<std::string>{an::kAdOnShow});
    StepFor(0.2);
    EXPECT_EQ(log.events, c.events);
    EXPECT_EQ(Ads::Get().Pending(), 0u);
    ASSERT_EQ(Ads::Get().History().size(), 1u);
    EXPECT_EQ(Ads::Get().History()[0].kind, AdKind::Rewarded);
  }
}

TEST_F(AndroidSideTest, DelayCountsUnscaledTime) {
  Prefs::Get().SetFloat(Ads::kDelayKey, 1.0f);
  std::optional<AdOutcome> got;
  Time::SetScale(0);  // the game paused: the ad still answers
  Ads::Get().Show(AdKind::Interstitial, "p1", [&](AdOutcome o) {
    EXPECT_TRUE(inStep_);
    got = o;
  });
  StepFor(0.5);
  EXPECT_FALSE(got);
  StepFor(0.6);
  // Put back before ASSERT_TRUE, which leaves the test at once on failure and would otherwise skip
  // it.
  Time::SetScale(1);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, AdOutcome::Success);
}

TEST_F(AndroidSideTest, CallsAreRecordedAndStandInAnswers) {
  auto& side = AndroidSide::Get();
  AndroidValue pool = side.New(an::kSoundClass, {5, Activity()});
  ASSERT_TRUE(std::holds_alternative<AndroidObject>(pool));
  // Sound ids count up from 1 in the order of loading; the play call below names the clip by its
  // text, not by this id.
  EXPECT_EQ(an::AsInt(side.Call(pool, an::kLoadSound, {std::string("click")})), 1);
  EXPECT_EQ(an::AsInt(side.Call(pool, an::kLoadSound, {std::string("hit")})), 2);
  side.Call(pool, an::kPlaySound, {std::string("click"), 0.5f});
  // Answers from the manual clock that SetUp fixed at 1000000.
  EXPECT_EQ(an::AsLong(side.Call(pool, an::kNativeMillis)), 1000000);
  EXPECT_EQ(an::AsString(side.Call(Activity(), an::kGetPlatformText)), "desktop");
  side.SetReturn(an::kActivityClass, an::kGetPlatformConfig, std::string("cn_1_2"));
  EXPECT_EQ(an::AsString(side.Call(Activity(), an::kGetPlatformConfig)), "cn_1_2");
  side.Call(Activity(), an::kReportEvent, {std::string("u1"), std::string("name"), 3, std::string("event")});

  auto fx = Sound::Get().Recorder()->Effects();
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].clip, "click");
  EXPECT_EQ(fx[0].volume, 0.5f);

  auto reports = side.CallsTo(an::kReportEvent);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].className, an::kActivityClass);
  ASSERT_EQ(reports[0].args.size(), 4u);
  EXPECT_EQ(an::AsInt(reports[0].args[2]), 3);
  EXPECT_EQ(side.CallsTo(an::kLoadSound).size(), 2u);
  // Creating an object is recorded as a call to \"<init>\". It comes first although Activity() was
  // evaluated before it, so reading a static field leaves no record.
  EXPECT_EQ(side.Calls().front().method, "<init>");
}

TEST_F(AndroidSideTest, EachSettingsStoreGetsItsOwnInstallationIdOnceInTheConfiguration) {
  auto& side = AndroidSide::Get();
  std::vector<std::string> ids;
  for (int store = 0; store < 2; ++store) {
    // A fresh data folder with the same fixed clock and seed, as a scripted run has.
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefs>());
    // With the clock and seed equal for both stores, an id drawn from them would come out the same
    // twice; the ids must differ all the same.
    engine::Random::Global().Seed(7);
    const std::string config = an::AsString(side.Call(Activity(), an::kGetPlatformConfig));
    // Read after the configuration call, because that call creates the id and stores it.
    const std::string id = engine::Prefs::Get().GetString(std::string(AndroidSide::kInstallationIdKey));
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(config, "desktop_" + id + "_");
    // Kept: the store's id is the one answered from then on.
    EXPECT_EQ(an::AsString(side.Call(Activity(), an::kGetPlatformConfig)), config);
    ids.push_back(id);
  }
  EXPECT_NE(ids[0], ids[1]);
  // A stored id is used as it stands, even when it is not 32 hex digits.
  engine::Prefs::Get().SetString(std::string(AndroidSide::kInstallationIdKey), "kept");
  EXPECT_EQ(an::AsString(side.Call(Activity(), an::kGetPlatformConfig)), "desktop_kept_");
}

TEST_F(AndroidSideTest, AbsentAndroidSideAnswersNull) {
  auto& side = AndroidSide::Get();
  side.SetPresent(false);
  EXPECT_TRUE(an::IsNull(Activity()));
  EXPECT_TRUE(an::IsNull(side.New(an::kSoundClass, {5})));
  EXPECT_TRUE(an::IsNull(side.CallStatic(an::kAdSdkClass, an::kAdSdkStart)));
  // Recording is still on here, so the empty list shows that calls to an absent side are not
  // recorded.
  EXPECT_TRUE(side.Calls().empty());
  // A call on a null object does nothing even with a side present.
  side.SetPresent(true);
  EXPECT_TRUE(an::IsNull(side.Call(AndroidValue(), an::kGetPlatformText)));
  EXPECT_TRUE(side.Calls().empty());
}

TEST_F(AndroidSideTest, CallbacksByNameFireOnNextFrame) {
  auto& side = AndroidSide::Get();
  std::vector<std::string> got;
  side.RegisterCallback("onLogin", [&](const AndroidArgs& args) {
    EXPECT_TRUE(inStep_);
    got.push_back(an::AsString(args.empty() ? AndroidValue() : args[0]));
  });
  // Firing only queues the call; the handler runs in the next Step. A name with no handler, as on
  // the next line, is ignored.
  side.FireCallback("onLogin", {std::string("ok")});
  side.FireCallback("unknown");
  EXPECT_TRUE(got.empty());
  Step(1.0 / 60);
  EXPECT_EQ(got, std::vector<std::string>{"ok"});

  // The ad service's start listener, and an ad object shown through its listener.
  ListenerLog log;
  auto started = std::make_shared<AndroidProxy>(an::kAdStartListener);
  bool didStart = false;
  started->On(an::kAdOnStarted, [&](const AndroidArgs&) { didStart = true; });
  side.CallStatic(an::kAdSdkClass, an::kAdSdkStart, {Activity(), std::string("app"), started});
  Prefs::Get().SetFloat(Ads::kDelayKey, 0.0f);
  // A banner gets its listener when it is created, not when it is shown, and its first argument
  // becomes the placement in the history.
  AndroidValue banner = side.New(an::kBannerAdClass, {std::string("banner-1"), MakeListener(log, inStep_, main_)});
  side.Call(banner, an::kAdShow);
  Step(1.0 / 60);
  EXPECT_TRUE(didStart);
  EXPECT_EQ(log.events.front(), an::kAdOnShow);
  ASSERT_EQ(Ads::Get().History().size(), 1u);
  EXPECT_EQ(Ads::Get().History()[0].kind, AdKind::Banner);
  EXPECT_EQ(Ads::Get().History()[0].placement, "banner-1");
  // The two are the start listener and the banner's listener; the handler registered by name is
  // not a proxy.
  EXPECT_EQ(side.Proxies().size(), 2u);
}

TEST_F(AndroidSideTest, TheCallRecordIsKeptOnlyWhenAskedForAndOnlyTheLastCalls) {
  auto& side = AndroidSide::Get();
  // Undoes the recording that SetUp switched on.
  side.Reset();  // as the game runs: no record
  EXPECT_FALSE(side.Recording());
  side.CallStatic(an::kSoundClass, an::kNativeMillis);
  side.Call(Activity(), an::kReportStage, {1});
  EXPECT_TRUE(side.Calls().empty());

  side.SetRecording(true);
  const int extra = 5;
  for (int i = 0; i < static_cast<int>(AndroidSide::kMaxRecordedCalls) + extra; ++i)
    side.Call(Activity(), an::kReportStage, {i});
  ASSERT_EQ(side.Calls().size(), AndroidSide::kMaxRecordedCalls);
  // The calls are numbered from 0 and there are five too many, so 0 to 4 have been dropped and the
  // oldest one left carries 5.
  EXPECT_EQ(an::AsInt(side.Calls().front().args.at(0)), extra);
  EXPECT_EQ(an::AsInt(side.Calls().back().args.at(0)), static_cast<int>(AndroidSide::kMaxRecordedCalls) + extra - 1);
}

TEST_F(AndroidSideTest, ProxiesAndObjectsGoOnceTheGameLetsGoOfThem) {
  auto& side = AndroidSide::Get();
  ListenerLog log;
  auto handed = MakeListener(log, inStep_, main_);
  side.Call(Activity(), an::kReportEvent, {handed});  // recorded: the record holds a copy
  // The recorded arguments share ownership of the proxy, so the record has to be emptied before
  // the expiry check can hold.
  side.ClearCalls();
  std::weak_ptr<AndroidProxy> handedWeak = handed;
  handed.reset();
  EXPECT_TRUE(handedWeak.expired());
  EXPECT_TRUE(side.Proxies().empty());

  // An advertisement object keeps its listener while the game keeps the object.
  Prefs::Get().SetFloat(Ads::kDelayKey, 0.0f);
  auto listener = MakeListener(log, inStep_, main_);
  std::weak_ptr<AndroidProxy> listenerWeak = listener;
  // Held through a unique_ptr so that this one value can be destroyed at a chosen point while a
  // copy lives on.
  auto banner = std::make_unique<AndroidValue>(side.New(an::kBannerAdClass, {std::string("banner-1"), listener}));
  side.ClearCalls();
  listener.reset();
  // The test has let go of the listener and the record is empty, so from here the banner object is
  // what keeps the listener alive.
  EXPECT_EQ(side.ObjectCount(), 1u);
  AndroidValue copy = *banner;
  banner.reset();  // a copy still holds it
  side.Call(copy, an::kAdShow);
  Step(1.0 / 60);
  ASSERT_FALSE(log.events.empty());
  EXPECT_EQ(log.events.front(), an::kAdOnShow);
  EXPECT_FALSE(listenerWeak.expired());

  // Drops the last copy. The show call is still in the record, yet the object goes, so a recorded
  // call does not keep its target alive.
  copy = AndroidValue();
  EXPECT_EQ(side.ObjectCount(), 0u);
  EXPECT_TRUE(listenerWeak.expired());
  EXPECT_TRUE(side.Proxies().empty());
}
