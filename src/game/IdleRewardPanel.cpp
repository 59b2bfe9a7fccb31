/*
 * Counts down to a stored reward time and swaps between a waiting part and a ready part. Enabling
 * the panel loads the ready time and draws at once; after that the fixed update redraws about once
 * a second against the controller's clock.
 */
#include "game/IdleRewardPanel.h"

#include "core/GameCtl2.h"
#include "core/RunState.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace game {

namespace {
std::string Padded(int64_t v, std::string_view pad) {
  return (v < 10 ? std::string(pad) : std::string()) + std::to_string(v);
}
}  // namespace

std::string IdleRewardPanel::FormatRemaining(int64_t d) {
  // Whole days are dropped: 90061 seconds leaves 3661 within the day and gives "1:01:01".
  const int64_t hours = (d % 86400) / 3600;
  const int64_t minutes = (d % 3600) / 60;
  const int64_t seconds = d % 60;
  return std::to_string(hours) + std::string(kSeparator) + Padded(minutes, kPad) + std::string(kSeparator) +
         Padded(seconds, kPad);
}

void IdleRewardPanel::Awake() {
  PanelBase::Awake();
  if (bound_) return;
  bound_ = true;
  // What these two buttons give is not settled yet.
  if (btnGold) btnGold->onClick.Add([] {});
  if (btnProp) btnProp->onClick.Add([] {});
}

void IdleRewardPanel::OnEnable() {
  PanelBase::OnEnable();
  // Read only here, so a reward time changed while the panel is up shows after the next enable.
  readyTime = RunState::GetInstanceRun().GetRewardReadyTicks();
  RefreshCountdown();
}

void IdleRewardPanel::FixedUpdate() {
  tickTimer += engine::Time::DeltaTime();
  if (tickTimer >= 1.0f) {
    tickTimer = 0.0f;
    RefreshCountdown();
  }
}

void IdleRewardPanel::RefreshCountdown() {
  // Without a controller the clock counts as 0, so any positive ready time still shows as waiting.
  const int64_t now = gameCtl ? gameCtl->gjsj : 0;
  if (now >= readyTime) {
    if (timeTr) timeTr->SetActive(false);
    if (guajiTr) guajiTr->SetActive(true);
    return;
  }
  if (timeTr) timeTr->SetActive(true);
  if (guajiTr) guajiTr->SetActive(false);
  // Only the waiting branch touches the red point; the ready branch leaves it as it was.
  if (gameCtl && gameCtl->redPoint) gameCtl->redPoint->SetActive(false);
  if (textContent) textContent->text = FormatRemaining(readyTime - now);
}

}  // namespace game
