/*
 * Runs a visit to a city: the scene is built from the city's table row, and each action key it
 * then receives becomes queued dialogue, choices and changes to the player, the hero or the bag.
 * Create is the way in, since the handlers call shared_from_this and need a scene owned by a
 * shared_ptr. HandleCityAction picks the handler; some pay at once, others pay inside a callback
 * that runs when a line or choice is answered. Callbacks that need the scene hold it weakly and do
 * nothing once it is gone. The advertisement offer also keeps a time in timeMark between its
 * steps.
 */
#include "plots/cities/PlotScene78.h"

#include <string>
#include <utility>
#include <vector>

#include "core/DialogBox.h"
#include "core/GameCtl.h"
#include "core/OnlineServices.h"
#include "core/RunState.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/ResourceKeys.h"
#include "data/UnitData.h"
#include "items/ShopStockTable.h"
#include "plots/CityScenePools.h"
#include "plots/StoryLabels.h"
#include "plots/cities/CityLabels.h"
#include "plots/cities/CitySceneValues.h"
#include "plots/cities/MarketLabels.h"
#include "story/PlotCostTable.h"
#include "story/TaskDefs.h"
#include "world/CityItem.h"
#include "world/CtyInfo.h"

namespace game {

namespace {

namespace sl = story_labels;
namespace cl = city_labels;
namespace ml = market_labels;
using Pools = CityScenePools;

using namespace city_values;

// ---- Fixed texts ----
constexpr std::string_view kIntroLead = "山道尽头，你来到了";
// Joined in Create as lead, city title, tail. The tails open with a comma because they continue
// this sentence; a row without a tail ends it at the title.
constexpr std::string_view kTailY18 = "，西湖十景尽收眼底。";
constexpr std::string_view kTailY20 = "，黄河穿城而过。";
constexpr std::string_view kTailRiver = "，大江东去，舟楫如梭。";
constexpr std::string_view kTailY23 = "，洞庭湖上烟波浩渺。";
constexpr std::string_view kTailY25 = "，古城墙下人声鼎沸。";

// These six lines begin with the measure word 个, so they read properly only with a number in front
// of them.
constexpr std::string_view kFoughtLine = "个仇家持刀寻上门来！";
constexpr std::string_view kCultLine = "个魔教教徒拦路截杀！";
constexpr std::string_view kDesertersLine = "个溃散的乱兵四处劫掠！";
constexpr std::string_view kRaidersLine = "个倭寇上岸烧杀！";
constexpr std::string_view kKillersLine = "个杀手在暗处盯上了你！";
constexpr std::string_view kPiratesLine = "个水匪又从芦苇荡里钻了出来！";

constexpr std::string_view kOfferingLine = "山神庙前香火缭绕，据说诚心供奉便能扬名。";
constexpr std::string_view kOfferingBow = "拜一拜就走";
constexpr std::string_view kOfferingPill = "供上美酒";
constexpr std::string_view kOfferingStamina = "供上体力";
constexpr std::string_view kOfferingDoneLine = "供奉之后，你的声望涨了{0}。";

constexpr std::string_view kGambleHero = "今日运势如何，走着瞧吧。";
constexpr std::string_view kGambleLossLine = "你在赌坊里输了个精光。";
// The hundred is written out in the text, so it has to change together with the -100 taken in
// Gamble.
constexpr std::string_view kGambleLossHero = "赔了一百两……";
constexpr std::string_view kGambleWinLine = "你在路边扶起一位老者，他赠你体力{0}。";
constexpr std::string_view kGambleWinHero = "好人有好报。";

constexpr std::string_view kFindLine1 = "你听说后山有一处无人探过的山洞。";
constexpr std::string_view kFindLine2 = "你举着火把摸了进去。";
constexpr std::string_view kFindG19 = "混天诀护体，你在洞中如履平地。";
constexpr std::string_view kFindG20 = "飘云身法一展，你攀上了石壁高处。";
constexpr std::string_view kFindPlain = "你在洞里小心翼翼地摸索。";
constexpr std::string_view kFindDoneLine = "你在洞中参悟石壁，得了真气{0}。";

constexpr std::string_view kDeedLine = "山脚下一户人家的房子被山洪冲垮了。";
constexpr std::string_view kDeedHero = "得想办法帮帮他们。";
constexpr std::string_view kDeedYes = "出力帮忙";
constexpr std::string_view kDeedNoHero = "我也自身难保啊。";
// Filled by position in Deed: the strength gained, the grain gained, then the count taken away.
constexpr std::string_view kDeedDoneLine = "你帮着重建房屋，臂力长了{0}，乡亲们送来粮食{1}，功德减{2}。";

constexpr std::string_view kAdLine = "掌柜神秘兮兮地说：看完这段戏文，送你{0}颗宝石。";
constexpr std::string_view kAdNo = "没兴趣";
constexpr std::string_view kAdYes = "看看";
constexpr std::string_view kAdNoHero = "不必了，我还有事。";
constexpr std::string_view kAdTakenTip = "戏文即将开演……";

constexpr std::string_view kGiftLine = "一位过路的豪客赏你银两{0}、粮食{1}。";

// ---- The city table ----
constexpr std::string_view kY18Fixed[] = {PlotScene78::A46, cl::A04, cl::A04};
// A key may stand in a list more than once, as cl::A04 does above and A49 does three times in
// kY23Fixed; the repeats belong to the table and are not to be merged.
constexpr std::string_view kY19Fixed[] = {PlotScene78::A50, PlotScene78::A48, PlotScene78::A47, cl::A02,
                                          cl::A04,          cl::A05,          cl::A05,          cl::A02};
constexpr std::string_view kY20Fixed[] = {PlotScene78::A47, PlotScene78::A48, cl::A04, cl::A04,
                                          cl::A04,          cl::A02,          cl::A02, cl::A03};
constexpr std::string_view kY21Fixed[] = {PlotScene78::A46, PlotScene78::A49, PlotScene78::A48, cl::A04, cl::A04,
                                          cl::A05,          cl::A05,          cl::A02,          cl::A03, cl::A03};
constexpr std::string_view kY22Fixed[] = {PlotScene78::A47, PlotScene78::A48, PlotScene78::A49, cl::A04, cl::A04};
constexpr std::string_view kY23Fixed[] = {PlotScene78::A47, PlotScene78::A48, PlotScene78::A49, PlotScene78::A49,
                                          PlotScene78::A49, PlotScene78::A50, cl::A02};
constexpr std::string_view kY24Fixed[] = {cl::A04, cl::A05, cl::A03, cl::A02, PlotScene78::A48};
constexpr std::string_view kY25Fixed[] = {PlotScene78::A47, PlotScene78::A48, cl::A04, cl::A02, cl::A02};
constexpr std::string_view kOtherFixed[] = {PlotScene78::A50, PlotScene78::A48, PlotScene78::A47, PlotScene78::A49,
                                            cl::A04,          cl::A04,          cl::A02,          cl::A02,
                                            cl::A03,          cl::A03};

// Each row gives the city key, the intro tail, a number handed on with the row, and the fixed pool
// entries. The fixed lists are namespace constants, so they outlive every scene that reads a row.
constexpr Pools::CityRow kCities[] = {
    {PlotScene78::Y18, kTailY18, 2, kY18Fixed},   {PlotScene78::Y19, {}, 2, kY19Fixed},
    {PlotScene78::Y20, kTailY20, 3, kY20Fixed},   {PlotScene78::Y21, {}, 2, kY21Fixed},
    {PlotScene78::Y22, kTailRiver, 2, kY22Fixed}, {PlotScene78::Y23, kTailY23, 3, kY23Fixed},
    {PlotScene78::Y24, kTailRiver, 2, kY24Fixed}, {PlotScene78::Y25, kTailY25, 2, kY25Fixed},
};
// The fallback row RowOf is given for a city outside the table; its number is 4 where the named
// cities have 2 or 3.
constexpr Pools::CityRow kOtherCity = {{}, {}, 4, kOtherFixed};

// Made once for every scene: the merchant's line opens the shop, and the offering's
// confirmation has nothing to do on no.
const OnDailogClickDlg& MerchantOpens() {
  static const OnDailogClickDlg open = [] { ShopStockTable::GetInstanceShop().FillStock(ShopType::Businessman, 1); };
  return open;
}
const OnBtnSelectDlg& OfferingCancel() {
  static const OnBtnSelectDlg cancel = [] { return false; };
  return cancel;
}

}  // namespace

// Pairs an action key with the line shown and the enemy met, so a new ambush needs a row here and
// a larger array size, but no new branch in HandleCityAction. The rows are static, so the returned
// reference stays valid.
const std::array<PlotScene78::EncounterRow, 6>& PlotScene78::Encounters() {
  static constexpr std::array<EncounterRow, 6> kRows = {{
      {A51, kFoughtLine, sl::P53},
      {A52, kCultLine, sl::P42},
      {A53, kDesertersLine, sl::P51},
      {A54, kRaidersLine, sl::P55},
      {A55, kKillersLine, sl::P54},
      {cl::A06, kPiratesLine, sl::P52},
  }};
  return kRows;
}

std::shared_ptr<PlotScene78> PlotScene78::Create(GameCtl* ctl, CityItem* city,
                                                 const std::shared_ptr<PlotEvent>& parent) {
  auto scene = std::make_shared<PlotScene78>(ctl, city, parent);
  // The extra entry is accepted for draws up to 2 and refused from 3 on. It is set before AddPools
  // so that it is already in place when the pools are built.
  scene->SetExtraPoolLine(Str(cl::A08), [](int draw) { return draw <= 2; });
  // The city may be null, so its label is read only when there is one.
  const Pools::CityRow& row = Pools::RowOf(kCities, kOtherCity, city != nullptr ? city->GetLabelText() : "");
  scene->AddCityIntro(Str(sl::S01), Str(kIntroLead) + scene->GetCityTitle() + Str(row.introTail));
  Pools::AddPools(*scene, row);
  return scene;
}

// The base class handles the action first, then the ambush table is searched, then the single
// cases. A key that matches none of them gets only the base handling.
void PlotScene78::HandleCityAction(const std::string& action, int amount) {
  PlotEvent::HandleCityAction(action, amount);
  for (const EncounterRow& row : Encounters()) {
    if (action == row.action) {
      Encounter(row, amount);
      return;
    }
  }
  if (action == A46) {
    Offering();
  } else if (action == A47) {
    Find();
  } else if (action == A48) {
    Rest();
  } else if (action == A49) {
    Deed();
  } else if (action == A50) {
    Gamble();
  } else if (action == A56) {
    Merchant();
  } else if (action == A57) {
    AdOffer();
  } else if (action == cl::A33) {
    Gift();
  }
}

void PlotScene78::Encounter(const EncounterRow& row, int amount) {
  OfferAmbush(amount, row.line, std::string(row.enemy), sl::T03);
}

// Three answers by index: 0 leaves with nothing paid or gained, 1 costs one D04 from the bag, 2
// costs 300 of the timed resource after a confirmation. Both paid answers end in the same reward.
void PlotScene78::Offering() {
  AddDialogueLine(Str(sl::S01), Str(kOfferingLine));
  std::weak_ptr<PlotScene78> weak = std::static_pointer_cast<PlotScene78>(shared_from_this());
  // Rank points for the offering, whichever was given.
  auto reward = [weak] {
    auto self = weak.lock();
    if (!self) return;
    const int b = self->ScaleByCityLevel(300);
    if (PlayerData* p = Player()) {
      p->AddRankPoints(b);
      p->AddStoredCount(5);
    }
    self->AddDialogueLine(Str(sl::S01), Fmt(kOfferingDoneLine, {Num(b)}));
    self->SkipChapterStep();
  };
  auto choice = AddChoiceStep({Str(kOfferingBow), Str(kOfferingPill), Str(kOfferingStamina)});
  choice->onChoice = [weak, reward](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 2) {
      GameCtl* ctl = GameCtl::instance.Get();
      if (ctl == nullptr || !ctl->tipLayout) return;
      ctl->tipLayout->ShowConfirm(
          Str(kOfferingConfirm),
          [reward] {
            // The reward depends on the spending having succeeded; if it fails, nothing is granted
            // here.
            if (PlotCostTable::SpendResource(ResourceKeys::kTimed, 300)) reward();
            return false;
          },
          OfferingCancel(), false);
    } else if (index == 1) {
      auto bag = self->GetPlayerBag();
      // From the other items' list, where the bag keeps the pill.
      if (!bag || !bag->TakeOther(ml::D04, 1)) {
        Tip(Str(kOfferingMissingTip));
        return;
      }
      reward();
    }
  };
}

// The draw happens in the line's callback, so nothing is decided or paid while the line is only
// queued.
void PlotScene78::Gamble() {
  std::weak_ptr<PlotScene78> weak = std::static_pointer_cast<PlotScene78>(shared_from_this());
  AddDialogueLine(Str(sl::S02), Str(kGambleHero), [weak] {
    auto self = weak.lock();
    if (!self) return;
    PlayerData* p = Player();
    // A draw of 40 still wins and 41 loses, so losing is the likelier result.
    if (Utils::RandomInt(0, 100) > 40) {
      self->AddDialogueLine(Str(sl::S01), Str(kGambleLossLine));
      self->AddDialogueLine(Str(sl::S02), Str(kGambleLossHero));
      // Taken whatever is held: the balance may go below zero.
      if (p != nullptr) p->AddStoredInt1Capped(-100, true, true);
      return;
    }
    // Grows by 100 with each city level: a level value of 3 gives 100 * 3 + 200 = 500.
    const int b = 100 * self->AddCityLevel(0) + 200;
    self->AddDialogueLine(Str(sl::S01), Fmt(kGambleWinLine, {Num(b)}));
    self->AddDialogueLine(Str(sl::S02), Str(kGambleWinHero));
    if (p != nullptr) p->AddStoredInt17Capped(b, true);
  });
}

// The hero's skill picks both the line and the factor, and the gain is credited at once, while the
// lines are still queued.
void PlotScene78::Find() {
  AddDialogueLine(Str(sl::S01), Str(kFindLine1));
  AddDialogueLine(Str(sl::S01), Str(kFindLine2));
  const int f = ScaleByCityLevel(10);
  int g = f;
  auto hero = GetHeroUnit();
  // G19 is tested first, so a hero with both skills gets the higher factor. The cast drops the
  // fraction: a base of 12 gives 19 with G19, 15 with G20 and 12 with neither or with no hero.
  if (hero && hero->HasSkill(G19)) {
    AddDialogueLine(Str(sl::S01), Str(kFindG19));
    g = static_cast<int>(f * 1.6);
  } else if (hero && hero->HasSkill(G20)) {
    AddDialogueLine(Str(sl::S01), Str(kFindG20));
    g = static_cast<int>(f * 1.3);
  } else {
    AddDialogueLine(Str(sl::S01), Str(kFindPlain));
  }
  if (PlayerData* p = Player()) p->AddToNumberText(g);
  AddDialogueLine(Str(sl::S01), Fmt(kFindDoneLine, {Num(g)}));
}

void PlotScene78::Rest() {
  // A level value of 3 gives 2 * 3 + 10 = 16. The same number goes into the line and to the hero.
  const int gain = 2 * AddCityLevel(0) + 10;
  AddDialogueLine(Str(sl::S01), Fmt(kRestLine, {Num(gain)}));
  if (auto hero = GetHeroUnit()) hero->AddPercentStat(gain);
}

void PlotScene78::Deed() {
  AddDialogueLine(Str(sl::S01), Str(kDeedLine));
  AddDialogueLine(Str(sl::S02), Str(kDeedHero));
  std::weak_ptr<PlotScene78> weak = std::static_pointer_cast<PlotScene78>(shared_from_this());
  // The order of the labels fixes the indexes tested below: 0 refuses, 1 helps.
  auto choice = AddChoiceStep({Str(cl::O1), Str(kDeedYes)});
  choice->onChoice = [weak](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 0) {
      self->AddDialogueLine(Str(sl::S02), Str(kDeedNoHero));
      return;
    }
    if (index != 1) return;
    const int f = self->ScaleByCityLevel(50);
    if (auto hero = self->GetHeroUnit()) hero->AddStoredInt43(f);
    PlayerData* p = Player();
    // The 4 is written again as the last value of the closing line; change both together.
    if (p != nullptr) p->AddStoredCount(-4);
    const int l = self->ScaleByCityLevel(300);
    if (p != nullptr) p->AddStoredInt2Capped(l, true);
    // Reached only by helping, so a refusal does not advance the task.
    TaskDefs::GetTaskDefs().AddTaskProgress(cl::K1, 1);
    self->AddDialogueLine(Str(sl::S01), Fmt(kDeedDoneLine, {Num(f), Num(l), Num(4)}));
  };
}

// The shop is stocked by the line's callback, not when the action arrives.
void PlotScene78::Merchant() { AddDialogueLine(Str(sl::S28), Str(sl::T27), MerchantOpens()); }

void PlotScene78::AdOffer() {
  // Drawn once and copied into the callbacks, so the number of gems offered is the number paid.
  const int n = Utils::RandomInt(Utils::ParseIntText(kAdLowText), Utils::ParseIntText(kAdHighText));
  AddDialogueLine(Str(sl::S72), Fmt(kAdLine, {Num(n)}));
  std::weak_ptr<PlotScene78> weak = std::static_pointer_cast<PlotScene78>(shared_from_this());
  auto choice = AddChoiceStep({Str(kAdNo), Str(kAdYes)});
  // The choice stores the callback that captures this pointer; a shared one would make the choice
  // own itself and never be freed.
  std::weak_ptr<DialogRequestBase> asked = choice;
  choice->onChoice = [weak, n, asked](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 0) {
      self->AddDialogueLine(Str(sl::S02), Str(kAdNoHero));
      return;
    }
    if (index != 1) return;
    Tip(Str(kAdTakenTip));
    // Stamped just before the advertisement is requested, as the reward callback measures the time
    // watched from here.
    self->timeMark = Utils::NowMillis();
    // The bridge runs the reward once the advertisement was watched; the scene still
    // checks its own time from the offer.
    OnlineServices::ShowRewardAd([weak, n, asked] {
      auto scene = weak.lock();
      if (!scene) return;
      // The time must exceed kAdWatchMillis; an exact match pays nothing. An early return skips
      // only the gems, and the steps below still run.
      if (Utils::NowMillis() - scene->timeMark > kAdWatchMillis) {
        Tip(Str(kAdRewardTip) + Num(n));
        // Added to the stored count: the run record is read first (the main mode has not).
        RunState& run = RunState::GetInstanceRun();
        run.GetTeam();
        run.AddBaoShi(n);
      }
      // Restarts the measure, so a second call of this callback right after the first finds almost
      // no time passed and does not pay again.
      scene->timeMark = Utils::NowMillis();
      // The box moved past the choice when it was pressed; the reward closes it only while
      // the choice still stands at the head, or it would drop the line after it.
      const auto head = scene->GetFirstStep();
      // Requiring a head step keeps an empty queue and an expired choice, both null, from
      // comparing as equal.
      if (DialogBox* view = scene->chapterView.Get(); view != nullptr && head && head == asked.lock())
        view->AdvanceAfterChoice();
    });
  };
}

// Both amounts are drawn before the line is built, so the text names what is paid. The payment is
// made at once and does not wait for the line to be read.
void PlotScene78::Gift() {
  const int c = Utils::RandomInt(10, 36);
  const int e = Utils::RandomInt(2, 8);
  AddDialogueLine(Str(sl::S73), Fmt(kGiftLine, {Num(c), Num(e)}));
  if (PlayerData* p = Player()) {
    p->AddStoredInt1Capped(c, true);
    p->AddStoredInt2Capped(e, true);
  }
}

}  // namespace game
