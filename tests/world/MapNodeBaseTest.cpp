// Map nodes: the kept label text, one bound click action at a time and the counter label.

#include <gtest/gtest.h>

#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "support/GameReset.h"
#include "world/MapMarkerTimer.h"

namespace game {
namespace {

// Puts a button and a named label child on one object before the map node component is added, so
// the node has both within reach in each test. The raw pointers are only borrowed from the
// engine's objects, and the tests don't free them.
class MapNodeBaseTest : public test::ResetTest {
 protected:
  void SetUp() override {
    obj = engine::Object::Create("node");
    button = obj->AddComponent<engine::Button>();
    name = obj->CreateChild(std::string(MapNodeBase::kNameLabel))->AddComponent<engine::Text>("扬州");
    node = obj->AddComponent<MapMarkerTimer>();
  }
  engine::Object* obj = nullptr;
  engine::Button* button = nullptr;
  engine::Text* name = nullptr;
  MapMarkerTimer* node = nullptr;
};

TEST_F(MapNodeBaseTest, TheLabelTextIsReadOnceAndKept) {
  EXPECT_EQ(node->GetLabelText(), "扬州");
  // The first read has to come before this change: only then does the unchanged result show a kept
  // copy and not a fresh read.
  name->text = "洛阳";
  EXPECT_EQ(node->GetLabelText(), "扬州");
  auto* bare = engine::Object::Create("bare")->AddComponent<MapMarkerTimer>();
  EXPECT_EQ(bare->GetLabelText(), "bare");  // named by its object
}

TEST_F(MapNodeBaseTest, ASecondClickActionReplacesTheFirst) {
  int first = 0, second = 0;
  node->SetClickAction([&] { ++first; });
  node->SetClickAction([&] { ++second; });
  EXPECT_EQ(button->onClick.Count(), 1u);
  button->Click();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(node->HasClickAction());
  // The replaced action is no longer bound to the button, yet the node still hands it out; calling
  // it directly is what raises first to 1.
  ASSERT_TRUE(node->FirstClickAction());
  node->FirstClickAction()();
  EXPECT_EQ(first, 1);
}

TEST_F(MapNodeBaseTest, TheCounterCountsToAHundredThenHidesForGood) {
  auto* counter = obj->CreateChild(std::string(MapMarkerTimer::kCounterLabel))->AddComponent<engine::Text>("");
  node->Start();
  // The cast drops a fraction of a step, and summed float steps can end slightly late, hence the
  // two extra rounds. The bound also ends the loop if the counter never hides.
  const int steps = static_cast<int>(MapMarkerTimer::kCounterEnd / engine::Time::FixedDeltaTime()) + 2;
  std::string last;
  for (int i = 0; i < steps && counter->GetObject()->ActiveSelf(); ++i) {
    // Read before the step, so last keeps the text shown just before the counter hides; float
    // rounding decides between 99 and 100.
    last = counter->text;
    node->FixedUpdate();
  }
  EXPECT_FALSE(counter->GetObject()->ActiveSelf());
  EXPECT_TRUE(last == "99秒" || last == "100秒") << last;
  EXPECT_EQ(node->elapsed, 0.0f);
  node->FixedUpdate();
  EXPECT_FALSE(counter->GetObject()->ActiveSelf());
}

}  // namespace
}  // namespace game
