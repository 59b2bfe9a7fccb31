// The limits the screens hold the player to, reached through their own buttons: teaching stops
// at the learnable count, a gift uses up the items it gives from either bag list, and the
// treasure upgrade stops at its top level.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "core/GameGlobals.h"
#include "core/HdslLayout.h"
#include "core/MoreSelectDlg.h"
#include "engine/Ads.h"
#include "engine/Slider.h"
#include "missions/MissionTplBase.h"
#include "online/TreasureProfilePanel.h"
#include "panels/BagPanel.h"
#include "panels/ListRowTemplates.h"
#include "panels/ShopListPanel.h"
#include "panels/SongLayout.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

using Type = MsgCenter::Type;

class ScreenLimitsTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    hero->menPai = std::string(SectMgr::kSectKeys[0]);
  }
  // The quantity dialog the give button opened, set to n and confirmed.
  void ChooseQuantity(int n) {
    // SetValueWithoutNotify moves the slider without telling its listeners, so Refresh has to pass
    // the amount on before Confirm acts on it.
    HdslLayout* dialog = ctl->hdslLayout.Get();
    ASSERT_TRUE(dialog && dialog->shown);
    dialog->slider->SetValueWithoutNotify(static_cast<float>(n));
    dialog->Refresh(static_cast<float>(n));
    dialog->Confirm();
  }
};

// Tries to learn the same skill just below, at and above the limit. With comprehension 0 a hero
// with 11 skills learns a twelfth and one with 12 is refused; with 400 the limit is 400 / 40 + 12
// = 22, so 21 passes and 22 does not.
TEST_F(ScreenLimitsTest, TeachingStopsAtTheLearnableCountOfTheHerosComprehension) {
  auto* shop = dynamic_cast<ShopListPanel*>(ctl->cjgLayout.Get());
  ASSERT_TRUE(shop);
  std::shared_ptr<SectInfo> sect = SectMgr::GetInstanceSect().GetSect(hero->menPai);
  ASSERT_TRUE(sect);
  const std::string taught = "太极剑法";
  // HasSkill is asked by the skill's own name, which is taken from a created skill and not assumed
  // to equal the text it was made from.
  const std::string taughtName = SkillFactory::CreateSkillByText(taught, 1)->GetName();
  struct Row {
    int wuXing;
    int known;  // skills the hero holds already
    bool learned;
  };
  // The limit is comprehension / 40 + 12: 12 at 0, 22 at 400.
  const Row rows[] = {{0, 11, true}, {0, 12, false}, {0, 13, false}, {400, 21, true}, {400, 22, false}};
  for (const Row& row : rows) {
    CloseTips();
    hero->wuXing = row.wuXing;
    // The skill learned in an earlier round has to go as well, or HasSkill would be true before
    // the click. The lists are then filled with copies of one filler skill until CountSkills
    // reaches the wanted number, so repeated skills count separately.
    hero->allZsSkills.clear();
    hero->zsSkills.clear();
    hero->allSxfSkills.clear();
    hero->zySkills.clear();
    while (hero->CountSkills() < row.known) hero->allSxfSkills.push_back(SkillFactory::CreateSkillByText("星", 1));
    sect->points = 100;
    auto home = std::make_shared<MissionTplBase>();
    // The 40 is the price in sect points: 100 points become 60 when the skill is learned.
    home->teachings = {{taught, "0", "40", "1"}};
    MsgCenter::GetInstance().Post(Type::XW_Open, home);
    ASSERT_TRUE(shop->IsShown());
    // From here to the end of the round this name hides the table of cases that the loop runs
    // over.
    const auto rows = ShownRows(shop->contentTr.Get());
    ASSERT_EQ(rows.size(), 1u);
    ButtonOf(rows[0], ShopListPanel::kActionChild)->Click();
    EXPECT_EQ(hero->HasSkill(taughtName), row.learned) << row.wuXing << " with " << row.known;
    EXPECT_EQ(hero->CountSkills(), row.known + (row.learned ? 1 : 0));
    EXPECT_EQ(sect->points, row.learned ? 60 : 100) << "a refusal costs nothing";
    if (!row.learned) {
      EXPECT_EQ(ctl->tipLayout->TitleText(), BagPanel::kTooManyTitle);
      EXPECT_EQ(Tips(), BagPanel::kTooManyTip);
      shop->Hide();
    }
  }
}

TEST_F(ScreenLimitsTest, AGiftUsesUpTheItemsItGivesFromEitherBagList) {
  auto* song = static_cast<SongLayout*>(ctl->songLayout.Get());
  ASSERT_NE(song, nullptr);
  struct Row {
    bool otherList;  // held in the other-items list, else among the consumables
    int held;
    int given;
  };
  // A part of a stack and a whole stack from both lists, then a stack of one. Giving 2 of 6 leaves
  // 4 and the row; giving 6 of 6 leaves 0 and removes both.
  const Row rows[] = {{false, 6, 2}, {false, 6, 6}, {true, 6, 2}, {true, 6, 6}, {true, 1, 1}};
  for (const Row& row : rows) {
    bag->consumables.clear();
    bag->otherItems.clear();
    auto item = std::make_shared<ItemData>();
    item->id = "wine";
    item->gradeText = std::string(ItemData::kGradeTexts[1]);
    item->category = "美酒";
    item->count = row.held;
    (row.otherList ? bag->otherItems : bag->consumables).push_back(item);
    auto unit = std::make_shared<UnitData>();
    // The unit's category text contains the item's 美酒, and the item is the one gift the list is
    // expected to show.
    unit->category = "美酒珍宝";
    // A high limit leaves room for the favour to rise, which is checked at the end of the round.
    unit->favourMax = 100000;
    unit->sex = hero->sex;
    MsgCenter::GetInstance().Post(Type::Song_Open, unit);
    ASSERT_TRUE(song->IsShown());
    auto giftRows = ShownRows(song->contentTr.Get());
    ASSERT_EQ(giftRows.size(), 1u);
    ASSERT_TRUE(ButtonOf(giftRows[0], ListRowTemplates::kButton)->Click());
    ChooseQuantity(row.given);
    CloseTips();
    RunFor(0.1);
    const int left = row.held - row.given;
    // The test holds its own reference to the item, so its count can still be read after the stack
    // has left the bag.
    EXPECT_EQ(item->count, left) << row.otherList << " " << row.given;
    const ItemList& list = row.otherList ? bag->otherItems : bag->consumables;
    EXPECT_EQ(list.size(), left > 0 ? 1u : 0u) << "a stack given away leaves its list";
    giftRows = ShownRows(song->contentTr.Get());
    ASSERT_EQ(giftRows.size(), left > 0 ? 1u : 0u);
    if (left > 0) {
      EXPECT_EQ(TextOf(giftRows[0], ListRowTemplates::kDescLabel), std::to_string(left));
    }
    EXPECT_GT(unit->favour, 0);
    // Hidden again so that the next round's shown check depends on its own message.
    song->Hide();
  }
}

TEST_F(ScreenLimitsTest, TheTreasureUpgradeStopsAtTheTopLevel) {
  auto* panel = ctl->jqLayout.Get();
  ASSERT_NE(panel, nullptr);
  GameGlobals::treasureUpgradeOn = true;
  // One level below the top, so a single finished upgrade reaches 8.
  player->treasureTier = 7;
  player->treasureProgress = 0;
  player->treasureUsesText = "5_0";
  panel->Refresh();
  ASSERT_TRUE(panel->btnUp->GetObject()->ActiveSelf());
  // Upgrade, watch, and the advertisement runs to its end.
  ASSERT_TRUE(panel->btnUp->Click());
  ctl->sltLayout->Choose(1);
  // Runs one second past the advertisement's default delay, so its result has arrived before the
  // level is read. The first number of the uses text then falls from 5 to 4.
  RunFor(engine::Ads::kDefaultDelaySeconds + 1.0);
  EXPECT_EQ(player->treasureTier, 8);
  EXPECT_EQ(player->treasureUsesText, "4_0");
  EXPECT_FALSE(panel->btnUp->GetObject()->ActiveSelf()) << "nothing above the top level is offered";
  // A further step at the top changes neither the level nor the progress.
  const int progress = player->treasureProgress;
  CloseTips();
  // The button is hidden at the top level, so the step is called directly; the level limit has to
  // hold inside the step itself and not just through the hidden button.
  panel->OnUpgradeAdDone();
  EXPECT_EQ(player->treasureTier, 8);
  EXPECT_EQ(player->treasureProgress, progress);
  EXPECT_FALSE(panel->btnUp->GetObject()->ActiveSelf());
}

}  // namespace
}  // namespace game::test
