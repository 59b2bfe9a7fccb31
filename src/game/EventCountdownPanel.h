#pragma once

// The second mode's event countdown (GameCtl2's eventLayout): minutes and seconds until the
// reward is ready, against the device clock, lighting the controller's red dot once it is.
// It has no timer of its own: the owner calls RefreshCountdown. A notice locks the text.
//
// The ready time is the run record's stored reward time in Unix seconds, the same value
// the idle reward screen reads; the device clock is taken in Unix seconds to match.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/PanelBase.h"
#include "engine/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class EventCountdownPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(EventCountdownPanel)

  static constexpr std::string_view kPrefix = "距离奖励：";
  static constexpr std::string_view kSeparator = ":";
  static constexpr std::string_view kPad = "0";
  static constexpr std::string_view kReadyText = "奖励已就绪";

  void OnEnable() override;
  void RefreshCountdown();
  // Locks the panel on the notice text (the first text is not used).
  void ShowNotice(const std::string& unused, const std::string& notice);
  // The countdown again in place of the notice (its background as the scene gave it).
  void ClearNotice();

  engine::Ref<engine::Text> textContent;
  bool ready = false;
  engine::Ref<engine::Image> imgBg;
  engine::Color noticeColor{255.0f / 255.0f, 143.0f / 255.0f, 0.0f, 1.0f};
  int64_t readyTime = 0;
  bool locked = false;

 private:
  engine::Color bgColor_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace game
