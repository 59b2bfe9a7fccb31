/*
 * Runs a visit to a market city with shops, small street events and an arena. The constructor
 * finds the city's table row and fills stockRecord with the goods; only then can Create write the
 * intro and fill the action pools, since both read row_. A chosen action reaches HandleCityAction,
 * which finds its case in a table or passes an arena key to ChallengeArena. The shops all post the
 * same stockRecord. The other cases add dialogue and either pay out at once or leave the effects
 * to a choice handler.
 */
#include "plots/cities/PlotScene77.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/EquipItem.h"
#include "data/EquipItemExtra.h"
#include "data/GoodsItem.h"
#include "data/ItemData.h"
#include "data/PlayerData.h"
#include "data/ResourceKeys.h"
#include "data/UnitData.h"
#include "plots/StoryLabels.h"
#include "plots/cities/CityLabels.h"
#include "plots/cities/CitySceneValues.h"
#include "plots/cities/MarketLabels.h"
#include "story/PlotCostTable.h"
#include "world/CityItem.h"
#include "world/CtyInfo.h"

namespace game {

namespace {

namespace cl = city_labels;
namespace ml = market_labels;
namespace sl = story_labels;
using SV = std::string_view;

using namespace city_values;

// ---- The city table ----
constexpr SV kTail1 = "，商贾云集，擂台上的喝彩声隔街可闻。";
// A tail is joined directly to the city key, hence the leading comma. Y11 and Y12 share this one,
// and Y13, Y14 and Y15 share the next, so a change of wording reaches all of them.
constexpr SV kTail2 = "，市井繁华，人来人往。";
constexpr SV kTail3 = "，街巷纵横，叫卖声此起彼伏。";
constexpr SV kTail4 = "，天下豪杰汇聚于此，擂台之上高手如云。";

// These two lists go into every scene's stock before the city's own. A city list may name the same
// id again, as kY10Stock2 does with B01, in which case the id is handed to the stock twice.
constexpr std::array<SV, 7> kDefaultStock2 = {ml::B01, ml::B02, ml::B03, ml::B04, ml::B05, ml::B06, ml::B07};
constexpr std::array<SV, 6> kDefaultStock1 = {ml::W01, ml::W02, ml::W03, ml::W04, ml::W05, ml::W06};

// Used by Y10, Y16 and Y17, so an edit changes the stock of three cities.
constexpr std::array<SV, 7> kY10Stock4 = {ml::D01, ml::D02, ml::D03, ml::D04, ml::D05, ml::D06, ml::D07};
constexpr std::array<SV, 7> kY10Stock2 = {ml::B01, ml::B02, ml::B04, ml::B05, ml::B08, ml::B07, ml::B09};
constexpr std::array<SV, 6> kY10Stock1 = {ml::W07, ml::W08, ml::W09, ml::W10, ml::W11, ml::W12};
// This list and kY11Stock2 also serve Y13, which differs from Y11 only in its Stock1 among the
// goods.
constexpr std::array<SV, 4> kY11Stock4 = {ml::D04, ml::D05, ml::D06, ml::D07};
constexpr std::array<SV, 5> kY11Stock2 = {ml::B01, ml::B10, ml::B11, ml::B12, ml::B13};
constexpr std::array<SV, 8> kY11Stock1 = {ml::W09, ml::W10, ml::W13, ml::W14, ml::W15, ml::W16, ml::W17, ml::W18};
constexpr std::array<SV, 5> kY12Stock4 = {ml::D01, ml::D02, ml::D03, ml::D08, ml::D05};
// Also the Stock2 of Y14.
constexpr std::array<SV, 7> kY12Stock2 = {ml::B01, ml::B14, ml::B15, ml::B16, ml::B17, ml::B18, ml::B19};
constexpr std::array<SV, 6> kY12Stock1 = {ml::W07, ml::W08, ml::W19, ml::W14, ml::W15, ml::W18};
constexpr std::array<SV, 6> kY13Stock1 = {ml::W09, ml::W10, ml::W05, ml::W06, ml::W01, ml::W02};
constexpr std::array<SV, 4> kY14Stock4 = {ml::D01, ml::D02, ml::D03, ml::D04};
constexpr std::array<SV, 7> kY14Stock1 = {ml::W09, ml::W10, ml::W14, ml::W15, ml::W16, ml::W17, ml::W18};
constexpr std::array<SV, 5> kY15Stock4 = {ml::D01, ml::D02, ml::D03, ml::D04, ml::D05};
constexpr std::array<SV, 8> kY16Stock2 = {ml::B01, ml::B20, ml::B21, ml::B22, ml::B23, ml::B24, ml::B25, ml::B26};
constexpr std::array<SV, 8> kY16Stock1 = {ml::W19, ml::W13, ml::W05, ml::W06, ml::W03, ml::W04, ml::W11, ml::W20};

// Y15 lists the defaults once more; Y17 sells what Y16 sells.
const PlotScene77::MarketCity kCities[] = {
    {ml::Y10, 3, kTail1, ml::A43, kY10Stock4, kY10Stock2, kY10Stock1},
    {ml::Y11, 1, kTail2, ml::A42, kY11Stock4, kY11Stock2, kY11Stock1},
    {ml::Y12, 1, kTail2, ml::A42, kY12Stock4, kY12Stock2, kY12Stock1},
    {ml::Y13, 2, kTail3, ml::A44, kY11Stock4, kY11Stock2, kY13Stock1},
    {ml::Y14, 2, kTail3, ml::A44, kY14Stock4, kY12Stock2, kY14Stock1},
    {ml::Y15, 2, kTail3, ml::A44, kY15Stock4, kDefaultStock2, kDefaultStock1},
    {ml::Y16, 3, kTail1, ml::A43, kY10Stock4, kY16Stock2, kY16Stock1},
    {ml::Y17, 4, kTail4, ml::A45, kY10Stock4, kY16Stock2, kY16Stock1},
};
// The row for a key that the table does not hold. Its stock lists are empty, so such a city sells
// only the defaults, has an arena of rank 1 and shows an intro that ends after its name.
const PlotScene77::MarketCity kOtherCity = {"", 1, "", ml::A42, {}, {}, {}};

// Copies the views into owned strings, as the stock and pool calls are given vectors of strings.
// An empty span gives an empty vector, so rows without stock need no special case.
std::vector<std::string> Texts(std::span<const SV> ids) { return {ids.begin(), ids.end()}; }

// ---- Fixed texts ----
constexpr SV kNoItemLine = "商贩打量了你的行囊，摇摇头走开了。";
constexpr SV kSoldFormat = "你把{0}卖给了商贩，得了{1}两银子。";

constexpr SV kStreetLine = "街上忽然一阵喧哗。";
constexpr SV kBullyLine = "一名恶少当街欺辱卖艺的老汉。";
constexpr SV kBullyTalk = "好言相劝";
constexpr SV kBullyBeat = "痛打恶少";
constexpr SV kBullyBeatenFormat = "恶少被你打得半死，围观者噤若寒蝉。你得了{0}点历练。";
constexpr SV kBullyThanksFormat = "老汉感激不尽，送你{0}份吃食。";
constexpr SV kFamineLine = "一群饥民围在粥棚前，官府的粮车刚刚到了。";
constexpr SV kFamineHelp = "帮忙施粥";
constexpr SV kFamineGrab = "趁乱抢粮";
constexpr SV kFamineGrabbedFormat = "你趁乱抢了{0}份吃食。";
constexpr SV kFamineThanksFormat = "乡民感念你的好心，凑了{0}石粮食相赠。";

constexpr SV kDisputeLine = "乡绅请你出面调解一桩田产纠纷。";
constexpr SV kDisputeFair = "秉公调解";
constexpr SV kDisputeBribed = "收钱偏袒";
constexpr SV kDisputeBribedFormat = "你偏袒了出钱的一方，得了{0}石粮食。";
constexpr SV kDisputeFairFormat = "双方心服口服，乡绅送你{0}石粮食。";

constexpr SV kGambleLine = "赌坊里吆五喝六，庄家招呼你押上一注。";
constexpr SV kGambleLeave = "转身离开";
constexpr SV kGambleBet = "押三百两";
constexpr SV kGambleLeaveLine = "赌钱伤身，还是算了。";
constexpr SV kGambleLostLine = "骰子开出，你输了三百两。";
constexpr SV kGambleWonFormat = "你手气正旺，赢了{0}两。";
// The option label and the losing line spell the stake out in words, so a new value here means new
// texts too.
constexpr int kGambleStake = 300;

constexpr SV kHealerLine = "医馆里药香扑鼻，老大夫正在坐诊。";
constexpr SV kHealerFeeFormat = "诊金{0}两，包你气血充盈。";
constexpr SV kHealerPayFormat = "付{0}两诊金";
constexpr SV kHealerAlms = "请大夫接济";
constexpr SV kHealerDeclineLine = "我身子硬朗，不劳费心。";

constexpr SV kTrophyLine = "一名行商在街口收购江湖上的战利品。";
constexpr SV kTrophyPriceLine = "路霸身上的东西四十两一件，税丁身上的一百二十两一件。";
constexpr SV kTrophyDeclineLine = "暂时不卖。";
// Both prices are also written out in kTrophyPriceLine, which does not read these constants.
constexpr int kTrophyPrice18 = 40;
constexpr int kTrophyPrice19 = 120;

constexpr SV kPurseLine = "你在路边拾到一个钱袋。";
constexpr SV kPurseOwnerLine = "远处有人正焦急地四处寻找。";
constexpr SV kPurseReturn = "归还失主";
constexpr SV kPurseKeep = "据为己有";
constexpr SV kPurseKeptFormat = "你把钱袋揣进怀里，里面有{0}两。";
constexpr SV kPurseReturnedFormat = "失主千恩万谢，硬塞给你{0}两。";

constexpr SV kSilverFormat = "你在墙角捡到{0}两碎银。";
constexpr SV kSilverLine = "今天运气不错。";

constexpr SV kGiftFormat = "阁下气度不凡，这{0}石粮食和{1}两银子，还请笑纳。";

// ---- Player values (every change past the cap; silver spent is counted) ----
int Yl() {
  // A missing player record reads as 0 silver, so the healer's price check refuses instead of
  // dereferencing null.
  const PlayerData* p = Player();
  return p != nullptr ? p->GetStoredInt1() : 0;
}
int Sed() {
  const PlayerData* p = Player();
  return p != nullptr ? p->sed : 0;
}
// Shows a tip without a title. When the game controller or its tip layout does not exist the text
// is dropped, so it must not be the only sign of something that matters.
void ShowTitledTip(std::string_view text) {
  GameCtl* ctl = GameCtl::instance.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTitledTip(std::nullopt, Str(text), true);
}

}  // namespace

// ---- Construction ----------------------------------------------------------------------

PlotScene77::PlotScene77(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent)
    : PlotEvent(ctl, city, std::move(parent)), stockRecord(std::make_shared<BtlInfo>(ctl)) {
  SetExtraPoolLine(Str(cl::A08), [](int draw) { return draw > 4; });
  // Every market sells the defaults; a city's own rows come after them, never instead.
  stockRecord->AddShopJS(Texts(kDefaultStock2));
  stockRecord->AddShopWQ(Texts(kDefaultStock1));
  // The lookup can run in the constructor because the base class, which holds the city, is already
  // built. The pointer stays valid for the life of the scene, since FindCity returns a row of a
  // table with static storage.
  row_ = &FindCity(CityKey());
  stockRecord->AddShopCY(Texts(row_->stock4));
  stockRecord->AddShopJS(Texts(row_->stock2));
  stockRecord->AddShopWQ(Texts(row_->stock1));
  // Copied out of the row; ChallengeArena takes the rank from this field and not from row_.
  arenaRank = row_->arenaRank;
}

std::shared_ptr<PlotScene77> PlotScene77::Create(GameCtl* ctl, CityItem* city,
                                                 const std::shared_ptr<PlotEvent>& parent) {
  auto scene = std::make_shared<PlotScene77>(ctl, city, parent);
  // The key, not the title: a market's intro does not show its level.
  scene->AddCityIntro(Str(sl::S01), Str(cl::kIntroLead) + scene->CityKey() + Str(scene->row_->introTail));
  // Kept apart from the constructor, so a scene made without Create has its stock but no intro and
  // no actions.
  scene->AddPools();
  return scene;
}

void PlotScene77::AddPools() {
  using namespace market_labels;
  // The three pools all contain A22 to A32 and cl::A33 and differ in their remaining entries. A
  // key that should be possible everywhere therefore has to be added to each of them.
  const std::vector<SV> pool0 = {A20, A21, A22, A23, A24, A25, A26, A27, A28, A29, A30, A31, A32, cl::A33};
  const std::vector<SV> pool1 = {A34, A35, A36, A37, A38, A22, A23, A24,    A25,
                                 A31, A26, A27, A28, A29, A30, A32, cl::A33};
  // Only this pool takes an entry from the city row, so row_ must be set before AddPools runs.
  const std::vector<SV> pool2 = {A39, A40, A41, A22, A23, A24, A25,     A26,
                                 A27, A28, A29, A31, A30, A32, cl::A33, row_->lastPoolEntry};
  // The pools are registered in the order 0, 1, 2. The loop goes over pointers so that the vectors
  // are not copied.
  for (const auto* pool : {&pool0, &pool1, &pool2}) AddLinePools(Texts(*pool));
}

// Returns the first row with an equal key. An unknown or empty key gives kOtherCity, so callers
// always get a usable row.
const PlotScene77::MarketCity& PlotScene77::FindCity(std::string_view key) {
  for (const MarketCity& row : kCities)
    if (row.key == key) return row;
  return kOtherCity;
}

// The city node's label comes first, then the name from the city info. With neither the key is
// empty, which leads FindCity to the default row.
std::string PlotScene77::CityKey() const {
  if (const CityItem* node = GetCity()) return node->GetLabelText();
  return GetCityInfo() ? GetCityInfo()->name : std::string();
}

// Decides the healer's fee and alms in VisitHealer.
bool PlotScene77::IsGrandCity() const {
  const std::string key = CityKey();
  return key == ml::Y10 || key == ml::Y16;
}

// The division is an integer one, so the surcharge starts at rank 4: ranks 1, 2 and 3 cost 1000,
// 2000 and 3000, and rank 4 costs 5000.
int PlotScene77::ArenaFee(int rank) { return (rank + rank / 4) * 1000; }

// Equipment and goods are valued by the square of their grade: grade 2 gives 12 and grade 4 gives
// 48. Other items go by their quality text. A text outside the table gives 0, which makes the
// merchant's whole price 0.
int PlotScene77::MerchantBaseValue(const ItemData& item) {
  if (dynamic_cast<const EquipItem*>(&item) != nullptr || dynamic_cast<const GoodsItem*>(&item) != nullptr)
    return 3 * item.grade * item.grade;
  static constexpr std::pair<SV, int> kByQuality[] = {{ml::Q1, 1}, {ml::Q2, 2}, {ml::Q3, 5}, {ml::Q4, 10}};
  for (const auto& [quality, value] : kByQuality)
    if (item.gradeText == quality) return value;
  return 0;
}

// ---- Virtual operations ----------------------------------------------------------------

std::string PlotScene77::FilterText(const std::string& text) { return text; }

// The override does not forward to the base class, so the table and the prefix test below are all
// the handling an action gets. A key that fits neither does nothing.
void PlotScene77::HandleCityAction(const std::string& action, int /*amount*/) {
  // Every entry carries the amount 1, and no case reads it.
  using namespace market_labels;
  // Pairs a key with a plain function pointer. Lambdas without captures convert to one, which lets
  // the table be constexpr, and for the same reason the scene comes in as an argument.
  struct Case {
    SV key;
    void (*run)(PlotScene77&);
  };
  static constexpr Case kCases[] = {
      {A30, [](PlotScene77& s) { s.OpenShop(MsgCenter::Type::Shop_WQ_Open); }},
      {A25, [](PlotScene77& s) { s.OpenShop(MsgCenter::Type::Shop_JS_Open); }},
      {A31, [](PlotScene77& s) { s.OpenShop(MsgCenter::Type::Shop_CY_Open); }},
      {A23, [](PlotScene77& s) { s.OfferMerchant(); }},
      {A32, [](PlotScene77& s) { s.StreetEvent(); }},
      {A22, [](PlotScene77& s) { s.SettleDispute(); }},
      {A28, [](PlotScene77& s) { s.Gamble(); }},
      {A24, [](PlotScene77& s) { s.VisitHealer(); }},
      {A27, [](PlotScene77& s) { s.BuyTrophies(); }},
      {A26, [](PlotScene77& s) { s.FindPurse(); }},
      {A29, [](PlotScene77& s) { s.FindSilver(); }},
      {cl::A33, [](PlotScene77& s) { s.ReceiveGift(); }},
  };
  for (const Case& c : kCases) {
    if (action != c.key) continue;
    c.run(*this);
    // At most one table case runs per action.
    break;
  }
  // Arena keys are recognised by their prefix and not listed in the table. The test runs after the
  // loop whether or not a case matched, so a table key with this prefix would trigger both.
  if (SV(action).starts_with(kChallengePrefix)) ChallengeArena(action);
}

// ---- The cases -------------------------------------------------------------------------

void PlotScene77::OpenShop(MsgCenter::Type type) { MsgCenter::GetInstance().Post(type, stockRecord); }

// Offers to buy part of a random item. Everything the offer depends on is fixed before the player
// answers, so he gets the price he was shown.
void PlotScene77::OfferMerchant() {
  std::shared_ptr<Bag> bag = GetPlayerBag();
  std::shared_ptr<ItemData> item = bag ? bag->PickRandomItem() : nullptr;
  if (!item) {
    AddDialogueLine(Str(sl::S01), Str(kNoItemLine));
    return;
  }
  const int value = MerchantBaseValue(*item);
  // The upper bound is exclusive, hence the added 1: a stack of 5 gives 1 to 5. The max keeps the
  // range from being empty when the stored count is below 1.
  const int count = Utils::RandomInt(1, std::max(item->GetStoredInt2(), 1) + 1);
  const int haggle = Utils::RandomInt(1, 4);
  const int rate = dynamic_cast<const EquipItemExtra*>(item.get()) != nullptr ? 50 : 100;
  // A grade 2 item of the goods class has base value 12; three of them at haggle 2 and rate 100
  // bring 7200. Rate 50 would halve that to 3600.
  const int price = value * count * haggle * rate;
  const std::string id = item->id;
  AddDialogueLine(Str(sl::S72), Utils::FormatPlaces(kMerchantOfferFormat, {Num(price), id, Num(count)}));
  auto choice = AddChoiceStep({Str(kMerchantKeep), Str(kMerchantSell)});
  // The handlers in this class call only members of PlotEvent, so a weak pointer to the base is
  // enough and no cast is needed. It also keeps a pending choice from holding the scene alive.
  std::weak_ptr<PlotEvent> weak = weak_from_this();
  choice->onChoice = [weak, id, count, price](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    // Keeping the item, or a scene that has gone, ends the handler before bag or silver is
    // touched.
    if (!self || index != 1) return;
    self->AddDialogueLine(Str(sl::S01), Utils::FormatPlaces(kSoldFormat, {id, Num(price)}));
    // The whole offered quantity leaves: the price paid is for all of it.
    if (auto held = self->GetPlayerBag()) held->TakeItemById(id, count);
    AddYl(price);
  };
}

void PlotScene77::StreetEvent() {
  AddDialogueLine(Str(sl::S01), Str(kStreetLine));
  std::weak_ptr<PlotEvent> weak = weak_from_this();
  // With draws from 0 to 99 the bully comes up for 51 to 99 and the famine for 0 to 50, so the two
  // are nearly even.
  if (Utils::RandomInt(0, 100) > 50) {
    AddDialogueLine(Str(sl::S01), Str(kBullyLine));
    auto choice = AddChoiceStep({Str(kBullyTalk), Str(kBullyBeat)});
    choice->onChoice = [weak](int index, const ChoiceButtons&) {
      auto self = weak.lock();
      if (!self) return;
      if (index == 1) {
        AddSed(-3);
        AddStamina(self->ScaleByCityLevel(300));
        // The line names a smaller gain than the one given.
        self->AddDialogueLine(Str(sl::S01),
                              Utils::FormatPlaces(kBullyBeatenFormat, {Num(self->ScaleByCityLevel(250))}));
        return;
      }
      // Any index other than 1 counts as the friendly answer. The food count is worked out once,
      // so the line and the bag agree.
      const int food = self->AddCityLevel(2);
      self->AddDialogueLine(Str(sl::S01), Utils::FormatPlaces(kBullyThanksFormat, {Num(food)}));
      AddSed(2);
      if (auto bag = self->GetPlayerBag()) bag->AddItemById(Str(ml::B01), food);
    };
    return;
  }
  AddDialogueLine(Str(sl::S01), Str(kFamineLine));
  auto choice = AddChoiceStep({Str(kFamineHelp), Str(kFamineGrab)});
  choice->onChoice = [weak](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    // Grabbing pays in food and lowers sed by 4; helping, which is again any other index, pays in
    // grain and raises it by 2.
    if (index == 1) {
      const int food = self->AddCityLevel(3);
      AddSed(-4);
      if (auto bag = self->GetPlayerBag()) bag->AddItemById(Str(ml::B01), food);
      self->AddDialogueLine(Str(sl::S01), Utils::FormatPlaces(kFamineGrabbedFormat, {Num(food)}));
      return;
    }
    const int grain = self->ScaleByCityLevel(500);
    self->AddDialogueLine(Str(sl::S01), Utils::FormatPlaces(kFamineThanksFormat, {Num(grain)}));
    AddSed(2);
    AddSw(grain);
  };
}

void PlotScene77::SettleDispute() {
  AddDialogueLine(Str(sl::S01), Str(kDisputeLine));
  auto choice = AddChoiceStep({Str(kDisputeFair), Str(kDisputeBribed)});
  std::weak_ptr<PlotEvent> weak = weak_from_this();
  choice->onChoice = [weak](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    // Both answers bring the same grain. They differ in the text and in sed, which falls by 4 for
    // the bribe and rises by 2 for the fair judgement.
    const int grain = self->ScaleByCityLevel(200);
    AddSw(grain);
    AddSed(index == 1 ? -4 : 2);
    self->AddDialogueLine(Str(sl::S01),
                          Utils::FormatPlaces(index == 1 ? kDisputeBribedFormat : kDisputeFairFormat, {Num(grain)}));
  };
}

void PlotScene77::Gamble() {
  AddDialogueLine(Str(sl::S01), Str(kGambleLine));
  auto choice = AddChoiceStep({Str(kGambleLeave), Str(kGambleBet)});
  std::weak_ptr<PlotEvent> weak = weak_from_this();
  choice->onChoice = [weak](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 0) {
      self->AddDialogueLine(Str(sl::S02), Str(kGambleLeaveLine));
      return;
    }
    if (index != 1) return;
    // A draw above one half loses, and exactly one half still wins.
    if (Utils::RandomRange(0.0f, 1.0f) > 0.5f) {
      self->AddDialogueLine(Str(sl::S01), Str(kGambleLostLine));
      AddYl(-kGambleStake);
      return;
    }
    // The stake is deducted only on a loss, so the sum won is pure gain and is not reduced by the
    // 300.
    const int won = self->ScaleByCityLevel(kGambleStake);
    self->AddDialogueLine(Str(sl::S01), Utils::FormatPlaces(kGambleWonFormat, {Num(won)}));
    AddSed(3);
    AddYl(won);
  };
}

void PlotScene77::VisitHealer() {
  const bool grand = IsGrandCity();
  // The fee is fixed by the kind of city, while the alms also go through ScaleByCityLevel. Both
  // are captured, so the handler works with the figures from the time of the visit.
  const int fee = grand ? 500 : 250;
  const int alms = ScaleByCityLevel(grand ? 400 : 200);
  AddDialogueLine(Str(sl::S01), Str(kHealerLine));
  AddDialogueLine(Str(sl::S28), Utils::FormatPlaces(kHealerFeeFormat, {Num(fee)}));
  auto choice = AddChoiceStep({Str(cl::O1), Utils::FormatPlaces(kHealerPayFormat, {Num(fee)}), Str(kHealerAlms)});
  std::weak_ptr<PlotEvent> weak = weak_from_this();
  choice->onChoice = [weak, fee, alms](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 2) {
      // Up to twice the alms for a good name; a bad name costs silver instead.
      const double share = std::min(static_cast<double>(Sed()) / 100.0, 2.0);
      // With alms of 200, a sed of 150 gives 300, and 350 is capped at the factor 2 and gives 400.
      // A sed of -50 gives -100, which AddYl then takes away. The cast drops fractions toward
      // zero.
      const int given = static_cast<int>(share * alms);
      self->AddDialogueLine(Str(sl::S28), Utils::FormatPlaces(kAlmsFormat, {Num(given)}));
      AddYl(given);
      return;
    }
    if (index == 1) {
      // The silver is checked before anything is taken, and having exactly the fee is enough. On
      // refusal only the tip appears.
      if (Yl() < fee) {
        ShowTitledTip(sl::T08);
        return;
      }
      AddYl(-fee);
      if (auto hero = self->GetHeroUnit()) hero->AddPercentStat(100);
      ShowTitledTip(kHealedTip);
      return;
    }
    // Reached by option 0, since the other two answers have returned above.
    self->AddDialogueLine(Str(sl::S02), Str(kHealerDeclineLine));
  };
}

void PlotScene77::BuyTrophies() {
  AddDialogueLine(Str(sl::S01), Str(kTrophyLine));
  AddDialogueLine(Str(sl::S01), Str(kTrophyPriceLine));
  auto choice = AddChoiceStep({Str(cl::O1), Str(kTrophySell)});
  std::weak_ptr<PlotEvent> weak = weak_from_this();
  choice->onChoice = [weak](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 0) {
      self->AddDialogueLine(Str(sl::S02), Str(kTrophyDeclineLine));
      return;
    }
    if (index != 1) return;
    std::shared_ptr<Bag> bag = self->GetPlayerBag();
    // The trophies are bought from the other items' list, the one they are taken from: a
    // stack elsewhere is neither paid for nor taken.
    auto first = bag ? bag->FindItemInList5Alt(cl::A18, 1) : nullptr;
    // Each stack is looked up on its own and may be null without the other being so.
    auto second = bag ? bag->FindItemInList5Alt(cl::A19, 1) : nullptr;
    // Also covers a missing bag, because both lookups are then null. Past this point bag is
    // therefore known to be set and can be used without another check.
    if (!first && !second) {
      self->AddDialogueLine(Str(sl::S92), Str(kNoTrophiesLine));
      return;
    }
    const int firstCount = first ? first->GetStoredInt2() : 0;
    const int secondCount = second ? second->GetStoredInt2() : 0;
    // The counts are read before the stacks are taken, so the payment covers all that was held.
    // Three of the first and two of the second bring 120 + 240 = 360.
    const int paid = kTrophyPrice18 * firstCount + kTrophyPrice19 * secondCount;
    if (first) bag->TakeOther(cl::A18, firstCount);
    if (second) bag->TakeOther(cl::A19, secondCount);
    AddYl(paid);
    self->AddDialogueLine(Str(sl::S51), Utils::FormatPlaces(kTrophyPaidFormat, {Num(paid)}));
  };
}

void PlotScene77::FindPurse() {
  AddDialogueLine(Str(sl::S01), Str(kPurseLine));
  AddDialogueLine(Str(sl::S01), Str(kPurseOwnerLine));
  auto choice = AddChoiceStep({Str(kPurseReturn), Str(kPurseKeep)});
  std::weak_ptr<PlotEvent> weak = weak_from_this();
  choice->onChoice = [weak](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    // Keeping the purse pays twice the base of returning it but lowers sed by 5, where returning
    // raises it by 3. An index other than 1 counts as returning.
    const int silver = self->ScaleByCityLevel(index == 1 ? 200 : 100);
    self->AddDialogueLine(Str(sl::S01),
                          Utils::FormatPlaces(index == 1 ? kPurseKeptFormat : kPurseReturnedFormat, {Num(silver)}));
    AddSed(index == 1 ? -5 : 3);
    AddYl(silver);
  };
}

void PlotScene77::FindSilver() {
  // A draw of 20 to 60, scaled once and kept, so the amount shown is the amount paid. There is no
  // choice to wait for and the silver arrives at once.
  const int silver = ScaleByCityLevel(Utils::RandomInt(20, 61));
  AddDialogueLine(Str(sl::S01), Utils::FormatPlaces(kSilverFormat, {Num(silver)}));
  AddDialogueLine(Str(sl::S02), Str(kSilverLine));
  AddYl(silver);
}

void PlotScene77::ReceiveGift() {
  // Grain and silver are drawn separately, each from 50 to 149 before scaling, so the two amounts
  // usually differ.
  const int grain = ScaleByCityLevel(Utils::RandomInt(50, 150));
  const int silver = ScaleByCityLevel(Utils::RandomInt(50, 150));
  AddDialogueLine(Str(sl::S73), Utils::FormatPlaces(kGiftFormat, {Num(grain), Num(silver)}));
  AddSw(grain);
  AddYl(silver);
}

// Offers the arena only after two tests, fame first and then level, and each refusal ends the
// visit with its own line. The key is repeated in the texts, so it serves as the arena's name as
// well.
void PlotScene77::ChallengeArena(const std::string& key) {
  const int rank = arenaRank;
  const int fee = ArenaFee(rank);
  const PlayerData* player = Player();
  // The limit is inclusive: at rank 2 a value of 60 may still enter and 61 is refused. Without a
  // player record this test is passed over.
  if (player != nullptr && player->GetBaseWithLeaderValue() > 30 * rank) {
    AddDialogueLine(Str(sl::S61), Str(kArenaFameRefusal));
    return;
  }
  std::shared_ptr<UnitData> hero = GetHeroUnit();
  const int level = hero ? hero->GetLevel() : 0;
  // Rank 2 asks for level 40. A missing hero counts as level 0 and is refused at every rank from 1
  // up.
  if (level < 20 * rank) {
    AddDialogueLine(Str(sl::S61), Utils::FormatPlaces(kArenaLevelFormat, {key, Num(20 * rank)}));
    return;
  }
  AddDialogueLine(Str(sl::S61), Utils::FormatPlaces(kArenaOfferFormat, {key, Num(fee)}));
  auto choice = AddChoiceStep({Str(DialogKeys::kLeaveOption), Str(kArenaJoin), Str(kArenaBiWu), Str(kArenaWeiBu)});
  std::weak_ptr<PlotEvent> weak = weak_from_this();
  choice->onChoice = [weak, rank, fee](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    // Leaving and any index outside the three contests end here, before the fee is charged.
    if (!self || index < 1 || index > 3) return;
    // The fee is taken before the battle starts. When the call returns false there is no battle
    // and the step is not skipped.
    if (!PlotCostTable::SpendResource(ResourceKeys::kYl, fee)) return;
    if (index == 1) {
      self->StartLeiTaiBattle(rank);
    } else {
      // Options 2 and 3 share one start call and differ only in the battle type, while option 1
      // has a start call of its own.
      self->StartContestBattle(index == 2 ? BtlInfo::Type::BiWu : BtlInfo::Type::WeiBu, rank);
    }
    self->SkipChapterStep();
  };
}

}  // namespace game
