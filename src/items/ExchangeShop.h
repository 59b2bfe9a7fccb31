#pragma once

// The rules of the two exchange panels: their entry lists, the shared stock table of the
// player record (entry key -> stock left), what each key grants and one exchange. The
// panels only show rows and tips; everything that changes the record is here.
//
//   auto entries = ExchangeShop::Entries(ExchangeShop::Desk::First);
//   ExchangeShop::ResetStock(*player, entries);
//   switch (ExchangeShop::Exchange(*player, ExchangeShop::Desk::First, entry)) { ... }

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PlayerData;

// One entry text "key_amount_stock_price"; the key is also the name shown.
struct ExchangeEntry {
  std::string key;
  int amount = 0;
  int defaultStock = 0;
  int price = 0;
  // None for a text that is not four fields with three whole numbers.
  static std::optional<ExchangeEntry> Parse(std::string_view text);
};

class ExchangeShop {
 public:
  // The first panel pays in resource 5, the second in resource 6.
  enum class Desk { First, Second };
  enum class Outcome { Done, AtStatLimit, SoldOut, ShortOfCurrency };

  // Grant keys that are not resource names or item ids.
  static constexpr std::string_view kBundleKey = "物资大礼包";
  static constexpr std::string_view kNuInsightKey = "暗器心得";
  static constexpr std::string_view kHandInsightKey = "拳掌心得";
  static constexpr std::string_view kBladeInsightKey = "兵刃心得";
  // Rank points, worth less as the rank rises (PlayerData::AddRankPoints).
  static constexpr std::string_view kRankKey = "江湖历练";
  static constexpr std::string_view kNumberKey = "机缘签";
  static constexpr std::string_view kStatKey = "悟性丹";
  // The stat that the stat key raises is refused from this value on.
  static constexpr std::string_view kStatLimitText = "999";

  // The entry texts of a panel, in order.
  static std::vector<std::string> Entries(Desk desk);
  // Every entry of the list whose key is in the table back to its default stock.
  static void ResetStock(PlayerData& player, const std::vector<std::string>& entries);
  // The key's stock, or the entry's default while the key is not in the table.
  static int StockOf(const PlayerData& player, const ExchangeEntry& entry);
  static int Currency(const PlayerData& player, Desk desk);
  // One exchange: the stat limit, the stock (the key enters the table here), the
  // currency, then the grant, the stock and the price. A refusal changes nothing else.
  static Outcome Exchange(PlayerData& player, Desk desk, const ExchangeEntry& entry);
  // What the key gives for one exchange; a key without a grant gives nothing.
  static void Grant(PlayerData& player, const ExchangeEntry& entry);
};

}  // namespace game
