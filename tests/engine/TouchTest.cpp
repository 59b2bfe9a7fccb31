#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Object.h"
#include "engine/Toggle.h"
#include "engine/Touch.h"

using engine::Object;
using engine::Touch;

namespace {

class TouchTest : public EngineTest {};

struct Panel : engine::Behaviour, engine::TapHandler {
  int taps = 0;
  engine::Ref<Object> lastTarget;
  void OnTap(const engine::Gesture& g) override {
    ++taps;
    lastTarget = g.target;
  }
};

struct Dragger : engine::Component, engine::DragHandler {
  std::vector<std::string> events;
  float moved = 0;
  void OnBeginDrag(const engine::Gesture&) override { events.push_back("begin"); }
  void OnDrag(const engine::Gesture& g) override {
    events.push_back("move");
    moved += g.delta.y;
  }
  void OnEndDrag(const engine::Gesture&) override { events.push_back("end"); }
};

TEST_F(TouchTest, TapsReachTheNearestHandlerUpwards) {
  Object* canvas = Object::Create("Canvas");
  Object* panelObj = canvas->CreateChild("Panel");
  auto* panel = panelObj->AddComponent<Panel>();
  Object* btnObj = panelObj->CreateChild("btnOk");
  auto* btn = btnObj->AddComponent<engine::Button>();
  Object* icon = btnObj->CreateChild("icon");
  Object* deco = panelObj->CreateChild("deco")->CreateChild("star");
  int clicks = 0;
  btn->onClick.Add([&] { ++clicks; });

  EXPECT_TRUE(Touch::TapPath("Canvas/Panel/btnOk/icon"));  // the button above the icon
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(panel->taps, 0);
  EXPECT_TRUE(Touch::Tap(deco));  // no button on the way: the panel
  EXPECT_EQ(panel->taps, 1);
  EXPECT_EQ(panel->lastTarget.Get(), deco);
  EXPECT_FALSE(Touch::TapPath("Canvas"));  // nothing takes it
  EXPECT_FALSE(Touch::TapPath("Canvas/Missing"));
  (void)icon;
}

TEST_F(TouchTest, InactiveObjectsDisabledHandlersAndLockedButtonsTakeNoTap) {
  Object* canvas = Object::Create("Canvas");
  auto* panel = canvas->AddComponent<Panel>();
  Object* btnObj = canvas->CreateChild("btn");
  auto* btn = btnObj->AddComponent<engine::Button>();
  int clicks = 0;
  btn->onClick.Add([&] { ++clicks; });

  btnObj->SetActive(false);
  EXPECT_FALSE(Touch::TapPath("Canvas/btn"));
  btnObj->SetActive(true);
  btn->interactable = false;
  EXPECT_FALSE(Touch::TapPath("Canvas/btn"));  // swallowed, not passed to the panel
  EXPECT_EQ(panel->taps, 0);
  btn->interactable = true;
  canvas->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  EXPECT_FALSE(Touch::TapPath("Canvas/btn"));
  EXPECT_EQ(clicks, 0);
  canvas->GetComponent<engine::CanvasGroup>()->blocksRaycasts = true;

  Object* plain = canvas->CreateChild("plain");
  panel->SetEnabled(false);
  EXPECT_FALSE(Touch::Tap(plain));
  panel->SetEnabled(true);
  EXPECT_TRUE(Touch::Tap(plain));
}

TEST_F(TouchTest, TapFlipsAToggle) {
  auto* t = Object::Create("t")->AddComponent<engine::Toggle>();
  std::vector<bool> seen;
  t->onValueChanged.Add([&](bool on) { seen.push_back(on); });
  Touch::TapPath("t");
  Touch::TapPath("t");
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(TouchTest, DragGoesToTheNearestDragHandler) {
  Object* list = Object::Create("list");
  auto* d = list->AddComponent<Dragger>();
  Object* row = list->CreateChild("row");
  EXPECT_TRUE(Touch::Drag(row, {0, 0}, {0, -300}, 3));
  EXPECT_EQ(d->events, (std::vector<std::string>{"begin", "move", "move", "move", "end"}));
  EXPECT_NEAR(d->moved, -300, 1e-3);
  EXPECT_FALSE(Touch::Drag(Object::Create("other"), {0, 0}, {1, 1}));
}

}  // namespace
