#pragma once

// A city node of the world map: its index on the ring of cities, name, level and city
// record, the travel distance the journey panel reads, and the sweep of the city. The
// journey panel posts City_GetTo with the destination as a CityItem* payload (valid while
// the message is handled).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/MapNodeBase.h"

namespace game {

class CtyInfo;
class GameCtl;
class PlotEvent;

class CityItem : public MapNodeBase {
 public:
  ENGINE_CLONEABLE(CityItem)

  // ---- Fixed texts of the sweep ----
  static constexpr std::string_view kSweepLevelFormat = "此城尚未{0}，无法扫荡";
  static constexpr std::string_view kSweepLevelArg = "征战过";
  static constexpr std::string_view kSweepRoomTip = "城中物资尚丰，暂无扫荡的必要";
  static constexpr std::string_view kSweepNoTextTip = "此城无处可扫荡";
  static constexpr std::string_view kSweepOfferFormat = "扫荡可得{0}份物资，需花费{1}声望或{2}元宝";
  static constexpr std::string_view kCancelOption = "取消";
  static constexpr std::string_view kPriceAOption = "花费声望";
  static constexpr std::string_view kPriceBOption = "花费元宝";
  static constexpr std::string_view kShortRes2Tip = "声望不足";
  static constexpr std::string_view kShortRes5Tip = "元宝不足";
  static constexpr std::string_view kRes2Label = "声望+";
  static constexpr std::string_view kRes3Label = "木材+";
  static constexpr std::string_view kRes4Label = "药材+";
  static constexpr std::string_view kDefeatedLabel = "击败";
  static constexpr std::string_view kExpLabel = "获得经验";
  static constexpr std::string_view kExpEnd = "点";
  static constexpr std::string_view kTimesSign = "×";
  static constexpr std::string_view kLineEnd = "\n";
  static constexpr std::string_view kPersonPrefix = "sweep_";
  // The lists inside the three parts of a city's description.
  static constexpr std::string_view kListSeparator = "、";

  // What one sweep offer fixed when it opened.
  struct SweepOffer {
    int priceA = 0;  // resource 2
    int priceB = 0;  // resource 5
    int days = 0;
    int choice = 0;
  };
  // The offer for a free stock room and node level.
  static SweepOffer MakeSweepOffer(int room, int lv);

  // Travel days from the player's current city (the main controller's map) to the node
  // of that index; 0 without a map or a current city.
  static int RingDistance(int destination);
  // The smallest of |c - d|, c - d + n and n - (c - d).
  static int RingDistance(int current, int destination, int count);

  // The event that opens when the player arrives, with the travel task as parent; none
  // for a plain city. The city's kind sets the maker.
  std::shared_ptr<PlotEvent> PickEvent(const std::shared_ptr<PlotEvent>& parent) const {
    return eventMaker ? eventMaker(parent) : nullptr;
  }
  std::function<std::shared_ptr<PlotEvent>(const std::shared_ptr<PlotEvent>&)> eventMaker;

  // ---- Sweep ----
  void OfferSweep();
  void OnSweepChoice(int choice);
  // Run when the days of the sweep have passed; the prices come from the offer.
  void FinishSweep(int choice);
  // Item id -> count; each common draw picks by weight (the first id most), each rare
  // draw finds something about half the time.
  std::map<std::string, int> RollSweepDrops(const std::string& common, int draws, const std::string& rare,
                                            int rareDraws) const;
  // Experience and task progress for v defeated persons shared by the enemies; report
  // lines are appended. Returns the experience gained.
  int DefeatSweepPersons(const std::vector<std::string>& enemies, int v, std::string& report);
  // The three parts of the city's description: enemies, common finds, rare finds.
  std::vector<std::string> SweepParts() const;

  // The city's id: the saved current city, its record's key and battle descriptions'.
  int id = 0;
  // The node's position on the map.
  int index = 0;
  // The node's level (from the map), which scales the sweep.
  int lv = 1;
  // The city's record (the map's first refresh fetches it).
  std::shared_ptr<CtyInfo> ctyInfo;
  // Open from OfferSweep until the sweep ends.
  std::optional<SweepOffer> sweepOffer;

 private:
  GameCtl* Ctl() const;
  void Tip(const std::string& text) const;
};

}  // namespace game
