/*
 * Builds small object trees and compares the text and the numbered controls that a render gives
 * for them. The tree is drawn in child order, each panel with something to show is headed by its
 * path, and numbers from 1 go only to controls that take input now. The same numbers look controls
 * up through At, so text and list must agree. The tip tests go a step further and tap the reported
 * control, to see that its caption told what the tap does.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "AppFixture.h"
#include "app/ScreenRenderer.h"
#include "core/CoreKeys.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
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

// A button on a background, its caption a child (none for an icon button).
engine::Button* AddButton(Object* parent, const std::string& name, const std::string& label) {
  return game::AddButton(parent, name, label,
                         {.background = "ui/btn", .captionOnChild = true, .skipEmptyCaption = true});
}

TEST_F(ScreenRendererTest, DrawsActivePanelsAndNumbersWhatTakesInput) {
  // Only registered sprites are drawn: "ui/none" further down is left out here, so its image
  // prints no line.
  engine::Resources::RegisterSprite("icons/gold");
  engine::Resources::RegisterSprite("ui/btn");
  engine::Resources::RegisterSprite("ui/bar");

  Object* canvas = Object::Create("Canvas");
  Object* header = canvas->CreateChild("Header");
  header->AddComponent<engine::Text>("Sect of the Azure Cloud\nRank 3");
  Object* gold = header->CreateChild("gold");
  gold->AddComponent<engine::Image>("icons/gold");
  gold->CreateChild("num")->AddComponent<engine::Text>("120");
  // Nothing below this panel can be shown, so even its heading is left out.
  canvas->CreateChild("Empty")->CreateChild("spacer");
  Object* hidden = canvas->CreateChild("Hidden");
  AddButton(hidden, "btnSecret", "Secret");
  hidden->SetActive(false);

  Object* main = canvas->CreateChild("Main");
  main->AddComponent<engine::Text>("Choose");
  AddButton(main, "btnGo", "Go");
  // Drawn as [-] without using up a number, so the icon button after it is 2, not 3.
  AddButton(main, "btnLocked", "Locked")->interactable = false;
  AddButton(main, "btnIcon", "");
  main->CreateChild("ghost")->AddComponent<engine::Text>("faded")->color.a = 0;
  Object* group = main->CreateChild("group");
  // The group switches off what lies below it: btnSell is not locked itself but still reads [-].
  group->AddComponent<engine::CanvasGroup>()->interactable = false;
  AddButton(group, "btnSell", "Sell");
  auto* slider = main->CreateChild("volume")->AddComponent<engine::Slider>();
  slider->SetRange(0, 10);
  slider->SetValue(3);
  // Belongs to the slider's look; the slider's own line stands for it and no image line follows.
  main->Find("volume")->CreateChild("fill")->AddComponent<engine::Image>("ui/bar");
  Object* nameObj = main->CreateChild("name");
  nameObj->AddComponent<engine::InputField>()->SetText("Li");
  // The field already holds "Li", so the placeholder is not printed.
  nameObj->CreateChild("Placeholder")->AddComponent<engine::Text>("Enter a name");
  Object* music = main->CreateChild("music");
  music->AddComponent<engine::Toggle>()->SetIsOn(true);
  music->CreateChild("Label")->AddComponent<engine::Text>("Music");
  main->CreateChild("bar")->AddComponent<engine::Image>("ui/bar")->SetFillAmount(0.25f);
  // Markup is the window's: the text front-end keeps the words.
  main->CreateChild("fee")->AddComponent<engine::Text>("今日入塔需宝石<color=#E8B04B>20</color>颗。");
  // A bar the player cannot move reads as its value.
  auto* hp = main->CreateChild("hp")->AddComponent<engine::Slider>();
  hp->SetRange(0, 1000);
  hp->SetValue(600);
  hp->interactable = false;
  main->CreateChild("missing")->AddComponent<engine::Image>("ui/none");
  Object* off = main->CreateChild("off");
  off->AddComponent<engine::Text>("secret");
  off->SetActive(false);

  // A root object with a text of its own is a panel too, headed by its bare name.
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
            "  [2] 按钮 image ui/btn\n"
            "  [-] Sell\n"
            "  [3] slider: 3 (0 to 10)\n"
            "  [4] input: \"Li\"\n"
            "  [5] （开）Music\n"
            "  image ui/bar (fill 25%)\n"
            "  今日入塔需宝石20颗。\n"
            "  600/1000\n"
            "== Tip ==\n"
            "  Saved\n");
  ASSERT_EQ(s.controls.size(), 5u);
  using K = app::Control::Kind;
  const K kinds[] = {K::Button, K::Button, K::Slider, K::Input, K::Toggle};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(s.controls[i].kind, kinds[i]) << i;
  // Go is 1 and Locked has no number, so 2 is the icon button. Numbers 0 and 6 lie outside 1 to 5
  // and give null.
  EXPECT_EQ(s.At(2)->widget->GetObject(), main->Find("btnIcon"));
  EXPECT_EQ(s.At(0), nullptr);
  EXPECT_EQ(s.At(6), nullptr);
}

TEST_F(ScreenRendererTest, LabelOnTheButtonsOwnObjectGroupsThatLetTapsThroughAndTapAreas) {
  Object* panel = Object::Create("Canvas")->CreateChild("Panel");
  // Text and button on one object make one line, "[1] OK": the text becomes the caption and is not
  // printed again.
  Object* ok = panel->CreateChild("btnOk");
  ok->AddComponent<engine::Text>("OK");  // before the button in component order
  ok->AddComponent<engine::Button>();
  Object* passThrough = panel->CreateChild("glass");
  // Taps pass through this group, so the button inside cannot be reached and reads [-] although
  // nothing locks it.
  passThrough->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  passThrough->CreateChild("btnBehind")->AddComponent<engine::Button>();
  // A bare tap area has no caption to show and reads 继续.
  panel->CreateChild("shade")->AddComponent<engine::TapGesture>();
  // Gesture and button together take one number, and the line reads as a button, not as a tap
  // area.
  Object* both = panel->CreateChild("btnBoth");  // the button takes the tap
  both->AddComponent<engine::TapGesture>();
  both->AddComponent<engine::Button>();
  // Once disabled it gives no line at all, unlike a locked button, which keeps its [-].
  panel->CreateChild("asleep")->AddComponent<Sleeper>()->SetEnabled(false);

  app::Screen s = app::ScreenRenderer::Render();
  EXPECT_EQ(s.text, "== Canvas/Panel ==\n  [1] OK\n  [-] 按钮\n  [2] 继续\n  [3] 按钮\n");
  EXPECT_EQ(s.At(2)->kind, app::Control::Kind::TapArea);
}

TEST_F(ScreenRendererTest, EmptySceneAndNumbers) {
  EXPECT_EQ(app::ScreenRenderer::Render().text, "(nothing is on the screen)\n");
  // Whole values print without a decimal point. The fractions below are exact in binary, so
  // rounding plays no part.
  EXPECT_EQ(app::ScreenRenderer::FormatNumber(3.0f), "3");
  EXPECT_EQ(app::ScreenRenderer::FormatNumber(-2.0f), "-2");
  EXPECT_EQ(app::ScreenRenderer::FormatNumber(0.5f), "0.5");
  EXPECT_EQ(app::ScreenRenderer::FormatNumber(1.25f), "1.25");
}

// A text from the server (a rank name, a notice) or an object named after one reaches the
// terminal with its control bytes and broken UTF-8 escaped, its words and Chinese intact.
TEST_F(ScreenRendererTest, ControlBytesInShownTextsAreEscaped) {
  Object* canvas = Object::Create("Canvas");
  // An object's name reaches the terminal through the panel's heading, so it needs escaping as
  // much as the texts do.
  Object* board = canvas->CreateChild("Board\x1b]0;x");
  board->CreateChild("row")->AddComponent<engine::Text>("\x1b[2J侠客\x07\xff");
  AddButton(board, "btn", "挑战\x1b[31m");
  const std::string text = app::ScreenRenderer::Render().text;
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
  EXPECT_EQ(text.find('\x07'), std::string::npos) << text;
  EXPECT_NE(text.find("== Canvas/Board\\x1b]0;x =="), std::string::npos) << text;
  // Each bad byte becomes four characters: a backslash, x and two hex digits. 0xff never occurs in
  // valid UTF-8, while the bytes of 侠客 do and stay as they are.
  EXPECT_NE(text.find("\\x1b[2J侠客\\x07\\xff"), std::string::npos) << text;
  EXPECT_NE(text.find("挑战\\x1b[31m"), std::string::npos) << text;
}

// The tip layer's tap area reads as what the next tap does, and the tap then does it.
struct TipCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*open)(game::TipLayout&);
  const char* reads;
  bool (*afterTap)(const game::TipLayout&);
};

bool TipHidden(const game::TipLayout& t) { return !t.IsShowing(); }
bool TipStays(const game::TipLayout& t) { return t.IsShowing(); }

using game::TipLayout;
const TipCase kTipCases[] = {
    {"tip", [](TipLayout& t) { t.ShowTip("银两不足", false); }, "关闭提示", TipHidden},
    {"queued text",
     [](TipLayout& t) {
       // The first tip is still up when the second text is queued, so the tap brings the queued
       // text instead of hiding the layer.
       t.ShowTip("银两不足", false);
       t.QueueTipCallback("获得新门客", nullptr);
     },
     "继续", [](const TipLayout& t) { return t.IsTipShowing() && t.ContentText() == "获得新门客"; }},
    {"help open",
     [](TipLayout& t) {
       // The help opens over the tip, and one tap closes only the help: the tip must still be
       // showing afterwards.
       t.ShowTip("见" + std::string(game::CoreKeys::kMarkMarker), false);
       t.OpenTipHelp();
     },
     "关闭说明", [](const TipLayout& t) { return t.IsTipShowing() && !t.IsMarkHelpShowing(); }},
    {"sticky tip", [](TipLayout& t) { t.ShowStickyTip("请稍候"); }, "请稍候", TipStays},
    {"question a tap cancels", [](TipLayout& t) { t.ShowConfirm("确定？", nullptr, nullptr, true); }, "关闭",
     TipHidden},
    {"question", [](TipLayout& t) { t.ShowConfirm("确定？", nullptr, nullptr, false); }, "请选择", TipStays},
};

// GoogleTest finds this by its name and prints the case's name when a test fails, instead of the
// struct's raw bytes.
void PrintTo(const TipCase& c, std::ostream* os) { *os << c.name; }

class TipLayerScreenTest : public game::test::ResetFixture<testing::TestWithParam<TipCase>> {};

TEST_P(TipLayerScreenTest, ReadsAsWhatATapDoesAndNamesStayInTheHeadings) {
  const TipCase& c = GetParam();
  Object* canvas = Object::Create("Canvas");
  TipLayout* tip = TipLayout::Build(canvas, "tipLayout");
  engine::Engine::Get().Step(1.0 / 60);
  c.open(*tip);
  const app::Screen s = app::ScreenRenderer::Render();
  // The tap area has to be the first line under the heading and control 1, ahead of a question's
  // own buttons.
  EXPECT_NE(s.text.find(std::string("== Canvas/tipLayout ==\n  [1] ") + c.reads + "\n"), std::string::npos) << s.text;
  std::istringstream lines(s.text);
  for (std::string line; std::getline(lines, line);) {
    // Headings are paths and may hold object names; on any other line such a name would mean that
    // a control fell back to it for want of a caption.
    if (line.rfind("== ", 0) == 0) continue;
    for (const char* name : {"tipLayout", "msgTipTr", "msgSelectTr", "btnTip", "textTip", "textContent", "imgBg",
                             "btnY", "btnN", "layoutYinji"})
      EXPECT_EQ(line.find(name), std::string::npos) << line;
  }
  // Stops the test here on null, since the lines below go through the pointer.
  ASSERT_NE(s.At(1), nullptr);
  ASSERT_EQ(s.At(1)->kind, app::Control::Kind::TapArea);
  // Taps the very object the screen reported, so caption and effect are checked on the same
  // control.
  EXPECT_TRUE(engine::Touch::Tap(s.At(1)->widget->GetObject()));
  EXPECT_TRUE(c.afterTap(*tip));
}

// Makes one test of each row, so a new row in the table needs no further code.
INSTANTIATE_TEST_SUITE_P(Tips, TipLayerScreenTest, testing::ValuesIn(kTipCases));

}  // namespace

namespace {

// Under an open covering screen the controls beneath are drawn but take no number; those of
// the screen and of what stands after it are numbered.
TEST_F(ScreenRendererTest, ControlsUnderACoveringScreenAreDrawnButNotOffered) {
  Object* canvas = Object::Create("Canvas");
  AddButton(canvas->CreateChild("MainButtons"), "btnMap", "地图");
  Object* shop = canvas->CreateChild("shop");
  // Only what stands before the shop among the canvas's children is covered; "tips" is created
  // after it and keeps its number.
  shop->SetCovers(true);
  AddButton(shop, "btnBuy", "购买");
  AddButton(canvas->CreateChild("tips"), "btnTip", "知道了");
  app::Screen s = app::ScreenRenderer::Render();
  EXPECT_NE(s.text.find("  [-] 地图\n"), std::string::npos) << s.text;
  EXPECT_NE(s.text.find("  [1] 购买\n"), std::string::npos) << s.text;
  EXPECT_NE(s.text.find("  [2] 知道了\n"), std::string::npos) << s.text;
  // A hidden screen no longer covers: 地图 goes from [-] to 1, and 知道了 stays 2 because 购买 is gone.
  shop->SetActive(false);
  s = app::ScreenRenderer::Render();
  EXPECT_NE(s.text.find("  [1] 地图\n"), std::string::npos) << s.text;
  EXPECT_NE(s.text.find("  [2] 知道了\n"), std::string::npos) << s.text;
}

}  // namespace
