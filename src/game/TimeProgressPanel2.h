#pragma once

// The journey panel (the main controller's timeLayout): a slider fills from 0 to the
// journey's days, one world day passes per whole day of the slider, and on arrival the
// destination city is posted with City_GetTo (a CityItem* payload), then onArrival runs.
//
//   ctl->timeLayout->ShowProgressFor(from, to, false);
//   ctl->timeLayout->onArrival = [] { ... };   // a paid journey goes on to the city's event

#include <functional>
#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class CityItem;
class GameCtl;

class TimeProgressPanel2 : public PanelBase {
 public:
  ENGINE_CLONEABLE(TimeProgressPanel2)

  static constexpr std::string_view kStartText = "0天";
  static constexpr std::string_view kDaySuffix = "天";
  static constexpr std::string_view kEmptyTip = "";
  static constexpr int kShortJourneyDays = 4;

  // textTime, textTip, touxiang, sld under parent (inactive).
  static TimeProgressPanel2* Build(engine::Object* parent, const std::string& name = "TimeProgressPanel2");

  // from is not used; a short journey lasts 4 days. Clears onArrival.
  void ShowProgressFor(CityItem* from, CityItem* to, bool shortJourney);
  // Hides the panel without arriving.
  void Hide() { PanelBase::Hide(); }
  // Binds the slider to ShowDays.
  void Start() override;
  void Update() override;
  // Wave_Baowei ends the journey early and posts the player's current city.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  // The days pass by themselves: a tap on the panel waits with them.
  void OnTap(const engine::Gesture& gesture) override;
  std::string TapAction() const override { return "请稍候"; }
  void ShowDays(float value);
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> textTime;
  engine::Ref<engine::Text> textTip;
  engine::Ref<engine::Image> touxiang;
  engine::Ref<engine::Slider> sld;
  float tickTimer = 0;
  int lastDay = 0;
  int day = 0;
  engine::Ref<CityItem> destination;
  int dayCount = 1;
  bool portraitSet = false;
  // Runs once after the arrival's City_GetTo; an early end (a defence wave) drops it.
  std::function<void()> onArrival;

 private:
  bool bound_ = false;
};

}  // namespace game
