// The skill panel: its list for a slot, putting a skill into the slot, bought ZY levels,
// book upgrades, forgetting and the openings it refuses.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "battle/BtlUnit.h"
#include "core/Utils.h"
#include "panels/SkillLayout.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"

namespace game::test {
namespace {

using Type = MsgCenter::Type;

// Checks what the skill panel does to the hero's skill lists, the player's currency and the bag,
// and separately the price arithmetic behind ZY levels. A panel test fills the hero's lists, posts
// Skill_Open with a table made from the hero, a skill class and a slot, and clicks a button in one
// of the rows. Buying, upgrading and forgetting first raise a question that Yes() confirms, while
// putting a skill into a slot acts on the click. PostRecorder counts the UnitInfo_Refresh messages
// that tell the unit screen about a change.
constexpr std::string_view kArt = "紫金心经";  // ZY, grade 1.0

TEST(SkillPrices, AZyLevelCostsWhatIsLeftOfItAsItsProgressTextShows) {
  // At 40.0 percent progress 60 percent of 1100 is left, which is 660. At 99.9 percent the
  // remainder is 1.1, which becomes 1.
  EXPECT_EQ(Skill::PriceFromProgress("40.0", 1100), 660);
  EXPECT_EQ(Skill::PriceFromProgress("0.0", 1100), 1100);
  EXPECT_EQ(Skill::PriceFromProgress("99.9", 1100), 1);
  // A level-2 art of grade 1.0 has the full price 1100.
  auto art = SkillFactory::CreateSkillByText(std::string(kArt), 2);
  EXPECT_EQ(art->GetLevelUpCost(), 1100);
  // Adds two fifths of a level, so the art is priced part way through its level. The expected
  // price is worked out from the art's own progress text, which ties the price to what the player
  // reads.
  art->SetExp(art->GetExp() + art->GetExpPerLevel() * 2 / 5);
  EXPECT_EQ(art->GetZyLevelPrice(), Skill::PriceFromProgress(art->GetExpPercentText(), 1100));
}

class SkillLayoutTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    panel = dynamic_cast<SkillLayout*>(ctl->skillLayout.Get());
    ASSERT_NE(panel, nullptr);
  }
  // Builds a skill by hand instead of through SkillFactory, so a test can use short names and
  // whatever level it needs.
  static std::shared_ptr<Skill> Named(const std::string& name, SkillClassType type, int level) {
    auto s = Skill::Create();
    s->SetClassType(type);
    s->Configure(name, 1.0f, level, 0, 12);
    return s;
  }
  void Open(SkillClassType type, int slot) {
    MsgCenter::GetInstance().Post(Type::Skill_Open, SkillLayout::MakeOpenTable(hero, type, slot));
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (engine::Object* row : ShownRows(panel->contentTr.Get())) {
      const std::string text = TextOf(row, SkillLayout::kTextChild);
      // A row's text starts with the skill name, followed by the separator and the level part.
      // Without a separator find gives npos, and substr then keeps the whole text.
      names.push_back(text.substr(0, text.find(SkillLayout::kSeparator)));
    }
    return names;
  }
  // Reads the shown rows afresh on each call, so it follows a reopened or refilled list. The index
  // is not checked and must be below the number of shown rows.
  engine::Object* Row(int i) const { return ShownRows(panel->contentTr.Get())[static_cast<size_t>(i)]; }
  // The action and upgrade buttons sit under a common child of the row. The forget button hangs
  // directly on the row and is looked up without this helper.
  static std::string Path(std::string_view child) {
    return std::string(SkillLayout::kButtonsChild) + "/" + std::string(child);
  }
  static bool Shows(engine::Object* row, const std::string& path) { return row->Find(path)->ActiveSelf(); }

  SkillLayout* panel = nullptr;
};

TEST_F(SkillLayoutTest, AMoveTakesTheSlotAndTheMoveThereTakesItsOldOne) {
  auto a = Named("A", SkillClassType::ZS, 3);
  auto b = Named("B", SkillClassType::ZS, 3);
  auto c = Named("C", SkillClassType::ZS, 3);
  hero->allZsSkills = {a, b, c};
  // Slots 0 and 1 hold the same objects as the full list. Opening slot 1 leaves out B, which is
  // already there, but still offers A from the other slot.
  hero->zsSkills = {a, b};
  // Gives the moves some charge, so the zeros checked after the swap show that changing slots
  // resets it.
  for (auto& s : hero->allZsSkills) s->AddCharge(50.0f);
  Open(SkillClassType::ZS, 1);
  ASSERT_TRUE(panel->IsShown());
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "C"}));
  // Slotted skills cannot be forgotten here.
  EXPECT_FALSE(Row(0)->Find(SkillLayout::kForgetChild)->ActiveSelf());
  EXPECT_TRUE(Row(1)->Find(SkillLayout::kForgetChild)->ActiveSelf());

  PostRecorder posts;
  // A goes from slot 0 to slot 1, and B moves into the slot A left. B is now first and therefore
  // primary.
  ButtonOf(Row(0), Path(SkillLayout::kActionChild))->Click();
  EXPECT_EQ(hero->zsSkills, (SkillList{b, a}));
  EXPECT_TRUE(b->IsPrimary());
  EXPECT_FALSE(a->IsPrimary());
  EXPECT_EQ(a->GetCharge(), 0.0f);
  EXPECT_EQ(b->GetCharge(), 0.0f);
  EXPECT_EQ(posts.Count(Type::UnitInfo_Refresh), 1);
  EXPECT_FALSE(panel->IsShown());

  hero->zsSkills = {a, b};
  Open(SkillClassType::ZS, 1);
  // Row 1 is C, which holds no slot. It replaces B in slot 1, and B stays in the full list of
  // learned moves.
  ButtonOf(Row(1), Path(SkillLayout::kActionChild))->Click();
  EXPECT_EQ(hero->zsSkills, (SkillList{a, c}));
  EXPECT_EQ(hero->allZsSkills.size(), 3u);
  // B is no longer slotted: its row offers forgetting.
  Open(SkillClassType::ZS, 0);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"B", "C"}));
  EXPECT_TRUE(Row(0)->Find(SkillLayout::kForgetChild)->ActiveSelf());
}

TEST_F(SkillLayoutTest, MovesInABattleBelongToItsHeroAndInnerArtsStayPut) {
  auto a = Named("A", SkillClassType::ZS, 3);
  auto b = Named("B", SkillClassType::ZS, 3);
  hero->allZsSkills = {a, b};
  hero->zsSkills = {a};
  auto x = Named("X", SkillClassType::SXF, 3);
  auto y = Named("Y", SkillClassType::SXF, 3);
  hero->allSxfSkills = {x, y};
  hero->sxfSkills = {x};
  BattleOn();
  // Kept inactive: only its identity counts here.
  engine::Object* unitObj = ctl->btlCtl->GetObject()->CreateChild("heroUnit");
  unitObj->SetActive(false);
  auto* unit = unitObj->AddComponent<BtlUnit>();
  // The battle's hero unit must be in place before the click, because a move slotted during battle
  // gets this unit as its owner.
  ctl->btlCtl->mHero = unit;

  Open(SkillClassType::SXF, 0);
  ButtonOf(Row(0), Path(SkillLayout::kActionChild))->Click();
  // In battle an inner art is refused with a tip: the panel closes and X keeps its slot.
  EXPECT_EQ(Tips(), SkillLayout::kInnerArtInBattleTip);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(hero->sxfSkills, SkillList{x});
  CloseTips();

  Open(SkillClassType::ZS, 0);
  ButtonOf(Row(0), Path(SkillLayout::kActionChild))->Click();
  EXPECT_EQ(hero->zsSkills, SkillList{b});
  // GetOwner is compared through the SkillOwner base, so the unit is cast to that base before the
  // pointers are compared.
  EXPECT_EQ(b->GetOwner(), static_cast<SkillOwner*>(unit));
}

TEST_F(SkillLayoutTest, ABoughtZyLevelCostsItsPriceAndIsRefusedWhenShort) {
  auto art = SkillFactory::CreateSkillByText(std::string(kArt), 2);
  art->SetExp(art->GetExp() + art->GetExpPerLevel() * 2 / 5);
  hero->zySkills = {art};
  const int price = art->GetZyLevelPrice();
  player->lvTimed = 10;  // room for the price under the cap
  // One unit short of the price, the closest amount that must still be refused.
  player->resTimed = price - 1;
  Open(SkillClassType::ZY, 0);
  // Unlike the move lists, the ZY list shows the art that already fills the slot, since its button
  // buys a level instead of placing the art.
  ASSERT_EQ(Listed(), std::vector<std::string>{std::string(kArt)});
  engine::Button* buy = ButtonOf(Row(0), Path(SkillLayout::kActionChild));
  EXPECT_EQ(buy->Label()->text, SkillLayout::kBuyLevelLabel);
  buy->Click();
  EXPECT_EQ(Question(), Utils::FormatPlaces(SkillLayout::kBuyQuestion, {std::to_string(price)}));
  // The shortage is reported after the question is confirmed, not when the button is clicked.
  // Neither the level nor the currency changes.
  Yes();
  EXPECT_EQ(Tips(), SkillLayout::kCurrencyShortTip);
  EXPECT_EQ(art->GetLevel(), 2);
  EXPECT_EQ(player->resTimed, price - 1);
  CloseTips();

  player->resTimed = price;
  PostRecorder posts;
  // The button found earlier is clicked again, which relies on the refused purchase leaving the
  // panel and its row in place.
  buy->Click();
  Yes();
  EXPECT_EQ(art->GetLevel(), 3);
  // The price covers exactly the part of the level that was missing, so the art lands at the start
  // of level 3 with no progress carried over. Paying with the exact amount leaves 0.
  EXPECT_EQ(art->GetExpPercentText(), "0.0");
  EXPECT_EQ(player->resTimed, 0);
  EXPECT_TRUE(player->IsFlagSet(2));
  // The panel stays open after a purchase, so the row has to show the new level without being
  // reopened.
  EXPECT_EQ(TextOf(Row(0), SkillLayout::kTextChild), std::string(kArt) + " 第3层");
  ASSERT_EQ(posts.Count(Type::UnitInfo_Refresh), 1);
  EXPECT_TRUE(panel->IsShown());
}

TEST_F(SkillLayoutTest, RowsShowTheUpgradeFromLevelEightAndNothingToBuyAtTheTop) {
  auto low = Named("L7", SkillClassType::ZS, 7);
  auto high = Named("L9", SkillClassType::ZS, 9);
  auto top = Named("L12", SkillClassType::ZS, 12);
  hero->allZsSkills = {low, high, top};
  auto art = SkillFactory::CreateSkillByText(std::string(kArt), 1);
  // Puts the art at its highest level, where no further level can be bought. Its action button
  // must then be hidden, while forgetting is still offered.
  art->SetExpForLevel(art->GetMaxLevel());
  hero->zySkills = {art};
  Open(SkillClassType::ZS, 0);
  ASSERT_EQ(Listed(), (std::vector<std::string>{"L7", "L9", "L12"}));
  EXPECT_NE(TextOf(Row(0), SkillLayout::kTextChild).find("%"), std::string::npos);
  EXPECT_FALSE(Shows(Row(0), Path(SkillLayout::kUpgradeChild)));
  EXPECT_TRUE(Shows(Row(1), Path(SkillLayout::kUpgradeChild)));
  EXPECT_FALSE(Shows(Row(2), Path(SkillLayout::kUpgradeChild)));
  // A move at the top loses its upgrade button but can still be put into a slot, so its action
  // button stays.
  EXPECT_TRUE(Shows(Row(2), Path(SkillLayout::kActionChild)));
  Open(SkillClassType::ZY, 0);
  EXPECT_FALSE(Shows(Row(0), Path(SkillLayout::kActionChild)));
  EXPECT_TRUE(Row(0)->Find(SkillLayout::kForgetChild)->ActiveSelf());

  // A level-9 move takes six books.
  Open(SkillClassType::ZS, 0);
  // Upgrade books are found in the bag under the skill's own name. Exactly six are added, so
  // finding not even one afterwards proves that all six were used.
  bag->AddItemById("L9", 6);
  PostRecorder posts;
  ButtonOf(Row(1), Path(SkillLayout::kUpgradeChild))->Click();
  EXPECT_EQ(Question(), Utils::FormatPlaces(SkillLayout::kUpgradeQuestion, {"6", "L9"}));
  Yes();
  EXPECT_EQ(high->GetLevel(), 10);
  EXPECT_FALSE(bag->FindItemInList4Alt("L9", 1));
  EXPECT_EQ(posts.Count(Type::UnitInfo_Refresh), 1);
}

TEST_F(SkillLayoutTest, ForgettingAnArtTellsTheUnitScreenAndAMoveGoesQuietly) {
  auto move = Named("M", SkillClassType::ZS, 3);
  hero->allZsSkills = {move};
  auto art = SkillFactory::CreateSkillByText(std::string(kArt), 1);
  hero->zySkills = {art};
  // Records across both halves of the test. The count is still 0 after the move is forgotten, so
  // the 1 at the end comes from the art.
  PostRecorder posts;
  Open(SkillClassType::ZS, 0);
  ButtonOf(Row(0), std::string(SkillLayout::kForgetChild))->Click();
  Yes();
  EXPECT_TRUE(hero->allZsSkills.empty());
  // Forgetting a move also closes the panel.
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(posts.Count(Type::UnitInfo_Refresh), 0);

  Open(SkillClassType::ZY, 0);
  ButtonOf(Row(0), std::string(SkillLayout::kForgetChild))->Click();
  Yes();
  EXPECT_TRUE(hero->zySkills.empty());
  EXPECT_EQ(posts.Count(Type::UnitInfo_Refresh), 1);
}

TEST_F(SkillLayoutTest, ATableWithoutASlotOpensNothing) {
  SkillLayout::OpenTable table = SkillLayout::MakeOpenTable(hero, SkillClassType::ZS, 0);
  table.erase(std::string(SkillLayout::kSlotKey));
  // Posted directly because the Open helper builds a complete table. With the slot key missing the
  // message must be ignored and the panel stay hidden.
  MsgCenter::GetInstance().Post(Type::Skill_Open, table);
  EXPECT_FALSE(panel->IsShown());
  // The counter line shows the hero's learned skills and the limit.
  hero->allZsSkills = {Named("A", SkillClassType::ZS, 1)};
  Open(SkillClassType::ZS, 0);
  // The count comes from the hero's skills, while the limit comes from the player.
  EXPECT_EQ(panel->textPoint->text, std::string(SkillLayout::kPointHead) + std::to_string(hero->CountSkills()) + "/" +
                                        std::to_string(player->GetLimitFromLeader()));
}

}  // namespace
}  // namespace game::test
