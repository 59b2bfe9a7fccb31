/*
 * Checks how a screen's base class opens and closes: a real change of visibility posts one pause
 * or continue message, while a repeated call posts nothing. A probe panel counts its close hook,
 * and the fixture's lists of posts and sounds supply the other numbers. The close button runs the
 * hook, whereas Hide and a tap on the panel only hide it.
 */
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "core/CoreKeys.h"
#include "core/PanelBase.h"
#include "engine/Button.h"
#include "engine/Touch.h"

namespace game::test {
namespace {

class ProbePanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(ProbePanel)
  void OnClosed() override {
    ++closed;
    shownAtClose = IsShown();
  }
  int closed = 0;
  // Starts as true, so a false value proves that the hook ran and found the panel already hidden.
  bool shownAtClose = true;
};

class PanelBaseTest : public DialogFixture {
 protected:
  // An inactive screen under the canvas, with a close button when asked.
  ProbePanel* MakePanel(const std::string& name, bool withClose) {
    engine::BuildScope scope;
    engine::Object* root = canvas->CreateChild(name);
    // Starts inactive, so that the first Show is a real change and posts its pause.
    root->SetActive(false);
    auto* panel = root->AddComponent<ProbePanel>();
    if (withClose) panel->btnClose = root->CreateChild("btnClose")->AddComponent<engine::Button>();
    panel->PassTapsToOnTap();
    return panel;
  }
  int Pauses() const { return Count(MsgCenter::Type::Chapter_Pause); }
  int Continues() const { return Count(MsgCenter::Type::Chapter_Continue); }
};

TEST_F(PanelBaseTest, EachChangeOfActivityPostsOneMessage) {
  ProbePanel* panel = MakePanel("Shop", true);
  panel->Show();
  panel->Show();  // already active: nothing more
  EXPECT_EQ(Pauses(), 1);
  panel->Hide();
  panel->Hide();
  EXPECT_EQ(Continues(), 1);
  EXPECT_EQ(panel->closed, 0);  // Hide runs no hook

  ProbePanel* other = MakePanel("Bag", false);
  panel->Show();
  other->Show();
  panel->Hide();  // the other screen is still open, the message goes anyway
  // One pause from the first part and two from here make 3. The messages follow each screen by
  // itself, not whether some screen is still open.
  EXPECT_EQ(Pauses(), 3);
  EXPECT_EQ(Continues(), 2);
  EXPECT_TRUE(other->IsShown());
}

TEST_F(PanelBaseTest, CloseButtonRunsOnClosedAfterHidingButATapDoesNot) {
  ProbePanel* panel = MakePanel("Shop", true);
  panel->Show();
  // Drops the pause from Show and any earlier sounds, so the counts below belong to the click.
  posts.clear();
  sounds.clear();
  EXPECT_TRUE(engine::Touch::TapPath("Canvas/Shop/btnClose"));
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(panel->closed, 1);
  EXPECT_FALSE(panel->shownAtClose);
  EXPECT_EQ(Continues(), 1);
  EXPECT_EQ(SoundCount(std::string(CoreKeys::kClickSound)), 1);

  panel->Show();
  sounds.clear();
  EXPECT_TRUE(engine::Touch::TapPath("Canvas/Shop"));
  EXPECT_FALSE(panel->IsShown());
  // Still 1 from the button before, since the tap closed the panel without the hook. The posts
  // were not cleared in between, so the continues add up to 2.
  EXPECT_EQ(panel->closed, 1);
  EXPECT_EQ(Continues(), 2);
  EXPECT_EQ(SoundCount(std::string(CoreKeys::kClickSound)), 1);
}

TEST_F(PanelBaseTest, OnlyScreensGivenATapAreaTakeTaps) {
  engine::Object* root = canvas->CreateChild("Map");
  // This root is left active, so the panel is shown without a call to Show.
  auto* panel = root->AddComponent<ProbePanel>();
  root->CreateChild("label");
  EXPECT_FALSE(engine::Touch::TapPath("Canvas/Map/label"));
  EXPECT_TRUE(panel->IsShown());
  panel->PassTapsToOnTap();
  // The same tap on the child label now reaches the panel, which hides.
  EXPECT_TRUE(engine::Touch::TapPath("Canvas/Map/label"));
  EXPECT_FALSE(panel->IsShown());
}

TEST_F(PanelBaseTest, ScreenWithoutCloseButtonOpensAndCloses) {
  ProbePanel* panel = MakePanel("Plain", false);
  panel->Show();
  EXPECT_TRUE(panel->IsShown());
  // Calls the tap handler directly, as there is no button; opening and closing still post one
  // message each.
  panel->TapPanel();
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(Pauses(), 1);
  EXPECT_EQ(Continues(), 1);
}

}  // namespace
}  // namespace game::test
