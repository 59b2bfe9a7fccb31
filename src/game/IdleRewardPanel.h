#pragma once

// The idle reward screen: once a second it shows how long until the reward is ready, or
// the ready part. The ready time is the run record's stored reward time in Unix seconds,
// compared with the second mode's server clock (GameCtl2::gjsj, Unix seconds).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class IdleRewardPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(IdleRewardPanel)

  static constexpr std::string_view kSeparator = ":";
  static constexpr std::string_view kPad = "0";

  // hours (within a day), separator, minutes, separator, seconds; minutes and seconds
  // below 10 get the pad text.
  static std::string FormatRemaining(int64_t seconds);

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void RefreshCountdown();

  engine::Ref<engine::Button> btnGold, btnProp;
  engine::Ref<engine::Text> textContent;
  engine::Ref<engine::Object> timeTr, guajiTr;
  int64_t readyTime = 0;
  float tickTimer = 0.0f;

 private:
  bool bound_ = false;
};

}  // namespace game
