#pragma once

// The time-passing panel (the main controller's sdtLayout): runs a number of steps,
// advancing the world one day per step after the first while showing the progress in per
// cent, then calls back. Days pass through GameCtl::NextDay, which does nothing while the
// controller's isPauseTime is set; the panel keeps counting either way.
//
//   ctl->sdtLayout->OpenTimePass(4, [] { FinishTraining(); });   // three days pass

#include <functional>
#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The callback of the time-passing panel.
using SdtlDelegate = std::function<void()>;

class TimePassPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(TimePassPanel)

  static constexpr std::string_view kStartText = "时光流逝……";
  // {0}: per cent done.
  static constexpr std::string_view kPercentFormat = "{0}%";

  // textTime and touxiang under parent (inactive).
  static TimePassPanel* Build(engine::Object* parent, const std::string& name = "TimePassPanel");

  void OpenTimePass(int steps, SdtlDelegate callback);
  void FixedUpdate() override;
  // Wave_Baowei ends the run early and posts the player's current city.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  // The days pass by themselves: a tap on the panel waits with them.
  void OnTap(const engine::Gesture& gesture) override;
  std::string TapAction() const override { return "请稍候"; }
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> textTime;
  engine::Ref<engine::Image> touxiang;
  float stepTimer = 0;
  int lastShownStep = 0;
  int step = 0;
  int stepCount = 1;
  bool portraitSet = false;
  SdtlDelegate onFinished;
};

}  // namespace game
