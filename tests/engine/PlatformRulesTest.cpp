// Platform rules pinned where they can go wrong quietly: a behaviour not started yet gets no
// update, a routine with nothing to wait for is over when it starts, a tap on a toggle counts
// as handled, and a fade on an object already removed changes nothing and never completes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Toggle.h"
#include "engine/Touch.h"
#include "engine/Tween.h"

using engine::Object;

namespace {

class PlatformRulesTest : public EngineTest {};

// Each link starts the next one from its Start, so a chain deeper than one frame's start pass
// leaves its last links unstarted for that frame.
struct Link : engine::Behaviour {
  Link(std::vector<std::string>* log, int depth, int left) : log(log), depth(depth), left(left) {}
  void Start() override {
    log->push_back("start " + std::to_string(depth));
    if (left > 0) Object::Create("link")->AddComponent<Link>(log, depth + 1, left - 1);
  }
  void Update() override { log->push_back("update " + std::to_string(depth)); }
  void FixedUpdate() override { log->push_back("fixed " + std::to_string(depth)); }
  std::vector<std::string>* log;
  int depth;
  int left;
};

TEST_F(PlatformRulesTest, OnlyStartedBehavioursGetUpdates) {
  Object::Create("link")->AddComponent<Link>(&log, 1, 39);
  Frame(0.02);  // one fixed step and one update
  for (int depth = 1; depth <= 40; ++depth) {
    const bool started = std::find(log.begin(), log.end(), "start " + std::to_string(depth)) != log.end();
    for (const char* hook : {"update ", "fixed "}) {
      const auto at = std::find(log.begin(), log.end(), hook + std::to_string(depth));
      if (!started) {
        EXPECT_EQ(at, log.end()) << hook << depth << " before its start";
      } else if (at != log.end()) {
        EXPECT_LT(std::find(log.begin(), log.end(), "start " + std::to_string(depth)), at) << hook << depth;
      }
    }
  }
  ASSERT_EQ(std::count(log.begin(), log.end(), "start 40"), 0) << "the chain is deeper than one start pass";
  log.clear();
  for (int i = 0; i < 4; ++i) Frame(0.02);
  for (int depth = 1; depth <= 40; ++depth) {
    EXPECT_NE(std::find(log.begin(), log.end(), "update " + std::to_string(depth)), log.end()) << depth;
  }
}

struct Runner : engine::Behaviour {
  std::vector<std::string> marks;
  engine::Routine Empty() {
    marks.push_back("empty");
    co_return;
  }
  engine::Routine AwaitsEmpty() {
    marks.push_back("before");
    co_await StartRoutine(Empty());
    marks.push_back("after");
  }
};

TEST_F(PlatformRulesTest, ARoutineWithNothingToWaitForIsOverWhenItStarts) {
  auto* r = Object::Create("r")->AddComponent<Runner>();
  Frame();
  engine::RoutineHandle h = r->StartRoutine(r->Empty());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(r->marks, std::vector<std::string>{"empty"});
  r->marks.clear();
  engine::RoutineHandle outer = r->StartRoutine(r->AwaitsEmpty());
  EXPECT_EQ(r->marks, (std::vector<std::string>{"before", "empty", "after"})) << "its waiter goes on at once";
  EXPECT_FALSE(outer.IsRunning());
  Frame();
  EXPECT_EQ(r->marks.size(), 3u);
}

TEST_F(PlatformRulesTest, ATapOnAToggleIsHandledUnlessItIsLocked) {
  auto* t = Object::Create("t")->AddComponent<engine::Toggle>();
  Object* label = t->GetObject()->CreateChild("label");
  EXPECT_TRUE(engine::Touch::Tap(label)) << "the toggle above the label takes the tap";
  EXPECT_TRUE(t->IsOn());
  EXPECT_TRUE(engine::Touch::TapPath("t"));
  EXPECT_FALSE(t->IsOn());
  t->interactable = false;
  EXPECT_FALSE(engine::Touch::TapPath("t"));
  EXPECT_FALSE(t->IsOn());
}

TEST_F(PlatformRulesTest, AFadeOnARemovedObjectChangesNothingAndNeverCompletes) {
  int done = 0;
  // Removed before the fade: the screen's handle to the image reads empty.
  Object* gone = Object::Create("gone");
  engine::Ref<engine::Image> image = gone->CreateChild("img")->AddComponent<engine::Image>();
  Object::Destroy(gone);
  Frame();
  ASSERT_EQ(image.Get(), nullptr);
  for (float duration : {0.0f, 0.5f}) {
    engine::Tween fade = engine::Tween::FadeTo(image.Get(), 0.0f, duration).OnComplete([&] { ++done; });
    EXPECT_FALSE(fade.IsActive()) << duration;
  }
  // Removed while the fade runs: it stops with the object, without its completion.
  Object* o = Object::Create("o");
  auto* img = o->CreateChild("img")->AddComponent<engine::Image>();
  img->color.a = 1.0f;
  engine::Tween fade = engine::Tween::FadeTo(img, 0.0f, 0.5f).OnComplete([&] { ++done; });
  Object::Destroy(o);
  Frame();
  EXPECT_FALSE(fade.IsActive());
  Frame(1.0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(engine::Tween::Count(), 0u);
}

}  // namespace
