/*
 * Checks how scenes are swapped and what a frame runs in which order. LoadScene accepts a
 * registered name at once, but the swap waits for the end of the frame; frame services run before
 * the components' Start and Update. LogBehaviour writes lifecycle events to the fixture's log, so
 * order is checked by comparing lists. Services outlive Reset, so a test that adds one has to
 * remove it again.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"

using engine::Object;
using engine::SceneManager;

namespace {

using SceneTest = EngineTest;

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
  SceneManager::Register("First", [&] { Object::Create("first")->AddComponent<LogBehaviour>(&log, "first"); });
  SceneManager::Register("Second", [&] { Object::Create("second")->AddComponent<LogBehaviour>(&log, "second"); });
  ASSERT_TRUE(SceneManager::LoadScene("First"));
  Frame();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
  Object* kept = Object::Create("kept");
  // Only the child is marked, yet "kept/inner" is still found after the swap, so the mark must
  // protect the root above it too.
  Object::DontDestroyOnLoad(kept->CreateChild("inner"));
  engine::Ref<Object> first = Object::FindPath("first");
  ASSERT_TRUE(first);
  log.clear();

  EXPECT_FALSE(SceneManager::LoadScene("Missing"));
  EXPECT_TRUE(SceneManager::LoadScene("Second"));
  EXPECT_TRUE(first);  // still this frame
  EXPECT_EQ(Object::FindPath("second"), nullptr);
  Frame();
  EXPECT_FALSE(first);
  EXPECT_NE(Object::FindPath("second"), nullptr);
  EXPECT_EQ(Object::FindPath("kept/inner"), kept->Find("inner"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
  // The old scene gets a full last frame before its teardown. The new object gets Awake and
  // OnEnable during the swap, while its Start waits for the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"first:Start", "first:Update", "first:OnDisable", "first:OnDestroy",
                                           "second:Awake", "second:OnEnable"}));
}

TEST_F(SceneTest, FrameServicesRunFirstInOrderAndSurviveReset) {
  auto& e = engine::Engine::Get();
  Object::Create("o")->AddComponent<LogBehaviour>(&log, "o");
  log.clear();
  // Declared ahead of its service because the lambda captures it by reference and reads the id
  // only when it runs.
  int b = 0;
  int a = e.AddFrameService([&] { log.push_back("a"); });
  b = e.AddFrameService([&] {
    log.push_back("b");
    e.RemoveFrameService(b);  // a service may remove itself
  });
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "o:Start", "o:Update"}));
  e.Reset();
  log.clear();
  Frame();
  // Reset took "o" away, and "b" removed itself on its first run, so "a" alone is left.
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  e.RemoveFrameService(a);
}

TEST_F(SceneTest, FrameServicesAddedWhileTheServicesRunWaitAndOnesRemovedAreSkipped) {
  auto& e = engine::Engine::Get();
  int later = 0, added = 0;
  int first = e.AddFrameService([&] {
    log.push_back("first");
    // The check on added keeps this service from adding another one each frame.
    if (added == 0) added = e.AddFrameService([&] { log.push_back("added"); });
    // "later" is registered but its turn has not come, so the removal must already count in the
    // frame under way.
    e.RemoveFrameService(later);
  });
  later = e.AddFrameService([&] { log.push_back("later"); });
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
  e.RemoveFrameService(first);
  e.RemoveFrameService(added);
}

TEST_F(SceneTest, StepAdvancesAManualDeviceClock) {
  engine::Device::Get().UseManualClock(1000);
  // At sixty frames a second a step is about 16.67 ms, so the fractions must carry over: sixty
  // steps cut to 16 ms would end at 1960, not 2000.
  engine::Engine::Get().RunFor(1.0);
  EXPECT_EQ(engine::Device::Get().Millis(), 2000);
}

TEST_F(SceneTest, ResetTearsDownTheSceneAndTime) {
  Object* kept = Object::Create("kept");
  Object::DontDestroyOnLoad(kept);
  kept->AddComponent<LogBehaviour>(&log, "k");
  engine::Time::SetScale(2.4f);
  Frame();
  // DontDestroyOnLoad guards against scene loads; Reset destroys the marked object as well.
  engine::Engine::Get().Reset();
  EXPECT_TRUE(Object::Roots().empty());
  EXPECT_EQ(log.back(), "k:OnDestroy");
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
  EXPECT_EQ(engine::Time::FrameCount(), 0);
}

}  // namespace
