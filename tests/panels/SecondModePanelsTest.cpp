// The second mode's screens on its own scene: black market, pack, unit stats, marked team
// list and the advertisement reward.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "battle/UnitPickGrid.h"
#include "core/GameCtl2.h"
#include "core/GameGlobals.h"
#include "core/RunState.h"
#include "core/SceneBuild.h"
#include "core/Utils.h"
#include "data/ItemIds.h"
#include "data/SkillBookItem.h"
#include "data/Team.h"
#include "engine/Ads.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "game/GameCtl2Scene.h"
#include "items/ItemDb.h"
#include "online/AdRewardPanel.h"
#include "panels/BagPanel.h"
#include "panels/BlackMarketPanel.h"
#include "panels/BookPanel.h"
#include "panels/UnitStatsPanel.h"
#include "panels/XmLayout.h"
#include "story/TowerTrialScript.h"
#include "support/PostRecorder.h"
#include "world/PersonFactory.h"
#include "world/TeamFactory.h"

namespace game::test {
namespace {

using Type = MsgCenter::Type;

// In seconds; the device clock is set in milliseconds, hence the factor of 1000 in SetUp.
constexpr int64_t kNow = 1767225600;  // 2026-01-01 00:00:00 UTC
constexpr std::string_view kMove = "三绝剑法";

// Loads the second mode's scene under a manual clock and hands the tests its controller, its team
// and an emptied team bag. It does not use the main mode's fixture, so it has its own tip helpers
// and frame step.
class SecondModePanelsTest : public ResetTest {
 protected:
  void SetUp() override {
    engine::Device::Get().UseManualClock(kNow * 1000);
    // The scene is loaded by name, so it has to be registered first.
    RegisterSecondModeScene();
    engine::SceneManager::LoadScene(std::string(kSecondSceneName));
    // The load is given two frames to complete before the scene's objects are looked up by path.
    Frame();
    Frame();
    auto* root = engine::Object::FindPath("Canvas/GameCtl2");
    ASSERT_TRUE(root);
    ctl2 = root->GetComponent<GameCtl2>();
    team = ctl2->GetTeam();
    ASSERT_TRUE(team && team->teamBag);
    bag = team->teamBag;
    // Clearing the lists directly goes past the bag's own methods, so the changed flags are raised
    // by hand below; the pack keeps the rows of a list that is not flagged.
    for (ItemList* list : {&bag->carriedItems, &bag->spareItems, &bag->consumables, &bag->otherItems}) list->clear();
    bag->skillBooks.clear();
    bag->carriedChanged = bag->spareChanged = bag->skillBooksChanged = true;
    CloseTips();
  }
  static void Frame() { engine::Engine::Get().Step(1.0 / 60); }
  std::string Tips() const { return ctl2->tipLayout->IsShowing() ? ctl2->tipLayout->ContentText() : std::string(); }
  void CloseTips() { ctl2->tipLayout->Close(true); }
  static std::shared_ptr<ItemData> Make(std::string_view id) {
    return ItemDb::GetInstanceItemDb().CreateItem(std::string(id));
  }

  GameCtl2* ctl2 = nullptr;
  std::shared_ptr<Team> team;
  std::shared_ptr<Bag> bag;
};

// ---- Black market ------------------------------------------------------------------------

class BlackMarketTest : public SecondModePanelsTest {
 protected:
  void SetUp() override {
    SecondModePanelsTest::SetUp();
    market = dynamic_cast<BlackMarketPanel*>(ctl2->heiShiLayout.Get());
    ASSERT_TRUE(market);
  }
  std::vector<engine::Object*> Offers() const { return ShownRows(market->contentTr.Get()); }
  static OfferRow* Offer(engine::Object* row) { return row->GetComponent<OfferRow>(); }
  BlackMarketPanel* market = nullptr;
};

// Offers and prices are drawn at random, so the bounds are checked over 20 openings of 12 offers,
// 240 prices in all. An item worth 50 may cost from 50 to 200.
TEST_F(BlackMarketTest, TwelveOffersFromThePoolEachPricedFromItsValueToFourTimesIt) {
  EXPECT_EQ(BlackMarketPanel::DrawPrice(0), 0);
  // A set drops repeated ids, so a size of 23 counts the different ids in the pool.
  std::set<std::string_view> distinct(BlackMarketPanel::OfferPool().begin(), BlackMarketPanel::OfferPool().end());
  EXPECT_EQ(distinct.size(), 23u);
  for (std::string_view id : BlackMarketPanel::OfferPool()) EXPECT_TRUE(Make(id)) << id;
  for (int opening = 0; opening < 20; ++opening) {
    // The market is not hidden between rounds: the message alone has to draw a new set, and
    // exactly 12 rows must show, with none left over from the round before.
    MsgCenter::GetInstance().Post(Type::HeiShi_Open);
    ASSERT_TRUE(market->IsShown());
    const auto rows = Offers();
    ASSERT_EQ(rows.size(), 12u);
    for (engine::Object* row : rows) {
      OfferRow* offer = Offer(row);
      const int value = Make(offer->item->id)->GetStoredInt10();
      EXPECT_GE(offer->price, value);
      EXPECT_LE(offer->price, 4 * value);
      EXPECT_EQ(TextOf(row, BlackMarketPanel::kNameChild), offer->item->id);
      EXPECT_EQ(ButtonOf(row, BlackMarketPanel::kBuyChild)->Label()->text, "银两" + std::to_string(offer->price));
    }
  }
}

// Takes one offer through a refusal at one coin short, a purchase, and a reopening that replaces
// the bought row together with the unsold ones.
TEST_F(BlackMarketTest, ABoughtOfferHidesTooLittleGoldRefusesAndReopeningReplacesEveryOffer) {
  MsgCenter::GetInstance().Post(Type::HeiShi_Open);
  auto rows = Offers();
  ASSERT_EQ(rows.size(), 12u);
  OfferRow* offer = Offer(rows[0]);
  const std::string id = offer->item->id;
  const int price = offer->price;
  ASSERT_GT(price, 0);

  team->gold = std::to_string(price - 1);
  ButtonOf(rows[0], BlackMarketPanel::kBuyChild)->Click();
  EXPECT_EQ(Tips(), std::string(BlackMarketPanel::kGoldShortTip));
  EXPECT_EQ(team->GetNumberText10(), price - 1);
  EXPECT_FALSE(bag->FindItemAnyList(id, 1));
  // A refusal leaves the offer on sale, so the same row can be pressed again once there is gold.
  EXPECT_TRUE(rows[0]->ActiveSelf());
  CloseTips();

  // Ten coins more than the price, so exactly 10 must remain.
  team->gold = std::to_string(price + 10);
  ButtonOf(rows[0], BlackMarketPanel::kBuyChild)->Click();
  EXPECT_EQ(team->GetNumberText10(), 10);
  auto bought = bag->FindItemAnyList(id, 1);
  ASSERT_TRUE(bought);
  // The item keeps its catalogue value, not the price paid.
  EXPECT_EQ(bought->GetStoredInt10(), Make(id)->GetStoredInt10());
  // A bought row is switched off and not destroyed, which is why the row pointer can still be used
  // here.
  EXPECT_FALSE(rows[0]->ActiveSelf());
  EXPECT_EQ(Tips(), std::string(BlackMarketPanel::kBoughtTip) + id);

  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  std::vector<engine::Ref<engine::Object>> old(rows.begin(), rows.end());
  MsgCenter::GetInstance().Post(Type::HeiShi_Open);
  // Destroyed objects are removed when the frame runs, so the old references are tested after it.
  Frame();
  for (const auto& r : old) EXPECT_FALSE(r);
  EXPECT_EQ(Offers().size(), 12u);
}

// ---- Pack --------------------------------------------------------------------------------

class BookPanelTest : public SecondModePanelsTest {
 protected:
  void SetUp() override {
    SecondModePanelsTest::SetUp();
    pack = dynamic_cast<BookPanel*>(ctl2->packLayout.Get());
    ASSERT_TRUE(pack);
  }
  void Open() {
    MsgCenter::GetInstance().Post(Type::Pack_Open);
    ASSERT_TRUE(pack->IsShown());
  }
  // Puts a new record straight into the given list and returns that same record, so tests can
  // compare by identity. It raises no changed flag: the flags from SetUp cover the first opening,
  // and later use has to raise them itself.
  std::shared_ptr<ItemData> Weapon(int equip, ItemList& list) {
    auto item = Make(ItemIds::Equip(equip));
    list.push_back(item);
    return item;
  }
  static engine::Button* Action(engine::Object* row) { return row->GetComponent<PackRow>()->actionButton.Get(); }
  std::vector<engine::Object*> Carried() const { return ShownRows(pack->contentTr.Get()); }
  std::vector<engine::Object*> Packed() const { return ShownRows(pack->pkCotentTr.Get()); }
  std::vector<engine::Object*> Books() const { return ShownRows(pack->bookCotentTr.Get()); }
  BookPanel* pack = nullptr;
};

// Opens the pack twice with nothing changed in between and expects the same row objects, not equal
// copies.
TEST_F(BookPanelTest, UnchangedListsKeepTheirRowsAndEachSectionShowsItsList) {
  Weapon(9, bag->carriedItems);
  Weapon(10, bag->spareItems);
  Weapon(11, bag->spareItems);
  // Two copies of a book form one stack: one row, with the number 2 after the separator.
  bag->AddItemById(std::string(kMove), 2);
  Open();
  ASSERT_EQ(Carried().size(), 1u);
  ASSERT_EQ(Packed().size(), 2u);
  ASSERT_EQ(Books().size(), 1u);
  EXPECT_EQ(TextOf(Packed()[1], BagPanel::kNameChild), std::string(ItemIds::Equip(11)));
  EXPECT_EQ(TextOf(Books()[0], BagPanel::kNameChild),
            std::string(kMove) + std::string(BookPanel::kNameSeparator) + "2");
  EXPECT_EQ(pack->textCount->text, "随身物品：1/8");
  const std::vector<engine::Ref<engine::Object>> before = {Carried()[0], Packed()[0], Books()[0]};
  pack->Hide();
  Open();
  // A row marked for destruction would still exist until a frame has run, so without this step the
  // checks below could pass too early.
  Frame();
  EXPECT_TRUE(before[0] && before[1] && before[2]);
  EXPECT_EQ(Carried()[0], before[0].Get());
}

// Follows the book that is being read: the action stores it in selectedBook and opens the learning
// screen, and RefreshSelectedBookRow later brings the row in line with what the bag still holds.
TEST_F(BookPanelTest, AFragmentHasNoActionAndTheLastReadCopyTakesItsRow) {
  const std::string fragmentId = std::string(kMove) + std::string(SkillBookItem::kFragmentSuffix);
  bag->AddItemById(fragmentId, 1);
  bag->AddItemById(std::string(kMove), 1);
  Open();
  const auto rows = Books();
  ASSERT_EQ(rows.size(), 2u);
  engine::Object* fragmentRow = nullptr;
  engine::Object* bookRow = nullptr;
  // The order of the two rows is not assumed; each is told apart by the id of its item.
  for (engine::Object* row : rows) {
    (row->GetComponent<PackRow>()->item->id == fragmentId ? fragmentRow : bookRow) = row;
  }
  ASSERT_TRUE(fragmentRow && bookRow);
  EXPECT_FALSE(Action(fragmentRow)->GetObject()->ActiveSelf());
  ASSERT_TRUE(Action(bookRow)->GetObject()->ActiveSelf());

  PostRecorder posts;
  Action(bookRow)->Click();
  ASSERT_EQ(posts.Count(Type::SkillLearn_Open), 1);
  ASSERT_EQ(pack->selectedBook, bag->FindItemInList4Alt(kMove, 1));
  // The learning screen read the book: the last copy takes the row.
  bag->TakeSkillBook(kMove, 1);
  // The bag holds no copy any more, so the refresh removes the row and also clears selectedBook,
  // leaving no reference to a book that is gone.
  pack->RefreshSelectedBookRow();
  EXPECT_FALSE(pack->selectedBook);
  EXPECT_EQ(Books().size(), 1u);
  EXPECT_EQ(Books()[0], fragmentRow);
}

// Same path as above, but through the real learner grid: 2 copies, a read leaves the row with 1,
// and a second read removes it.
TEST_F(BookPanelTest, TheLearnerGridReportsTheReadBookBackToItsRow) {
  bag->AddItemById(std::string(kMove), 2);
  Open();
  ASSERT_EQ(Books().size(), 1u);
  engine::Object* row = Books()[0];
  Action(row)->Click();
  auto* grid = dynamic_cast<UnitPickGrid*>(ctl2->learnLayout.Get());
  ASSERT_TRUE(grid);
  ASSERT_TRUE(pack->selectedBook);
  // The grid's handler is called directly with the first member. It has to take the copy from the
  // bag and make the pack refresh the row as well, since the test does neither.
  grid->OnLearnerClick(team->members.front(), pack->selectedBook);
  EXPECT_EQ(TextOf(row, BagPanel::kNameChild), std::string(kMove) + std::string(BookPanel::kNameSeparator) + "1");
  Action(row)->Click();
  grid->OnLearnerClick(team->members.front(), pack->selectedBook);
  EXPECT_TRUE(Books().empty());
  EXPECT_FALSE(pack->selectedBook);
}

// Moves items both ways between carried and packed. Records stay separate in the bag even where
// they share one row on screen, so list sizes and row counts are checked apart.
TEST_F(BookPanelTest, CarriedToPackJoinsARowOfTheSameIdAndANinthCarryIsRefused) {
  auto carried = Weapon(9, bag->carriedItems);
  Weapon(9, bag->spareItems);
  Open();
  ASSERT_EQ(Packed().size(), 1u);
  Action(Carried()[0])->Click();
  EXPECT_TRUE(Carried().empty());
  // Two records with the same id now lie in the pack, but they share the one row.
  EXPECT_EQ(Packed().size(), 1u);
  EXPECT_EQ(bag->spareItems.size(), 2u);
  // The very record that was carried has moved, not a new item made from its id.
  EXPECT_EQ(bag->spareItems.back(), carried);
  EXPECT_EQ(pack->textCount->text, "随身物品：0/8");

  bag->spareItems.clear();
  // The carried list is empty after the move above, so ids 9 to 16 fill it to its limit of 8.
  for (int i = 0; i < 8; ++i) Weapon(9 + i, bag->carriedItems);
  auto ninth = Weapon(20, bag->spareItems);
  // The lists were changed directly, so without these flags the next opening would keep the old
  // rows.
  bag->carriedChanged = bag->spareChanged = true;
  CloseTips();
  Open();
  Action(Packed()[0])->Click();
  EXPECT_EQ(Tips(), std::string(BagPanel::kCarriedFullTip));
  EXPECT_EQ(bag->carriedItems.size(), 8u);
  EXPECT_EQ(bag->spareItems.size(), 1u);
  EXPECT_EQ(Packed().size(), 1u);

  // With room, the record moves once: its pack row goes, so it cannot be carried twice.
  bag->carriedItems.pop_back();
  engine::Object* row = Packed()[0];
  Action(row)->Click();
  EXPECT_EQ(bag->carriedItems.size(), 8u);
  EXPECT_EQ(bag->carriedItems.back(), ninth);
  EXPECT_TRUE(Packed().empty());
  EXPECT_EQ(Carried().back()->GetComponent<PackRow>()->item, ninth);
}

// Sell mode gives both kinds of row the sell label and sends the action to the quantity dialog,
// where the unit price is fixed: nothing for a book, half the value for other items.
TEST_F(BookPanelTest, SellModeSellsEveryRowAndABookForNothing) {
  auto weapon = Weapon(10, bag->spareItems);
  bag->AddItemById(std::string(kMove), 2);
  Open();
  MsgCenter::GetInstance().Post(Type::Pack_Sell);
  for (engine::Object* row : {Packed()[0], Books()[0]}) {
    EXPECT_TRUE(Action(row)->GetObject()->ActiveSelf());
    EXPECT_EQ(Action(row)->Label()->text, std::string(BagPanel::kSellLabel));
  }
  const int gold = team->GetNumberText10();
  Action(Books()[0])->Click();
  HdslLayout* dialog = ctl2->hdslLayout.Get();
  ASSERT_TRUE(dialog->shown);
  EXPECT_EQ(dialog->unitPrice, 0);
  dialog->Confirm();
  EXPECT_EQ(team->GetNumberText10(), gold);
  // Confirm with the slider untouched sells a single copy, so 2 become 1 and the row stays.
  EXPECT_EQ(bag->FindItemInList4Alt(kMove, 1)->count, 1);
  EXPECT_EQ(TextOf(Books()[0], BagPanel::kCountChild), "数量：1");

  Action(Packed()[0])->Click();
  // Integer division rounds down: a value of 25 would sell for 12.
  EXPECT_EQ(dialog->unitPrice, weapon->GetStoredInt10() / 2);
  dialog->Confirm();
  EXPECT_EQ(team->GetNumberText10(), gold + weapon->GetStoredInt10() / 2);
  Frame();
  EXPECT_TRUE(Packed().empty());
  EXPECT_TRUE(bag->spareItems.empty());
  // The next opening shows the normal labels again.
  Open();
  EXPECT_EQ(Action(Books()[0])->Label()->text, std::string(BagPanel::kReadLabel));
}

// ---- Unit stats --------------------------------------------------------------------------

class UnitStatsTest : public SecondModePanelsTest {
 protected:
  void SetUp() override {
    SecondModePanelsTest::SetUp();
    stats = dynamic_cast<UnitStatsPanel*>(ctl2->unitInfoLayout.Get());
    ASSERT_TRUE(stats);
    ASSERT_FALSE(team->members.empty());
    unit = team->members.front();
    // Starts from an empty set, so the counts in the tests come from their own steps.
    RunState::GetInstanceRun().changedUnits.clear();
  }
  UnitStatsPanel* stats = nullptr;
  std::shared_ptr<UnitData> unit;
};

// The prices jump at fixed values. For stat 0 a step costs 15 at 500 and 26 at 501; for stat 1 it
// costs 17 at 50 and 26 at 51. Stat 7 costs 1 even at 999.
TEST_F(UnitStatsTest, AStepCostsByTheStatAndItsValue) {
  struct Row {
    int stat, v, price;
  } rows[] = {{0, 400, 12}, {0, 800, 41}, {0, 4000, 801}, {0, 500, 15},  {0, 501, 26},  {0, 7001, 7002}, {1, 40, 14},
              {1, 50, 17},  {1, 51, 26},  {1, 150, 76},   {1, 250, 251}, {2, 200, 101}, {3, 201, 202},   {7, 999, 1}};
  for (const Row& r : rows) EXPECT_EQ(UnitStatsPanel::StepPrice(r.stat, r.v), r.price) << r.stat << " " << r.v;
  EXPECT_EQ(UnitStatsPanel::StatCap(0, 0), 900);
  EXPECT_EQ(UnitStatsPanel::StatCap(1, 2), 170);
}

// Raises stats until they refuse, with more points than the steps can use, so the cap and not the
// price ends the loops. The step limits in the loops merely keep a missing cap from running
// forever.
TEST_F(UnitStatsTest, TheStripSelectsTheFirstMemberAndStepsStopAtTheFirstPlaythroughCaps) {
  MsgCenter::GetInstance().Post(Type::UnitInfo_Open);
  ASSERT_TRUE(stats->IsShown());
  EXPECT_TRUE(stats->sclv->ActiveSelf());
  EXPECT_EQ(stats->unitTr->ChildCount(), team->members.size());
  EXPECT_EQ(stats->selectedUnit, unit);
  EXPECT_TRUE(stats->btnATK->GetObject()->ActiveSelf());
  // The points are stored as text; GetNumberText16 reads them as a number.
  team->sxd = "100000000";
  int steps = 0;
  while (stats->RaiseStat(1, true) && steps < 1000) ++steps;
  EXPECT_GE(unit->GetStat1(), 90);
  EXPECT_EQ(Tips(), std::string(UnitStatsPanel::kCapTip) + "90");
  // The changed units are a set, so many steps still record the unit once; no step at all must
  // record nothing.
  EXPECT_EQ(RunState::GetInstanceRun().changedUnits.count(unit), steps > 0 ? 1u : 0u);
  CloseTips();
  const int points = team->GetNumberText16();
  EXPECT_FALSE(stats->RaiseStat(1, true));
  // The cap is checked before payment: a refused step costs no points.
  EXPECT_EQ(team->GetNumberText16(), points);
  while (stats->RaiseStat(0, true) && steps < 5000) ++steps;
  EXPECT_GE(unit->GetMaxHp(), 900);
  // The last step starts below 900 and may pass it, so the result can lie above the cap by less
  // than 40.
  EXPECT_LT(unit->GetMaxHp(), 900 + 40);
  // Defence: the label shows the new base value and the button the new price.
  const int def = unit->GetBaseStat2();
  // A member whose defence already starts at the cap of 90 could not be raised, so the label check
  // is left out for it.
  if (def < 90) {
    ASSERT_TRUE(stats->RaiseStat(2, true));
    // The label shows the base value, but the price is worked out from GetStat2, so the two need
    // not rest on the same number.
    EXPECT_EQ(stats->textDEF->text, std::string(UnitStatsPanel::kDefLabel) + std::to_string(unit->GetBaseStat2()));
    EXPECT_EQ(stats->btnDEF->Label()->text, std::string(UnitStatsPanel::kPriceLabel) +
                                                std::to_string(UnitStatsPanel::StepPrice(2, unit->GetStat2())));
  }
}

// Asks for 500 steps with points for three: the steps are paid one by one until the points run
// out, and those already made are kept.
TEST_F(UnitStatsTest, ABulkRaiseWithPointsForThreeStepsMakesThreeAndRecordsTheUnitOnce) {
  MsgCenter::GetInstance().Post(Type::UnitInfo_Open);
  ASSERT_EQ(stats->selectedUnit, unit);
  // Leaves room below the cap of 90, so that it is the points that end the raise.
  ASSERT_LT(unit->GetStat1(), 80);
  // The prices of the next three steps, then the points for exactly those.
  const int start = unit->atkPoints;
  int points = 0;
  // Each price depends on the value reached so far, so the unit is really raised between the
  // questions and its attack points are put back afterwards.
  for (int i = 0; i < 3; ++i) {
    points += UnitStatsPanel::StepPrice(1, unit->GetStat1());
    unit->AddBaseStatPoints1(1);
  }
  unit->atkPoints = start;
  team->sxd = std::to_string(points);
  stats->btnATKMore->Click();
  HdslLayout* dialog = ctl2->hdslLayout.Get();
  ASSERT_TRUE(dialog->shown);
  // The slider goes up to 500 however few steps the points can pay for.
  EXPECT_EQ(dialog->maxAmount, 500);
  dialog->slider->SetValueWithoutNotify(500);
  dialog->Refresh(500);
  dialog->Confirm();
  EXPECT_EQ(unit->atkPoints, start + 3);
  EXPECT_EQ(team->GetNumberText16(), 0);
  EXPECT_EQ(Tips(), std::string(UnitStatsPanel::kNotEnoughTip));
  EXPECT_EQ(RunState::GetInstanceRun().changedUnits.size(), 1u);
  EXPECT_EQ(RunState::GetInstanceRun().changedUnits.count(unit), 1u);
}

TEST_F(UnitStatsTest, LockedOrBusyTheScreenStaysClosedAndTheLookOnlyViewHasNoStepButtons) {
  // These switches are global and must be set back before the next part, or the later openings
  // would be refused for the wrong reason.
  GameGlobals::plotLock = true;
  MsgCenter::GetInstance().Post(Type::UnitInfo_Open);
  EXPECT_FALSE(stats->IsShown());
  EXPECT_EQ(Tips(), std::string(GameCtl2::kSceneBusyTip));
  CloseTips();
  GameGlobals::plotLock = false;
  TowerTrialScript::bagAllowed = false;
  MsgCenter::GetInstance().Post(Type::UnitInfo_Open);
  EXPECT_FALSE(stats->IsShown());
  EXPECT_EQ(Tips(), std::string(GameCtl2::kTrialRunningTip));
  TowerTrialScript::bagAllowed = true;

  // A person built from a roster and not a member of the team, so the look view has to show
  // whoever the message carries instead of the strip's first member.
  auto person = PersonFactory::GetPersonFactory().MakePerson(
      TeamFactory::GetTeamFactory().GetSectRoster(std::string(TeamFactory::kRosterKeys[0]))->front(), "", 0, -1);
  ASSERT_TRUE(person);
  MsgCenter::GetInstance().Post(Type::UnitInfo_Open_Look, person);
  ASSERT_TRUE(stats->IsShown());
  EXPECT_FALSE(stats->sclv->ActiveSelf());
  EXPECT_FALSE(stats->btnHP->GetObject()->ActiveSelf());
  EXPECT_TRUE(stats->btnHPMore->GetObject()->ActiveSelf());
  EXPECT_EQ(stats->selectedUnit, person);
  EXPECT_EQ(stats->textHP->text, std::string(UnitStatsPanel::kHpLabel) + std::to_string(person->GetMaxHp()));
}

// Steps bought on the stats screen, left by the team button (which hides the screen), then
// the mode quit and started again: the member comes back with the steps and the points
// spent, and the stats screen shows them.
TEST_F(UnitStatsTest, StepsLeftByTheTeamButtonSurviveAQuitAndAStartAgain) {
  // An assertion inside a lambda leaves just the lambda, not the test. The button is looked up by
  // path at each call, so the helper still works after the scene has been loaded again.
  auto tap = [](const char* name) {
    auto* o = engine::Object::FindPath(std::string("Canvas/layoutMain/MainButtons/") + name);
    ASSERT_TRUE(o) << name;
    o->GetComponent<engine::Button>()->Click();
  };
  tap("btnEquip");
  ASSERT_TRUE(stats->IsShown());
  team->sxd = "500";
  stats->btnATK->Click();
  stats->btnHP->Click();
  stats->btnSPD->Click();
  // Read after the three steps, so these are the raised values that must come back.
  const int atk = unit->GetBaseStat1(), hp = unit->GetMaxHp(), spd = unit->GetBaseStat3();
  const std::string points = team->sxd, id = unit->unitId;
  ASSERT_LT(team->GetNumberText16(), 500);
  tap("btnTeam");
  EXPECT_FALSE(stats->IsShown());
  // The quit: the front-end pauses the game, then the process ends.
  engine::Engine::Get().SetPaused(true);
  // Drops the run state held in memory; whatever the second start shows must have been stored
  // before this point.
  RunState::ResetInstance();
  engine::Engine::Get().SetPaused(false);
  engine::SceneManager::LoadScene(std::string(kSecondSceneName));
  Frame();
  Frame();
  // The controller of the first scene went with it and has to be fetched again. The old team is
  // still held by the fixture, which makes the comparison with the new one meaningful.
  ctl2 = engine::Object::FindPath("Canvas/GameCtl2")->GetComponent<GameCtl2>();
  auto again = ctl2->GetTeam();
  ASSERT_TRUE(again && again != team);
  auto back = again->FindMember(id);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetBaseStat1(), atk);
  EXPECT_EQ(back->GetMaxHp(), hp);
  EXPECT_EQ(back->GetBaseStat3(), spd);
  EXPECT_EQ(again->sxd, points);
  tap("btnEquip");
  // The stats pointer belongs to the first scene, so the new panel is taken from the new
  // controller.
  auto* shown = dynamic_cast<UnitStatsPanel*>(ctl2->unitInfoLayout.Get());
  ASSERT_TRUE(shown && shown->IsShown());
  EXPECT_EQ(shown->textATK->text, std::string(UnitStatsPanel::kAtkLabel) + std::to_string(atk));
  EXPECT_EQ(shown->textHP->text, std::string(UnitStatsPanel::kHpLabel) + std::to_string(hp));
}

// ---- Marked team list --------------------------------------------------------------------

TEST_F(SecondModePanelsTest, MarkedTeamsShowInGoldAndTheOthersInWhite) {
  auto* list = dynamic_cast<XmLayout*>(ctl2->xmLayout.Get());
  ASSERT_TRUE(list);
  ctl2->OnZhouMuClick();
  ASSERT_TRUE(list->IsShown());
  auto rows = ShownRows(list->contentTr.Get());
  ASSERT_EQ(rows.size(), TeamFactory::kRosterKeys.size());
  for (engine::Object* row : rows) {
    const auto* text = row->Find(XmLayout::kRowText)->GetComponent<engine::Text>();
    EXPECT_EQ(text->color, engine::Color::White());
    EXPECT_TRUE(text->text.ends_with(XmLayout::kUnmarkedText));
  }
  const std::string marked(TeamFactory::kRosterKeys[2]);
  // The second name belongs to no team: it must add no row, and the row count stays that of the
  // roster.
  RunState::GetInstanceRun().markedTeams = {marked, "不是队伍"};
  RunState::GetInstanceRun().markedTeamsLoaded = true;
  list->Refresh();
  // Lets the rows of the first listing go before the new ones are counted.
  Frame();
  rows = ShownRows(list->contentTr.Get());
  ASSERT_EQ(rows.size(), TeamFactory::kRosterKeys.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto* text = rows[i]->Find(XmLayout::kRowText)->GetComponent<engine::Text>();
    // Rows follow the roster's order, so the team marked by key 2 is the row at index 2.
    if (i == 2) {
      EXPECT_EQ(text->text, marked + std::string(XmLayout::kMarkedText));
      EXPECT_EQ(text->color, Utils::RgbColor(255, 206, 4, 1.0f));
    } else {
      EXPECT_EQ(text->color, engine::Color::White()) << i;
    }
  }
}

// ---- Advertisement reward ----------------------------------------------------------------

class AdRewardTest : public SecondModePanelsTest {
 protected:
  void SetUp() override {
    SecondModePanelsTest::SetUp();
    panel = ctl2->rewardLayout.Get();
    ASSERT_TRUE(panel);
    // Makes an advertisement last one second, so a run of 1.5 seconds covers it to the end.
    engine::Prefs::Get().SetFloat(engine::Ads::kDelayKey, 1.0f);
  }
  void RunFor(double seconds) {
    // Steps of a fiftieth of a second: 1.5 seconds take 75 steps and 300 seconds take 15000.
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) engine::Engine::Get().Step(0.02);
  }
  AdRewardPanel* panel = nullptr;
};

TEST_F(AdRewardTest, TheCountdownShowsMinutesAndSecondsOnly) {
  // 3907 seconds are one hour, 5 minutes and 7 seconds; the hour is dropped and 05:07 remains.
  EXPECT_EQ(AdRewardPanel::FormatRemaining(3600 + 5 * 60 + 7), std::string(AdRewardPanel::kPrefix) + "05:07");
  EXPECT_EQ(AdRewardPanel::FormatRemaining(12 * 60 + 30), std::string(AdRewardPanel::kPrefix) + "12:30");
  // Nothing stored: ready at once, with the red dot.
  ctl2->OnRewardClick();
  ASSERT_TRUE(panel->IsShown());
  EXPECT_TRUE(panel->ready);
  EXPECT_EQ(panel->textContent->text, std::string(AdRewardPanel::kReadyText));
  EXPECT_TRUE(ctl2->redPoint->ActiveSelf());
}

// One cooldown serves both buttons: after the gold video the prop button starts no video either.
TEST_F(AdRewardTest, AWatchedAdPaysOnceAndTheButtonsWaitFiveMinutes) {
  ctl2->OnRewardClick();
  const int gold = team->GetNumberText10();
  panel->btnGold->Click();
  // A second press while the video plays asks for nothing more.
  panel->btnGold->Click();
  EXPECT_EQ(engine::Ads::Get().History().size(), 1u);
  RunFor(1.5);
  const int paid = team->GetNumberText10() - gold;
  EXPECT_GE(paid, 40);
  EXPECT_LE(paid, 90);
  // Ready again one cooldown after the video ended (about a second after the press).
  EXPECT_GE(RunState::GetInstanceRun().GetRewardReadyTicks(), kNow + 300);
  // The video ends about one second after the press, so the time lies near kNow + 301; the bounds
  // allow a second on either side.
  EXPECT_LE(RunState::GetInstanceRun().GetRewardReadyTicks(), kNow + 302);
  EXPECT_FALSE(panel->ready);
  EXPECT_FALSE(ctl2->redPoint->ActiveSelf());
  panel->btnProp->Click();
  RunFor(1.5);
  // The press during the cooldown asked for no second video, and the gold stays as it was paid.
  EXPECT_EQ(engine::Ads::Get().History().size(), 1u);
  EXPECT_EQ(team->GetNumberText10() - gold, paid);
  // Hidden, it still counts down; after the cooldown it is ready again.
  panel->Hide();
  // With the two earlier runs of 1.5 seconds this makes 303 seconds, past the ready time of about
  // 301.
  RunFor(300);
  EXPECT_TRUE(panel->ready);
  EXPECT_TRUE(ctl2->redPoint->ActiveSelf());
}

TEST_F(AdRewardTest, AFailedAdTipsAndPaysNothingAndRewardsStayInTheirRanges) {
  engine::Prefs::Get().SetString(engine::Ads::kOutcomeKey, "failure");
  ctl2->OnRewardClick();
  const int gold = team->GetNumberText10();
  const int food = team->GetNumberText11();
  panel->btnProp->Click();
  RunFor(1.5);
  EXPECT_EQ(Tips(), std::string(AdRewardPanel::kFailTip));
  EXPECT_EQ(team->GetNumberText10(), gold);
  EXPECT_EQ(team->GetNumberText11(), food);
  // A failed video starts no cooldown, so the player can try again at once.
  EXPECT_TRUE(panel->ready);
  // The amounts are random, so the ranges are checked over 200 rounds. The result handlers are
  // called directly, which leaves out the video and the wait between rewards.
  for (int i = 0; i < 200; ++i) {
    const int g = team->GetNumberText10();
    const int f = team->GetNumberText11();
    panel->OnGoldResult(AdsManager::ResultType::Success);
    panel->OnPropResult(AdsManager::ResultType::Success);
    // A start result must pay nothing: a second payment of at least 40 on top of the first would
    // often go past the upper bound of 90.
    panel->OnGoldResult(AdsManager::ResultType::Start);
    EXPECT_GE(team->GetNumberText10() - g, 40);
    EXPECT_LE(team->GetNumberText10() - g, 90);
    EXPECT_GE(team->GetNumberText11() - f, 1);
    EXPECT_LE(team->GetNumberText11() - f, 5);
  }
}

}  // namespace
}  // namespace game::test
