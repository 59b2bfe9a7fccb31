#pragma once

// The second mode's advertisement reward screen (the controller's rewardLayout): a gold
// button, a food button and the countdown to the next reward. A button pressed while the
// reward is ready has the advertising manager show a rewarded video; when it was watched
// to the end the run team gets gold (40 to 90) or food (1 to 5) and the next reward is
// ready one cooldown later. The ready time is the run record's, in Unix seconds against
// the device clock; the idle and event countdowns read the same value.
//
//   panel->StartCooldown();   // the controller, when its scene starts; also every showing

#include <cstdint>
#include <string>
#include <string_view>

#include "core/OnlineServices.h"
#include "core/PanelBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class AdRewardPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(AdRewardPanel)

  // Seconds between two rewards.
  static constexpr float kCooldownSeconds = 300.0f;
  static constexpr int kGoldLow = 40;
  static constexpr int kGoldHigh = 90;
  static constexpr int kFoodLow = 1;
  static constexpr int kFoodHigh = 5;
  // ---- Fixed texts ----
  static constexpr std::string_view kReadyText = "可以领取奖励";
  static constexpr std::string_view kPrefix = "下次领取：";
  static constexpr std::string_view kSeparator = ":";
  static constexpr std::string_view kPad = "0";
  static constexpr std::string_view kFailTip = "广告加载失败，请稍后再试";
  static constexpr std::string_view kGoldPrefix = "获得银两：";
  static constexpr std::string_view kFoodPrefix = "获得粮食：";

  // Minutes and seconds of the remaining seconds, each below 10 padded; hours are not shown.
  static std::string FormatRemaining(int64_t seconds);

  // readyTicks from the run record, then the countdown.
  void StartCooldown();
  // One fixed step: a refresh once a second.
  void TickCooldown();
  // Ready (red dot on) once the device clock reached readyTicks, else the time left.
  void RefreshCountdown();
  void OnGoldButton();
  void OnPropButton();
  void OnGoldResult(OnlineServices::ResultType result);
  void OnPropResult(OnlineServices::ResultType result);
  // A reward was taken at nowSeconds (Unix seconds): the next is ready one cooldown later.
  static void StoreNextReadyTime(int64_t nowSeconds);

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Button> btnGold, btnProp;
  engine::Ref<engine::Text> textContent;
  bool ready = false;
  int64_t readyTicks = 0;
  float countdownTimer = 0.0f;

 private:
  void AskForAd(bool gold);
  // Success: the next ready time, the countdown, then the amount (tip and Team) by kind.
  void TakeResult(OnlineServices::ResultType result, bool gold);
  void Tip(const std::string& text) const;
  bool bound_ = false;
};

}  // namespace game
