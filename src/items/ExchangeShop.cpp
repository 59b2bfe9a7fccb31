/*
 * Turns the offers of both desks into entry texts, reads such texts back into fields, and applies
 * an exchange to the player record. An offer travels from Entries through Parse to Exchange, which
 * checks it, has Grant hand over the goods, then takes one from the stock and the price from the
 * desk's currency. Stock lives in player.exchangeStock under the key alone, so the same key at
 * both desks draws on one count. A new offer needs its text in Entries and its key in Grant,
 * because the two are linked only by that key.
 */
#include "items/ExchangeShop.h"

#include <cmath>

#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemIds.h"
#include "data/PlayerData.h"
#include "data/ResourceKeys.h"
#include "data/UnitData.h"
#include "items/ItemDb.h"

namespace game {

namespace {

// Writes the format that Parse reads. The key goes in as it stands, so it must not contain an
// underscore.
std::string Text(std::string_view key, int amount, int stock, int price) {
  return std::string(key) + "_" + std::to_string(amount) + "_" + std::to_string(stock) + "_" + std::to_string(price);
}

// The insights raise weapon skills by a fiftieth of the unit's base value.
void AddInsight(UnitData& unit, std::string_view key) {
  // The fraction is dropped: a value of 149 gives 2.98 and so a gain of 2, and a value from 0 to
  // 49 gains nothing.
  const int gain = static_cast<int>(std::trunc(static_cast<double>(unit.GetStoredInt59()) * 0.02));
  if (key == ExchangeShop::kNuInsightKey) {
    unit.AddStoredInt43(gain);
    unit.AddStoredInt46(gain);
  } else if (key == ExchangeShop::kHandInsightKey) {
    unit.AddStoredInt45(gain);
    unit.AddStoredInt44(gain);
  } else {
    // Takes whatever key is left, which from Grant can only be the blade key. Another insight key
    // would need its own branch above.
    unit.AddStoredInt41(gain);
    unit.AddStoredInt40(gain);
    unit.AddStoredInt42(gain);
  }
}

}  // namespace

// Splits at every underscore, then reads the last three fields as numbers: "key_1_3_500" gives
// amount 1, stock 3 and price 500.
std::optional<ExchangeEntry> ExchangeEntry::Parse(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find('_'); at != std::string_view::npos; at = text.find('_', start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  // The rest after the last underscore is a field too, even when empty, so an empty text still
  // yields one part and fails the count below.
  parts.emplace_back(text.substr(start));
  if (parts.size() != 4) return std::nullopt;
  try {
    return ExchangeEntry{parts[0], Utils::ParseIntText(parts[1]), Utils::ParseIntText(parts[2]),
                         Utils::ParseIntText(parts[3])};
  } catch (const InvalidValueError&) {
    return std::nullopt;
  }
}

std::vector<std::string> ExchangeShop::Entries(Desk desk) {
  // E06 to E09 and E11 stand in both lists: they share their stock.
  const std::string e06 = Text(kBundleKey, 1, 1, 1500);
  const std::string e07 = Text(ItemIds::Chest(21), 1, 3, 300);
  const std::string e08 = Text(ItemIds::Chest(1), 1, 3, 200);
  const std::string e09 = Text(ItemDb::Book(253), 1, 1, 2000);
  const std::string e11 = Text(kHandInsightKey, 1, 2, 800);
  if (desk == Desk::First) {
    return {Text(ResourceKeys::kYl, 5000, 5, 100),
            Text(ResourceKeys::kSw, 5000, 5, 100),
            Text(ResourceKeys::kMc, 5000, 5, 100),
            Text(ResourceKeys::kYc, 5000, 5, 100),
            Text(ResourceKeys::kTimed, 200, 3, 150),
            e06,
            e07,
            e08,
            e09,
            Text(kNuInsightKey, 1, 2, 800),
            e11,
            Text(kBladeInsightKey, 1, 2, 800),
            Text(kStatKey, 1, 3, 500)};
  }
  return {Text(ItemIds::Chest(22), 5, 3, 100),
          Text(ItemIds::Chest(23), 5, 3, 100),
          Text(ItemDb::Book(251), 1, 1, 2000),
          Text(kNumberKey, 10, 2, 500),
          Text(ResourceKeys::kSw, 10000, 3, 200),
          Text(ResourceKeys::kYl, 10000, 3, 200),
          e06,
          e07,
          e08,
          e11,
          e09,
          Text(kRankKey, 600, 2, 300)};
}

// Keys that are not in the table are left out of it, since StockOf already answers with the
// default for them. Texts that do not parse are skipped.
void ExchangeShop::ResetStock(PlayerData& player, const std::vector<std::string>& entries) {
  for (const std::string& text : entries) {
    auto entry = ExchangeEntry::Parse(text);
    if (!entry) continue;
    auto it = player.exchangeStock.find(entry->key);
    if (it != player.exchangeStock.end()) it->second = entry->defaultStock;
  }
}

int ExchangeShop::StockOf(const PlayerData& player, const ExchangeEntry& entry) {
  auto it = player.exchangeStock.find(entry.key);
  return it != player.exchangeStock.end() ? it->second : entry.defaultStock;
}

int ExchangeShop::Currency(const PlayerData& player, Desk desk) {
  return desk == Desk::First ? player.GetStoredInt5() : player.GetStoredInt6();
}

ExchangeShop::Outcome ExchangeShop::Exchange(PlayerData& player, Desk desk, const ExchangeEntry& entry) {
  // This comes before try_emplace, so a refusal at the limit does not put the key into the table.
  if (entry.key == kStatKey && player.hero && player.hero->GetCappedStat() >= Utils::ParseIntText(kStatLimitText))
    return Outcome::AtStatLimit;
  // An existing count is kept; the default stock only fills in for a key that was never entered.
  auto [it, added] = player.exchangeStock.try_emplace(entry.key, entry.defaultStock);
  if (it->second < 1) return Outcome::SoldOut;
  // Having exactly the price is enough: 300 held against a price of 300 passes and leaves 0.
  if (Currency(player, desk) < entry.price) return Outcome::ShortOfCurrency;
  Grant(player, entry);
  // Looks the key up again, so the count does not depend on the iterator after Grant has had the
  // record to change.
  --player.exchangeStock[entry.key];
  if (desk == Desk::First)
    player.AddStoredInt5Logged(-entry.price, true);
  else
    player.AddStoredInt6(-entry.price);
  return Outcome::Done;
}

// The chain ends without a default branch: an unmatched key grants nothing, yet Exchange still
// takes stock and price for it.
void ExchangeShop::Grant(PlayerData& player, const ExchangeEntry& entry) {
  const std::string& key = entry.key;
  const int n = entry.amount;
  if (key == ResourceKeys::kYl) {
    player.AddStoredInt1Capped(n, true);
  } else if (key == ResourceKeys::kSw) {
    player.AddStoredInt2Capped(n, true);
  } else if (key == ResourceKeys::kMc) {
    player.AddStoredInt3Capped(n, true);
  } else if (key == ResourceKeys::kYc) {
    player.AddStoredInt4Capped(n, true);
  } else if (key == ResourceKeys::kTimed) {
    player.AddStoredInt17Capped(n, true);
  } else if (key == kBundleKey) {
    // The sizes are fixed here and the entry's amount is not used. ExchangePanelBase::kBundleTip
    // names the same 10000 and 2000, so change them together.
    player.AddStoredInt1Capped(10000, true);
    player.AddStoredInt2Capped(10000, true);
    player.AddStoredInt3Capped(10000, true);
    player.AddStoredInt4Capped(10000, true);
    player.AddStoredInt17Capped(2000, true);
  } else if (key == ItemIds::Chest(21) || key == ItemIds::Chest(1) || key == ItemIds::Chest(22) ||
             key == ItemIds::Chest(23)) {
    if (player.hero && player.hero->bag) player.hero->bag->AddItemById(key, n);
  } else if (key == ItemDb::Book(253) || key == ItemDb::Book(251)) {
    if (player.hero && player.hero->bag) player.hero->bag->AddItemById(key, 1);
  } else if (key == kNuInsightKey || key == kHandInsightKey || key == kBladeInsightKey) {
    // The gain comes from the unit's own value, not from the entry's amount.
    if (player.hero) AddInsight(*player.hero, key);
  } else if (key == kRankKey) {
    player.AddRankPoints(n);
  } else if (key == kNumberKey) {
    player.AddToNumberText(n);
  } else if (key == kStatKey) {
    if (player.hero) player.hero->AddBaseStatPoints5(n);
  }
}

}  // namespace game
