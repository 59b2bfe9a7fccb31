#pragma once

// A place of the second mode's big map: its position in the controller's place list, its
// click (travel for the run team's gold, by boat or carriage) and the reset of the run
// team at the current place while the map is only viewed.

#include <memory>
#include <string_view>

#include "engine/Ref.h"
#include "world/MapNodeBase.h"

namespace engine {
class Text;
}

namespace game {

class PlotEvent;

class MapPlaceItem : public MapNodeBase {
 public:
  ENGINE_CLONEABLE(MapPlaceItem)

  // The place where the team cannot be reset.
  static constexpr std::string_view kNoResetPlace = "通天塔";
  static constexpr std::string_view kNoResetTip = "此处无法重置";
  static constexpr std::string_view kResetQuestion = "要在{0}重新开始吗？";
  static constexpr std::string_view kCancelText = "取消";
  static constexpr std::string_view kGoText = "确定";
  static constexpr std::string_view kBoatQuestion = "乘船前往{0}，需花费{1}金";
  static constexpr std::string_view kCarriageQuestion = "乘马车前往{0}，需花费{1}金";
  static constexpr std::string_view kFareUnit = "金";
  static constexpr std::string_view kShortGoldTip = "金币不足";
  // The item that resets the run team, and the tip without one.
  static constexpr std::string_view kResetItem = "洗髓丹";
  static constexpr std::string_view kNoResetItemTip = "没有洗髓丹，无法重置";

  // Binds OnPlaceClick and finds the counter label.
  void Start() override;
  void OnNodeAction() override;

  // ---- Added operations, after the node's ----
  virtual std::shared_ptr<PlotEvent> MakePlaceEvent(const std::shared_ptr<PlotEvent>& parent);
  // Posts City_GetTo with the place's index.
  virtual void GoToPlace();

  void OnPlaceClick();
  // The fare around the ring by the travel mode: boat 30 a step, carriage half as much
  // again (truncated); none when walking.
  static int FareFor(int steps, bool carriage) { return carriage ? static_cast<int>(30 * steps * 1.5) : 30 * steps; }
  void PayFare(int fare);
  void UseResetItem();

  // Its position in GameCtl2's place list.
  int index = 0;
  engine::Ref<engine::Text> counterLabel;
};

}  // namespace game
