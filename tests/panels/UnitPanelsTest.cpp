// The unit information screen, the compact unit view and the second mode's sect browser.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "core/GameCtl2.h"
#include "core/Utils.h"
#include "data/ItemIds.h"
#include "data/SkillBookItem.h"
#include "engine/SceneManager.h"
#include "game/GameCtl2Scene.h"
#include "items/ItemDb.h"
#include "panels/SkillLayout.h"
#include "panels/UnitInfoPanel.h"
#include "panels/UnitInfoView.h"
#include "panels/UnitListPanel.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "world/SectMgr.h"
#include "world/TeamFactory.h"

namespace game::test {
namespace {

using Type = MsgCenter::Type;

// Checks number formatting, the unit information screen, the compact view and the sect browser.
// Tests give a unit its moves, open a panel by message or direct call, and compare the labels and
// buttons with the unit's data. A recorder catches the messages a click sends, so both their
// number and their payload can be tested. Panels do not follow the data by themselves: after
// changing the hero or the player, a test posts a refresh or open message before reading the
// labels. The sect browser runs in a scene of its own with a different controller.
constexpr std::string_view kMove = "三绝剑法";

// Makes a new skill object on each call, so two moves of the same name and level are still
// separate and can be reconfigured or reordered on their own.
std::shared_ptr<Skill> Move(std::string_view name, int level) {
  return SkillFactory::CreateSkillByText(std::string(name), level);
}

TEST(UnitInfoFormat, PercentsAreRoundedToThreeDecimalsWithTiesToEven) {
  EXPECT_EQ(UnitInfoPanel::FormatPercent(0.5f), "50%");
  // 12.3456 is rounded to 12.346. Zeros at the end are dropped, which is why 0.5 reads "50%" and
  // not "50.000%".
  EXPECT_EQ(UnitInfoPanel::FormatPercent(0.123456f), "12.346%");
  EXPECT_EQ(UnitInfoView::FormatPercent(0.0f), "0%");
  // Both values are exact in binary, so these are true ties: 0.0625 lies between 0.062 and 0.063
  // and goes to the even 2, and 0.1875 lies between 0.187 and 0.188 and goes to the even 8.
  EXPECT_EQ(Utils::FormatRounded(0.0625, 3), "0.062");
  EXPECT_EQ(Utils::FormatRounded(0.1875, 3), "0.188");
  EXPECT_EQ(Utils::FormatFixed(39.94, 1), "39.9");
  EXPECT_EQ(Utils::ParseDecimalOr("40.0", -1), 40.0);
  // Text that is not a plain decimal from start to end gives the fallback: empty text, a comma, a
  // plus sign, an exponent, "nan" or a trailing percent sign.
  for (const char* bad : {"", "4,5", "+4", "1e3", "nan", "4.0%"}) EXPECT_EQ(Utils::ParseDecimalOr(bad, -1), -1) << bad;
}

// The controller holds the panel under a more general type, so it is cast and tested once here,
// and tests can use its fields directly.
class UnitInfoTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    panel = dynamic_cast<UnitInfoPanel*>(ctl->dwxxLayout.Get());
    view = ctl->dwxx2Layout.Get();
    ASSERT_TRUE(panel && view);
  }
  std::string RowText(int i) const {
    return TextOf(panel->lytZSs[static_cast<size_t>(i)].Get(), UnitInfoPanel::kRowText);
  }
  engine::Button* Upgrade(int i) const {
    return ButtonOf(panel->lytZSs[static_cast<size_t>(i)].Get(), UnitInfoPanel::kUpgradeChild);
  }
  // Teaches the hero the move, which lands in the first free row; with no other moves learned that
  // is row 0.
  std::shared_ptr<Skill> Slot(int level) {
    auto s = Move(kMove, level);
    hero->LearnSkill(s);
    return s;
  }

  UnitInfoPanel* panel = nullptr;
  UnitInfoView* view = nullptr;
};

TEST_F(UnitInfoTest, SlotRowsOfferTheBookUpgradeFromLevelEightToEleven) {
  struct Case {
    int level;
    bool progress;
    bool upgrade;
  };
  // The cases sit on both sides of the two borders. Level 7 still shows its progress, 8 and 11
  // offer the book upgrade instead, and 12 has neither.
  for (const Case c : {Case{7, true, false}, Case{8, false, true}, Case{11, false, true}, Case{12, false, false}}) {
    SCOPED_TRACE(c.level);
    // Both lists are emptied, so the move of the previous case cannot linger and row 1 stays
    // blank.
    hero->zsSkills.clear();
    hero->allZsSkills.clear();
    auto s = Slot(c.level);
    MsgCenter::GetInstance().Post(Type::UnitInfo_Open);
    ASSERT_TRUE(panel->IsShown());
    const std::string shown = s->GetName() + " 第" + std::to_string(c.level) + "层";
    EXPECT_EQ(RowText(0), c.progress ? shown + "（" + s->GetExpPercentText() + "%）" : shown);
    EXPECT_EQ(Upgrade(0)->GetObject()->ActiveSelf(), c.upgrade);
    // Rows past the slots are blank.
    EXPECT_EQ(RowText(1), UnitInfoPanel::kBlank);
  }
  // Level 8 asks for three books.
  hero->zsSkills.clear();
  hero->allZsSkills.clear();
  Slot(8);
  MsgCenter::GetInstance().Post(Type::UnitInfo_Open);
  Upgrade(0)->Click();
  EXPECT_EQ(Question(), Utils::FormatPlaces(UnitInfoPanel::kUpgradeQuestion, {"3", std::string(kMove)}));
}

TEST_F(UnitInfoTest, ALevelTenUpgradeTakesExactlyNineBooksAndRefreshesOnce) {
  auto s = Slot(10);
  // One book short of the nine needed. The question is still asked, and the shortage shows after
  // the yes without taking a book or raising the level.
  bag->AddItemById(std::string(kMove), 8);
  MsgCenter::GetInstance().Post(Type::UnitInfo_Open);
  Upgrade(0)->Click();
  Yes();
  EXPECT_EQ(Tips(), Utils::FormatPlaces(UnitInfoPanel::kBooksShortFormat, {std::string(kMove)}));
  EXPECT_EQ(s->GetLevel(), 10);
  EXPECT_EQ(bag->FindItemInList4Alt(kMove, 1)->count, 8);
  CloseTips();

  bag->AddItemById(std::string(kMove), 1);
  // Created after the panel was opened, so it counts just the messages of the successful upgrade.
  PostRecorder posts;
  Upgrade(0)->Click();
  Yes();
  EXPECT_EQ(s->GetLevel(), 11);
  EXPECT_EQ(s->GetExpPercentText(), "0.0");
  // Exactly nine were in the bag, so the whole stack is gone rather than left with a count of 0.
  EXPECT_FALSE(bag->FindItemInList4Alt(kMove, 1));
  EXPECT_EQ(posts.Count(Type::UnitInfo_Refresh), 1);
  EXPECT_EQ(posts.Count(Type::Skill_Change), 1);
  EXPECT_EQ(RowText(0), std::string(kMove) + " 第11层");
  // This mark makes the screen save when it is hidden.
  EXPECT_TRUE(panel->skillsChanged);
}

TEST_F(UnitInfoTest, TheScreenShowsTheUnitAndSavesOnceWhenHiddenAfterAChange) {
  hero->SetLevel(UnitData::kLevelMax);
  hero->sex = 1;
  MsgCenter::GetInstance().Post(Type::UnitInfo_Open);
  EXPECT_EQ(panel->textLv->text, "等级：200");
  EXPECT_EQ(panel->textSex->text, "性别：女");
  EXPECT_EQ(panel->textHP->text, "气血：" + std::to_string(hero->GetMaxHp()));
  // The rank by the sect's own titles; the player record's title flag replaces the hero's.
  hero->menPai = std::string(SectMgr::kSectKeys[0]);
  hero->sectRank = 2;
  MsgCenter::GetInstance().Post(Type::UnitInfo_Refresh);
  EXPECT_EQ(panel->textPro->text, std::string(UnitInfoPanel::kRankLabel) + SectMgr::GetSectRank(hero->menPai, 2));
  // The flag is set on the player record while the hero keeps rank 2, so the title has to win over
  // a rank that is still valid.
  player->flagZ = true;
  MsgCenter::GetInstance().Post(Type::UnitInfo_Refresh);
  EXPECT_EQ(panel->textPro->text, UnitInfoPanel::kTitleText);
  // The choose button opens the skill panel on the hero's slot.
  Slot(3);
  MsgCenter::GetInstance().Post(Type::UnitInfo_Refresh);
  PostRecorder posts;
  ButtonOf(panel->lytZSs[0].Get(), UnitInfoPanel::kChooseChild)->Click();
  ASSERT_EQ(posts.Count(Type::Skill_Open), 1);
  const auto* table = PayloadAs<SkillLayout::OpenTable>(posts.posts[0].payload);
  ASSERT_TRUE(table);
  // The payload's types are part of the contract: any_cast matches the stored type exactly, so the
  // unit must be stored as a shared pointer to UnitData and the slot as an int. A pointer cast
  // that fails gives null.
  EXPECT_EQ(*std::any_cast<std::shared_ptr<UnitData>>(&table->at(std::string(SkillLayout::kUnitKey))), hero);
  EXPECT_EQ(*std::any_cast<int>(&table->at(std::string(SkillLayout::kSlotKey))), 0);
  EXPECT_TRUE(ctl->skillLayout->IsShown());
  ctl->skillLayout->Hide();

  // Read just before closing, so saves made earlier in the test do not count. The close adds one
  // save and clears the mark, and the frames give that save time to happen.
  const int saves = player->saveCount;
  panel->btnClose->Click();
  Frame();
  Frame();
  EXPECT_EQ(player->saveCount, saves + 1);
  EXPECT_FALSE(panel->skillsChanged);
}

TEST_F(UnitInfoTest, TheViewOfTheHeroHidesFavourRatingAndPack) {
  // The hero is passed in as the viewed unit. For another person, the test below expects the
  // favour line and the pack button to be shown.
  view->FillUnitInfo(hero, true);
  ASSERT_TRUE(view->IsShown());
  EXPECT_FALSE(view->textHG->GetObject()->ActiveSelf());
  EXPECT_FALSE(view->textRWPJ->GetObject()->ActiveSelf());
  EXPECT_FALSE(view->btnPack->GetObject()->ActiveSelf());
}

TEST_F(UnitInfoTest, TheViewOfAnotherPersonShowsItsWeightiestMovesFirstAndKeepsThatOrder) {
  auto other = std::make_shared<UnitData>();
  other->unitId = "gb01";
  other->bag = std::make_shared<Bag>();
  other->bag->carriedItems.push_back(ItemDb::GetInstanceItemDb().CreateItem(std::string(ItemIds::Equip(9))));
  auto light = Move(kMove, 1);  // weights from the grades
  auto heavy = Move(kMove, 1);
  auto middle = Move(kMove, 1);
  // The new names end in ten times the grade (10, 20, 15), which tells the three moves apart in
  // the rows. For these settings half a grade adds 300 to the weight.
  for (auto& [s, grade] : {std::pair{light, 1.0f}, std::pair{heavy, 2.0f}, std::pair{middle, 1.5f}})
    s->Configure(s->GetName() + std::to_string(static_cast<int>(grade * 10)), grade, 1, 0, 12);
  EXPECT_EQ(light->GetSortWeight(), 1000.0f);
  EXPECT_EQ(heavy->GetSortWeight(), 1600.0f);
  EXPECT_EQ(middle->GetSortWeight(), 1300.0f);
  other->zsSkills = {light, heavy, middle};
  ctl->ShowUnitView(other, true);
  ASSERT_TRUE(view->IsShown());
  // The view sorts the unit's own list, not a copy, so the new order remains in the unit after the
  // view is filled.
  EXPECT_EQ(other->zsSkills, (SkillList{heavy, middle, light}));
  EXPECT_EQ(TextOf(view->lytZSs[0].Get(), UnitInfoView::kRowText), heavy->GetName() + " 第1层");
  EXPECT_TRUE(view->textHG->GetObject()->ActiveSelf());
  ASSERT_TRUE(view->btnPack->GetObject()->ActiveSelf());
  view->btnPack->Click();
  // The pack tip is the header followed by the carried item on its own line.
  EXPECT_EQ(Tips(), std::string(UnitInfoView::kPackHeader) + "\n" + std::string(ItemIds::Equip(9)));
}

// The second mode's scene, whose controller takes the hub's messages.
class UnitListTest : public ResetTest {
 protected:
  void SetUp() override {
    // The scene has to be registered before it can be loaded by name, and the controller is looked
    // up after two frames have run.
    RegisterSecondModeScene();
    engine::SceneManager::LoadScene(std::string(kSecondSceneName));
    Frame();
    Frame();
    auto* root = engine::Object::FindPath("Canvas/GameCtl2");
    ASSERT_TRUE(root);
    ctl2 = root->GetComponent<GameCtl2>();
    list = dynamic_cast<UnitListPanel*>(ctl2->menPaiKeyLayout.Get());
    ASSERT_TRUE(list);
  }
  static void Frame() { engine::Engine::Get().Step(1.0 / 60); }

  GameCtl2* ctl2 = nullptr;
  UnitListPanel* list = nullptr;
};

TEST_F(UnitListTest, ATeamsMembersOpenAndTheFirstTapClosesOnlyTheirLayer) {
  // The team rows are there before the open message is posted, one for each roster key.
  EXPECT_EQ(list->contentTr->ChildCount(), TeamFactory::kRosterKeys.size());
  MsgCenter::GetInstance().Post(Type::MenPaiKeyOpen);
  ASSERT_TRUE(list->IsShown());
  engine::Object* first = list->contentTr->Child(0);
  EXPECT_EQ(TextOf(first, UnitListPanel::kRowText), TeamFactory::kRosterKeys[0]);
  first->GetComponent<engine::Button>()->Click();
  ASSERT_TRUE(list->layoutUnitTr->ActiveSelf());
  // The roster comes back as a pointer, so it is tested for null and for being empty before its
  // size and first id are used.
  const auto* ids = TeamFactory::GetTeamFactory().GetSectRoster(std::string(TeamFactory::kRosterKeys[0]));
  ASSERT_TRUE(ids && !ids->empty());
  ASSERT_EQ(list->unitContentTr->ChildCount(), ids->size());

  PostRecorder posts;
  list->unitContentTr->Child(0)->GetComponent<engine::Button>()->Click();
  ASSERT_EQ(posts.Count(Type::OtherUnitInfo_Open), 1);
  const auto* person = PayloadAs<std::shared_ptr<UnitData>>(posts.posts[0].payload);
  // The payload is itself a shared pointer, so both it and the unit it holds must be present.
  ASSERT_TRUE(person && *person);
  EXPECT_EQ((*person)->unitId, ids->front());

  // The same tap acts on the topmost layer: first the members close and the team list stays, then
  // a second tap closes the panel.
  list->TapPanel();
  EXPECT_FALSE(list->layoutUnitTr->ActiveSelf());
  EXPECT_TRUE(list->IsShown());
  list->TapPanel();
  EXPECT_FALSE(list->IsShown());
}

}  // namespace
}  // namespace game::test
