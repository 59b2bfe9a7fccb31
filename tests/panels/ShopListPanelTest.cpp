// The city shop and teaching screen, and the follower list, on the game scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "data/ChestItem.h"
#include "data/ItemIds.h"
#include "engine/Toggle.h"
#include "items/ItemDb.h"
#include "items/ZsShopLayout.h"
#include "missions/MissionTplBase.h"
#include "panels/BagPanel.h"
#include "panels/FollowerListPanel.h"
#include "panels/ShopListPanel.h"
#include "panels/UnitInfoView.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "world/CtyInfo.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"
#include "world/TeamFactory.h"

namespace game::test {
namespace {

using Type = MsgCenter::Type;

// Opens the shop, teaching and follower screens by posting messages to MsgCenter, then works them
// through the buttons of the rows they show. A test first sets up the hero, sect, wallet or bag,
// posts the opening message with the stock or teachings as its payload, and finds row texts and
// buttons by child path. Results are read from the tip text and from the player, bag and sect that
// the click should have changed. The fixture ties the hero to a sect beforehand, because teaching
// is paid from that sect's points.
constexpr std::string_view kMove = "三绝剑法";  // a ZS move
constexpr std::string_view kArt = "紫金心经";   // a ZY art

class ShopListPanelTest : public PanelFixture {
 protected:
  // The base SetUp runs first because ctl and hero are used right after it. A fatal assertion here
  // keeps the test body from running, so the tests can use shop and sect without checking them for
  // null.
  void SetUp() override {
    PanelFixture::SetUp();
    shop = dynamic_cast<ShopListPanel*>(ctl->cjgLayout.Get());
    ASSERT_TRUE(shop);
    hero->menPai = std::string(SectMgr::kSectKeys[0]);
    sect = SectMgr::GetInstanceSect().GetSect(hero->menPai);
    ASSERT_TRUE(sect);
  }
  std::vector<engine::Object*> Rows() const { return ShownRows(shop->contentTr.Get()); }
  static std::string Name(engine::Object* row) { return TextOf(row, ShopListPanel::kNameChild); }
  static engine::Button* Action(engine::Object* row) { return ButtonOf(row, ShopListPanel::kActionChild); }
  // Wraps the teachings in a mission object that can be posted like a battle description. The four
  // strings of an entry are the skill name, the sect rank it needs, its cost in sect points and
  // the level it needs; the refusal cases below break the last three one at a time.
  std::shared_ptr<MissionTplBase> Home(std::vector<MissionEntry> entries) {
    auto home = std::make_shared<MissionTplBase>();
    home->teachings = std::move(entries);
    return home;
  }
  // Takes the base pointer type, so the MissionTplBase from Home converts to BtlInfo and goes the
  // same way as a plain stock description.
  void Open(Type type, const std::shared_ptr<BtlInfo>& info) { MsgCenter::GetInstance().Post(type, info); }

  ShopListPanel* shop = nullptr;
  std::shared_ptr<SectInfo> sect;
};

// The hall of a battle map's place opens on the book stall of the place's level: the city's
// level shown (stored + 1), at most the third stall; its books are goods rows.
TEST_F(ShopListPanelTest, TheHallShowsTheBookStallOfItsPlacesLevel) {
  const struct {
    int cityLevel;
    // Stored level 0 shows as 1 and opens the first stall, 1 shows as 2 and opens the second, 2
    // shows as 3 and opens the third. Level 5 would show as 6, so the cap brings it back to the
    // third stall and the same first book, 65.
    int firstBook;
  } cases[] = {{0, 105}, {1, 53}, {2, 65}, {5, 65}};
  for (const auto& c : cases) {
    auto info = BtlInfo::MakeBtlInfo(ctl, "洛阳", 23, BtlInfo::Type::Normal);
    ASSERT_TRUE(info->cityInfo);
    info->cityInfo->level = c.cityLevel;
    // Hidden before each post, so that IsShown proves this case's message opened the screen and
    // not the one before.
    shop->Hide();
    MsgCenter::GetInstance().Post(Type::CJG_Enter, info);
    ASSERT_TRUE(shop->IsShown()) << c.cityLevel;
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 5u) << c.cityLevel;
    EXPECT_EQ(Name(rows[0]), ItemDb::Book(c.firstBook)) << c.cityLevel;
    const auto book = ItemDb::GetInstanceItemDb().MakeSkillBookItem(ItemDb::Book(c.firstBook));
    EXPECT_EQ(Action(rows[0])->Label()->text,
              std::string(ShopListPanel::kPricePrefix) + std::to_string(book->GetStoredInt10()));
  }
}

TEST_F(ShopListPanelTest, EachLearnedMoveOrArtHidesOneTeachingAndZyArtsHideNone) {
  // Three teachings are offered below. The learned move removes one of its two equal entries and
  // leaves the other, while the learned ZY art removes nothing, which leaves two rows.
  hero->LearnSkill(SkillFactory::CreateSkillByText(std::string(kMove), 1));
  hero->LearnSkill(SkillFactory::CreateSkillByText(std::string(kArt), 1));
  Open(Type::XW_Open, Home({{std::string(kMove), "0", "10", "1"},
                            {std::string(kMove), "0", "10", "1"},
                            {std::string(kArt), "0", "10", "1"}}));
  ASSERT_TRUE(shop->IsShown());
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Name(rows[0]), std::string(kMove));
  EXPECT_EQ(Name(rows[1]), std::string(kArt));
  EXPECT_EQ(Action(rows[0])->Label()->text, std::string(ShopListPanel::kPointsPrefix) + "10");
}

TEST_F(ShopListPanelTest, TeachingRefusalsPayNothingAndALearnedSkillHidesTheScreen) {
  const std::string other = "太极剑法";
  ASSERT_TRUE(SkillFactory::CreateSkillByText(other, 1));
  // Rank 2 and 100 points are set so that each refusal case fails on one condition: rank 3 is
  // above 2, level 999 is out of the hero's reach, and a cost of 101 is one point more than the
  // sect holds.
  hero->sectRank = 2;
  sect->points = 100;
  struct Case {
    MissionEntry entry;
    std::string tip;
  } cases[] = {
      {{other, "3", "10", "1"}, std::string(ShopListPanel::kRankLowTip)},
      {{other, "0", "10", "999"}, std::string(ShopListPanel::kLevelLowTip)},
      {{other, "0", "101", "1"}, std::string(ShopListPanel::kPointsShortTip)},
  };
  for (const Case& c : cases) {
    // Clears the tip of the case before, so the comparison below sees this case's refusal.
    CloseTips();
    Open(Type::XW_Open, Home({c.entry}));
    ASSERT_EQ(Rows().size(), 1u);
    Action(Rows()[0])->Click();
    EXPECT_EQ(Tips(), c.tip);
    EXPECT_EQ(sect->points, 100);
    EXPECT_EQ(hero->CountSkills(), 0);
    EXPECT_TRUE(shop->IsShown());
  }
  CloseTips();
  // The needed rank equals the hero's rank, which is enough. The cost of 40 leaves 60 of the 100
  // points, which also shows that the refusals above took nothing.
  Open(Type::XW_Open, Home({{other, "2", "40", "1"}}));
  Action(Rows()[0])->Click();
  EXPECT_EQ(sect->points, 60);
  EXPECT_EQ(hero->CountSkills(), 1);
  EXPECT_FALSE(shop->IsShown());
}

TEST_F(ShopListPanelTest, AStockCountMultipliesThePriceWhileAStepAddsOneItem) {
  auto info = std::make_shared<BtlInfo>();
  const std::string cons(ItemIds::Cons(1));
  const int value = ItemDb::GetInstanceItemDb().CreateItem(cons)->GetStoredInt10();
  // With a value of zero the price checks below would hold whatever the multiplier was.
  ASSERT_GT(value, 0);
  info->shopCY = {cons + "×3"};
  info->shopJS = {cons};
  info->shopWQ = {std::string(ItemIds::Equip(9)), std::string(ItemIds::Equip(10))};
  Open(Type::Shop_CY_Open, info);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Name(Rows()[0]), cons + "×3");
  EXPECT_EQ(Action(Rows()[0])->Label()->text, std::string(ShopListPanel::kPricePrefix) + std::to_string(3 * value));
  // Adds the difference to what the player already has, so the wallet stands at 100000 before
  // buying and the sum paid can be checked exactly.
  player->AddStoredInt1Capped(100000 - player->GetStoredInt1(), true);
  Action(Rows()[0])->Click();
  HdslLayout* dialog = ctl->hdslLayout.Get();
  ASSERT_TRUE(dialog->shown);
  EXPECT_EQ(dialog->maxAmount, 50);
  // Two steps are bought at the row price of 3 * value, so 6 * value is paid. The bag gains one
  // item per step, not three: finding 2 succeeds and finding 3 fails, so it holds exactly two.
  Sell(2);
  EXPECT_EQ(player->GetStoredInt1(), 100000 - 2 * 3 * value);
  ASSERT_TRUE(bag->FindItemAnyList(cons, 2));
  EXPECT_FALSE(bag->FindItemAnyList(cons, 3));

  Open(Type::Shop_JS_Open, info);
  EXPECT_EQ(Action(Rows()[0])->Label()->text, std::string(ShopListPanel::kPricePrefix) + std::to_string(3 * value));
  Open(Type::Shop_WQ_Open, info);
  ASSERT_EQ(Rows().size(), 2u);
  // Shop_ZZ_Open keeps the rows of the list built before.
  Open(Type::Shop_ZZ_Open, info);
  ASSERT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Name(Rows()[1]), std::string(ItemIds::Equip(10)));
}

TEST_F(ShopListPanelTest, TheSameDescriptionKeepsItsCachedListsAndANewOneRebuildsThem) {
  auto first = std::make_shared<BtlInfo>();
  first->shopWQ = {std::string(ItemIds::Equip(9))};
  first->shopJS = {std::string(ItemIds::Cons(1))};
  Open(Type::Shop_WQ_Open, first);
  Open(Type::Shop_JS_Open, first);
  // The cache keeps the address of the list inside the posted description, not a copy, so the test
  // compares pointers. Slot 0 belongs to the WQ list and slot 1 to the JS list.
  EXPECT_EQ(shop->stockLists[0], &first->shopWQ);
  EXPECT_EQ(shop->stockLists[1], &first->shopJS);
  Open(Type::Shop_WQ_Open, first);
  EXPECT_EQ(shop->stockLists[1], &first->shopJS);
  auto second = std::make_shared<BtlInfo>();
  second->shopWQ = {std::string(ItemIds::Equip(10)), std::string(ItemIds::Equip(11))};
  Open(Type::Shop_WQ_Open, second);
  EXPECT_EQ(shop->stockLists[0], &second->shopWQ);
  // A new description drops the slots of the old one. JS has not been opened for the second
  // description, so its slot is null and no longer points into the first.
  EXPECT_EQ(shop->stockLists[1], nullptr);
  EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(ShopListPanelTest, ARecipeMissingItsSecondMaterialTakesAndPaysNothing) {
  const std::string recipe(ItemIds::Chest(12));
  const std::string small(ItemIds::Chest(11));
  const std::string herb(ItemIds::Cons(71));
  auto info = std::make_shared<BtlInfo>();
  info->shopShi = {recipe};
  Open(Type::Shop_Shi_Open, info);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Action(Rows()[0])->Label()->text, "木材6000");
  // Tops the wood up to 8000, enough for the price of 6000. The first try can then fail on
  // materials alone, and the second leaves 2000.
  player->AddStoredInt3Capped(8000 - player->GetStoredInt3(), true);
  bag->AddItemById(small, 2);
  Action(Rows()[0])->Click();
  // The first material is in the bag, so the tip names the herb. The wood and both small chests
  // must still be there, which means all materials are checked before anything is taken.
  EXPECT_EQ(Tips(), herb + std::string(ShopListPanel::kMissingText));
  EXPECT_EQ(player->GetStoredInt3(), 8000);
  EXPECT_TRUE(bag->FindItemAnyList(small, 2));
  CloseTips();
  bag->AddItemById(herb, 1);
  Action(Rows()[0])->Click();
  EXPECT_EQ(player->GetStoredInt3(), 2000);
  EXPECT_TRUE(bag->FindItemAnyList(recipe, 1));
  EXPECT_FALSE(bag->FindItemAnyList(herb, 1));
  CloseTips();
  ButtonOf(Rows()[0], std::string(ShopListPanel::kActionChild) + "/" + std::string(ShopListPanel::kSourcesChild))
      ->Click();
  // rfind with position 0 tests whether the tip starts with the heading; the text after it is not
  // compared.
  EXPECT_EQ(Tips().rfind(std::string(ZsShopLayout::kSourcesHead), 0), 0u);
}

TEST_F(ShopListPanelTest, TheFollowerToggleWritesTheFlagAndANameOpensTheUnitView) {
  auto* list = dynamic_cast<FollowerListPanel*>(ctl->cmLayout.Get());
  ASSERT_TRUE(list);
  const auto* ids = TeamFactory::GetTeamFactory().GetSectRoster(std::string(TeamFactory::kRosterKeys[0]));
  // The roster lookup may give null, so the pointer is tested before size is called. Two ids are
  // needed because both are put on the follower list.
  ASSERT_TRUE(ids && ids->size() >= 2);
  player->followerIds = {(*ids)[0], (*ids)[1]};
  // Set before the screen opens, since the toggle is expected to show the flag as it stood at
  // opening. Later changes go the other way, from toggle to flag.
  player->followersJoin = true;
  MsgCenter::GetInstance().Post(Type::SuiCong_Open);
  ASSERT_TRUE(list->IsShown());
  EXPECT_TRUE(list->allToggle->IsOn());
  const auto rows = ShownRows(list->tzTr.Get());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(TextOf(rows[1], FollowerListPanel::kNameChild), (*ids)[1]);
  list->allToggle->SetIsOn(false);
  EXPECT_FALSE(player->followersJoin);
  list->allToggle->SetIsOn(true);
  EXPECT_TRUE(player->followersJoin);
  ButtonOf(rows[0], std::string(FollowerListPanel::kNameChild) + "/" + std::string(FollowerListPanel::kNameButton))
      ->Click();
  ASSERT_TRUE(ctl->dwxx2Layout->shownUnit);
  EXPECT_EQ(ctl->dwxx2Layout->shownUnit->unitId, (*ids)[0]);
  // The unit view opened from this list shows the follower without its pack button.
  EXPECT_FALSE(ctl->dwxx2Layout->btnPack->GetObject()->ActiveSelf());
}

}  // namespace
}  // namespace game::test
