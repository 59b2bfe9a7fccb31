// ChestItem: the special hand-in, money bags and stat pills.

#include "data/ChestItem.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/GameCtl.h"
#include "core/HdslLayout.h"
#include "core/MsgCenter.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"

namespace game {

namespace {

// Templated on the list length, so lists of different sizes share one linear search by exact text.
template <size_t N>
bool In(const std::array<std::string_view, N>& ids, std::string_view text) {
  return std::find(ids.begin(), ids.end(), text) != ids.end();
}

// k times a per-item amount, held within int (a saved count can be anything).
int Total(int k, int each) {
  // Multiplying in 64 bits cannot overflow, so the clamp sees the true product: 100000 × 30000
  // gives 3000000000, which is cut to 2147483647.
  const int64_t t = static_cast<int64_t>(k) * each;
  return static_cast<int>(std::clamp<int64_t>(t, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

bool ChestItem::IsMoneyBagId(std::string_view text) { return In(kMoneyBagIds, text); }

bool ChestItem::IsPillId(std::string_view text) {
  return In(kHpPillIds, text) || In(kAtkPillIds, text) || In(kDefPillIds, text) || In(kSpdPillIds, text) ||
         In(kNlPillIds, text) || text == kAllPillId;
}

void ChestItem::Tip(const std::string& text) const {
  if (openCtl_ != nullptr && openCtl_->tipLayout != nullptr) openCtl_->tipLayout->ShowTip(text);
}

// Needs openCtl_ to be set, since it is dereferenced without a test; both callers make sure of
// that first. The refresh runs even when there is no bag to take from.
void ChestItem::TakeAndRefresh(int k) const {
  const std::shared_ptr<UnitData> hero = openCtl_->GetPlayerUnit();
  if (hero && hero->bag) hero->bag->TakeOther(id, k);
  openCtl_->RefreshBagOtherTab();
}

void ChestItem::OpenChest(GameCtl* ctl) {
  if (ctl == nullptr || !ctl->playerData || !ctl->playerData->hero) return;
  openCtl_ = ctl;
  UnitData& hero = *ctl->playerData->hero;
  int n = count;
  if (id == kSpecialItemId) {
    // The hand-in needs a full batch and asks for just one: with 100 held it takes 72, with 71 it
    // only shows the tip.
    if (n < kSpecialBatch) {
      Tip(std::string(kSpecialShortTip));
      return;
    }
    Tip(std::string(kSpecialDoneTip));
    hero.AddExp(kSpecialExp);
    ctl->playerData->AddRankPoints(kSpecialRankPoints);
    ctl->playerData->mhjtStage = kSpecialStage;
    TakeAndRefresh(kSpecialBatch);
    return;
  }
  if (IsPillId(id)) {
    if (hero.dtCount >= hero.dtMax) {
      Tip(std::string(kPillLimitTip));
      return;
    }
    // Each pill uses up one of the dtMax places, so the dialog gets no more than what is left: 10
    // held with dtCount 7 of 12 gives 5.
    n = std::min(n, hero.dtMax - hero.dtCount);
  }
  if (ctl->hdslLayout == nullptr) return;
  // The request keeps the record alive until the dialog answers.
  std::shared_ptr<ItemData> keep = weak_from_this().lock();
  ctl->hdslLayout->OpenQuantityDlg(n, "", "", [keep, this](int k) { OnOpenAmount(k); });
}

// Runs as the dialog's callback, so the controller, player and hero are tested again instead of
// being relied on from OpenChest.
void ChestItem::OnOpenAmount(int k) {
  if (openCtl_ == nullptr || !openCtl_->playerData || !openCtl_->playerData->hero) return;
  PlayerData& player = *openCtl_->playerData;
  UnitData& hero = *player.hero;
  const int total = Total(k, GetAmount());
  // Money bags return before the limit test and AddDtCount, so the pill limit neither stops them
  // nor counts them.
  if (IsMoneyBagId(id)) {
    player.AddStoredInt2Capped(total, true);
    Tip(std::string(kMoneyTip) + std::to_string(total));
    TakeAndRefresh(k);
    return;
  }
  if (hero.dtCount >= hero.dtMax) {
    Tip(std::string(kPillLimitTip));
    return;
  }
  const std::string amountText = std::to_string(total);
  if (In(kHpPillIds, id)) {
    hero.AddMaxHpPoints(total, false);
    Tip(std::string(kHpTip) + amountText);
  } else if (In(kAtkPillIds, id)) {
    hero.AddBaseStatPoints1(total);
    Tip(std::string(kAtkTip) + amountText);
  } else if (In(kDefPillIds, id)) {
    hero.AddBaseStatPoints2(total);
    Tip(std::string(kDefTip) + amountText);
  } else if (In(kSpdPillIds, id)) {
    hero.AddBaseStatPoints3(total);
    Tip(std::string(kSpdTip) + amountText);
  } else if (In(kNlPillIds, id)) {
    hero.AddBaseStatPoints4(total);
    Tip(std::string(kNlTip) + amountText);
  } else if (id == kAllPillId) {
    // This pill has two amounts: HP uses amount2, the four stats GetAmount. With amount 5, amount2
    // 50 and k 3, HP gets 150 and each stat 15.
    const int hpTotal = Total(k, amount2);
    hero.AddMaxHpPoints(hpTotal, false);
    hero.AddBaseStatPoints1(total);
    hero.AddBaseStatPoints2(total);
    hero.AddBaseStatPoints3(total);
    hero.AddBaseStatPoints4(total);
    Tip(Utils::FormatPlaces(kAllTipFormat, {std::to_string(hpTotal), amountText, amountText, amountText, amountText}));
  }
  // The limit counts pills, not points, so k is added here and not total.
  hero.AddDtCount(k);
  TakeAndRefresh(k);
  MsgCenter::GetInstance().Post(MsgCenter::Type::Status_All);
}

// ---- Recipes ----------------------------------------------------------------------------

std::vector<ChestItem::RecipePart> ChestItem::RecipeParts(std::string_view materials) {
  std::vector<RecipePart> parts;
  size_t start = 0;
  // After the last entry start is past size, which ends the loop. A trailing separator leaves
  // start equal to size and gives an empty part, which is skipped for having no count.
  while (!materials.empty() && start <= materials.size()) {
    size_t end = materials.find(kRecipeEntrySeparator, start);
    if (end == std::string_view::npos) end = materials.size();
    const std::string_view part = materials.substr(start, end - start);
    const size_t at = part.find(kRecipeCountSeparator);
    if (at != std::string_view::npos) {
      try {
        parts.push_back({std::string(part.substr(0, at)),
                         Utils::ParseIntText(std::string(part.substr(at + kRecipeCountSeparator.size())))});
      } catch (const InvalidValueError&) {
      }
    }
    start = end + kRecipeEntrySeparator.size();
  }
  return parts;
}

std::optional<std::string> ChestItem::MissingPart(const Bag& bag, std::string_view materials) {
  for (const RecipePart& part : RecipeParts(materials)) {
    // Stops at the first shortage; a text that yields no parts reports nothing missing.
    if (!bag.FindItemAnyList(part.id, part.count)) return part.id;
  }
  return std::nullopt;
}

void ChestItem::TakeParts(Bag& bag, std::string_view materials) {
  // Parses the text by the same rules as MissingPart, so a part passed over there is not taken
  // here either.
  for (const RecipePart& part : RecipeParts(materials)) bag.TakeItemById(part.id, part.count);
}

}  // namespace game
