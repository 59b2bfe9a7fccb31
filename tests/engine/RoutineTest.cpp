/*
 * Checks the coroutines a component starts: what each kind of wait waits for, which frame resumes
 * it and what ends it early. Runner's coroutines append to marks as they pass each point, so a
 * test starts one, advances the engine and compares the list. RoutineRunner::Count shows whether
 * finished and stopped routines have really left the runner.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/Object.h"
#include "engine/Routine.h"

using engine::Object;
using engine::Routine;

namespace {

class RoutineTest : public EngineTest {};

struct Runner : engine::Behaviour {
  std::vector<std::string> marks;
  std::function<void()> pending;  // a "request" answered later by the test
  // Filled when Request reaches its first wait; calling it with a value answers that wait.
  std::function<void(int)> pendingValue;

  Routine Wait(double s) {
    marks.push_back("begin");
    co_await engine::WaitSeconds(s);
    marks.push_back("end");
  }
  Routine WaitReal(double s) {
    co_await engine::WaitSecondsRealtime(s);
    marks.push_back("real");
  }
  Routine Frames() {
    co_await engine::NextFrame();
    marks.push_back("f1");
    co_await engine::NextFrame();
    marks.push_back("f2");
  }
  // Takes a pointer so that the condition reads the current value at each check; the flag must
  // outlive the routine.
  Routine Until(const bool* flag) {
    co_await engine::WaitUntil([flag] { return *flag; });
    marks.push_back("until");
  }
  Routine Child(std::string tag) {
    co_await engine::NextFrame();
    marks.push_back(tag);
  }
  Routine Parent() {
    // Awaited directly, without StartRoutine, yet it counts as a routine of its own beside Parent.
    co_await Child("child");
    marks.push_back("parent");
    // This child is started by itself and its handle is awaited. Its NextFrame counts from the
    // current frame, so "started" comes one frame after "child".
    co_await StartRoutine(Child("started"));
    marks.push_back("parent2");
  }
  Routine Request() {
    int v = co_await engine::WaitCallback<int>([this](std::function<void(int)> done) { pendingValue = done; });
    marks.push_back("got " + std::to_string(v));
    // done is called while the wait is still being set up. The routine must go on without another
    // frame, so "sync" lands in the same frame as "got 42".
    co_await engine::WaitCallback([](std::function<void()> done) { done(); });  // fires at once
    marks.push_back("sync");
  }
  Routine Throws() {
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
  }
};

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScale) {
  engine::Time::SetScale(1.6f);
  auto* r = Object::Create("o")->AddComponent<Runner>();
  r->StartRoutine(r->Wait(0.5));
  EXPECT_EQ(r->marks, (std::vector<std::string>{"begin"}));
  for (int i = 0; i < 4; ++i) Frame(0.0625);  // 0.25 s real = 0.4 s scaled
  EXPECT_EQ(r->marks.size(), 1u);
  Frame(0.0625);  // 0.3125 s real = 0.5 s scaled
  EXPECT_EQ(r->marks, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(RoutineTest, ScaledWaitAtSixtyFramesResumesOnTheFirstFrameAtOrPastTheTime) {
  engine::Time::SetScale(1.6f);
  auto* r = Object::Create("o")->AddComponent<Runner>();
  r->StartRoutine(r->Wait(0.5));
  // The 1.0 limits the run, so a wait that never ends fails the test instead of hanging it.
  bool done = engine::Engine::Get().RunUntil([&] { return r->marks.size() == 2; }, 1.0);
  ASSERT_TRUE(done);
  EXPECT_EQ(engine::Time::FrameCount(), 19);  // 0.3125 s is 18.75 frames
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTheScaleAndZeroScaleFreezesScaledWaits) {
  engine::Time::SetScale(0.0f);
  auto* r = Object::Create("o")->AddComponent<Runner>();
  r->StartRoutine(r->Wait(0.1));
  r->StartRoutine(r->WaitReal(0.5));
  engine::Engine::Get().RunFor(0.5);
  EXPECT_EQ(r->marks, (std::vector<std::string>{"begin", "real"}));
}

TEST_F(RoutineTest, StopsWhenTheOwnerIsDeactivatedOrDestroyedButNotWhenDisabled) {
  Object* a = Object::Create("a");
  auto* ra = a->AddComponent<Runner>();
  auto ha = ra->StartRoutine(ra->Wait(0.1));
  a->SetActive(false);
  EXPECT_FALSE(ha.IsRunning());
  // Activating the object again does not revive the stopped routine: the half second that follows
  // adds no "end".
  a->SetActive(true);
  engine::Engine::Get().RunFor(0.5);
  EXPECT_EQ(ra->marks, (std::vector<std::string>{"begin"}));

  Object* p = Object::Create("p");
  auto* rb = p->CreateChild("b")->AddComponent<Runner>();
  auto hb = rb->StartRoutine(rb->Wait(0.1));
  p->SetActive(false);  // through the parent
  EXPECT_FALSE(hb.IsRunning());

  Object* c = Object::Create("c");
  auto* rc = c->AddComponent<Runner>();
  auto hc = rc->StartRoutine(rc->Wait(0.1));
  Object::Destroy(c);
  // Destruction is deferred, so a frame has to pass before the handle is read.
  Frame();
  EXPECT_FALSE(hc.IsRunning());

  auto* rd = Object::Create("d")->AddComponent<Runner>();
  rd->StartRoutine(rd->Wait(0.1));
  // Disabling the component, unlike deactivating its object, lets the routine run to its end.
  rd->SetEnabled(false);
  engine::Engine::Get().RunFor(0.2);
  EXPECT_EQ(rd->marks, (std::vector<std::string>{"begin", "end"}));
  // Covers all four routines: the three stopped above and the one that finished.
  EXPECT_EQ(engine::RoutineRunner::Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
  Object* o = Object::Create("o");
  auto* r = o->AddComponent<Runner>();
  o->SetActive(false);
  auto h = r->StartRoutine(r->Wait(0.1));
  EXPECT_FALSE(h.IsRunning());
  // Not even "begin" is there, so the body must not run up to its first wait when the owner is
  // inactive.
  EXPECT_TRUE(r->marks.empty());
}

TEST_F(RoutineTest, FramesConditionsAndStops) {
  auto* r = Object::Create("o")->AddComponent<Runner>();
  bool flag = false;
  r->StartRoutine(r->Frames());
  r->StartRoutine(r->Until(&flag));
  // Even Wait(0) suspends once: "begin" is recorded inside StartRoutine, and stopping the handle
  // before the next frame keeps "end" out.
  auto stopped = r->StartRoutine(r->Wait(0));
  r->StopRoutine(stopped);
  Frame();
  EXPECT_EQ(r->marks, (std::vector<std::string>{"begin", "f1"}));
  flag = true;
  Frame();
  EXPECT_EQ(r->marks, (std::vector<std::string>{"begin", "f1", "f2", "until"}));
  // The flag is already true, but the wait is not passed inside StartRoutine, so StopAllRoutines
  // still comes first and the list stays at four.
  r->StartRoutine(r->Until(&flag));
  r->StopAllRoutines();
  Frame();
  EXPECT_EQ(r->marks.size(), 4u);
}

TEST_F(RoutineTest, ARoutineWaitsForAnother) {
  auto* r = Object::Create("o")->AddComponent<Runner>();
  r->StartRoutine(r->Parent());
  Frame();
  EXPECT_EQ(r->marks, (std::vector<std::string>{"child", "parent"}));
  Frame();
  EXPECT_EQ(r->marks, (std::vector<std::string>{"child", "parent", "started", "parent2"}));
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildItAwaits) {
  auto* r = Object::Create("o")->AddComponent<Runner>();
  auto h = r->StartRoutine(r->Parent());
  // Parent and the child it awaits make two. Stopping Parent has to remove both, or "child" would
  // appear after the next frame.
  EXPECT_EQ(engine::RoutineRunner::Count(), 2u);
  h.Stop();
  EXPECT_EQ(engine::RoutineRunner::Count(), 0u);
  Frame();
  EXPECT_TRUE(r->marks.empty());
}

TEST_F(RoutineTest, CallbackWaitResumesAtTheNextRoutineStageAndIgnoresLateCalls) {
  auto* r = Object::Create("o")->AddComponent<Runner>();
  r->StartRoutine(r->Request());
  // A frame without an answer leaves the routine waiting, with its callback already handed out.
  Frame();
  ASSERT_TRUE(r->pendingValue);
  r->pendingValue(42);
  EXPECT_TRUE(r->marks.empty());  // not inside the callback
  Frame();
  EXPECT_EQ(r->marks, (std::vector<std::string>{"got 42", "sync"}));

  auto h = r->StartRoutine(r->Request());
  // A routine runs up to its first wait as soon as it is started, so this is already the new
  // request's callback. The copy outlives the routine it was meant for.
  auto late = r->pendingValue;
  h.Stop();
  late(1);  // the routine is gone: nothing happens
  Frame();
  EXPECT_EQ(r->marks.size(), 2u);
}

TEST_F(RoutineTest, ManyRunAtOnce) {
  auto* r = Object::Create("o")->AddComponent<Runner>();
  // The waits run from 0.01 s to 1.00 s, so the first half second ends exactly 50 of them and the
  // next 0.6 s the rest.
  for (int i = 1; i <= 100; ++i) r->StartRoutine(r->Wait(i * 0.01));
  engine::Engine::Get().RunFor(0.5);
  EXPECT_EQ(std::count(r->marks.begin(), r->marks.end(), "end"), 50);
  engine::Engine::Get().RunFor(0.6);
  EXPECT_EQ(std::count(r->marks.begin(), r->marks.end(), "end"), 100);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndLeavesTheStep) {
  auto* r = Object::Create("o")->AddComponent<Runner>();
  r->StartRoutine(r->Throws());
  // The exception passes through the frame step to the caller. The routine must be gone by then,
  // as the count is read without another frame.
  EXPECT_THROW(Frame(), std::runtime_error);
  EXPECT_EQ(engine::RoutineRunner::Count(), 0u);
}

}  // namespace
