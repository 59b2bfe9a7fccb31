/*
 * Checks a dialog that lists any number of options as buttons and reports the index of the chosen
 * one, and at the end a simpler dialog with two fixed buttons. Each opening rebuilds the rows, and
 * the old ones last until the frame ends, so tests run a step before they count buttons. A choice
 * runs the callback first and closes afterwards, unless the callback opened a new question or
 * cleared canCancel. openCount is 1 while the dialog is open and 0 once it has closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "core/MoreSelectDlg.h"
#include "core/SelectDialog.h"
#include "engine/Button.h"
#include "engine/LayoutGroup.h"
#include "engine/Text.h"
#include "engine/Touch.h"

namespace game::test {
namespace {

class MoreSelectDlgTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    dlg = MoreSelectDlg::Build(canvas);
    Step();
  }
  size_t ButtonCount() const { return dlg->sltContent->ChildCount(); }
  // Here i counts the rows on screen, which differs from the option's index when an empty option
  // comes before it.
  engine::Button* ButtonAt(size_t i) const {
    return dlg->sltContent->Child(i)->Find("btn")->GetComponent<engine::Button>();
  }
  MoreSelectDlg* dlg = nullptr;
  std::vector<int> answers;
};

TEST_F(MoreSelectDlgTest, MarginsAndAlignmentFollowTheTextLength) {
  struct Row {
    int length;
    int margin;
    engine::TextAnchor align;
  };
  // The rows sit on both sides of each limit: alignment changes between 11 and 12 characters,
  // margins between 40 and 41 and again between 100 and 101.
  const Row rows[] = {{11, 40, engine::TextAnchor::MiddleCenter}, {12, 40, engine::TextAnchor::MiddleLeft},
                      {40, 40, engine::TextAnchor::MiddleLeft},   {41, 60, engine::TextAnchor::MiddleLeft},
                      {100, 60, engine::TextAnchor::MiddleLeft},  {101, 80, engine::TextAnchor::MiddleLeft}};
  for (const Row& r : rows) {
    std::string text;
    // This character takes three bytes in UTF-8, so 11 of them are 33 bytes; the limits hold for
    // characters, not for the string's size.
    for (int i = 0; i < r.length; ++i) text += "字";
    dlg->ShowChoices(std::nullopt, text, {"好"}, nullptr);
    EXPECT_EQ(dlg->verGroup->padding.top, r.margin) << r.length;
    EXPECT_EQ(dlg->verGroup->padding.bottom, r.margin) << r.length;
    EXPECT_EQ(dlg->textContent->alignment, r.align) << r.length;
  }
  EXPECT_FALSE(dlg->textTitle->GetObject()->ActiveSelf());
  dlg->ShowChoices(std::string("客栈"), "住店吗", {"好"}, nullptr);
  EXPECT_TRUE(dlg->textTitle->GetObject()->ActiveSelf());
  EXPECT_EQ(dlg->textTitle->text, "客栈");
}

TEST_F(MoreSelectDlgTest, EmptyOptionsKeepTheirIndex) {
  dlg->ShowChoices(std::nullopt, "去哪", {"甲", "", "乙"}, [this](int i) { answers.push_back(i); });
  Step();  // the old rows go at the end of the frame
  // The empty option gets no row, yet the second row still answers 2, its place in the list passed
  // in.
  ASSERT_EQ(ButtonCount(), 2u);
  EXPECT_EQ(ButtonAt(1)->Label()->text, "乙");
  EXPECT_TRUE(engine::Touch::Tap(ButtonAt(1)->GetObject()));
  EXPECT_EQ(answers, std::vector<int>{2});
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(dlg->openCount, 0);
}

TEST_F(MoreSelectDlgTest, FollowUpChoiceStaysOpen) {
  dlg->ShowChoices(std::nullopt, "第一问", {"继续"}, [this](int) {
    // This opens from inside the first callback, so the close that normally follows a choice must
    // leave the new question up and the count at 1.
    dlg->ShowChoices(std::nullopt, "第二问", {"甲", "乙"}, [this](int i) { answers.push_back(i); });
  });
  ButtonAt(0)->Click();
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_EQ(dlg->openCount, 1);
  EXPECT_EQ(dlg->textContent->text, "第二问");
  Step();
  ASSERT_EQ(ButtonCount(), 2u);
  ButtonAt(0)->Click();
  EXPECT_EQ(answers, std::vector<int>{0});
  EXPECT_FALSE(dlg->IsShown());
}

TEST_F(MoreSelectDlgTest, CallbackThatClearsCanCancelKeepsTheDialog) {
  int calls = 0;
  dlg->ShowChoices(std::nullopt, "买吗", {"买"}, [&](int) {
    // Clearing the flag cancels one close only. The dialog sets it back to true itself, so the
    // second click closes as usual.
    if (++calls == 1) dlg->canCancel = false;
  });
  ButtonAt(0)->Click();
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_EQ(dlg->openCount, 1);
  EXPECT_TRUE(dlg->canCancel);
  ButtonAt(0)->Click();
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(dlg->openCount, 0);
}

TEST_F(MoreSelectDlgTest, MessageTapsAndClosing) {
  dlg->ShowMessage(std::nullopt, "银两不足。", "知道了");
  dlg->TapPanel();  // a tap does not close it
  EXPECT_TRUE(dlg->IsShown());
  ASSERT_EQ(ButtonCount(), 1u);
  ButtonAt(0)->Click();
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(dlg->openCount, 0);

  // Closing a dialog that is already closed must not push the count below 0.
  dlg->CloseChoices();
  EXPECT_EQ(dlg->openCount, 0);
  dlg->ShowChoices(std::nullopt, "无回调", {"好"}, nullptr);
  Step();
  ButtonAt(0)->Click();  // no callback: the dialog stays
  EXPECT_TRUE(dlg->IsShown());
}

TEST_F(MoreSelectDlgTest, SelectDialogRunsItsCallbacksAndATapCloses) {
  SelectDialog* select = SelectDialog::Build(canvas, "SelectDialog", "锻造", "关闭");
  Step();
  std::vector<std::string> log;
  select->Open(
      "标题", "内容", "甲", "乙", [&] { log.push_back("first"); }, nullptr);
  EXPECT_EQ(select->textTitle->text, "标题");
  EXPECT_EQ(select->btn1->Label()->text, "锻造");  // the scene's label stays
  select->btn1->Click();
  select->btn2->Click();  // no callback: skipped
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  // Unlike the option list, this dialog stays open after its buttons are clicked; the tap below is
  // what closes it.
  EXPECT_TRUE(select->GetObject()->ActiveSelf());
  EXPECT_TRUE(engine::Touch::TapPath("Canvas/SelectDialog/textContent"));
  EXPECT_FALSE(select->GetObject()->ActiveSelf());
}

}  // namespace
}  // namespace game::test
