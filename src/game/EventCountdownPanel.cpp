/*
 * Shows the time left until the reward as text and a red dot, worked out afresh from the device
 * clock at each refresh. The ready time is read when the panel is enabled. A notice freezes text
 * and colour until it is cleared.
 */
#include "game/EventCountdownPanel.h"

#include "core/GameCtl2.h"
#include "core/RunState.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "story/PlotTrigger.h"

namespace game {

namespace {
std::string Padded(int64_t v, std::string_view pad) {
  return (v < 10 ? std::string(pad) : std::string()) + std::to_string(v);
}
}  // namespace

void EventCountdownPanel::OnEnable() {
  PanelBase::OnEnable();
  readyTime = RunState::GetInstanceRun().GetRewardReadyTicks();
}

void EventCountdownPanel::RefreshCountdown() {
  if (locked) return;
  const int64_t now = engine::Device::Get().UnixSeconds();
  engine::Object* red = gameCtl && gameCtl->redPoint ? gameCtl->redPoint.Get() : nullptr;
  if (now < readyTime) {
    if (red) red->SetActive(false);
    ready = false;
    // With 125 seconds left the text ends in 02:05.
    const int64_t d = readyTime - now;
    if (textContent) {
      textContent->text =
          std::string(kPrefix) + Padded((d / 60) % 60, kPad) + std::string(kSeparator) + Padded(d % 60, kPad);
    }
    return;
  }
  if (red) red->SetActive(true);
  ready = true;
  if (textContent) textContent->text = std::string(kReadyText);
}

void EventCountdownPanel::ShowNotice(const std::string& /*unused*/, const std::string& notice) {
  // A second notice while locked must not store the notice colour as the scene's own.
  if (!locked && imgBg) bgColor_ = imgBg->color;
  locked = true;
  if (textContent) textContent->text = notice;
  if (imgBg) imgBg->color = noticeColor;
  PlotTrigger::GetPlotTrigger().counter += 1;
}

void EventCountdownPanel::ClearNotice() {
  if (!locked) return;
  // Unlocked first, since a locked panel ignores the refresh below.
  locked = false;
  if (imgBg) imgBg->color = bgColor_;
  RefreshCountdown();
}

}  // namespace game
