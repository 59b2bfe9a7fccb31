#pragma once

// The city scene of the market cities: three shops whose stock depends on the city, a
// merchant, a healer, a trophy buyer, a gamble, finds and deeds, and the arena, whose fee
// and entry bar grow with the city's arena rank. Each turn draws from the pool of the
// player's option tier; the scene keeps nothing between visits.
//
//   auto scene = PlotScene77::Create(ctl, city, travelTask);   // intro and pools queued
//   scene->HandleCityAction(std::string(market_labels::A23), 1);  // the merchant's offer

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "missions/BtlInfo.h"
#include "story/PlotEvent.h"

namespace game {

class ItemData;

class PlotScene77 : public PlotEvent {
 public:
  // One row of the city table; a city outside it gets kOtherCity.
  struct MarketCity {
    std::string_view key;
    int arenaRank;
    std::string_view introTail;
    std::string_view lastPoolEntry;
    std::span<const std::string_view> stock4, stock2, stock1;
  };

  // The shop stock of the city first (defaults, then the city's rows) and its arena rank;
  // the intro and the pools come with Create.
  PlotScene77(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent);

  // The scene at the city, in the parent's queue when one is given.
  static std::shared_ptr<PlotScene77> Create(GameCtl* ctl, CityItem* city, const std::shared_ptr<PlotEvent>& parent);

  std::string FilterText(const std::string& text) override;
  // The key's own case, then the arena for any key with the challenge prefix.
  void HandleCityAction(const std::string& action, int amount) override;

  // The row of a city key.
  static const MarketCity& FindCity(std::string_view key);
  // The arena's fee by rank: 1000, 2000, 3000, then 5000 at rank 4.
  static int ArenaFee(int rank);
  // What the merchant counts one piece as worth before quantity and haggling: equipment
  // and armour by their grade, anything else by its quality text.
  static int MerchantBaseValue(const ItemData& item);

  // Read by the shop panel: stock lists 1, 2 and 4 only.
  std::shared_ptr<BtlInfo> stockRecord;
  int arenaRank = 1;

  // ---- Texts the outcome shows ----
  static constexpr std::string_view kArenaFameRefusal = "阁下名满江湖，这小小擂台可容不下你。";
  // The key and the level asked.
  static constexpr std::string_view kArenaLevelFormat = "{0}：须有{1}级修为方可上台。";
  // The key and the fee.
  static constexpr std::string_view kArenaOfferFormat = "{0}：报名费{1}两，胜者自有重赏。";
  static constexpr std::string_view kArenaJoin = "报名上台";
  // The arena's other contests, for the same fee and limits.
  static constexpr std::string_view kArenaBiWu = "参加比武";
  static constexpr std::string_view kArenaWeiBu = "参加围剿";
  static constexpr std::string_view kHealedTip = "伤势尽复，精神焕发。";
  // The price, the item and the count.
  static constexpr std::string_view kMerchantOfferFormat = "这{2}件{1}，我出{0}两银子，卖不卖？";
  static constexpr std::string_view kMerchantSell = "成交";
  static constexpr std::string_view kMerchantKeep = "不卖";
  static constexpr std::string_view kNoTrophiesLine = "你身上没有我要收的东西。";
  // The amount paid for the trophies.
  static constexpr std::string_view kTrophyPaidFormat = "{0}两，一文不少。";
  static constexpr std::string_view kTrophySell = "出售战利品";
  // The alms.
  static constexpr std::string_view kAlmsFormat = "行善之人，老夫赠你{0}两。";

 private:
  void AddPools();
  std::string CityKey() const;
  bool IsGrandCity() const;

  // The cases, one per key.
  void OpenShop(MsgCenter::Type type);
  void OfferMerchant();
  void StreetEvent();
  void SettleDispute();
  void Gamble();
  void VisitHealer();
  void BuyTrophies();
  void FindPurse();
  void FindSilver();
  void ReceiveGift();
  void ChallengeArena(const std::string& key);

  const MarketCity* row_ = nullptr;
};

}  // namespace game
