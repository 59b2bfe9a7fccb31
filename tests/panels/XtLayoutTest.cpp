// The meridian screen: the price of each level, breakthroughs paid in items, the top
// level, locked acupoints and the save on close.

#include <gtest/gtest.h>

#include <string>

#include "items/CultivationTable.h"
#include "panels/RecordPanelsFixture.h"
#include "panels/XtLayout.h"
#include "story/PlotCostTable.h"

namespace game::test {
namespace {

using Table = CultivationTable;

// Checks the meridian prices on CultivationTable alone, then the screen that charges them. The
// screen tests work on the first meridian's node, whose level they set directly, and call Refresh
// when the open screen has to notice. An upgrade is paid either in zhenqi or, at a breakthrough,
// in items from the hero's bag. The results are read back from the node, the player, the bag and
// the screen's texts.
TEST(MeridianPrice, ZhenqiLevelsBreakthroughsAndTheTop) {
  struct Case {
    int level, zhenqi, items;
    bool canRaise;
  };
  // The zhenqi price fits level * level + 50 * level + 100: level 9 gives 81 + 450 + 100 = 631.
  // Items are asked at 10, 20, 30 and 40 and fit 3 + level / 5, so 20 asks for 7. Level 50 is the
  // top and -1 is locked; both still have a computed price but cannot be raised.
  for (Case c : {Case{0, 100, 0, true}, Case{1, 151, 0, true}, Case{9, 631, 0, true}, Case{10, 700, 5, true},
                 Case{11, 771, 0, true}, Case{20, 1500, 7, true}, Case{30, 2500, 9, true}, Case{40, 3700, 11, true},
                 Case{49, 4951, 0, true}, Case{50, 5100, 0, false}, Case{-1, 49 * -1 + 100, 0, false}}) {
    const Table::UpgradeCost cost = Table::GetUpgradeCost(c.level);
    EXPECT_EQ(cost.zhenqi, c.zhenqi) << c.level;
    EXPECT_EQ(cost.items, c.items) << c.level;
    EXPECT_EQ(cost.canRaise, c.canRaise) << c.level;
  }
}

class XtLayoutTest : public RecordPanelsFixture {
 protected:
  void SetUp() override {
    RecordPanelsFixture::SetUp();
    xt = XtLayout::Build(engine::Object::FindPath("Canvas"), "xtLayout");
    xt->gameCtlN = ctl;
    key = Table::GetInstance().jmKeys[0];
    node = Table::GetInstance().GetNode(key);
    ASSERT_NE(node, nullptr);
  }
  std::string UpLabel() const { return xt->btnUp->Label()->text; }
  int Zhenqi() const { return Player().GetNumberText77(); }
  XtLayout* xt = nullptr;
  std::string key;
  CultivationNode* node = nullptr;
};

TEST_F(XtLayoutTest, ZhenqiLevelsArePaidAndABreakthroughTakesItsItems) {
  // Adds the difference, so the balance is exactly 1000 whatever the player started with.
  Player().AddToNumberText(1000 - Zhenqi());
  xt->ShowXt(false);
  Frame();
  EXPECT_EQ(xt->selectedName, key);
  EXPECT_EQ(xt->textCus->text, "需要100真气");
  // The panel asks for zhenqi and shows it under that name.
  EXPECT_EQ(xt->textZQ->text, "真气1000");
  xt->btnUp->Click();
  CloseTip();
  EXPECT_EQ(node->level, 1);
  EXPECT_EQ(Zhenqi(), 900);
  EXPECT_EQ(xt->jmTr->Child(0)->GetComponent<engine::Button>()->Label()->text, key + " 等级1");

  // Level 10 with four of its material: the titled tip, nothing taken.
  node->level = 10;
  // The level was changed behind the screen's back; the label follows on Refresh.
  xt->Refresh();
  EXPECT_EQ(UpLabel(), XtLayout::kBreakLabel);
  ctl->GetHeroBag()->AddItemById(node->itemId, 4);
  // Counted after the four were added, one short of the five that level 10 asks for.
  const int held = Held(node->itemId);
  xt->UpgradeSelected();
  EXPECT_EQ(Tips().TitleText(), XtLayout::kShortItemsTitle);
  EXPECT_EQ(TakeTip(), node->itemId);
  EXPECT_EQ(node->level, 10);
  EXPECT_EQ(Held(node->itemId), held);

  ctl->GetHeroBag()->AddItemById(node->itemId, 1);
  xt->UpgradeSelected();
  CloseTip();
  EXPECT_EQ(node->level, 11);
  // One more was added and five were taken: held + 1 - 5.
  EXPECT_EQ(Held(node->itemId), held - 4);
  // The table also gives 700 zhenqi for level 10, but a breakthrough does not charge it.
  EXPECT_EQ(Zhenqi(), 900);
  EXPECT_EQ(xt->textCus->text, "需要771真气");
}

TEST_F(XtLayoutTest, TheTopLevelDisablesTheButtonAndTooLittleZhenqiChangesNothing) {
  node->level = 49;
  // Level 49 costs 4951, so 5000 leaves 49. That is also too little for level 5 further down,
  // which costs 25 + 250 + 100 = 375.
  Player().AddToNumberText(5000 - Zhenqi());
  xt->ShowXt(false);
  xt->UpgradeSelected();
  CloseTip();
  EXPECT_EQ(node->level, 50);
  EXPECT_EQ(Zhenqi(), 49);
  EXPECT_FALSE(xt->btnUp->interactable);
  EXPECT_EQ(UpLabel(), XtLayout::kMaxLabel);

  node->level = 5;
  xt->Refresh();
  xt->UpgradeSelected();
  EXPECT_TRUE(Tips().IsTipShowing());
  EXPECT_EQ(TakeTip(), "真气不足");
  CloseTip();
  EXPECT_EQ(node->level, 5);
  EXPECT_EQ(Zhenqi(), 49);
}

TEST_F(XtLayoutTest, ALockedAcupointShowsItsUnlockTextAndKeepsThePriceLine) {
  xt->ShowXt(false);
  // Read before the click, while a meridian is selected, to show that picking a locked acupoint
  // leaves that price in place.
  const std::string price = xt->textCus->text;
  const std::string acupoint = Table::GetInstance().xwKeys[2];
  ASSERT_EQ(Table::GetInstance().GetNode(acupoint)->level, -1);
  xt->xwTr->Child(2)->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(xt->selectedName, acupoint);
  // The acupoint at index 2 is opened by the meridian at the same index.
  EXPECT_EQ(xt->textContent->text, Table::GetInstance().jmKeys[2] + "修炼至30级后开启");
  EXPECT_EQ(xt->textCus->text, price);
  EXPECT_FALSE(xt->btnUp->interactable);
  EXPECT_EQ(xt->textTitle->text, acupoint + std::string(XtLayout::kLockedSuffix));

  // Closing saves, raised or not.
  const int saves = Player().saveCount;
  xt->CloseByButton();
  // The save is looked for after a short run of frames, not straight after the close call.
  RunFor(0.2);
  EXPECT_EQ(Player().saveCount, saves + 1);
}

TEST_F(XtLayoutTest, AScreenAddedWithoutItsBuilderMakesItsChildrenWhenFirstShown) {
  engine::Object* obj = engine::Object::FindPath("Canvas")->CreateChild("bareXt");
  // Inactive while the component is added, so that ShowXt is the first time this screen is shown.
  obj->SetActive(false);
  auto* bare = obj->AddComponent<XtLayout>();
  bare->gameCtlN = ctl;
  bare->ShowXt(false);
  ASSERT_TRUE(bare->jmTr);
  EXPECT_EQ(bare->jmTr->ChildCount(), 6u);
  EXPECT_EQ(bare->textCus->text, "需要100真气");
}

}  // namespace
}  // namespace game::test
