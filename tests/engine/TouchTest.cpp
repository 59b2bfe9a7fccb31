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

namespace {

void Counted(Object* o, int& count) {
  o->AddComponent<engine::Button>()->onClick.Add([&count] { ++count; });
}

}  // namespace

// Canvas: main (a button), map (a covering screen with a city button), dialog (a box whose
// choice covers only within it), shop (a covering screen after the map).
TEST_F(TouchTest, ACoveringScreenHoldsTheTapsMeantForWhatIsDrawnBeneathIt) {
  Object* canvas = Object::Create("Canvas");
  int main = 0, city = 0, box = 0, option = 0, shop = 0, tip = 0;
  Counted(canvas->CreateChild("main")->CreateChild("btnMap"), main);
  Object* map = canvas->CreateChild("map");
  map->SetCovers(true);
  map->SetActive(false);
  Counted(map->CreateChild("city"), city);
  Object* shopObj = canvas->CreateChild("shop");
  shopObj->SetCovers(true);
  shopObj->SetActive(false);
  Counted(shopObj->CreateChild("btnBuy"), shop);
  Object* dialog = canvas->CreateChild("dialog");
  auto* boxTaps = dialog->AddComponent<Panel>();
  Object* bubble = dialog->CreateChild("bubble");
  Counted(canvas->CreateChild("tip"), tip);

  EXPECT_EQ(engine::CoverState().Top(), nullptr);
  EXPECT_TRUE(Touch::TapPath("Canvas/main/btnMap"));
  map->SetActive(true);
  EXPECT_EQ(engine::CoverState().Top(), map);
  EXPECT_FALSE(Touch::TapPath("Canvas/main/btnMap"));  // beneath the map
  EXPECT_TRUE(Touch::TapPath("Canvas/map/city"));
  EXPECT_TRUE(Touch::TapPath("Canvas/tip"));  // drawn after the map: above it
  EXPECT_TRUE(Touch::Tap(bubble));            // the box above the map
  box = boxTaps->taps;
  // A shop opened over the map: the map's city waits under it.
  shopObj->SetActive(true);
  EXPECT_FALSE(Touch::TapPath("Canvas/map/city"));
  EXPECT_TRUE(Touch::TapPath("Canvas/shop/btnBuy"));
  shopObj->SetActive(false);
  EXPECT_TRUE(Touch::TapPath("Canvas/map/city"));
  // A screen scaled to nothing covers nothing (a panel before its reveal).
  map->SetLocalScale(0.0f);
  EXPECT_TRUE(Touch::TapPath("Canvas/main/btnMap"));
  map->SetLocalScale(1.0f);
  map->SetActive(false);
  EXPECT_EQ((std::vector<int>{main, city, box, option, shop, tip}), (std::vector<int>{2, 2, 1, 0, 1, 1}));

  // A choice that covers within its box: the box's own taps wait, the rest of the screen not.
  Object* choice = dialog->CreateChild("choice");
  choice->SetCovers(true, dialog);
  Counted(choice->CreateChild("option"), option);
  EXPECT_FALSE(Touch::Tap(bubble));  // would reach the box's handler
  EXPECT_FALSE(Touch::Tap(dialog));
  EXPECT_TRUE(Touch::Tap(choice->Find("option")));
  EXPECT_TRUE(Touch::TapPath("Canvas/main/btnMap"));
  EXPECT_TRUE(Touch::TapPath("Canvas/tip"));
  Object::Destroy(choice);
  Frame();
  EXPECT_TRUE(Touch::Tap(bubble));
  EXPECT_EQ(boxTaps->taps, 2);
  EXPECT_EQ(option, 1);
}

// A tap inside the cover that no control there takes is held by the cover: it does not pass
// out of it to a taker beneath.
TEST_F(TouchTest, ATapInsideACoverDoesNotPassOutOfIt) {
  Object* canvas = Object::Create("Canvas");
  auto* beneath = canvas->AddComponent<Panel>();
  Object* dialogObj = canvas->CreateChild("dialog");
  dialogObj->SetCovers(true);
  Object* label = dialogObj->CreateChild("label");
  EXPECT_FALSE(Touch::Tap(label));
  EXPECT_EQ(beneath->taps, 0);
  dialogObj->SetCovers(false);
  EXPECT_TRUE(Touch::Tap(label));
  EXPECT_EQ(beneath->taps, 1);
}
