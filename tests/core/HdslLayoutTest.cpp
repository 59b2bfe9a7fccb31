/*
 * Drives a quantity dialog from opening to confirmation and checks the price text and its colour,
 * the player's resources, the bag and the numbers handed to the callback. A price is text such as
 * "银两_7", a key and an amount for one unit, with "|" between several parts. The tests set the
 * player's stock first, open the dialog, move the slider and click the button, then compare what
 * was taken with what was given. A refused confirm leaves the dialog open, so several tests lower
 * the amount and confirm again on the same opening.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "core/HdslLayout.h"
#include "core/Utils.h"
#include "data/MaterialItem.h"
#include "engine/Button.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Touch.h"

namespace game::test {
namespace {

constexpr const char* kPill = "止血散";
constexpr const char* kGrant = "raw_grant_item";

class HdslLayoutTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    dlg = HdslLayout::Build(canvas);
    dlg->gameCtl = ctl;
  }
  // Opens and lets the dialog start (its slider and button are bound at the start).
  void Open(int largest, const std::string& item, const std::string& description) {
    // The callback only records its number, so the charges and grants seen in the tests are the
    // dialog's own work.
    dlg->OpenQuantityDlg(largest, item, description, [this](int n) { answers.push_back(n); });
    Step();
  }
  void SetAmount(float v) { dlg->slider->SetValue(v); }
  // A failed assertion here leaves only this helper; the calling test runs on.
  void Confirm() { ASSERT_TRUE(dlg->btn->Click()); }
  void GivePills(int n) {
    auto pill = std::make_shared<MaterialItem>();
    pill->id = kPill;
    pill->carriable = false;
    HeroBag().AddItemToBag(pill, n);
  }
  int Pills() const {
    // The total is read from the one entry found, which suits tests that call GivePills once; null
    // counts as 0.
    auto held = ctl->playerData->hero->bag->FindItemInList2(kPill, 1);
    return held ? held->count : 0;
  }
  // When a test confirms more than once, n is the running total, because the bag is not emptied in
  // between.
  bool Granted(int n) const { return ctl->playerData->hero->bag->FindItemAnyList(kGrant, n) != nullptr; }
  engine::Color CostColour() const { return dlg->text2->color; }
  bool Open() const { return dlg->GetObject()->ActiveSelf(); }

  HdslLayout* dlg = nullptr;
  // Gets one entry for each callback run, so an empty list shows that no confirm went through.
  std::vector<int> answers;
  const engine::Color red = Utils::RgbColor(255, 0, 0, 1);
};

TEST_F(HdslLayoutTest, NothingToChooseOnlyTips) {
  // The price has the usual form, so it is the maximum of 0 that keeps the dialog shut.
  Open(0, kGrant, "银两_5");
  EXPECT_FALSE(Open());
  EXPECT_EQ(tip->ContentText(), HdslLayout::kNothingToChooseTip);
}

TEST_F(HdslLayoutTest, FreeModeStartsAtTheMaximumAndChargesNothing) {
  const int before = Player().resYl;
  Open(30, kGrant, std::string(HdslLayout::kFreeKey) + "_0");
  EXPECT_EQ(dlg->slider->Value(), 30.0f);
  EXPECT_EQ(dlg->text->text, "30" + std::string(HdslLayout::kFreeSuffix));
  EXPECT_EQ(dlg->textTitle->text, HdslLayout::kTitleFree);
  EXPECT_EQ(dlg->text2->text, HdslLayout::kEmptyCost);
  Confirm();
  EXPECT_EQ(answers, std::vector<int>{30});
  // Free mode leaves the granting to the caller: the callback gets 30, but the bag receives
  // nothing.
  EXPECT_FALSE(Granted(1));
  EXPECT_EQ(Player().resYl, before);
  EXPECT_FALSE(Open());
}

TEST_F(HdslLayoutTest, OneCostTurnsRedWhenShortAndConfirmKeepsTheDialogOpen) {
  // With 20 held at a price of 7, amounts 1 and 2 cost 7 and 14 and stay black, while 3 costs 21
  // and turns red.
  Player().resYl = 20;
  Open(9, kGrant, "银两_7");
  EXPECT_EQ(dlg->textTitle->text, HdslLayout::kTitleCost);
  for (int amount : {1, 2}) {
    SetAmount(static_cast<float>(amount));
    EXPECT_EQ(CostColour(), engine::Color::Black()) << amount;
  }
  SetAmount(3);
  EXPECT_EQ(CostColour(), red);
  EXPECT_EQ(dlg->text2->text, std::string(HdslLayout::kCostPrefix) + "银两21");
  Confirm();
  EXPECT_TRUE(Open());
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(Player().resYl, 20);
  EXPECT_EQ(tip->ContentText(), "银两不足");

  // The refusal must not use up the callback, because this second try runs on the same opening. It
  // pays 2 × 7 = 14 and leaves 6.
  SetAmount(2);
  EXPECT_EQ(CostColour(), engine::Color::Black());
  Confirm();
  EXPECT_EQ(Player().resYl, 6);
  EXPECT_TRUE(Granted(2));
  EXPECT_EQ(answers, std::vector<int>{2});
  EXPECT_FALSE(Open());
}

TEST_F(HdslLayoutTest, EveryResourceKeyChargesItsResourceThenGrants) {
  struct Row {
    std::string_view key;
    // The member pointer lets one loop set and read a different resource for each key.
    int PlayerData::*field;
  };
  const Row rows[] = {{HdslLayout::kKeyYl, &PlayerData::resYl},
                      {HdslLayout::kKeySw, &PlayerData::resSw},
                      {HdslLayout::kKeyMc, &PlayerData::resMc},
                      {HdslLayout::kKeyYc, &PlayerData::resYc},
                      {HdslLayout::kKeyTimed, &PlayerData::resTimed}};
  // Grants pile up in the bag over the rows, so the expected total goes 3, 6, 9, 12, 15.
  int granted = 0;
  for (const Row& r : rows) {
    Player().*r.field = 100;
    Open(5, kGrant, std::string(r.key) + "_10");
    SetAmount(3);
    Confirm();
    // 3 units at 10 each take 30 from the 100 set above.
    EXPECT_EQ(Player().*r.field, 70) << r.key;
    granted += 3;
    EXPECT_TRUE(Granted(granted)) << r.key;
  }
  EXPECT_EQ(answers, (std::vector<int>{3, 3, 3, 3, 3}));
}

TEST_F(HdslLayoutTest, SeveralCostsChargeNothingUnlessEveryPartPasses) {
  Player().resYl = 100;
  GivePills(3);
  Open(5, kGrant, "银两_10|" + std::string(kPill) + "_2");
  SetAmount(2);  // 20 silver and 4 pills: the pills are short
  EXPECT_EQ(dlg->text2->text,
            std::string(HdslLayout::kCostPrefix) + "银两20" + std::string(HdslLayout::kListSeparator) + kPill + "4");
  Confirm();
  // The silver alone would have been enough, so an untouched 100 shows that all parts are checked
  // before the first is taken.
  EXPECT_EQ(Player().resYl, 100);
  EXPECT_EQ(Pills(), 3);
  EXPECT_EQ(tip->ContentText(), std::string(kPill) + "不足4个");
  EXPECT_TRUE(answers.empty());

  // One unit costs 10 silver and 2 pills, which leaves 90 silver and 1 of the 3 pills.
  SetAmount(1);
  Confirm();
  EXPECT_EQ(Player().resYl, 90);
  EXPECT_EQ(Pills(), 1);
  EXPECT_TRUE(Granted(1));
  EXPECT_EQ(answers, std::vector<int>{1});
}

TEST_F(HdslLayoutTest, SeveralCostsShortOfTheSecondResourceChargeNothing) {
  Player().resYl = 100;
  Player().resMc = 5;
  Open(5, kGrant, "银两_10|木材_10");
  SetAmount(1);
  // One colour stands for the whole cost: the silver suffices, but 5 of the 10 wood needed is
  // enough to turn it red.
  EXPECT_EQ(CostColour(), red);
  Confirm();
  EXPECT_EQ(Player().resYl, 100);
  EXPECT_EQ(Player().resMc, 5);
  EXPECT_EQ(tip->ContentText(), "木材不足");
}

// Repair: an item price used to be neither charged nor checked, and the goods came free.
TEST_F(HdslLayoutTest, OneItemCostIsChargedFromTheBag) {
  GivePills(5);
  Open(5, kGrant, std::string(kPill) + "_2");
  SetAmount(3);  // 6 pills needed
  Confirm();
  EXPECT_EQ(Pills(), 5);
  EXPECT_EQ(tip->ContentText(), std::string(kPill) + "不足6个");
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(Open());
  // 2 × 2 = 4 pills fit into the 5 held, so the still open dialog now accepts and leaves 1.
  SetAmount(2);
  Confirm();
  EXPECT_EQ(Pills(), 1);
  EXPECT_TRUE(Granted(2));
  EXPECT_EQ(answers, std::vector<int>{2});
}

// Repair: selling used to pay only two of the five resources but called back for all.
TEST_F(HdslLayoutTest, SellingPaysEveryResourceKeyAndRefusesOtherKeys) {
  for (std::string_view key :
       {HdslLayout::kKeyYl, HdslLayout::kKeySw, HdslLayout::kKeyMc, HdslLayout::kKeyYc, HdslLayout::kKeyTimed}) {
    // With all five at zero, their sum after the sale is the whole payment, 2 × 50 = 100.
    Player().resYl = Player().resSw = Player().resMc = Player().resYc = Player().resTimed = 0;
    dlg->OpenSellDlg(4, std::string(key) + "_50", [this](int n) { answers.push_back(n); });
    Step();
    SetAmount(2);
    EXPECT_EQ(dlg->text2->text, std::string(HdslLayout::kGainPrefix) + std::string(key) + "100");
    Confirm();
    EXPECT_EQ(Player().resYl + Player().resSw + Player().resMc + Player().resYc + Player().resTimed, 100) << key;
  }
  EXPECT_EQ(answers, (std::vector<int>{2, 2, 2, 2, 2}));

  answers.clear();
  // Puts away any earlier tip, so that the text checked at the end belongs to the refusal.
  tip->Close(true);
  // The pill is not one of the five resource keys, so the sale has nothing to pay out in and the
  // confirm is refused.
  dlg->OpenSellDlg(4, std::string(kPill) + "_50", [this](int n) { answers.push_back(n); });
  Step();
  Confirm();
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(Open());
  EXPECT_EQ(tip->ContentText(), HdslLayout::kCannotPayTip);
}

TEST_F(HdslLayoutTest, TapClosesWithoutCallbackAndAmountsOverTheLimitAreIgnored) {
  Open(5, "", "");
  // An empty description means no price, and the cost line is hidden instead of showing an empty
  // text.
  EXPECT_FALSE(dlg->text2->GetObject()->ActiveSelf());
  EXPECT_TRUE(engine::Touch::TapPath("Canvas/HdslLayout/textTitle"));
  EXPECT_FALSE(Open());
  EXPECT_TRUE(answers.empty());

  Open(5, "", "");
  // The limit lies below the slider's maximum of 5, so 3 can be set but its confirm does nothing;
  // 2 sits exactly on the limit and passes.
  dlg->limitAmount = 2;
  SetAmount(3);
  Confirm();
  EXPECT_TRUE(answers.empty());
  SetAmount(2);
  Confirm();
  EXPECT_EQ(answers, std::vector<int>{2});
}

}  // namespace
}  // namespace game::test
