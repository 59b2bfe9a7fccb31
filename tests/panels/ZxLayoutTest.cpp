// The selection list: picks shared over the rows, confirming only once every pick is
// placed, the bag receiving the picks, and a fresh start at each opening.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ItemIds.h"
#include "panels/RecordPanelsFixture.h"
#include "panels/ZxLayout.h"

namespace game::test {
namespace {

// Checks the selection list by pressing the plus and minus buttons in its rows. OpenSelectList
// takes the items, the number of picks and a callback; Confirm puts the picks in the hero's bag,
// closes the list and calls back once no pick is left to place. Bag amounts are compared with a
// count taken beforehand, so items already held do not matter.
class ZxLayoutTest : public RecordPanelsFixture {
 protected:
  void SetUp() override {
    RecordPanelsFixture::SetUp();
    zx = ctl->zxLayout.Get();
    ASSERT_NE(zx, nullptr);
  }
  engine::Object* Row(size_t i) const { return zx->contentTr->Child(i); }
  void Press(size_t row, std::string_view child) const { ButtonOf(Row(row), child)->Click(); }
  ZxLayout* zx = nullptr;
  const std::string a = std::string(ItemIds::Cons(1));
  const std::string b = std::string(ItemIds::Cons(2));
};

TEST_F(ZxLayoutTest, ThreePicksOverTwoItemsGiveTwoAndOne) {
  int calls = 0;
  const int heldA = Held(a), heldB = Held(b);
  zx->OpenSelectList({a, b}, 3, [&] { ++calls; });
  ASSERT_EQ(zx->contentTr->ChildCount(), 2u);
  EXPECT_EQ(TextOf(Row(0), ZxLayout::kNameChild), a);
  EXPECT_EQ(zx->textSX->text, "剩余可选：3");
  Press(0, ZxLayout::kPlusChild);
  Press(0, ZxLayout::kPlusChild);
  Press(1, ZxLayout::kMinusChild);  // at 0: nothing
  // Two of three are placed. A minus on a row at 0 must not hand back a pick, or 2 would be left
  // here.
  EXPECT_EQ(zx->PicksLeft(), 1);
  Press(1, ZxLayout::kPlusChild);
  EXPECT_EQ(TextOf(Row(0), ZxLayout::kCountChild), "已选：2");
  Press(1, ZxLayout::kPlusChild);  // none left
  EXPECT_EQ(TakeTip(), ZxLayout::kNoPickTip);
  EXPECT_EQ(zx->CountOf(b), 1);

  zx->Confirm();
  CloseTip();
  EXPECT_EQ(Held(a), heldA + 2);
  EXPECT_EQ(Held(b), heldB + 1);
  EXPECT_FALSE(zx->IsShown());
  EXPECT_EQ(calls, 1);
}

TEST_F(ZxLayoutTest, PicksLeftGiveNothingAndANewOpeningStartsFromZero) {
  int calls = 0;
  zx->OpenSelectList({a, b}, 2, [&] { ++calls; });
  Press(0, ZxLayout::kPlusChild);
  Press(0, ZxLayout::kMinusChild);
  Press(1, ZxLayout::kPlusChild);
  const int heldB = Held(b);
  zx->Confirm();
  // Plus, minus and plus place one pick of two, so one is still open and the list stays up.
  EXPECT_EQ(TakeTip(), "还有1次未选");
  EXPECT_EQ(Held(b), heldB);
  EXPECT_TRUE(zx->IsShown());
  EXPECT_EQ(calls, 0);

  zx->OpenSelectList({b}, 1, nullptr);
  Frame();
  ASSERT_EQ(zx->contentTr->ChildCount(), 1u);
  EXPECT_EQ(zx->CountOf(b), 0);
  // The first item is no longer listed but is asked for too, so a count kept from the previous
  // opening would show.
  EXPECT_EQ(zx->CountOf(a), 0);
  EXPECT_EQ(TextOf(Row(0), ZxLayout::kCountChild), ZxLayout::kInitialCount);
}

TEST_F(ZxLayoutTest, ATotalOfZeroConfirmsAtOnceAndCallsBack) {
  int calls = 0;
  const int heldA = Held(a);
  zx->OpenSelectList({a}, 0, [&] { ++calls; });
  // With no picks to place, nothing holds the button back: it closes the list and calls back
  // without touching the bag.
  zx->btnSlt->Click();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(zx->IsShown());
  EXPECT_EQ(Held(a), heldA);
}

}  // namespace
}  // namespace game::test
