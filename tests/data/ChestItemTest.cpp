/*
 * Checks what opening a chest item does to the hero, the bag and the screens. Each test puts items
 * in the bag through Hold and calls OpenChest on the controller. The special item is then settled
 * at once, while the others set up the quantity dialog, and the test plays the player's answer by
 * calling hdsl->onConfirm. Results are read back from the hero, the player record, the bag counts
 * and the recorded messages, so OpenChest has to come before onConfirm.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataTestSupport.h"
#include "ItemTestSupport.h"
#include "core/HdslLayout.h"
#include "data/Bag.h"
#include "data/ChestItem.h"
#include "data/UnitData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "panels/BagPanel.h"

namespace game::test {
namespace {

using Type = MsgCenter::Type;

// A hero with a bag, the quantity dialog and the bag screen on the controller.
class ChestTest : public WithController {
 protected:
  void SetUp() override {
    WithController::SetUp();
    hero = std::make_shared<UnitData>();
    hero->unitId = "hero";
    hero->isPlayerUnit = true;
    hero->SetHpPoints(100, true);
    hero->bag = std::make_shared<Bag>();
    data->hero = hero;
    hdsl = HdslLayout::Build(engine::Object::Create("Canvas"));
    engine::Engine::Get().Step(1.0 / 60);
    hdsl->gameCtl = ctl.get();
    panel = BagPanel::Build(engine::Object::Create("Canvas"), "BagPanel");
    panel->gameCtl = ctl.get();
    ctl->hdslLayout = hdsl;
    ctl->npLayout = panel;
  }

  // Returns the bag's own record, not a copy, so its count follows later spending. Adding to an id
  // already held grows the same stack. The cast gives null for an id that is not a chest item, and
  // callers use the result unchecked.
  std::shared_ptr<ChestItem> Hold(std::string_view id, int n) {
    hero->bag->AddItemById(std::string(id), n);
    return std::dynamic_pointer_cast<ChestItem>(hero->bag->FindItemInList5Alt(id, 1));
  }
  // A stack that is used up and an id that was never held both read as 0.
  int Held(std::string_view id) const {
    auto r = hero->bag->FindItemInList5Alt(id, 1);
    return r ? r->count : 0;
  }

  std::shared_ptr<UnitData> hero;
  HdslLayout* hdsl = nullptr;
  BagPanel* panel = nullptr;
};

TEST_F(ChestTest, SpecialItemIsHandedInSeventyTwoAtATime) {
  // One short of a batch of 72, so nothing may be taken and the stage must not move.
  auto few = Hold(ChestItem::kSpecialItemId, 71);
  few->OpenChest(ctl.get());
  EXPECT_EQ(Held(ChestItem::kSpecialItemId), 71);
  EXPECT_EQ(data->mhjtStage, 0);

  auto many = Hold(ChestItem::kSpecialItemId, 29);  // 100 held
  const int rank = data->rankPoints;
  many->OpenChest(ctl.get());
  // 71 + 29 = 100 held, less one batch of 72, leaves 28.
  EXPECT_EQ(Held(ChestItem::kSpecialItemId), 28);
  EXPECT_EQ(data->mhjtStage, ChestItem::kSpecialStage);
  EXPECT_GT(data->rankPoints, rank);
  EXPECT_GT(hero->exp, 0);
  // The bag screen shows the other items' list, rebuilt.
  EXPECT_TRUE(panel->qtCotentTr->Parent()->Parent()->ActiveSelf());
  // Inactive rows are skipped, so only what the player would see is compared. The 28 left over
  // still make one row.
  std::vector<std::string> rows;
  for (engine::Object* row : panel->qtCotentTr->Children()) {
    if (row->ActiveSelf()) rows.push_back(row->Find(BagPanel::kNameChild)->GetComponent<engine::Text>()->text);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{std::string(ChestItem::kSpecialItemId)}));
  EXPECT_FALSE(hdsl->shown);
}

TEST_F(ChestTest, PillsAreOfferedUpToThePillLimit) {
  // Room for 24 - 22 = 2 more pills, so the dialog offers 2 although 5 are held.
  hero->dtMax = 24;
  hero->dtCount = 22;
  auto pill = Hold(ChestItem::kAtkPillIds[0], 5);
  pill->OpenChest(ctl.get());
  ASSERT_TRUE(hdsl->shown);
  EXPECT_EQ(hdsl->maxAmount, 2);

  const int atk = hero->atkPoints;
  hdsl->onConfirm(2);
  EXPECT_EQ(hero->atkPoints, atk + 2 * pill->amount);
  EXPECT_EQ(hero->dtCount, 24);
  EXPECT_EQ(Held(ChestItem::kAtkPillIds[0]), 3);
  // One status message covers the whole confirmation, not one for each pill.
  EXPECT_EQ(recorder.Count(Type::Status_All), 1);

  // At the limit: a tip only, nothing opens.
  hdsl->shown = false;
  pill->OpenChest(ctl.get());
  EXPECT_FALSE(hdsl->shown);
  // The callback set by the earlier opening is still in place, so this shows that the limit is
  // checked on confirming as well as on opening.
  hdsl->onConfirm(1);  // a late answer is refused too
  EXPECT_EQ(Held(ChestItem::kAtkPillIds[0]), 3);
  EXPECT_EQ(hero->dtCount, 24);
}

TEST_F(ChestTest, AllFivePillRaisesHpAndEveryStat) {
  auto pill = Hold(ChestItem::kAllPillId, 2);
  pill->OpenChest(ctl.get());
  const int hp = hero->hpPoints;
  hdsl->onConfirm(2);
  EXPECT_EQ(hero->hpPoints, hp + 2 * pill->amount2);
  // Compared as absolute values, which relies on a fresh hero starting with zero in all four. HP
  // is paid from amount2 and these from amount.
  for (int points : {hero->atkPoints, hero->defPoints, hero->spdPoints, hero->nlPoints}) {
    EXPECT_EQ(points, 2 * pill->amount);
  }
  EXPECT_EQ(hero->dtCount, 2);
}

TEST_F(ChestTest, MoneyBagPaysBeyondTheCapAndLeavesPillsAlone) {
  auto money = Hold(ChestItem::kMoneyBagIds[2], 3);
  money->OpenChest(ctl.get());
  EXPECT_EQ(hdsl->maxAmount, 3);
  // Filled to the cap before confirming, so any clamping of the payment would show up as a missing
  // gain.
  data->resSw = data->GetResource2Cap();
  const int before = data->resSw;
  hdsl->onConfirm(2);
  EXPECT_EQ(data->resSw, before + 2 * money->amount);
  EXPECT_EQ(Held(ChestItem::kMoneyBagIds[2]), 1);
  EXPECT_EQ(hero->dtCount, 0);
  EXPECT_EQ(recorder.Count(Type::Status_All), 0);
}

// The catalogue's pill rows carry the amounts their rules pay.
TEST_F(ChestTest, CataloguePillsPayTheirRowAmounts) {
  const int hp = hero->hpPoints;
  Hold(ItemIds::Chest(11), 1)->OpenChest(ctl.get());
  hdsl->onConfirm(1);
  EXPECT_EQ(hero->hpPoints, hp + 100);

  Hold(ItemIds::Chest(21), 2)->OpenChest(ctl.get());
  hdsl->onConfirm(2);
  // The first pill gave 100 HP, and these two give 200 each, 500 in total. The four stats come to
  // 2 * 12 = 24, so the first pill added nothing to them.
  EXPECT_EQ(hero->hpPoints, hp + 100 + 2 * 200);
  for (int points : {hero->atkPoints, hero->defPoints, hero->spdPoints, hero->nlPoints}) EXPECT_EQ(points, 2 * 12);
  EXPECT_EQ(hero->dtCount, 3);
}

TEST_F(ChestTest, OtherChestItemsAreSpentWithoutAGrant) {
  // Built by hand under an id outside the pill and money rules. The bag shares this record, so the
  // count set after the push is the one that gets spent.
  auto other = std::make_shared<ChestItem>();
  other->id = "空匣";
  hero->bag->otherItems.push_back(other);
  other->count = 2;
  other->amount = 5;
  other->OpenChest(ctl.get());
  const int atk = hero->atkPoints;
  hdsl->onConfirm(1);
  EXPECT_EQ(hero->atkPoints, atk);
  EXPECT_EQ(other->count, 1);
  // Unlike a money bag, an item without a grant still uses up one of the hero's pill places and
  // posts the status message.
  EXPECT_EQ(hero->dtCount, 1);
  EXPECT_EQ(recorder.Count(Type::Status_All), 1);
}

}  // namespace
}  // namespace game::test
