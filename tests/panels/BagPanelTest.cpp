// The bag screen: tabs and their lazy rebuilds, carrying and putting back with the
// carried list's rules, reading and learning from books, sales, sell mode and the save on
// hiding.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "app/ScreenRenderer.h"
#include "battle/BtlUIHandle.h"
#include "core/StaticTuning.h"
#include "data/ItemIds.h"
#include "data/SkillBookItem.h"
#include "items/ItemDb.h"
#include "panels/BagPanel.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"

namespace game::test {
namespace {

using Type = MsgCenter::Type;

constexpr std::string_view kMove = "三绝剑法";  // a ZS move
constexpr std::string_view kArt = "紫金心经";   // a ZY art

class BagPanelTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    panel = ctl->npLayout.Get();
    ASSERT_NE(panel, nullptr);
  }

  static std::shared_ptr<ItemData> Make(std::string_view id) {
    return ItemDb::GetInstanceItemDb().CreateItem(std::string(id));
  }
  // Weapon n of the equipment table (1 to 48 are weapons).
  std::shared_ptr<ItemData> Carry(int equip) {
    auto item = Make(ItemIds::Equip(equip));
    bag->carriedItems.push_back(item);
    return item;
  }
  std::shared_ptr<ItemData> Spare(int equip) {
    auto item = Make(ItemIds::Equip(equip));
    bag->spareItems.push_back(item);
    return item;
  }
  std::shared_ptr<SkillBookItem> Books(std::string_view id, int n) {
    bag->AddItemById(std::string(id), n);
    return bag->FindItemInList4Alt(id, 1);
  }
  void Open() {
    MsgCenter::GetInstance().Post(Type::Pack_Open);
    ASSERT_TRUE(panel->IsShown());
  }
  void Tab(int i) { panel->bottomBtns[static_cast<size_t>(i)]->Click(); }
  engine::Object* Row(engine::Object* container, int i) {
    auto rows = ShownRows(container);
    return static_cast<size_t>(i) < rows.size() ? rows[static_cast<size_t>(i)] : nullptr;
  }
  static void Press(engine::Object* row) {
    ASSERT_NE(row, nullptr);
    engine::Object* action = row->Find(BagPanel::kActionChild);
    if (action == nullptr)
      action = row->Find(std::string(BagPanel::kBookGroupChild) + "/" + std::string(BagPanel::kActionChild));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->ActiveSelf());
    action->GetComponent<engine::Button>()->Click();
  }
  static std::vector<std::string> Names(engine::Object* container) {
    std::vector<std::string> names;
    for (engine::Object* row : ShownRows(container)) names.push_back(TextOf(row, BagPanel::kNameChild));
    return names;
  }
  engine::Object* BookAction(engine::Object* row) {
    return row->Find(std::string(BagPanel::kBookGroupChild) + "/" + std::string(BagPanel::kActionChild));
  }

  BagPanel* panel = nullptr;
};

TEST_F(BagPanelTest, CarryingFillsTheCarriedListToEightAndNoFurther) {
  for (int i = 1; i <= 7; ++i) Carry(i);
  auto spare = Spare(9);
  Spare(10);
  Open();
  Press(Row(panel->byCotentTr.Get(), 0));
  EXPECT_EQ(bag->CountList3(), 8);
  EXPECT_EQ(bag->carriedItems.back(), spare);
  EXPECT_EQ(panel->czTextCount->text, std::string(BagPanel::kCarriedCountHead) + "8/8");
  // The row moved under the carried list and now offers putting back.
  EXPECT_EQ(Names(panel->czContentTr.Get()).back(), spare->GetShownText());
  EXPECT_EQ(ButtonOf(ShownRows(panel->czContentTr.Get()).back(), BagPanel::kActionChild)->Label()->text,
            BagPanel::kSpareLabel);
  EXPECT_TRUE(panel->bagChanged);

  Press(Row(panel->byCotentTr.Get(), 0));
  EXPECT_EQ(Tips(), BagPanel::kCarriedFullTip);
  EXPECT_EQ(bag->CountList3(), 8);
  EXPECT_EQ(bag->spareItems.size(), 1u);
}

TEST_F(BagPanelTest, TheLastWeaponStaysAndHiddenWeaponsNeverCountAsOne) {
  auto sword = Carry(9);
  auto darts = Carry(62);  // a hidden weapon
  Open();
  Press(Row(panel->czContentTr.Get(), 0));
  EXPECT_EQ(Tips(), BagPanel::kLastWeaponTip);
  EXPECT_EQ(bag->CountList3(), 2);
  EXPECT_FALSE(panel->bagChanged);
  CloseTips();
  // The hidden weapon may go.
  Press(Row(panel->czContentTr.Get(), 1));
  EXPECT_EQ(bag->carriedItems, ItemList{sword});
  EXPECT_EQ(bag->spareItems, ItemList{darts});

  // With two weapons carried, one may go back.
  auto sabre = Carry(17);
  bag->carriedChanged = true;
  Tab(1);
  Tab(0);
  Press(Row(panel->czContentTr.Get(), 0));
  EXPECT_EQ(Tips(), "");
  EXPECT_EQ(bag->carriedItems, ItemList{sabre});
}

TEST_F(BagPanelTest, OneArmourIsCarriedAndAWeiBuBattleKeepsTheCarriedList) {
  Carry(9);
  Carry(10);
  bag->carriedItems.push_back(Make(ItemIds::Equip(49)));  // armour
  auto second = Make(ItemIds::Equip(50));
  bag->spareItems.push_back(second);
  Open();
  Press(Row(panel->byCotentTr.Get(), 0));
  EXPECT_EQ(Tips(), BagPanel::kOneArmourTip);
  EXPECT_EQ(bag->spareItems, ItemList{second});
  CloseTips();

  BattleOn(BtlInfo::Type::WeiBu);
  Press(Row(panel->czContentTr.Get(), 0));
  EXPECT_EQ(Tips(), BagPanel::kBattleKeepsTip);
  EXPECT_EQ(bag->CountList3(), 3);
}

TEST_F(BagPanelTest, TabsRebuildOnlyMarkedListsAndHideSurplusRows) {
  bag->consumables.push_back(Make(ItemIds::Cons(1)));
  bag->consumables.push_back(Make(ItemIds::Cons(2)));
  Open();
  Tab(1);
  // Newest first; consumable rows have no action.
  EXPECT_EQ(Names(panel->scCotentTr.Get()),
            (std::vector<std::string>{std::string(ItemIds::Cons(2)), std::string(ItemIds::Cons(1))}));
  EXPECT_FALSE(ShownRows(panel->scCotentTr.Get())[0]->Find(BagPanel::kActionChild)->ActiveSelf());
  EXPECT_FALSE(panel->czContentTr->Parent()->Parent()->ActiveSelf());
  EXPECT_TRUE(panel->scCotentTr->Parent()->Parent()->ActiveSelf());
  // A tap on the row tells what the item is.
  ShownRows(panel->scCotentTr.Get())[0]->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(ctl->tipLayout->TitleText(), ItemIds::Cons(2));
  CloseTips();

  // Unmarked: the rows stay as they were although the list changed behind the bag's back.
  bag->consumables.pop_back();
  Tab(2);
  Tab(1);
  EXPECT_EQ(ShownRows(panel->scCotentTr.Get()).size(), 2u);
  // Pressing the selected tab again does nothing, even with the mark set.
  bag->consumablesChanged = true;
  Tab(1);
  EXPECT_EQ(ShownRows(panel->scCotentTr.Get()).size(), 2u);
  // Another selection rebuilds; an empty list hides every row and makes none.
  bag->consumables.clear();
  Tab(0);
  Tab(1);
  EXPECT_TRUE(ShownRows(panel->scCotentTr.Get()).empty());
  EXPECT_EQ(panel->scCotentTr->ChildCount(), 2u);
}

TEST_F(BagPanelTest, BooksOfHighMovesGoToTheSkillPanelAndNewOnesCostTheLearningCurrency) {
  auto move = SkillFactory::CreateSkillByText(std::string(kMove), 8);
  hero->LearnSkill(move);
  Books(kMove, 2);
  Open();
  Tab(2);
  Press(Row(panel->wxCotentTr.Get(), 0));
  EXPECT_EQ(Tips(), BagPanel::kUseSkillPanelTip);
  EXPECT_EQ(bag->FindItemInList4Alt(kMove, 1)->count, 2);
  CloseTips();

  // A new move: asked with its price, refused while the currency is short.
  std::erase(hero->allZsSkills, move);
  std::erase(hero->zsSkills, move);
  const int cost = SkillFactory::CreateSkillByText(std::string(kMove), 1)->GetExpPerLevel() / 10;
  player->resTimed = cost - 1;
  Press(Row(panel->wxCotentTr.Get(), 0));
  EXPECT_NE(Question().find(std::to_string(cost)), std::string::npos);
  Yes();
  EXPECT_EQ(Tips(), BagPanel::kCurrencyShortTip);
  EXPECT_FALSE(hero->HasSkill(kMove));
  EXPECT_EQ(player->resTimed, cost - 1);
  CloseTips();

  // Enough: learned, paid, one book used.
  player->resTimed = cost;
  Press(Row(panel->wxCotentTr.Get(), 0));
  Yes();
  EXPECT_TRUE(hero->HasSkill(kMove));
  EXPECT_EQ(player->resTimed, 0);
  EXPECT_EQ(bag->FindItemInList4Alt(kMove, 1)->count, 1);
  EXPECT_EQ(TextOf(Row(panel->wxCotentTr.Get(), 0), BagPanel::kCountChild), std::string(BagPanel::kCountPrefix) + "1");
  EXPECT_TRUE(panel->bagChanged);
}

TEST_F(BagPanelTest, AtTheSkillLimitNothingIsLearned) {
  while (hero->CountSkills() < player->GetLimitFromLeader())
    hero->allSxfSkills.push_back(SkillFactory::CreateSkillByText("星", 1));
  Books(kArt, 1);
  Books(kMove, 1);
  player->resTimed = 100000;
  Open();
  Tab(2);
  // The art is refused at once; the move after its question.
  Press(Row(panel->wxCotentTr.Get(), 1));
  EXPECT_EQ(ctl->tipLayout->TitleText(), BagPanel::kTooManyTitle);
  EXPECT_EQ(Tips(), BagPanel::kTooManyTip);
  CloseTips();
  Press(Row(panel->wxCotentTr.Get(), 0));
  Yes();
  EXPECT_EQ(Tips(), BagPanel::kTooManyTip);
  EXPECT_FALSE(hero->HasSkill(kMove));
  EXPECT_FALSE(hero->HasSkill(kArt));
  EXPECT_EQ(player->resTimed, 100000);
}

TEST_F(BagPanelTest, ALearnedArtIsRaisedAtAnyLevelAndTheLastBookTakesItsRow) {
  auto art = SkillFactory::CreateSkillByText(std::string(kArt), 1);
  hero->zySkills.push_back(art);
  art->SetExpForLevel(art->GetMaxLevel());
  const int exp = art->GetExp();
  Books(kArt, 1);
  Open();
  Tab(2);
  Press(Row(panel->wxCotentTr.Get(), 0));
  Yes();
  EXPECT_EQ(Tips(), std::string(kArt) + std::string(BagPanel::kRaisedTip) + std::string(BagPanel::kTopLevelSuffix));
  EXPECT_EQ(art->GetExp(), exp);  // at the cap already
  EXPECT_FALSE(bag->FindItemInList4Alt(kArt, 1));
  EXPECT_TRUE(ShownRows(panel->wxCotentTr.Get()).empty());
}

TEST_F(BagPanelTest, FragmentsAndBooksSellAtTheirPricesAndRowsFollowTheCount) {
  const std::string fragmentId = std::string(kMove) + std::string(SkillBookItem::kFragmentSuffix);
  auto fragment = Books(fragmentId, 2);
  auto book = Books(kMove, 3);
  ASSERT_TRUE(fragment && book);
  Open();
  Tab(2);
  // Newest first: the book's row, then the fragments' (which have no read button).
  engine::Object* bookRow = Row(panel->wxCotentTr.Get(), 0);
  engine::Object* fragmentRow = Row(panel->wxCotentTr.Get(), 1);
  EXPECT_EQ(TextOf(fragmentRow, BagPanel::kNameChild), fragmentId);
  EXPECT_FALSE(BookAction(fragmentRow)->ActiveSelf());
  EXPECT_TRUE(BookAction(bookRow)->ActiveSelf());

  const float rate = book->skillGrade + 0.3f;
  const int fragmentPrice = static_cast<int>(rate * 15.0f);
  const int bookPrice = static_cast<int>(rate * static_cast<float>(book->needCount) * 15.0f);
  EXPECT_EQ(fragment->GetSalePrice(), fragmentPrice);
  EXPECT_EQ(book->GetSalePrice(), bookPrice);

  const int gold = player->resYl;
  ButtonOf(bookRow, std::string(BagPanel::kBookGroupChild) + "/" + std::string(BagPanel::kSellChild))->Click();
  EXPECT_EQ(ctl->hdslLayout->maxAmount, 3);
  Sell(2);
  EXPECT_EQ(player->resYl, gold + 2 * bookPrice);
  EXPECT_EQ(TextOf(bookRow, BagPanel::kCountChild), std::string(BagPanel::kCountPrefix) + "1");
  CloseTips();
  ButtonOf(fragmentRow, std::string(BagPanel::kBookGroupChild) + "/" + std::string(BagPanel::kSellChild))->Click();
  Sell(2);
  EXPECT_EQ(player->resYl, gold + 2 * bookPrice + 2 * fragmentPrice);
  EXPECT_TRUE(fragmentRow->IsPendingDestroy());
  EXPECT_FALSE(bag->FindItemInList4Alt(fragmentId, 1));
  EXPECT_EQ(Names(panel->wxCotentTr.Get()), std::vector<std::string>{std::string(kMove)});
}

TEST_F(BagPanelTest, SellModeSellsTheRowsOfTheTabOnScreen) {
  auto sword = Carry(9);
  auto spare = Spare(10);
  spare->count = 3;
  auto goods = Make(ItemIds::Cons(30));
  goods->count = 4;
  bag->consumables.push_back(goods);
  Books(kMove, 1);
  Open();
  MsgCenter::GetInstance().Post(Type::Pack_Sell);
  engine::Object* spareRow = Row(panel->byCotentTr.Get(), 0);
  ASSERT_EQ(ButtonOf(spareRow, BagPanel::kActionChild)->Label()->text, BagPanel::kSellLabel);
  const int gold = player->resYl;
  Press(spareRow);
  Sell(1);
  EXPECT_EQ(player->resYl, gold + spare->GetSaleUnitPrice());
  EXPECT_EQ(TextOf(spareRow, BagPanel::kCountChild), std::string(BagPanel::kCountPrefix) + "2");
  CloseTips();
  // The next ordinary build of the tab puts the labels back.
  Tab(1);
  Tab(0);
  EXPECT_EQ(ButtonOf(Row(panel->czContentTr.Get(), 0), BagPanel::kActionChild)->Label()->text, BagPanel::kSpareLabel);

  // On the consumables' tab their rows sell too, the whole stack at once.
  Tab(1);
  MsgCenter::GetInstance().Post(Type::Pack_Sell);
  engine::Object* goodsRow = Row(panel->scCotentTr.Get(), 0);
  Press(goodsRow);
  Sell(4);
  EXPECT_EQ(player->resYl, gold + spare->GetSaleUnitPrice() + 4 * (goods->price / 2));
  EXPECT_TRUE(bag->consumables.empty());
  EXPECT_TRUE(goodsRow->IsPendingDestroy());
  CloseTips();
  // Other items sell from their own list.
  auto chest = Make(ItemIds::Chest(1));  // an item without a use
  ASSERT_TRUE(chest && chest->isChest && chest->noUse);
  chest->count = 2;
  bag->otherItems.push_back(chest);
  bag->otherChanged = true;
  Tab(3);
  MsgCenter::GetInstance().Post(Type::Pack_Sell);
  Press(Row(panel->qtCotentTr.Get(), 0));
  Sell(2);
  EXPECT_TRUE(bag->otherItems.empty());
  EXPECT_TRUE(ShownRows(panel->qtCotentTr.Get()).empty());
  CloseTips();
  // On the books' tab the read button stays a read button.
  Tab(2);
  MsgCenter::GetInstance().Post(Type::Pack_Sell);
  EXPECT_EQ(BookAction(Row(panel->wxCotentTr.Get(), 0))->GetComponent<engine::Button>()->Label()->text,
            BagPanel::kReadLabel);
  EXPECT_EQ(bag->carriedItems, ItemList{sword});
}

TEST_F(BagPanelTest, HidingInABattleRefreshesItsItemButtonsAndTheSaveWaitsForTheMap) {
  Carry(9);
  Carry(10);
  Spare(17);
  Open();
  Press(Row(panel->byCotentTr.Get(), 0));
  ASSERT_TRUE(panel->bagChanged);
  BattleOn();
  const int saves = player->saveCount;
  const int refreshes = ctl->btlCtl->btlUIHandle->itemButtonRefreshes;
  panel->btnClose->Click();
  Frame();
  Frame();
  EXPECT_EQ(ctl->btlCtl->btlUIHandle->itemButtonRefreshes, refreshes + 1);
  EXPECT_EQ(player->saveCount, saves);
  EXPECT_TRUE(panel->bagChanged);

  BattleOff();
  Open();
  panel->btnClose->Click();
  Frame();
  Frame();
  EXPECT_EQ(player->saveCount, saves + 1);
  EXPECT_FALSE(panel->bagChanged);
  Open();
  panel->btnClose->Click();
  Frame();
  Frame();
  EXPECT_EQ(player->saveCount, saves + 1);
}

// What the text front-end draws of the screen, and a row's action reached by its number.
TEST_F(BagPanelTest, TheTextFrontEndShowsTheRowsAndTapsThem) {
  Carry(9);
  auto spare = Spare(10);
  Open();
  CloseTips();
  const app::Screen screen = app::ScreenRenderer::Render();
  EXPECT_NE(screen.text.find("== Canvas/npLayout =="), std::string::npos) << screen.text;
  EXPECT_NE(screen.text.find(std::string(ItemIds::Equip(9))), std::string::npos);
  const std::string carry = "] " + std::string(BagPanel::kCarryLabel);
  const size_t at = screen.text.find(carry);
  ASSERT_NE(at, std::string::npos) << screen.text;
  const size_t open = screen.text.rfind('[', at);
  const int number = std::stoi(screen.text.substr(open + 1, at - open - 1));
  const app::Control* control = screen.At(number);
  ASSERT_TRUE(control && control->widget);
  static_cast<engine::Button*>(control->widget.Get())->Click();
  EXPECT_EQ(bag->carriedItems.back(), spare);
}

}  // namespace
}  // namespace game::test
