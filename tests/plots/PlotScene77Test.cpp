// The market cities' scene: its stock and arena rank by city, its pools, and its actions
// played through their choices (shops, merchant, healer, trophies, deeds, the arena).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ChoiceDialogRequest.h"
#include "core/ConfirmDialogRequest.h"
#include "core/DialogKeys.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/ProgressCounters.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "items/EquipCatalog.h"
#include "items/ItemDb.h"
#include "missions/BtlInfo.h"
#include "plots/StoryLabels.h"
#include "plots/cities/CityLabels.h"
#include "plots/cities/MarketLabels.h"
#include "plots/cities/PlotScene77.h"
#include "story/PlotCostTable.h"
#include "story/StoryTestSupport.h"
#include "support/PostRecorder.h"
#include "world/CityItem.h"
#include "world/CtyInfo.h"
#include "world/PlaceLabels.h"

namespace game {
namespace {

namespace cl = city_labels;
namespace ml = market_labels;
namespace sl = story_labels;
using Texts = std::vector<std::string>;

// std::string_view does not convert to std::string implicitly, so label constants pass through
// here wherever an owning string is needed, such as inside the pairs compared with Lines.
std::string S(std::string_view text) { return std::string(text); }

// The iterator-range constructor builds an owning string from each view, which lets an expected
// list be compared directly with the scene's vectors of strings.
Texts Ids(std::initializer_list<std::string_view> ids) { return Texts(ids.begin(), ids.end()); }

// Fixture for driving a scene without a running dialog player: Scene builds it, Act queues an
// action's steps, Choose fires the answer callback by hand, and Lines, LastChoice and Battles read
// back what was queued or posted.
class PlotScene77Test : public StoryFixture {
 protected:
  // The base SetUp runs first because data is filled in here right after it. The hero gets an
  // empty bag, and the shared random generator gets a fixed seed, so tests that never reseed still
  // repeat the same draws.
  void SetUp() override {
    StoryFixture::SetUp();
    data->progress = std::make_shared<ProgressCounters>();
    data->hero = std::make_shared<UnitData>();
    data->hero->bag = std::make_shared<Bag>();
    Utils::ResetSharedRandom(7);
  }

  // Builds the map node that the scene is created from: a child text label carrying the city's
  // name, and a CityItem whose info is constructed from the same key. The level is written before
  // Create, so it is already in place while the scene is constructed.
  std::shared_ptr<PlotScene77> Scene(std::string_view cityKey, int level = 0) {
    engine::Object* node = engine::Object::Create("node_" + std::string(cityKey));
    node->CreateChild(std::string(MapNodeBase::kNameLabel))->AddComponent<engine::Text>()->text = std::string(cityKey);
    CityItem* city = node->AddComponent<CityItem>();
    city->ctyInfo = CtyInfo::Construct(std::string(cityKey));
    city->ctyInfo->level = level;
    return PlotScene77::Create(ctl, city, nullptr);
  }

  // Runs the action on a fresh queue.
  void Act(PlotScene77& scene, std::string_view key) {
    // Steps stay in the queue once added, so without this the intro, or the lines and choices of
    // an earlier action, would be picked up by Lines and LastChoice.
    scene.ClearSteps();
    scene.HandleCityAction(std::string(key), 1);
  }

  // Returns the speaker and text of each confirm dialog in queue order and passes over steps of
  // other types. After Choose it also contains the lines that the answer added, which is why tests
  // read back() for the newest one.
  static std::vector<std::pair<std::string, std::string>> Lines(const PlotEvent& event) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& step : *event.GetStepQueue())
      if (auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(step))
        out.emplace_back(line->speaker, line->text);
    return out;
  }
  // Keeps overwriting the result while walking the queue, so the latest choice wins. Returns null
  // when the action queued none, which the refusal tests rely on.
  static std::shared_ptr<ChoiceDialogRequest> LastChoice(const PlotEvent& event) {
    std::shared_ptr<ChoiceDialogRequest> last;
    for (const auto& step : *event.GetStepQueue())
      if (auto c = std::dynamic_pointer_cast<ChoiceDialogRequest>(step)) last = c;
    return last;
  }
  // Calls the choice's callback directly, without playing the queue up to it. The ASSERT leaves
  // only this helper when there is no choice; the calling test records the failure and carries on.
  static void Choose(const PlotEvent& event, int option) {
    auto choice = LastChoice(event);
    ASSERT_NE(choice, nullptr);
    choice->onChoice(option, {});
  }
  // Collects the battles started so far from the recorded City_GetTo posts, skipping those whose
  // payload is not a BtlInfo pointer. The recorder accumulates, so a test that counts battles per
  // case has to clear posts.posts first.
  std::vector<std::shared_ptr<BtlInfo>> Battles() const {
    std::vector<std::shared_ptr<BtlInfo>> out;
    for (const auto& p : posts.posts)
      if (p.type == MsgCenter::Type::City_GetTo)
        if (const auto* info = PayloadAs<std::shared_ptr<BtlInfo>>(p.payload)) out.push_back(*info);
    return out;
  }
  // A stack put straight into a list of the bag.
  static std::shared_ptr<ItemData> Stack(ItemList& list, std::shared_ptr<ItemData> item, int count) {
    // The list and the caller share this one object, so the count set here is the count the bag
    // sees. The bag's own adding logic is bypassed, which lets a test choose the list freely.
    item->count = count;
    list.push_back(item);
    return item;
  }
  // A minimal item with just an id and a quality text; whatever else a test depends on, such as
  // the trophy flags, it must set itself.
  static std::shared_ptr<ItemData> Plain(std::string_view id, std::string_view quality = ml::Q1) {
    auto item = std::make_shared<ItemData>();
    item->id = std::string(id);
    item->gradeText = std::string(quality);
    return item;
  }
  Bag& HeroBag() { return *data->hero->bag; }

  // Records for the whole test, not per action, so posts from earlier actions stay until a test
  // clears them.
  test::PostRecorder posts;
};

// ---- Construction ----------------------------------------------------------------------

TEST_F(PlotScene77Test, TheStockIsTheDefaultsThenTheCitysRowsWithItsArenaRankAndLastEntry) {
  // Both default lists are expected at the head of every city's stock, ahead of the city's own
  // rows.
  const Texts defaults2 = Ids({ml::B01, ml::B02, ml::B03, ml::B04, ml::B05, ml::B06, ml::B07});
  const Texts defaults1 = Ids({ml::W01, ml::W02, ml::W03, ml::W04, ml::W05, ml::W06});
  auto twice = [](Texts list) {
    // The copy is needed because a vector may not insert a range of itself: growing could
    // invalidate the very iterators being read.
    Texts out = list;
    out.insert(out.end(), list.begin(), list.end());
    return out;
  };
  // The head is taken by value, so the shared defaults stay unchanged for the next case.
  auto plus = [](Texts head, const Texts& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // The stock fields map to the record's lists as stock4 to shopCY, stock2 to shopJS and stock1 to
  // shopWQ. The last field is the entry expected at index 15 of pool 2.
  struct Case {
    std::string_view city;
    int rank;
    std::string_view last;
    Texts stock4, stock2, stock1;
  };
  // Repeated ids are intended: a city's row may name a default again, and the stock must keep
  // both. For Y15 both lists are simply the defaults twice, giving 14 and 12 entries.
  const Case cases[] = {
      {ml::Y10, 3, ml::A43, Ids({ml::D01, ml::D02, ml::D03, ml::D04, ml::D05, ml::D06, ml::D07}),
       plus(defaults2, Ids({ml::B01, ml::B02, ml::B04, ml::B05, ml::B08, ml::B07, ml::B09})),
       plus(defaults1, Ids({ml::W07, ml::W08, ml::W09, ml::W10, ml::W11, ml::W12}))},
      {ml::Y15, 2, ml::A44, Ids({ml::D01, ml::D02, ml::D03, ml::D04, ml::D05}), twice(defaults2), twice(defaults1)},
      {ml::Y13, 2, ml::A44, Ids({ml::D04, ml::D05, ml::D06, ml::D07}),
       plus(defaults2, Ids({ml::B01, ml::B10, ml::B11, ml::B12, ml::B13})),
       plus(defaults1, Ids({ml::W09, ml::W10, ml::W05, ml::W06, ml::W01, ml::W02}))},
      {ml::Y17, 4, ml::A45, Ids({ml::D01, ml::D02, ml::D03, ml::D04, ml::D05, ml::D06, ml::D07}),
       plus(defaults2, Ids({ml::B01, ml::B20, ml::B21, ml::B22, ml::B23, ml::B24, ml::B25, ml::B26})),
       plus(defaults1, Ids({ml::W19, ml::W13, ml::W05, ml::W06, ml::W03, ml::W04, ml::W11, ml::W20}))},
      // Outside the table: rank 1, the defaults only, no intro tail.
      {place::kC1, 1, ml::A42, {}, defaults2, defaults1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.city));
    auto scene = Scene(c.city);
    EXPECT_EQ(scene->arenaRank, c.rank);
    EXPECT_EQ(scene->stockRecord->shopCY, c.stock4);
    EXPECT_EQ(scene->stockRecord->shopJS, c.stock2);
    EXPECT_EQ(scene->stockRecord->shopWQ, c.stock1);
    EXPECT_TRUE(scene->stockRecord->shopZZ.empty());
    // An ASSERT, since the next lines index the pools and must not run on a shorter vector.
    ASSERT_EQ(scene->linePools.size(), 3u);
    // Pool 2 ends with the city's entry, or with the carriage ride after it.
    const Texts& pool2 = scene->linePools[2];
    // Pool 2 has 16 fixed entries, so index 15 is the city's own entry whether or not a
    // seventeenth, the carriage, was drawn.
    ASSERT_GE(pool2.size(), 16u);
    EXPECT_EQ(pool2[15], c.last);
    // Read straight after creation, before any Act clears the queue, so the first line is the
    // scene's intro.
    const std::string intro = Lines(*scene).front().second;
    EXPECT_TRUE(intro.starts_with(S(cl::kIntroLead) + std::string(c.city))) << intro;
    // Compares two booleans, so it checks both directions: the city outside the table has nothing
    // after its name, and each listed city must have something.
    EXPECT_EQ(intro == S(cl::kIntroLead) + std::string(c.city), c.city == place::kC1) << intro;
  }
  // Y10's stock list 2 holds 14 rows.
  EXPECT_EQ(Scene(ml::Y10)->stockRecord->shopJS.size(), 14u);
}

TEST_F(PlotScene77Test, EveryStockIdMakesAnItemInTheShopThatSellsIt) {
  for (std::string_view city : {ml::Y10, ml::Y11, ml::Y12, ml::Y13, ml::Y14, ml::Y15, ml::Y16, ml::Y17}) {
    SCOPED_TRACE(std::string(city));
    auto scene = Scene(city);
    // This list must resolve through the equipment catalogue, whereas the other two go through the
    // item database. An id moved to the wrong list would come back null here.
    for (const std::string& id : scene->stockRecord->shopWQ)
      EXPECT_NE(EquipCatalog::GetInstance().MakeEquip(id), nullptr) << id;
    for (const auto* list : {&scene->stockRecord->shopJS, &scene->stockRecord->shopCY})
      for (const std::string& id : *list)
        EXPECT_NE(ItemDb::GetInstanceItemDb().CreateItem(id, {ItemDb::Type::SC, ItemDb::Type::YA, ItemDb::Type::WY}),
                  nullptr)
            << id;
    // The pills of stock list 4 are kept in the bag's fifth list, where offerings take them from.
    for (const std::string& id : scene->stockRecord->shopCY) {
      // Goes through the bag's own adding logic, unlike Stack, because the list that logic picks
      // is what is being checked.
      HeroBag().AddItemById(id, 1);
      EXPECT_NE(HeroBag().FindItemInList5Alt(id, 1), nullptr) << id;
    }
  }
}

TEST_F(PlotScene77Test, ThePoolsHoldTheirEntriesInOrderWithTheCarriageAtHalfChance) {
  const Texts pool0 = Ids({ml::A20, ml::A21, ml::A22, ml::A23, ml::A24, ml::A25, ml::A26, ml::A27, ml::A28, ml::A29,
                           ml::A30, ml::A31, ml::A32, cl::A33});
  const Texts pool1 = Ids({ml::A34, ml::A35, ml::A36, ml::A37, ml::A38, ml::A22, ml::A23, ml::A24, ml::A25, ml::A31,
                           ml::A26, ml::A27, ml::A28, ml::A29, ml::A30, ml::A32, cl::A33});
  const Texts pool2 = Ids({ml::A39, ml::A40, ml::A41, ml::A22, ml::A23, ml::A24, ml::A25, ml::A26, ml::A27, ml::A28,
                           ml::A29, ml::A31, ml::A30, ml::A32, cl::A33, ml::A42});
  int withCarriage = 0, pools = 0;
  // 40 seeds with three pools each give 120 pools, so the bounds below accept between 31 and 89
  // carriages. The width leaves room for chance while still catching a draw that is nearly
  // constant.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // Reseeding must come before Scene, because the pools are filled while the scene is created.
    Utils::ResetSharedRandom(seed);
    auto scene = Scene(place::kC1);
    const Texts* expected[] = {&pool0, &pool1, &pool2};
    for (size_t p = 0; p < 3; ++p) {
      // A copy, so that the optional last entry can be removed before the comparison without
      // changing the scene.
      Texts pool = scene->linePools[p];
      // One entry more than expected is taken as the carriage and must be the last one. Any other
      // difference in length is left in place and fails the full comparison below.
      if (pool.size() == expected[p]->size() + 1) {
        EXPECT_EQ(pool.back(), cl::A08);
        pool.pop_back();
        ++withCarriage;
      }
      EXPECT_EQ(pool, *expected[p]) << p;
      ++pools;
    }
  }
  // Half of the pools, give or take.
  EXPECT_GT(withCarriage, pools / 4);
  EXPECT_LT(withCarriage, pools * 3 / 4);
}

// ---- Shops and keys without a case -----------------------------------------------------

TEST_F(PlotScene77Test, EachShopPostsItsMessageWithTheStockRecordAndPlainKeysDoNothing) {
  auto scene = Scene(ml::Y10);
  const std::pair<std::string_view, MsgCenter::Type> shops[] = {
      {ml::A30, MsgCenter::Type::Shop_WQ_Open},
      {ml::A25, MsgCenter::Type::Shop_JS_Open},
      {ml::A31, MsgCenter::Type::Shop_CY_Open},
  };
  for (const auto& [key, type] : shops) {
    SCOPED_TRACE(std::string(key));
    posts.posts.clear();
    Act(*scene, key);
    ASSERT_EQ(posts.posts.size(), 1u);
    EXPECT_EQ(posts.posts[0].type, type);
    const auto* sent = PayloadAs<std::shared_ptr<BtlInfo>>(posts.posts[0].payload);
    ASSERT_NE(sent, nullptr);
    // Compares pointers, not contents: the shop must receive the very record the scene holds, so
    // that both sides work on the same stock.
    EXPECT_EQ(*sent, scene->stockRecord);
    // A shop opens through its message alone and leaves no dialog step behind.
    EXPECT_EQ(scene->StepCount(), 0u);
  }
  // Every visit hands the shop a record of its own.
  EXPECT_NE(Scene(ml::Y10)->stockRecord, scene->stockRecord);
  posts.posts.clear();
  // One key from the start of each pool, plus the carriage: they must neither queue a step nor
  // post a message.
  for (std::string_view key : {ml::A20, ml::A34, ml::A39, cl::A08}) {
    Act(*scene, key);
    EXPECT_EQ(scene->StepCount(), 0u) << key;
  }
  EXPECT_TRUE(posts.posts.empty());
}

// ---- The arena -------------------------------------------------------------------------

TEST_F(PlotScene77Test, TheArenaChargesItsFeeByRankAndStartsTheRankedBattle) {
  // The fee is not linear in the rank, the last step going from 3000 to 5000, so each rank is
  // listed.
  const int fees[] = {1000, 2000, 3000, 5000};
  for (int rank = 1; rank <= 4; ++rank) {
    SCOPED_TRACE(rank);
    EXPECT_EQ(PlotScene77::ArenaFee(rank), fees[rank - 1]);
    auto scene = Scene(place::kC1);
    // Replaces the rank 1 that this city gets at creation, so one city can serve all four ranks.
    scene->arenaRank = rank;
    // Level and fame sit exactly on their limits: at rank 2 that is level 40 and fame 60, and both
    // must still be admitted.
    data->hero->SetLevel(20 * rank);
    data->leaderBonusBase = 30 * rank;
    // Enough for the highest fee: rank 4 leaves 6000 - 5000 = 1000.
    data->resYl = 6000;
    posts.posts.clear();
    Act(*scene, ml::A42);
    // Checked before choosing, because an answer may add further lines after the offer.
    EXPECT_EQ(Lines(*scene).back(),
              std::make_pair(S(sl::S61), Utils::FormatPlaces(PlotScene77::kArenaOfferFormat,
                                                             {S(ml::A42), std::to_string(fees[rank - 1])})));
    Choose(*scene, 1);
    EXPECT_EQ(data->resYl, 6000 - fees[rank - 1]);
    const auto battles = Battles();
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0]->kind, BtlInfo::Type::LeiTai);
    EXPECT_EQ(battles[0]->contestTier, rank);
  }
}

// The arena's two other contests cost the same fee and start at the same tier.
TEST_F(PlotScene77Test, TheArenaAlsoOffersTheSectsTournamentAndTheCrowdFight) {
  // Options 2 and 3 of the same dialog; option 1 is the ranked battle covered above. At rank 2
  // each leaves 6000 - 2000 = 4000.
  for (const auto& [choice, kind] : {std::pair{2, BtlInfo::Type::BiWu}, std::pair{3, BtlInfo::Type::WeiBu}}) {
    auto scene = Scene(place::kC1);
    scene->arenaRank = 2;
    data->hero->SetLevel(40);
    data->leaderBonusBase = 0;
    data->resYl = 6000;
    posts.posts.clear();
    Act(*scene, ml::A42);
    Choose(*scene, choice);
    EXPECT_EQ(data->resYl, 6000 - PlotScene77::ArenaFee(2));
    const auto battles = Battles();
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0]->kind, kind);
    EXPECT_EQ(battles[0]->contestTier, 2);
  }
}

TEST_F(PlotScene77Test, TheArenaRefusesByLineOrTipAndChargesNothing) {
  struct Case {
    const char* name;
    int fame, level, yl;
    std::string line;
  };
  // A second key that leads to the arena. The level refusal quotes the key, so the expected text
  // is built from it.
  const std::string key(ml::A21);
  // Each row breaks one condition by the smallest step and satisfies the others. At rank 2 the
  // fame limit is 60, so 61 is refused, and the level minimum is 40, so 39 is refused.
  const Case cases[] = {
      {"fame above 30 R", 61, 40, 9000, S(PlotScene77::kArenaFameRefusal)},
      {"level below 20 R", 0, 39, 9000, Utils::FormatPlaces(PlotScene77::kArenaLevelFormat, {key, "40"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = Scene(ml::Y13);  // rank 2
    data->leaderBonusBase = c.fame;
    data->hero->SetLevel(c.level);
    data->resYl = c.yl;
    posts.posts.clear();
    Act(*scene, key);
    // Compares the whole list, so the refusal must be the only line queued.
    EXPECT_EQ(Lines(*scene), (std::vector<std::pair<std::string, std::string>>{{S(sl::S61), c.line}}));
    EXPECT_EQ(LastChoice(*scene), nullptr);
    EXPECT_EQ(data->resYl, c.yl);
    EXPECT_TRUE(Battles().empty());
  }
  // Too little silver: the cost table's own tip, and no battle.
  auto scene = Scene(ml::Y13);
  // Fame and level now pass, so the offer is made and the shortage shows only on accepting: 1999
  // is one short of the rank 2 fee of 2000.
  data->leaderBonusBase = 0;
  data->hero->SetLevel(40);
  data->resYl = 1999;
  Act(*scene, key);
  Choose(*scene, 1);
  EXPECT_EQ(data->resYl, 1999);
  EXPECT_TRUE(Battles().empty());
  EXPECT_EQ(ctl->tipLayout->ContentText(), S(PlotCostTable::kYlShortTip));
  // The leave option starts nothing either.
  data->resYl = 5000;
  Act(*scene, key);
  Choose(*scene, 0);
  EXPECT_EQ(data->resYl, 5000);
  EXPECT_TRUE(Battles().empty());
}

// ---- The merchant ----------------------------------------------------------------------

TEST_F(PlotScene77Test, TheMerchantsBaseValueGoesByGradeOrQuality) {
  struct Case {
    std::shared_ptr<ItemData> item;
    int value;
  };
  // Equipment is valued by its grade, other items by their quality text: 1, 2, 5 and 10 for the
  // four known qualities, and 0 for a text that is none of them.
  const Case cases[] = {
      {EquipCatalog::GetInstance().MakeEquip(S(ItemIds::Equip(10))), 12},  // a rank-2 sword
      {EquipCatalog::GetInstance().MakeEquip(S(ItemIds::Equip(49))), 3},   // rank-1 armour
      {Plain("a", ml::Q1), 1},
      {Plain("b", ml::Q2), 2},
      {Plain("c", ml::Q3), 5},
      {Plain("d", ml::Q4), 10},
      {Plain("e", "无名"), 0},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.item, nullptr);
    EXPECT_EQ(PlotScene77::MerchantBaseValue(*c.item), c.value) << c.item->id;
  }
}

TEST_F(PlotScene77Test, TheMerchantTakesEveryPieceHePaysFor) {
  // Each seed draws its own quantity f and haggle; the sale removes f and pays v × f × r × m.
  bool sawThree = false;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    // Reseeded per round so that a failure can be repeated from the seed in the trace.
    Utils::ResetSharedRandom(seed);
    auto scene = Scene(place::kC1);
    // The bag outlives the scene, so what an earlier seed left unsold has to go before a fresh
    // stack of three is added.
    HeroBag().consumables.clear();
    auto stack = Stack(HeroBag().consumables, Plain("铜镜", ml::Q3), 3);
    data->resYl = 0;
    Act(*scene, ml::A23);
    ASSERT_NE(LastChoice(*scene), nullptr);
    // Taken before the answer, so that the price and quantity promised can be compared with what
    // the sale really did.
    const std::string offer = Lines(*scene).back().second;
    Choose(*scene, 1);
    // A stack sold out completely is removed from the list, so an empty list means none left.
    const int left = HeroBag().consumables.empty() ? 0 : HeroBag().consumables[0]->count;
    const int f = 3 - left;
    ASSERT_GE(f, 1);
    const int paid = data->resYl;
    // Base value 5 at a rate of 100 per piece. Selling two gives 1000, so the payment must be
    // 1000, 2000 or 3000 for a haggle of 1, 2 or 3.
    const int perHaggle = 5 * f * 100;
    ASSERT_EQ(paid % perHaggle, 0) << paid;
    EXPECT_GE(paid / perHaggle, 1);
    EXPECT_LE(paid / perHaggle, 3);
    EXPECT_EQ(offer, Utils::FormatPlaces(PlotScene77::kMerchantOfferFormat,
                                         {std::to_string(paid), "铜镜", std::to_string(f)}));
    // Makes sure that at least one seed sold the whole stack, the case where the entry itself has
    // to disappear.
    sawThree = sawThree || f == 3;
  }
  EXPECT_TRUE(sawThree);
}

TEST_F(PlotScene77Test, TheMerchantHalvesHiddenWeaponsSellsWorthlessItemsForNothingAndSkipsAnEmptyBag) {
  auto scene = Scene(place::kC1);
  // With nothing to sell there is one line and no choice.
  Act(*scene, ml::A23);
  EXPECT_EQ(Lines(*scene).size(), 1u);
  EXPECT_EQ(Lines(*scene)[0].first, S(sl::S01));
  EXPECT_EQ(LastChoice(*scene), nullptr);

  // One piece: f and the haggle are the only draws left.
  auto dart = EquipCatalog::GetInstance().MakeEquip(S(ItemIds::Equip(61)));
  const int dartValue = PlotScene77::MerchantBaseValue(*dart);
  Stack(HeroBag().spareItems, dart, 1);
  data->resYl = 0;
  Act(*scene, ml::A23);
  Choose(*scene, 1);
  EXPECT_TRUE(HeroBag().spareItems.empty());
  // The rate is 50 here instead of 100, so a single piece pays its value times 50, times a haggle
  // of 1 to 3.
  EXPECT_EQ(data->resYl % (dartValue * 50), 0);
  EXPECT_LE(data->resYl, dartValue * 50 * 3);
  EXPECT_GT(data->resYl, 0);

  // Starting from 10 instead of 0 shows that a worthless sale leaves the silver as it was, while
  // the item is still taken.
  data->resYl = 10;
  Stack(HeroBag().consumables, Plain("残片", "无名"), 1);
  Act(*scene, ml::A23);
  Choose(*scene, 1);
  EXPECT_TRUE(HeroBag().consumables.empty());
  EXPECT_EQ(data->resYl, 10);

  // Keeping the item changes nothing.
  Stack(HeroBag().consumables, Plain("铜镜"), 2);
  Act(*scene, ml::A23);
  Choose(*scene, 0);
  EXPECT_EQ(HeroBag().consumables[0]->count, 2);
  EXPECT_EQ(data->resYl, 10);
}

// ---- The healer ------------------------------------------------------------------------

TEST_F(PlotScene77Test, TheAlmsGrowWithSedUpToTwiceAndABadNameCostsSilver) {
  struct Case {
    std::string_view city;
    int sed, alms;
  };
  // In the first city the alms are twice the sed, with the sed capped at 200: 350 pays 400, not
  // 700. Negative sed has the same factor, so -100 takes 200. Y16 doubles the result, giving 800
  // for 200.
  const Case cases[] = {
      {place::kC1, 200, 400}, {place::kC1, 350, 400},   {place::kC1, 0, 0},
      {place::kC1, 50, 100},  {place::kC1, -100, -200}, {ml::Y16, 200, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.city) + " " + std::to_string(c.sed));
    auto scene = Scene(c.city);
    data->sed = c.sed;
    // A starting amount above zero keeps the negative case visible: 1000 - 200 leaves 800.
    data->resYl = 1000;
    Act(*scene, ml::A24);
    Choose(*scene, 2);
    EXPECT_EQ(data->resYl, 1000 + c.alms);
    EXPECT_EQ(Lines(*scene).back(),
              std::make_pair(S(sl::S28), Utils::FormatPlaces(PlotScene77::kAlmsFormat, {std::to_string(c.alms)})));
  }
}

TEST_F(PlotScene77Test, HealingCostsTheCitysFeeAndRefusesWithTheShortTip) {
  struct Case {
    std::string_view city;
    int yl, ylAfter, hpAfter;
    std::string tip;
  };
  // The fee is 500 in Y10 and 250 in Y11. Holding exactly the fee is enough, as the second row
  // ends at 0, while 499 is one short and leaves both silver and health untouched.
  const Case cases[] = {
      {ml::Y10, 600, 100, 100, S(PlotScene77::kHealedTip)},
      {ml::Y11, 250, 0, 100, S(PlotScene77::kHealedTip)},
      {ml::Y10, 499, 499, 30, S(sl::T08)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.city) + " " + std::to_string(c.yl));
    // Closes the tip of the previous case before the next one is checked.
    ctl->tipLayout->Close(true);
    auto scene = Scene(c.city);
    data->hero->hpPercent = 30;
    data->resYl = c.yl;
    Act(*scene, ml::A24);
    Choose(*scene, 1);
    EXPECT_EQ(data->resYl, c.ylAfter);
    EXPECT_EQ(data->hero->hpPercent, c.hpAfter);
    EXPECT_EQ(ctl->tipLayout->ContentText(), c.tip);
  }
}

// ---- The trophy sale -------------------------------------------------------------------

TEST_F(PlotScene77Test, TheTrophySaleTakesWholeStacksFromWhereTheyLieAndPaysForThem) {
  // Gives a plain item the flags of a trophy. The items are then placed in otherItems by hand, so
  // the sale is tested apart from how the bag sorts them.
  auto trophy = [](std::string_view id) {
    auto item = Plain(id);
    item->carriable = false;
    item->isChest = true;
    return item;
  };
  auto scene = Scene(place::kC1);
  data->resYl = 0;
  Act(*scene, ml::A27);
  Choose(*scene, 1);
  EXPECT_EQ(Lines(*scene).back(), std::make_pair(S(sl::S92), S(PlotScene77::kNoTrophiesLine)));
  EXPECT_EQ(data->resYl, 0);

  Stack(HeroBag().otherItems, trophy(cl::A18), 2);
  Stack(HeroBag().otherItems, trophy(cl::A19), 3);
  Act(*scene, ml::A27);
  Choose(*scene, 1);
  EXPECT_TRUE(HeroBag().otherItems.empty());
  // Whole stacks are sold at 40 and 120 apiece: 80 + 360 = 440, the sum that the line below must
  // quote.
  EXPECT_EQ(data->resYl, 2 * 40 + 3 * 120);
  EXPECT_EQ(Lines(*scene).back(),
            std::make_pair(S(sl::S51), Utils::FormatPlaces(PlotScene77::kTrophyPaidFormat, {"440"})));

  // A trophy held outside the fifth list is neither bought nor taken.
  data->resYl = 0;
  // Same id as a trophy bought above, so only the list it lies in can account for the refusal.
  Stack(HeroBag().consumables, Plain(cl::A18), 4);
  Act(*scene, ml::A27);
  Choose(*scene, 1);
  EXPECT_EQ(Lines(*scene).back(), std::make_pair(S(sl::S92), S(PlotScene77::kNoTrophiesLine)));
  EXPECT_EQ(HeroBag().consumables.size(), 1u);
  EXPECT_EQ(data->resYl, 0);
  HeroBag().consumables.clear();
  data->resYl = 160;

  // Declining sells nothing.
  Stack(HeroBag().otherItems, trophy(cl::A19), 1);
  Act(*scene, ml::A27);
  Choose(*scene, 0);
  EXPECT_EQ(HeroBag().otherItems.size(), 1u);
  EXPECT_EQ(data->resYl, 160);
}

// ---- Deeds, finds and the gamble -------------------------------------------------------

TEST_F(PlotScene77Test, TheDeedsMoveSilverGrainAndSedByTheCitysLevel) {
  // City level 1: S(n) = 1.2 n.
  struct Case {
    std::string_view key;
    int option, yl, sw, sed;
  };
  // Gains are given after scaling: 240 is S(200) and 120 is S(100). The sed changes are not
  // scaled. The last row checks that declining moves nothing.
  const Case cases[] = {
      {ml::A22, 1, 0, 240, -4}, {ml::A22, 0, 0, 240, 2}, {ml::A26, 1, 240, 0, -5},
      {ml::A26, 0, 120, 0, 3},  {ml::A28, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.option));
    auto scene = Scene(place::kC1, 1);
    data->resYl = 1000;
    data->resSw = 1000;
    data->sed = 0;
    Act(*scene, c.key);
    Choose(*scene, c.option);
    EXPECT_EQ(data->resYl, 1000 + c.yl);
    EXPECT_EQ(data->resSw, 1000 + c.sw);
    EXPECT_EQ(data->sed, c.sed);
  }
}

TEST_F(PlotScene77Test, TheStreetEventShowsLessThanItGivesAndTheFamineGivesFood) {
  bool sawBully = false, sawFamine = false;
  // The seed decides which of the two events comes up, so seeds are tried until both have been
  // seen, up to 20.
  for (uint64_t seed = 1; seed <= 20 && !(sawBully && sawFamine); ++seed) {
    Utils::ResetSharedRandom(seed);
    auto scene = Scene(place::kC1, 1);
    // Food from an earlier seed would otherwise add to the count checked below.
    HeroBag().consumables.clear();
    data->sed = 0;
    data->resTimed = 0;
    Act(*scene, ml::A32);
    Choose(*scene, 1);
    const std::string line = Lines(*scene).back().second;
    // The sed change tells the events apart: -3 is the bully, and anything else must be the
    // famine's -4.
    if (data->sed == -3) {
      sawBully = true;
      EXPECT_EQ(data->resTimed, 360);                          // S(300)
      EXPECT_NE(line.find("300"), std::string::npos) << line;  // S(250) shown
      // The shown and the given amounts differ on purpose, S(250) = 300 against S(300) = 360, so
      // the real one must not appear in the text.
      EXPECT_EQ(line.find("360"), std::string::npos) << line;
    } else {
      sawFamine = true;
      EXPECT_EQ(data->sed, -4);
      const auto food = HeroBag().FindItemAnyList(ml::B01, 1);
      ASSERT_NE(food, nullptr);
      EXPECT_EQ(food->count, 4);  // L + 3
    }
  }
  // Without these two checks the loop could run out of seeds having tested only one event.
  EXPECT_TRUE(sawBully);
  EXPECT_TRUE(sawFamine);
}

TEST_F(PlotScene77Test, TheFindsAndTheGiftStayInTheirScaledRanges) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    Utils::ResetSharedRandom(seed);
    auto scene = Scene(place::kC1, 5);  // S(n) = 2 n
    data->resYl = 0;
    data->resSw = 0;
    Act(*scene, ml::A29);
    // The find is paid by the action itself, with no choice to answer. At this level 40 to 120
    // corresponds to 20 to 60 before scaling.
    EXPECT_GE(data->resYl, 40);
    EXPECT_LE(data->resYl, 120);
    // Scaling by 2 makes every result even; an odd amount would mean the range was applied after
    // scaling.
    EXPECT_EQ(data->resYl % 2, 0);
    // Cleared so that the gift is measured without the find before it.
    data->resYl = 0;
    Act(*scene, cl::A33);
    EXPECT_EQ(Lines(*scene).front().first, S(sl::S73));
    EXPECT_GE(data->resYl, 100);
    // The upper bound is 2 × 149, so the unscaled gift lies between 50 and 149. Silver and grain
    // share this range.
    EXPECT_LE(data->resYl, 298);
    EXPECT_GE(data->resSw, 100);
    EXPECT_LE(data->resSw, 298);
  }
}

}  // namespace
}  // namespace game
