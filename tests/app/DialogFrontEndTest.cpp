/*
 * Plays a queued dialogue through the front-end, tapping by control number as a player would.
 * Booting builds the registered scene, whose DialogueStarter queues two lines, a choice and a
 * closing line on the DialogBox. The test then reads the last drawn screen, looks up a control's
 * number there and executes it as a command. The chosen index comes back through g_chosen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/FrontEnd.h"
#include "core/DialogBox.h"
#include "core/DialogKeys.h"
#include "core/DialogTemplates.h"
#include "core/ResCache.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "story/PlotEvent.h"

namespace {

// Filled by the choice callback and cleared in SetUp, so that one test's picks don't reach the
// next.
std::vector<int> g_chosen;

// Starts the queued dialogue once the scene is up, as the controller does after set-up.
class DialogueStarter : public engine::Behaviour {
 public:
  void Start() override {
    auto event = std::make_shared<game::PlotEvent>();
    event->chapterView = box;
    const std::string narrator(game::DialogKeys::kNarrator);
    event->AddDialogueLine(narrator, "夜色已深，客栈灯火未熄。");
    event->AddDialogueLine("掌柜", "客官可要住店？");
    // The empty second entry still takes up an index: the four entries count 0 to 3, so "打听消息"
    // reports 2.
    event->AddChoiceStep({"住店", "", "打听消息", "离开"})->onChoice = [](int index, const game::ChoiceButtons&) {
      g_chosen.push_back(index);
    };
    event->AddDialogueLine(narrator, "一夜无话。");
    box->StartDialog(event);
  }
  // Set by the scene's builder right after the component is added; Start relies on it.
  engine::Ref<game::DialogBox> box;
};

class DialogFrontEndTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    g_chosen.clear();
    game::DialogTemplates::Register();
    engine::SceneManager::Register("DialogDemo", [] {
      engine::Object* canvas = engine::Object::Create("Canvas");
      game::DialogBox* box = game::DialogBox::Build(canvas);
      canvas->AddComponent<DialogueStarter>()->box = box;
    });
  }
  std::string Text() const { return fe->LastScreen().text; }
  // The number of the box's tap area, or of the button with that label.
  int TapAreaNumber() const {
    // Control numbers start at 1, so index 0 is typed as "1" and 0 is free to mean that no such
    // control is on the screen.
    const auto& controls = fe->LastScreen().controls;
    for (size_t i = 0; i < controls.size(); ++i)
      if (controls[i].kind == app::Control::Kind::TapArea) return static_cast<int>(i) + 1;
    return 0;
  }
  int ButtonNumber(const std::string& label) const {
    const auto& controls = fe->LastScreen().controls;
    for (size_t i = 0; i < controls.size(); ++i) {
      // Controls can be other widgets than buttons; the cast gives null for those and they are
      // skipped.
      auto* b = dynamic_cast<engine::Button*>(controls[i].widget.Get());
      if (b != nullptr && b->Label() != nullptr && b->Label()->text == label) return static_cast<int>(i) + 1;
    }
    return 0;
  }
  // A failed assertion here returns from Tap only, and the test body goes on.
  void Tap(int number) {
    ASSERT_GT(number, 0) << Text();
    ASSERT_TRUE(fe->Execute(std::to_string(number)));
  }

  std::istringstream in;
  std::ostringstream out;
  // Declared after the streams it is given, so it is destroyed before them.
  std::unique_ptr<app::FrontEnd> fe;
};

TEST_F(DialogFrontEndTest, QueuedDialoguePlaysLineByLineAndTheChoiceShowsItsButtons) {
  fe = std::make_unique<app::FrontEnd>(in, out, app::FrontEnd::Options{.bootScene = "DialogDemo"});
  ASSERT_TRUE(fe->Boot());
  // The box takes its first step one frame after it starts; the settle after booting
  // runs on until that step is shown.
  EXPECT_NE(Text().find("夜色已深"), std::string::npos) << Text();
  EXPECT_EQ(Text().find("客官可要住店"), std::string::npos);
  // Waiting takes no step of its own.
  ASSERT_TRUE(fe->Execute("wait"));
  EXPECT_NE(Text().find("夜色已深"), std::string::npos) << Text();
  EXPECT_EQ(Text().find("客官可要住店"), std::string::npos);

  Tap(TapAreaNumber());
  EXPECT_NE(Text().find("客官可要住店"), std::string::npos) << Text();
  EXPECT_EQ(ButtonNumber("住店"), 0);

  Tap(TapAreaNumber());
  // Numbers belong to the screen they were read from, so they are looked up only after the tap
  // that brings up the choice.
  const int stay = ButtonNumber("住店");
  const int ask = ButtonNumber("打听消息");
  const int leave = ButtonNumber("离开");
  EXPECT_GT(stay, 0) << Text();
  EXPECT_GT(leave, 0);
  Tap(ask);
  EXPECT_EQ(g_chosen, std::vector<int>{2});
  // Picking removes the buttons and also moves on to the closing line, with no further tap.
  EXPECT_EQ(ButtonNumber("住店"), 0) << Text();
  EXPECT_NE(Text().find("一夜无话"), std::string::npos) << Text();

  Tap(TapAreaNumber());  // the queue is done: the box closes
  EXPECT_EQ(Text().find("一夜无话"), std::string::npos) << Text();
}

}  // namespace
