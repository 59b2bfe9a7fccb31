// The Android bridge: the sound pool, reports and texts with their fallbacks; rewarded
// advertisements and their minimum watching time.

#include <gtest/gtest.h>

#include <string>

#include "OnlineFixture.h"
#include "engine/AndroidNames.h"
#include "engine/AndroidProxy.h"
#include "engine/AndroidSide.h"
#include "engine/Resources.h"
#include "engine/Sound.h"
#include "engine/SoundRecorder.h"
#include "online/AndroidBridge.h"
#include "online/NativeCallBridge.h"

namespace game::test {
namespace {

namespace an = engine::android;

// Nothing here runs on a device: the Android side records what it is asked, and the cases read
// those calls back. Recording is switched on before the bridge is made, because making it already
// sends calls.
class AndroidBridgeTest : public ResetTest {
 protected:
  void SetUp() override { engine::AndroidSide::Get().SetRecording(true); }
  // Counts by method name alone, whatever class the call went to.
  static size_t CallsTo(const char* method) { return engine::AndroidSide::Get().CallsTo(method).size(); }
};

TEST_F(AndroidBridgeTest, MakingTheBridgeLoadsTheSoundFolderIntoAPoolOfFiveOnce) {
  // The sounds have to be registered before the first GetInstance, which loads them. Of the three,
  // the one under music/ is left out, and the names handed over are the last part of the path:
  // sounds/ui/open becomes "open".
  engine::Resources::RegisterSound("sounds/click", 0.2);
  engine::Resources::RegisterSound("sounds/ui/open", 0.2);
  engine::Resources::RegisterSound("music/theme", 60);
  AndroidBridge& bridge = AndroidBridge::GetInstance();
  EXPECT_TRUE(bridge.inited);
  const auto made = engine::AndroidSide::Get().CallsTo("<init>");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].className, an::kSoundClass);
  EXPECT_EQ(an::AsInt(made[0].args.at(0)), 5);
  const auto loads = engine::AndroidSide::Get().CallsTo(an::kLoadSound);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(an::AsString(loads[0].args.at(0)), "click");
  EXPECT_EQ(an::AsString(loads[1].args.at(0)), "open");
  // A second init finds the bridge ready and must not load the sounds again, so the count stays at
  // two.
  bridge.init();
  EXPECT_EQ(CallsTo(an::kLoadSound), 2u);
}

TEST_F(AndroidBridgeTest, EffectsPlayThroughThePoolByTheSwitchThePrefixAndTheSilentName) {
  AndroidBridge& bridge = AndroidBridge::GetInstance();
  // The switch does not hold calls back: with soundOn false, "click" still reaches the pool. The
  // "v_" prefix sends a name to the voice method instead.
  bridge.soundOn = false;
  bridge.PlaySfx("click");
  bridge.PlaySfx("v_hello");
  EXPECT_EQ(CallsTo(an::kPlaySound), 1u);
  EXPECT_EQ(CallsTo(an::kPlayVoice), 1u);
  bridge.soundOn = true;
  bool ran = false;
  bridge.PlaySfx(std::string(AndroidBridge::kSilentName), [&] { ran = true; });
  bridge.PlaySfx("hit");
  EXPECT_FALSE(ran);  // the callback is never used
  const auto plays = engine::AndroidSide::Get().CallsTo(an::kPlaySound);
  // Two plays in all, "click" and "hit": the silent name in between made no call. With the switch
  // on, the second argument is 1.0.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(an::AsString(plays[1].args.at(0)), "hit");
  EXPECT_FLOAT_EQ(std::get<float>(plays[1].args.at(1)), 1.0f);
}

TEST_F(AndroidBridgeTest, ReportsAndTextsNeedTheActivityAndFallBackWithoutIt) {
  auto& side = engine::AndroidSide::Get();
  side.SetPlatformText("store-a");
  side.SetPlatformConfig("x_y_z");
  AndroidBridge& bridge = AndroidBridge::GetInstance();
  EXPECT_EQ(bridge.GetPlatformText(), "store-a");
  EXPECT_EQ(bridge.GetPlatformConfig(), "x_y_z");
  EXPECT_EQ(bridge.GetChannelText(), AndroidBridge::kBuildChannel);
  bridge.ReportEvent("u1", "name", "s1", "server", 7, 2, "login");
  const auto events = side.CallsTo(an::kReportEvent);
  ASSERT_EQ(events.size(), 1u);
  // The seven values go over in the order given: index 3 is the server's name, 4 the number 7 and
  // 6 the event.
  ASSERT_EQ(events[0].args.size(), 7u);
  EXPECT_EQ(an::AsString(events[0].args[3]), "server");
  EXPECT_EQ(an::AsInt(events[0].args[4]), 7);
  EXPECT_EQ(an::AsString(events[0].args[6]), "login");
  // Of these two kinds only UpType_GK becomes a stage report, with its number turned into text.
  bridge.ReportProgress(UpType::UpType_GK, 12);
  bridge.ReportProgress(UpType::UpType_Other, 3);
  ASSERT_EQ(side.CallsTo(an::kReportStage).size(), 1u);
  EXPECT_EQ(an::AsString(side.CallsTo(an::kReportStage)[0].args.at(0)), "12");

  // The bridge lives on between calls, so it is dropped before the activity is taken away. The
  // calls are cleared before the new bridge is made, so the empty list further down covers its
  // making as well.
  AndroidBridge::ResetForTests();
  side.SetPresent(false);
  side.ClearCalls();
  AndroidBridge& bare = AndroidBridge::GetInstance();
  EXPECT_EQ(bare.GetPlatformText(), AndroidBridge::kPlatformFallback);
  EXPECT_EQ(bare.GetPlatformConfig(), engine::AndroidSide::DesktopConfig());
  bare.ReportEvent("u1", "name", "s1", "server", 7, 2, "login");
  bare.ReportProgress(UpType::UpType_Lv, 5);
  bare.PlaySfx("v_hello");
  EXPECT_TRUE(side.Calls().empty());
  EXPECT_GT(bare.GetNativeLong(), 0);  // the device's clock
}

class RewardAdTest : public OnlineFixture {
 protected:
  // The activity is bound before an advertisement is asked for. The device's milliseconds are
  // answered from the clock field at the time of each call, so a case lets time pass by adding to
  // it.
  void SetUp() override {
    OnlineFixture::SetUp();
    NativeCallBridge::GetInstanceBridge().BindActivity(ctl);
    engine::AndroidSide::Get().SetMethod(
        an::kSoundClass, an::kNativeMillis,
        [this](const engine::AndroidObject&, const engine::AndroidArgs&) { return engine::AndroidValue(clock); });
  }
  // The proxy handed over for the advertisement just asked for.
  std::shared_ptr<engine::AndroidProxy> Show(int& granted) {
    // The proxy keeps a reference to the counter, so the counter must outlive each callback made
    // through it. The newest proxy is the one belonging to this request.
    NativeCallBridge::GetInstanceBridge().ShowRewardAd([&granted] { ++granted; });
    return engine::AndroidSide::Get().Proxies().back();
  }
  int64_t clock = 50000;
};

TEST_F(RewardAdTest, TheRewardNeedsMoreThanTheMinimumWatchingTime) {
  const int64_t minimum = AdCallbackProxy::MinWatchMillis();
  ASSERT_GT(minimum, 0);
  int granted = 0;
  auto proxy = Show(granted);
  EXPECT_EQ(TipText(), NativeCallBridge::kLoadingText);
  EXPECT_TRUE(ctl->tipLayout->IsTipShowing());
  // The time watched must be greater than the minimum, not equal to it. The loading tip closes all
  // the same, so a viewer without a reward is not left behind it.
  clock += minimum;
  proxy->Invoke(an::kAdOnComplete);
  Frame();
  EXPECT_EQ(granted, 0);  // exactly the minimum is not enough
  EXPECT_FALSE(ctl->tipLayout->IsTipShowing());

  auto later = Show(granted);
  // One millisecond more earns the reward. The close after completion adds nothing, and a repeated
  // completion does not pay twice.
  clock += minimum + 1;
  later->Invoke(an::kAdOnComplete);
  later->Invoke(an::kAdOnClose);
  Frame();
  EXPECT_EQ(granted, 1);
  later->Invoke(an::kAdOnComplete);
  Frame();
  EXPECT_EQ(granted, 1);  // once

  auto message = Show(granted);
  message->Invoke(an::kAdOnMessage, {std::string("no fill")});
  EXPECT_NE(TipText().find("no fill"), std::string::npos);
}

TEST_F(RewardAdTest, CallbacksAfterTheControllerIsGoneTouchNoTip) {
  int granted = 0;
  auto proxy = Show(granted);
  // The controller goes while the advertisement is still open, and the frame lets the destruction
  // take place. The late message and close then have no tip to reach, yet the completion still
  // grants once, even after the close.
  engine::Object::Destroy(ctl->GetObject());
  Frame();
  clock += AdCallbackProxy::MinWatchMillis() + 1;
  proxy->Invoke(an::kAdOnMessage, {std::string("late")});
  proxy->Invoke(an::kAdOnClose);
  proxy->Invoke(an::kAdOnComplete);
  Frame();
  EXPECT_EQ(granted, 1);  // the reward is the caller's; it checks its own controller
}

}  // namespace
}  // namespace game::test
