/*
 * Runs one TipLayout, built under a bare Canvas, through tips, queued tips, sticky tips and yes/no
 * questions, and checks its texts, layout, sounds and callbacks. The fixture builds the layer
 * before the test body and puts a recorder in place of the sound player, so a test reads what was
 * played from sounds and which callbacks ran from log. Taps come either as a direct OnTap call or
 * through the touch path. A layer keeps its state between calls, so the order of the show, queue,
 * tap and close steps is part of what a test checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreKeys.h"
#include "core/GameSound.h"
#include "core/TipLayout.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Touch.h"
#include "support/GameReset.h"

namespace game {
namespace {

// Gives n characters, not n bytes: even positions take a three-byte Chinese character, odd ones an
// 'a'. Chars(11) is 23 bytes long, so a length rule that counted bytes would fail the rows below.
std::string Chars(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i % 2 == 0) ? "字" : "a";
  return s;
}

class TipLayoutTest : public test::ResetTest {
 protected:
  // The recorder is installed before the layer is built, and one frame passes after it, so the
  // test body starts on a layer that has been through a step.
  void SetUp() override {
    GameSound::Install([this](const std::string& name) { sounds.push_back(name); });
    canvas = engine::Object::Create("Canvas");
    tip = TipLayout::Build(canvas);
    engine::Engine::Get().Step(1.0 / 60);
  }
  // Makes a callback that records its name when run and returns the chosen result. As an answer to
  // a question, true leaves the layer open and false lets it close. The name is captured by copy,
  // so the callback may run long after the call that made it.
  OnBtnSelectDlg Log(const std::string& name, bool result = false) {
    return [this, name, result] {
      log.push_back(name);
      return result;
    };
  }
  // A tap on the layer's tap area, as the front-end delivers it.
  void Tap() { EXPECT_TRUE(engine::Touch::TapPath("Canvas/TipLayout/imgBg")); }
  engine::Object* canvas = nullptr;
  TipLayout* tip = nullptr;
  std::vector<std::string> sounds;
  std::vector<std::string> log;
};

TEST_F(TipLayoutTest, BuildsTheNamedTreeHidden) {
  EXPECT_FALSE(tip->IsShowing());
  // The lookup finds these nodes although the layer is hidden. imgBg and btnY are also tap targets
  // further down, so renaming them breaks those tests too.
  for (const char* path : {"TipLayout/imgBg", "TipLayout/msgTipTr/textContent", "TipLayout/msgTipTr/btnTip/textTip",
                           "TipLayout/msgSelectTr/btnY", "TipLayout/msgSelectTr/btnN", "TipLayout/layoutYinji"}) {
    EXPECT_NE(engine::Object::FindPath(std::string("Canvas/") + path), nullptr) << path;
  }
  EXPECT_NE(canvas->Find(std::string("TipLayout/msgSelectTr/") + std::string(CoreKeys::kSelectTextName)), nullptr);
}

TEST_F(TipLayoutTest, AlignmentAndMarginsFollowTheLength) {
  struct Row {
    int length;
    TipLayout::Align align;
    int margin;
  };
  // The rows sit in pairs around the limits: 11/12 turns centred into left, 60/61 raises the
  // margin from 40 to 60, 100/101 from 60 to 80. Tip and question follow the same rule.
  const Row rows[] = {
      {11, TipLayout::Align::MiddleCenter, 40}, {12, TipLayout::Align::MiddleLeft, 40},
      {60, TipLayout::Align::MiddleLeft, 40},   {61, TipLayout::Align::MiddleLeft, 60},
      {100, TipLayout::Align::MiddleLeft, 60},  {101, TipLayout::Align::MiddleLeft, 80},
  };
  for (const auto& r : rows) {
    // Rows start from a closed layer: a tip given to a showing one can be joined to the earlier
    // text, and the length measured would no longer be the row's own.
    tip->Close(true);
    tip->ShowTip(Chars(r.length), false);
    EXPECT_EQ(tip->ContentAlign(), r.align) << r.length;
    EXPECT_EQ(tip->TipMargin(), r.margin) << r.length;
    tip->ShowConfirm(Chars(r.length), nullptr, nullptr, false);
    EXPECT_EQ(tip->SelectAlign(), r.align) << r.length;
    EXPECT_EQ(tip->SelectMargin(), r.margin) << r.length;
  }
}

TEST_F(TipLayoutTest, SecondTipIsAppendedKeepingTitleWithoutSound) {
  tip->ShowTitledTip(std::string("奖励"), "获得银两", true);
  EXPECT_TRUE(tip->IsShowing());
  EXPECT_TRUE(tip->IsTitleShowing());
  EXPECT_EQ(sounds, (std::vector<std::string>{std::string(CoreKeys::kTipSound)}));
  // Ten characters alone would be centred; with the 4 already there and the separator they pass
  // the limit of 12. The flag is true in both calls, yet the sound count stays at 1.
  tip->ShowTip(Chars(10), true);
  EXPECT_EQ(tip->ContentText(), "获得银两" + std::string(CoreKeys::kTipSeparator) + Chars(10));
  EXPECT_EQ(tip->TitleText(), "奖励");
  EXPECT_EQ(sounds.size(), 1u);
  EXPECT_EQ(tip->ContentAlign(), TipLayout::Align::MiddleLeft);  // the joined text is 15 long
}

TEST_F(TipLayoutTest, KeptTipIgnoresLaterTextsUntilClosed) {
  tip->ShowTipKeep("第一条", false);
  tip->ShowTip(std::string("第二条") + std::string(CoreKeys::kMarkMarker), false);
  EXPECT_EQ(tip->ContentText(), "第一条");
  EXPECT_TRUE(tip->IsHelpButtonShowing());  // the help button still follows the markers
  // The tap ends the keeping along with the tip, so the next two texts join as usual.
  tip->OnTap();
  EXPECT_FALSE(tip->IsShowing());
  tip->ShowTip("第三条", false);
  tip->ShowTip("第四条", false);
  EXPECT_EQ(tip->ContentText(), "第三条" + std::string(CoreKeys::kTipSeparator) + "第四条");
}

TEST_F(TipLayoutTest, HelpMarkersAndHelpLayers) {
  // The terrain marker is cut out of the shown text, whereas the mark marker below is part of the
  // sentence and stays in it.
  tip->ShowTip(std::string("地势险要") + std::string(CoreKeys::kTerrainMarker), false);
  EXPECT_EQ(tip->ContentText(), "地势险要");
  EXPECT_EQ(tip->HelpLabel(), CoreKeys::kTerrainHelpLabel);
  tip->btnTip->Click();
  EXPECT_TRUE(tip->IsTerrainHelpShowing());
  tip->OnTap();  // closes only the help layer
  EXPECT_FALSE(tip->IsTerrainHelpShowing());
  EXPECT_TRUE(tip->IsTipShowing());
  // The tip outlives its help layer, so it has to be closed here or the next text would be
  // appended to it.
  tip->Close(true);

  const std::string marked = std::string("中了") + std::string(CoreKeys::kMarkMarker) + "之毒";
  tip->ShowTip(marked, false);
  EXPECT_EQ(tip->ContentText(), marked);
  EXPECT_EQ(tip->HelpLabel(), CoreKeys::kMarkHelpLabel);
  tip->OpenTipHelp();
  EXPECT_TRUE(tip->IsMarkHelpShowing());
  tip->Close(true);
  tip->ShowTip("普通", false);
  EXPECT_FALSE(tip->IsHelpButtonShowing());
}

TEST_F(TipLayoutTest, QueuedTipTakesTwoTapsAndRunsCallbacksOnceInOrder) {
  tip->ShowTitledCallbackTip("标题", "第一条", Log("a"));
  tip->QueueTipCallback("第二条", Log("b"));
  tip->QueueTipCallback("第三条", nullptr);  // no callback added; replaces the pending text
  EXPECT_EQ(tip->CloseCallbackCount(), 2u);
  // The first tap swaps in the pending text and runs nothing; the second one closes the layer and
  // runs both callbacks, oldest first.
  tip->OnTap();
  EXPECT_TRUE(tip->IsShowing());
  EXPECT_EQ(tip->ContentText(), "第三条");
  EXPECT_TRUE(log.empty());
  Tap();
  EXPECT_FALSE(tip->IsShowing());
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  // A further tap on the hidden layer must not run them again: they are used up by the closing.
  tip->OnTap();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TipLayoutTest, QueueOnHiddenLayerShowsAtOnceWithSound) {
  // With no tip to wait behind, the text skips the pending slot, so a single tap closes the layer
  // and runs the callback.
  tip->QueueTipCallback("立即显示", Log("a"));
  EXPECT_TRUE(tip->IsShowing());
  EXPECT_EQ(tip->ContentText(), "立即显示");
  EXPECT_EQ(sounds.size(), 1u);
  EXPECT_FALSE(tip->PendingText().has_value());
  tip->OnTap();
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(TipLayoutTest, StickyTipIgnoresTapsUntilClosed) {
  tip->ShowStickyTip("读取中");
  EXPECT_TRUE(sounds.empty());
  Tap();
  Tap();
  EXPECT_TRUE(tip->IsShowing());
  // Close also ends the sticky state; otherwise the ordinary tip shown next would ignore its tap.
  tip->Close(true);
  EXPECT_FALSE(tip->IsShowing());
  tip->ShowTip("可关闭", false);
  Tap();
  EXPECT_FALSE(tip->IsShowing());
}

TEST_F(TipLayoutTest, QuestionAnswersAndTapRules) {
  // The last argument says whether a tap cancels the question: false keeps it up through the taps
  // below, true in the last block lets one tap close it.
  tip->ShowConfirm("确定吗", Log("yes", true), Log("no", false), false);
  EXPECT_TRUE(tip->IsSelectShowing());
  EXPECT_FALSE(tip->IsTipShowing());
  EXPECT_EQ(tip->YesLabel(), CoreKeys::kYesLabel);
  // Tap-cancels off: the question stays, but queued close callbacks still run.
  tip->QueueTipCallback("隐藏的提示", Log("queued"));
  tip->OnTap();  // first tap: the pending text goes into the hidden tip text
  tip->OnTap();
  EXPECT_TRUE(tip->IsSelectShowing());
  EXPECT_EQ(log, (std::vector<std::string>{"queued"}));
  EXPECT_TRUE(engine::Touch::TapPath("Canvas/TipLayout/msgSelectTr/btnY"));  // true: the layer stays visible
  EXPECT_TRUE(tip->IsShowing());
  EXPECT_EQ(sounds.back(), CoreKeys::kClickSound);
  EXPECT_EQ(log.back(), "yes");

  tip->ShowConfirmTexts("再来", "好", "不", nullptr, Log("no", false), true);
  EXPECT_EQ(tip->YesLabel(), "好");
  // btnY has one handler even though its answer is null, so a button without a callback is still
  // bound.
  EXPECT_EQ(tip->btnY->onClick.Count(), 1u);  // the earlier answers were unbound
  EXPECT_EQ(tip->btnN->onClick.Count(), 1u);
  tip->btnN->Click();
  EXPECT_FALSE(tip->IsShowing());
  EXPECT_EQ(log.back(), "no");

  tip->ShowConfirm("可点掉", nullptr, nullptr, true);
  tip->OnTap();
  EXPECT_FALSE(tip->IsShowing());
}

TEST_F(TipLayoutTest, AnswerThatOpensANewQuestionKeepsIt) {
  tip->ShowConfirm(
      "第一问",
      [this] {
        // This rebinds btnY while its own click is still running. The false returned next would
        // normally close the layer, but must not take the new question with it.
        tip->ShowConfirm("第二问", Log("second"), nullptr, false);
        return false;
      },
      nullptr, false);
  tip->btnY->Click();
  EXPECT_TRUE(tip->IsSelectShowing());
  EXPECT_EQ(tip->SelectText(), "第二问");
  tip->btnY->Click();
  EXPECT_EQ(log, (std::vector<std::string>{"second"}));
  EXPECT_FALSE(tip->IsShowing());
}

TEST_F(TipLayoutTest, TipDuringQuestionOnlyChangesTheHiddenText) {
  tip->ShowConfirm("确定吗", nullptr, nullptr, false);
  tip->ShowTip("看不见", true);
  EXPECT_FALSE(tip->IsTipShowing());
  EXPECT_TRUE(sounds.empty());
  // Searched for as a part, because the hidden text may hold more than this tip.
  EXPECT_NE(tip->ContentText().find("看不见"), std::string::npos);
}

}  // namespace
}  // namespace game
