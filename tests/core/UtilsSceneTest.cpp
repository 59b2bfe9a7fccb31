/*
 * Checks the Utils helpers that work on scene objects, vectors and frame time. The tests build
 * small object trees by hand on the ResetTest fixture and step the engine where a result depends
 * on a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Utils.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "support/GameReset.h"

namespace game {
namespace {

using UtilsScene = test::ResetTest;

TEST_F(UtilsScene, DestroyChildrenEmptiesTheContainerAtOnce) {
  engine::Object* list = engine::Object::Create("list");
  engine::Ref<engine::Object> a = list->CreateChild("a");
  list->CreateChild("b")->CreateChild("inner");
  Utils::DestroyChildren(list);
  EXPECT_EQ(list->ChildCount(), 0u);
  Utils::DestroyChildren(nullptr);
  // The container is empty at once, but the reference is checked after a frame. One remaining
  // root, the list itself, shows that the children were not left behind as roots.
  engine::Engine::Get().Step(1.0 / 60);
  EXPECT_FALSE(a);
  EXPECT_EQ(engine::Object::Roots().size(), 1u);
}

TEST_F(UtilsScene, FindChildByNameIsDepthFirstAndLowerCasesNames) {
  engine::Object* root = engine::Object::Create("root");
  engine::Object* first = root->CreateChild("Panel");
  engine::Object* deep = first->CreateChild("ItemSlot");
  root->CreateChild("ItemBox");
  EXPECT_EQ(Utils::FindChildByName(root, "item"), deep);     // inside the first child first
  EXPECT_EQ(Utils::FindChildByName(root, "Item"), nullptr);  // the part is not lower-cased
  EXPECT_EQ(Utils::FindChildByName(root, "panel"), first);
  EXPECT_EQ(Utils::FindChildByName(root, "root"), nullptr);  // children only
}

TEST_F(UtilsScene, MovementHelpers) {
  struct Row {
    engine::Vec3 p, target, dir;
    bool want;
  };
  // Rows with y = 3 are more than 1 away, so only the passing rule can make them true: going
  // right, 1.5 is just 0.5 beyond 1 and fails; going left, -0.5 is 1.5 beyond it and passes.
  const Row rows[] = {
      {{0.5f, 0.5f, 9}, {0, 0, 0}, {1, 0, 0}, true},  // within 1 in x-y (z ignored)
      {{2.5f, 0, 0}, {1, 0, 0}, {1, 0, 0}, true},     // passed going right
      {{1.5f, 3, 0}, {1, 0, 0}, {1, 0, 0}, false},    // not past by more than 1
      {{-0.5f, 3, 0}, {1, 0, 0}, {-1, 0, 0}, true},   // passed going left
      {{2.5f, 3, 0}, {1, 0, 0}, {-1, 0, 0}, false},
  };
  for (const auto& r : rows) EXPECT_EQ(Utils::HasReachedOrPassed(r.p, r.target, r.dir), r.want) << r.p.x;

  engine::Time::SetScale(1.0f);
  // A frame of 0.5 s times the rate 2 gives 1, and the result is the second vector itself.
  engine::Engine::Get().Step(0.5);
  const engine::Vec2 v = Utils::SmoothTowards({0, 10}, {4, 0}, 2.0f);
  EXPECT_FLOAT_EQ(v.x, 4.0f);
  EXPECT_FLOAT_EQ(v.y, 0.0f);
  EXPECT_FLOAT_EQ(Utils::AngleDegrees({0, 1}), 90.0f);
  EXPECT_FLOAT_EQ(Utils::AngleDegrees({-1, 0}), 180.0f);
}

TEST_F(UtilsScene, NearestActiveSkipsInactiveAndKeepsTheFirstOfEqual) {
  auto make = [](const char* name, engine::Vec3 pos, bool active) {
    engine::Object* o = engine::Object::Create(name);
    o->SetLocalPosition(pos);
    o->SetActive(active);
    return o->AddComponent<engine::Text>();
  };
  engine::Text* hidden = make("hidden", {0, 0, 0}, false);
  engine::Text* a = make("a", {3, 0, 0}, true);
  engine::Text* b = make("b", {-3, 0, 0}, true);
  std::vector<engine::Text*> list{hidden, a, b};
  // From the origin both are 3 away and the earlier entry wins; from -1, b is 2 away and a is 4.
  // The hidden one would be nearer each time.
  EXPECT_EQ(Utils::NearestActive(engine::Vec3{0, 0, 0}, list), a);
  EXPECT_EQ(Utils::NearestActive(engine::Vec3{-1, 0, 0}, list), b);
  // A lone active candidate this far off is not chosen, so callers can get null from a list that
  // is not empty.
  std::vector<engine::Text*> far{make("far", {200000000, 0, 0}, true)};
  EXPECT_EQ(Utils::NearestActive(engine::Vec3{0, 0, 0}, far), nullptr);

  engine::Object* viewer = engine::Object::Create("viewer");
  engine::Object* ahead = engine::Object::Create("ahead");
  ahead->SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(Utils::IsInFront(viewer, ahead));
  EXPECT_FALSE(Utils::IsInFront(ahead, viewer));
}

}  // namespace
}  // namespace game
