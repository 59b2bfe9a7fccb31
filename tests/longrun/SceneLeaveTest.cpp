// Leaving the game scene frees it: the game scene, logged in and with its run's first city
// conversation left half-way, is left for the boot scene (whose loader brings the game
// scene back, as a save load restarts the start-up) fifty times over. What the process
// holds afterwards is what it held after the first round.

#include <gtest/gtest.h>

#include <string>

#include "AllocationCounter.h"
#include "core/DialogBox.h"
#include "core/GameCtlTestSupport.h"
#include "engine/AndroidSide.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Sound.h"
#include "engine/SoundRecorder.h"
#include "engine/Tween.h"
#include "story/PlotEvent.h"

namespace game::test {
namespace {

class SceneLeaveTest : public GameCtlFixture {
 protected:
  // The boot scene, then the game scene its loader asks for, logged in; the run's opening
  // conversation plays a few lines and is left half-way.
  void Visit() {
    engine::SceneManager::LoadScene(std::string(kBootSceneName));
    Frame();  // the scene left goes at the end of this frame
    for (int i = 0; i < 5 && engine::Object::FindObjectOfType<LoginPanel>() == nullptr; ++i) Frame();
    ASSERT_NE(engine::Object::FindObjectOfType<LoginPanel>(), nullptr);
    EndLogin();
    ASSERT_NE(GameCtl::instance, nullptr);
    RunFor(0.5);
    const engine::Ref<DialogBox> view = GameCtl::instance->chapterView;
    ASSERT_TRUE(view);
    for (int tap = 0; tap < 3; ++tap) {
      view->OnTap();
      RunFor(0.2);
    }
    const auto played = std::dynamic_pointer_cast<PlotEvent>(view->PlayedEvent());
    ASSERT_TRUE(played);
    EXPECT_GT(played->StepCount(), 0u) << "the conversation is left with steps to go";
    // The headless sound backend keeps the last plays (bounded) for tests: not the scene's.
    if (engine::SoundRecorder* sounds = engine::Sound::Get().Recorder()) sounds->Clear();
  }
};

TEST_F(SceneLeaveTest, LeavingTheGameSceneFiftyTimesLeavesNoAllocationBehind) {
  RegisterGameScenes();
  // The first visit starts a new game; the first time back loads its save, which builds
  // the save reader's tables once.
  Visit();
  Visit();
  const long afterFirst = longrun::AllocationCounter::Live();
  for (int round = 2; round <= 50; ++round) {
    Visit();
    if (HasFatalFailure()) return;
  }
  const long afterLast = longrun::AllocationCounter::Live();
  EXPECT_LE(afterLast, afterFirst) << afterLast - afterFirst << " allocations more after fifty rounds than after one";
}

}  // namespace
}  // namespace game::test
