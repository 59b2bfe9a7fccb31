/*
 * Pays gold or food for a watched video and counts down to the next one. The ready time lives in
 * the run record; StartCooldown copies it into readyTicks, and RefreshCountdown compares that copy
 * with the device clock to set ready, the red dot and the text. Both buttons meet in AskForAd,
 * which does nothing until ready is set, and the result comes back through TakeResult, which
 * stores a new ready time before it pays.
 */
#include "online/AdRewardPanel.h"

#include "core/GameCtl2.h"
#include "core/GameSound.h"
#include "core/RunState.h"
#include "core/TipLayout.h"
#include "data/Team.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace game {

namespace {
std::string Padded(int64_t v) {
  return (v < 10 ? std::string(AdRewardPanel::kPad) : std::string()) + std::to_string(v);
}
}  // namespace

std::string AdRewardPanel::FormatRemaining(int64_t d) {
  // The minutes wrap at 60: 245 seconds give 04:05, while 3725 give 02:05.
  return std::string(kPrefix) + Padded((d / 60) % 60) + std::string(kSeparator) + Padded(d % 60);
}

void AdRewardPanel::Awake() {
  PanelBase::Awake();
  // A second Awake must not add the listeners again, or one press would run its handler twice.
  if (bound_) return;
  bound_ = true;
  if (btnGold) btnGold->onClick.Add([this] { OnGoldButton(); });
  if (btnProp) btnProp->onClick.Add([this] { OnPropButton(); });
}

void AdRewardPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  btnGold = map.Map(btnGold);
  btnProp = map.Map(btnProp);
  textContent = map.Map(textContent);
  // A flag left set would keep Awake from binding the clone's own buttons.
  bound_ = false;
}

void AdRewardPanel::OnEnable() {
  PanelBase::OnEnable();
  StartCooldown();
}

// While hidden the controller ticks it, so the red dot follows the clock either way.
void AdRewardPanel::FixedUpdate() { TickCooldown(); }

void AdRewardPanel::StartCooldown() {
  readyTicks = RunState::GetInstanceRun().GetRewardReadyTicks();
  RefreshCountdown();
}

void AdRewardPanel::TickCooldown() {
  // The sum is tested before the step is added: with steps of 0.25 the fifth call refreshes. The
  // rest is dropped without drift, since the text is worked out from the clock.
  if (countdownTimer >= 1.0f) {
    countdownTimer = 0.0f;
    RefreshCountdown();
  } else {
    countdownTimer += engine::Time::FixedDeltaTime();
  }
}

void AdRewardPanel::RefreshCountdown() {
  const int64_t now = engine::Device::Get().UnixSeconds();
  engine::Object* red = gameCtl && gameCtl->redPoint ? gameCtl->redPoint.Get() : nullptr;
  if (now >= readyTicks) {
    if (red) red->SetActive(true);
    ready = true;
    if (textContent) textContent->text = std::string(kReadyText);
    return;
  }
  if (red) red->SetActive(false);
  ready = false;
  if (textContent) textContent->text = FormatRemaining(readyTicks - now);
}

void AdRewardPanel::StoreNextReadyTime(int64_t nowSeconds) {
  RunState::GetInstanceRun().SetRewardReadyTicks(nowSeconds + static_cast<int64_t>(kCooldownSeconds));
}

void AdRewardPanel::OnGoldButton() {
  GameSound::Click();
  AskForAd(true);
}

void AdRewardPanel::OnPropButton() {
  GameSound::Click();
  AskForAd(false);
}

void AdRewardPanel::AskForAd(bool gold) {
  if (!ready) return;
  // The panel may be gone when the video ends: the result reaches it only while it lives.
  engine::Ref<AdRewardPanel> self(this);
  OnlineServices::ShowRewardedVideo([self, gold](OnlineServices::ResultType result) {
    if (AdRewardPanel* panel = self.Get()) {
      if (gold) {
        panel->OnGoldResult(result);
      } else {
        panel->OnPropResult(result);
      }
    }
  });
}

void AdRewardPanel::OnGoldResult(OnlineServices::ResultType result) { TakeResult(result, true); }

void AdRewardPanel::OnPropResult(OnlineServices::ResultType result) { TakeResult(result, false); }

void AdRewardPanel::TakeResult(OnlineServices::ResultType result, bool gold) {
  // Start and Fail leave the stored time alone, so after a failed video the player can ask again
  // at once.
  switch (result) {
    case OnlineServices::ResultType::Start:
      return;
    case OnlineServices::ResultType::Fail:
      Tip(std::string(kFailTip));
      return;
    case OnlineServices::ResultType::Success:
      break;
  }
  // Stored first, because StartCooldown reads the record back; that also clears ready before the
  // payout.
  StoreNextReadyTime(engine::Device::Get().UnixSeconds());
  StartCooldown();
  auto& rng = engine::Random::Global();
  // Next leaves out its upper bound, so the + 1 keeps 90 gold and 5 food reachable.
  const int n = gold ? rng.Next(kGoldLow, kGoldHigh + 1) : rng.Next(kFoodLow, kFoodHigh + 1);
  Tip(std::string(gold ? kGoldPrefix : kFoodPrefix) + std::to_string(n));
  std::shared_ptr<Team> team = gameCtl ? gameCtl->GetTeam() : nullptr;
  if (!team) return;
  if (gold) {
    team->AddGold(n);
  } else {
    team->AddFood(n);
  }
}

void AdRewardPanel::Tip(const std::string& text) const {
  if (gameCtl && gameCtl->tipLayout) gameCtl->tipLayout->ShowTip(text);
}

}  // namespace game
