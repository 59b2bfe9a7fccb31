#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/ScreenRenderer.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Touch.h"

using engine::Object;

namespace {

class ScreenRendererTest : public AppTest {};

// A tap handler that is a behaviour: it takes taps only while enabled.
struct Sleeper : engine::Behaviour, engine::TapHandler {
  void OnTap(const engine::Gesture&) override {}
};

engine::Button* AddButton(Object* parent, const std::string& name, const std::string& label) {
  Object* o = parent->CreateChild(name);
  o->AddComponent<engine::Image>("ui/btn");  // the button's background
  auto* b = o->AddComponent<engine::Button>();
  if (!label.empty()) o->CreateChild("Text")->AddComponent<engine::Text>(label);
  return b;
}

TEST_F(ScreenRendererTest, DrawsActivePanelsAndNumbersWhatTakesInput) {
  engine::Resources::RegisterSprite("icons/gold");
  engine::Resources::RegisterSprite("ui/btn");
  engine::Resources::RegisterSprite("ui/bar");

  Object* canvas = Object::Create("Canvas");
  Object* header = canvas->CreateChild("Header");
  header->AddComponent<engine::Text>("Sect of the Azure Cloud\nRank 3");
  Object* gold = header->CreateChild("gold");
  gold->AddComponent<engine::Image>("icons/gold");
  gold->CreateChild("num")->AddComponent<engine::Text>("120");
  canvas->CreateChild("Empty")->CreateChild("spacer");
  Object* hidden = canvas->CreateChild("Hidden");
  AddButton(hidden, "btnSecret", "Secret");
  hidden->SetActive(false);

  Object* main = canvas->CreateChild("Main");
  main->AddComponent<engine::Text>("Choose");
  AddButton(main, "btnGo", "Go");
  AddButton(main, "btnLocked", "Locked")->interactable = false;
  AddButton(main, "btnIcon", "");
  main->CreateChild("ghost")->AddComponent<engine::Text>("faded")->color.a = 0;
  Object* group = main->CreateChild("group");
  group->AddComponent<engine::CanvasGroup>()->interactable = false;
  AddButton(group, "btnSell", "Sell");
  auto* slider = main->CreateChild("volume")->AddComponent<engine::Slider>();
  slider->SetRange(0, 10);
  slider->SetValue(3);
  main->Find("volume")->CreateChild("fill")->AddComponent<engine::Image>("ui/bar");
  Object* nameObj = main->CreateChild("name");
  nameObj->AddComponent<engine::InputField>()->SetText("Li");
  nameObj->CreateChild("Placeholder")->AddComponent<engine::Text>("Enter a name");
  Object* music = main->CreateChild("music");
  music->AddComponent<engine::Toggle>()->SetIsOn(true);
  music->CreateChild("Label")->AddComponent<engine::Text>("Music");
  main->CreateChild("bar")->AddComponent<engine::Image>("ui/bar")->SetFillAmount(0.25f);
  main->CreateChild("missing")->AddComponent<engine::Image>("ui/none");
  Object* off = main->CreateChild("off");
  off->AddComponent<engine::Text>("secret");
  off->SetActive(false);

  Object::Create("Tip")->AddComponent<engine::Text>("Saved");
  Object::Create("Offstage")->SetActive(false);

  app::Screen s = app::ScreenRenderer::Render();
  EXPECT_EQ(s.text,
            "== Canvas/Header ==\n"
            "  Sect of the Azure Cloud\n"
            "    Rank 3\n"
            "  image icons/gold\n"
            "  120\n"
            "== Canvas/Main ==\n"
            "  Choose\n"
            "  [1] Go\n"
            "  [-] Locked\n"
            "  [2] btnIcon\n"
            "  [-] Sell\n"
            "  [3] slider volume: 3 (0 to 10)\n"
            "  [4] input name: \"Li\"\n"
            "  [5] (on) Music\n"
            "  image ui/bar (fill 25%)\n"
            "== Tip ==\n"
            "  Saved\n");
  ASSERT_EQ(s.controls.size(), 5u);
  using K = app::Control::Kind;
  const K kinds[] = {K::Button, K::Button, K::Slider, K::Input, K::Toggle};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(s.controls[i].kind, kinds[i]) << i;
  EXPECT_EQ(s.At(2)->widget->GetObject(), main->Find("btnIcon"));
  EXPECT_EQ(s.At(0), nullptr);
  EXPECT_EQ(s.At(6), nullptr);
}

TEST_F(ScreenRendererTest, LabelOnTheButtonsOwnObjectGroupsThatLetTapsThroughAndTapAreas) {
  Object* panel = Object::Create("Canvas")->CreateChild("Panel");
  Object* ok = panel->CreateChild("btnOk");
  ok->AddComponent<engine::Text>("OK");  // before the button in component order
  ok->AddComponent<engine::Button>();
  Object* passThrough = panel->CreateChild("glass");
  passThrough->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  passThrough->CreateChild("btnBehind")->AddComponent<engine::Button>();
  panel->CreateChild("shade")->AddComponent<engine::TapGesture>();
  Object* both = panel->CreateChild("btnBoth");  // the button takes the tap
  both->AddComponent<engine::TapGesture>();
  both->AddComponent<engine::Button>();
  panel->CreateChild("asleep")->AddComponent<Sleeper>()->SetEnabled(false);

  app::Screen s = app::ScreenRenderer::Render();
  EXPECT_EQ(s.text, "== Canvas/Panel ==\n  [1] OK\n  [-] btnBehind\n  [2] (tap) shade\n  [3] btnBoth\n");
  EXPECT_EQ(s.At(2)->kind, app::Control::Kind::TapArea);
}

TEST_F(ScreenRendererTest, EmptySceneAndNumbers) {
  EXPECT_EQ(app::ScreenRenderer::Render().text, "(nothing is on the screen)\n");
  EXPECT_EQ(app::ScreenRenderer::FormatNumber(3.0f), "3");
  EXPECT_EQ(app::ScreenRenderer::FormatNumber(-2.0f), "-2");
  EXPECT_EQ(app::ScreenRenderer::FormatNumber(0.5f), "0.5");
  EXPECT_EQ(app::ScreenRenderer::FormatNumber(1.25f), "1.25");
}

}  // namespace
