/*
 * Pins down when the engine calls a behaviour's hooks: on creation, on activation, in the frame
 * stages, on pause and on destruction. Most tests attach a behaviour that writes its hooks to the
 * fixture's log, change the object tree, step some frames and compare the whole log, so an extra
 * or misplaced call fails as surely as a missing one. Clearing the log midway drops the setup's
 * entries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "EngineFixture.h"
#include "engine/Object.h"

using engine::Object;
using Log = std::vector<std::string>;

namespace {

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
  auto* b = Object::Create("a")->AddComponent<LogBehaviour>(&log, "a");
  // Awake and OnEnable run inside AddComponent, before a frame has passed; Start waits for one.
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
  Frame();
  Frame();
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
  EXPECT_TRUE(b->HasStarted());
}

TEST_F(LifecycleTest, BehaviourCreatedDuringUpdateStartsBeforeItsOwnFirstUpdate) {
  struct Spawner : engine::Behaviour {
    Log* log;
    explicit Spawner(Log* l) : log(l) {}
    void Update() override {
      // Made from within the Update stage, the child wakes at once but gets neither Start nor
      // Update in this frame. The flag keeps later frames from adding more children.
      if (!spawned) Object::Create("child")->AddComponent<LogBehaviour>(log, "c");
      spawned = true;
    }
    bool spawned = false;
  };
  Object::Create("s")->AddComponent<Spawner>(&log);
  Frame();
  EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable"}));
  Frame();
  EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable", "c:Start", "c:Update"}));
}

TEST_F(LifecycleTest, EnableAndDisableFireOnEveryChangeOfActiveInHierarchy) {
  Object* parent = Object::Create("p");
  Object* child = parent->CreateChild("c");
  auto* b = child->AddComponent<LogBehaviour>(&log, "c");
  Object* other = Object::Create("inactiveParent");
  other->SetActive(false);
  log.clear();

  parent->SetActive(false);  // through the parent
  EXPECT_EQ(log, (Log{"c:OnDisable"}));
  child->SetActive(false);  // already inactive in the hierarchy: no change
  // The child's own flag is still off, so turning the parent on changes nothing for it.
  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"c:OnDisable"}));
  child->SetActive(true);
  EXPECT_EQ(log, (Log{"c:OnDisable", "c:OnEnable"}));
  log.clear();

  // Moving under an inactive parent disables the child just as SetActive would, and moving back
  // enables it. Toggling the behaviour itself gives the second pair of entries.
  child->SetParent(other);  // re-parent under an inactive object
  child->SetParent(parent);
  b->SetEnabled(false);
  b->SetEnabled(true);
  EXPECT_EQ(log, (Log{"c:OnDisable", "c:OnEnable", "c:OnDisable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivation) {
  Object* o = Object::Create("o");
  // Must come before AddComponent, which would otherwise call Awake at once.
  o->SetActive(false);
  o->AddComponent<LogBehaviour>(&log, "o");
  Frame();
  EXPECT_TRUE(log.empty());
  // Only the first activation brings Awake; the second brings OnEnable alone.
  o->SetActive(true);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(log, (Log{"o:Awake", "o:OnEnable", "o:OnDisable", "o:OnEnable"}));
}

// A single instance registers itself as it joins its object, so a Ref to it holds even
// while the object stays inactive and nothing has woken yet.
struct Single : engine::Behaviour {
  // Static, so it outlives the object and the test. Being a Ref, it reads null after the
  // destruction instead of dangling.
  static inline engine::Ref<Single> instance;
  void OnAttached() override { instance = this; }
};

TEST_F(LifecycleTest, AttachedHookCanTakeARefBeforeAnyAwake) {
  Object* holder = Object::Create("holder");
  holder->SetActive(false);
  auto* single = holder->AddComponent<Single>();
  EXPECT_EQ(Single::instance, single);
  Object::Destroy(holder);
  Frame();
  EXPECT_EQ(Single::instance, nullptr);
}

TEST_F(LifecycleTest, BuildScopeHoldsAwakeUntilTheBuilderHasSetFields) {
  struct Reader : engine::Behaviour {
    int field = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = field; }
  };
  Reader* r = nullptr;
  {
    // While the scope is open, AddComponent leaves Awake pending. It runs as the block closes, by
    // which time field is 7.
    engine::BuildScope scope;
    r = Object::Create("r")->AddComponent<Reader>();
    r->field = 7;
    EXPECT_EQ(r->seenInAwake, -1);
  }
  EXPECT_EQ(r->seenInAwake, 7);
}

TEST_F(LifecycleTest, AwakeThatBuildsMoreStillFinishesBeforeItsOnEnable) {
  struct Builder : engine::Behaviour {
    std::vector<std::string>* log = nullptr;
    void Awake() override {
      // This scope closes at the end of Awake, after the AwakeEnd entry. The part wakes and is
      // enabled right there, still inside the builder's Awake, and only then does the builder get
      // its own OnEnable.
      engine::BuildScope inner;
      GetObject()->CreateChild("part")->AddComponent<LogBehaviour>(log, "part");
      log->push_back("builder:AwakeEnd");
    }
    void OnEnable() override { log->push_back("builder:OnEnable"); }
  };
  {
    engine::BuildScope outer;
    // log is assigned after AddComponent returns, which works only because outer holds Awake back;
    // Awake would otherwise push into a null pointer.
    Object::Create("b")->AddComponent<Builder>()->log = &log;
  }
  EXPECT_EQ(log, (std::vector<std::string>{"builder:AwakeEnd", "part:Awake", "part:OnEnable", "builder:OnEnable"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  auto* b = Object::Create("o")->AddComponent<LogBehaviour>(nullptr, "o");
  engine::Engine::Get().RunFor(1.0);
  // 50 fixed steps in one second means 0.02 s per step, independent of the 60 frames.
  EXPECT_EQ(b->fixedUpdates, 50);
  EXPECT_EQ(b->updates, 60);
  engine::Time::SetScale(1.6f);
  engine::Engine::Get().RunFor(1.0);
  // The second run covers 1.6 scaled seconds, and 1.6 / 0.02 = 80 more fixed steps. The frame
  // count grows by 60 as before, since frames follow unscaled time.
  EXPECT_EQ(b->fixedUpdates, 50 + 80);
  EXPECT_EQ(engine::Time::FrameCount(), 120);
  // 1.0 + 1.6 scaled seconds. The looser tolerance allows for 1.6f not being exactly 1.6.
  EXPECT_NEAR(engine::Time::ScaledTime(), 2.6, 1e-6);
  EXPECT_NEAR(engine::Time::UnscaledTime(), 2.0, 1e-9);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheFrameEndAndHandlesReadNull) {
  Object* parent = Object::Create("p");
  Object* child = parent->CreateChild("c");
  auto* b = child->AddComponent<LogBehaviour>(&log, "c");
  engine::Ref<Object> parentRef = parent;
  engine::Ref<Object> childRef = child;
  engine::Ref<LogBehaviour> behaviourRef = b;
  log.clear();

  Object::Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until the frame ends
  EXPECT_EQ(Object::FindPath("p/c"), child);
  EXPECT_TRUE(log.empty());
  // The doomed behaviour still lives through this frame, so Start and Update come before OnDisable
  // and OnDestroy. Destroying the parent takes the child and its behaviour along.
  Frame();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(behaviourRef);
  EXPECT_EQ(Object::FindPath("p"), nullptr);
  EXPECT_EQ(log, (Log{"c:Start", "c:Update", "c:OnDisable", "c:OnDestroy"}));
  // Using an emptied Ref throws instead of touching freed memory.
  EXPECT_THROW(childRef->Name(), std::logic_error);
}

TEST_F(LifecycleTest, DestroyChildrenEmptiesTheListAtFrameEnd) {
  Object* list = Object::Create("list");
  for (int i = 0; i < 3; ++i) list->CreateChild("row");
  list->DestroyChildren();
  // The rows still count until the frame ends, so code that refills a list in the same frame sees
  // old and new ones together.
  EXPECT_EQ(list->ChildCount(), 3u);
  Frame();
  EXPECT_EQ(list->ChildCount(), 0u);
  EXPECT_EQ(Object::FindPath("list"), list);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  Object* o = Object::Create("o");
  auto* b = o->AddComponent<LogBehaviour>(&log, "o");
  engine::Ref<LogBehaviour> ref = b;
  Object::Destroy(b);
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<LogBehaviour>(), nullptr);
  EXPECT_EQ(Object::FindPath("o"), o);
  EXPECT_EQ(log.back(), "o:OnDestroy");
}

TEST_F(LifecycleTest, NeverActivatedBehaviourGetsNoOnDestroy) {
  Object* o = Object::Create("o");
  o->SetActive(false);
  o->AddComponent<LogBehaviour>(&log, "o");
  Object::Destroy(o);
  Frame();
  // Awake never ran, so there is no OnDestroy to match it.
  EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, StagesKeepTheOrderAttachedWhileBehavioursChangeDuringThem) {
  // Acts once, from inside the Update stage, on the behaviours after it.
  struct Director : engine::Behaviour {
    std::function<void()> act;
    void Update() override {
      // act is emptied before the call, so it runs once however many frames follow.
      if (act) std::exchange(act, nullptr)();
    }
  };
  Object* root = Object::Create("root");
  // Attached first, so its Update comes before those of b, c and d and its changes land before
  // their turns.
  auto* director = root->AddComponent<Director>();
  auto* b = root->CreateChild("b")->AddComponent<LogBehaviour>(&log, "b");
  auto* c = root->CreateChild("c")->AddComponent<LogBehaviour>(&log, "c");
  auto* d = root->CreateChild("d")->AddComponent<LogBehaviour>(&log, "d");
  Frame();
  b->SetEnabled(false);
  b->SetEnabled(true);  // enabled again: keeps its place, not the place of enabling
  c->SetEnabled(false);
  // Returns the Start and Update entries since the last call and empties the log, so each check
  // sees just the frames in between.
  auto stages = [this] {
    Log out;
    for (const auto& entry : log)
      if (entry.ends_with(":Start") || entry.ends_with(":Update")) out.push_back(entry);
    log.clear();
    return out;
  };
  // Throws away the first frame, in which b, c and d had their Start.
  stages();

  LogBehaviour* e = nullptr;
  director->act = [&] {
    b->SetEnabled(false);
    b->SetEnabled(true);   // out and back before its turn: still runs in this stage
    c->SetEnabled(true);   // went live during the stage: waits for the next
    d->SetEnabled(false);  // gone before its turn: skipped
    e = root->CreateChild("e")->AddComponent<LogBehaviour>(&log, "e");  // made now: waits too
  };
  Frame();
  EXPECT_EQ(stages(), (Log{"b:Update"}));

  d->SetEnabled(true);  // back after e was made, yet before it in the order
  Frame();
  // The pending Start runs before the stage's first Update, though e is last in order. c and d
  // started in the first frame, so enabling them again brings no second Start.
  EXPECT_EQ(stages(), (Log{"e:Start", "b:Update", "c:Update", "d:Update", "e:Update"}));

  // A destroyed one leaves the list at the frame's end; the rest keep their order.
  Object::Destroy(c->GetObject());
  // c still updates in the frame that destroys it, so those entries are discarded and the next
  // frame is checked.
  Frame();
  stages();
  Frame();
  EXPECT_EQ(stages(), (Log{"b:Update", "d:Update", "e:Update"}));
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveBehaviours) {
  Object::Create("a")->AddComponent<LogBehaviour>(&log, "a");
  Object* b = Object::Create("b");
  b->AddComponent<LogBehaviour>(&log, "b");
  b->SetActive(false);
  log.clear();
  engine::Engine::Get().SetPaused(true);
  // Repeating the same state sends no second Pause.
  engine::Engine::Get().SetPaused(true);
  engine::Engine::Get().SetPaused(false);
  EXPECT_EQ(log, (Log{"a:Pause", "a:Resume"}));
}

}  // namespace
