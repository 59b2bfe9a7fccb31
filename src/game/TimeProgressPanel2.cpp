/*
 * Moves a slider in small steps from 0 to the length of a journey and passes a world day whenever
 * its rounded-up value rises by one. ShowProgressFor sets up the journey, Update advances it, and
 * the slider's change event refreshes the day text through ShowDays. Arrival hides the panel,
 * posts the destination, passes the last day and then runs onArrival, in that order.
 */
#include "game/TimeProgressPanel2.h"

#include <cmath>
#include <utility>

#include "core/GameCtl.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "game/TimePanelSupport.h"
#include "world/CityItem.h"

namespace game {

TimeProgressPanel2* TimeProgressPanel2::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<TimeProgressPanel2>();
  panel->textTime = root->CreateChild("textTime")->AddComponent<engine::Text>();
  panel->textTip = root->CreateChild("textTip")->AddComponent<engine::Text>();
  panel->touxiang = root->CreateChild("touxiang")->AddComponent<engine::Image>();
  panel->sld = root->CreateChild("sld")->AddComponent<engine::Slider>();
  panel->sld->interactable = false;  // the journey's progress, to read
  panel->PassTapsToOnTap();
  return panel;
}

void TimeProgressPanel2::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  textTime = map.Map(textTime);
  textTip = map.Map(textTip);
  touxiang = map.Map(touxiang);
  sld = map.Map(sld);
  // The listener added in Start captures its own panel, so a clone has to bind its own slider.
  bound_ = false;
}

void TimeProgressPanel2::Start() {
  if (bound_ || !sld) return;
  bound_ = true;
  sld->onValueChanged.Add([this](float v) { ShowDays(v); });
}

// Rounds up, so a day under way counts as a whole one: 2.2 reads as 3.
void TimeProgressPanel2::ShowDays(float value) {
  if (textTime) textTime->text = std::to_string(static_cast<int>(std::ceil(value))) + std::string(kDaySuffix);
}

void TimeProgressPanel2::ShowProgressFor(CityItem* /*from*/, CityItem* to, bool shortJourney) {
  if (GameCtl* ctl = gameCtlN.Get()) ctl->LoadHeroPortrait(touxiang.Get(), portraitSet);
  destination = to;
  // A callback of an earlier journey must not run for this one. Callers assign theirs after this
  // call, since one set before it is lost here.
  onArrival = nullptr;
  Show();
  TimePanelSupport::BringToFront(*this);
  if (textTime) textTime->text = std::string(kStartText);
  if (textTip) textTip->text = std::string(kEmptyTip);
  lastDay = 0;
  int days = kShortJourneyDays;
  if (!shortJourney) {
    days = to != nullptr ? CityItem::RingDistance(to->index) : 0;
    // Covers a missing destination and a ring distance of 0. With 0 days the wait in Update would
    // be infinite and the journey would never advance.
    if (days < 1) days = 1;
  }
  if (sld) {
    sld->SetValue(0);
    sld->SetRange(0, static_cast<float>(days));
  }
  dayCount = days;
}

void TimeProgressPanel2::Update() {
  // Returns before the timer is touched, so the journey resumes exactly where the battle stopped
  // it.
  if (TimePanelSupport::BattleHolds(gameCtlN.Get())) return;
  if (tickTimer <= 0.1f / static_cast<float>(dayCount)) {
    tickTimer += engine::Time::DeltaTime();
    return;
  }
  tickTimer = 0;
  if (!sld) return;
  // Five ticks make up a day. Since a tick adds less than 1, day can't skip a number and the
  // comparison with lastDay below misses none.
  sld->SetValue(sld->Value() + 0.2f);
  day = static_cast<int>(std::ceil(sld->Value()));
  std::function<void()> arrived;
  // Both sides are rounded up, so arrival comes when the last day begins: a 4-day journey ends
  // once the slider passes 3, and the fourth day is still counted below.
  if (day == static_cast<int>(std::ceil(sld->MaxValue()))) {
    Hide();
    MsgCenter::GetInstance().Post(MsgCenter::Type::City_GetTo, destination.Get());
    // Taken out of the member, so it runs only once and a journey begun from it can set a new
    // callback.
    arrived = std::exchange(onArrival, nullptr);
  }
  if (day - lastDay == 1) {
    lastDay = day;
    if (GameCtl* ctl = gameCtlN.Get()) ctl->NextDay(false);
  }
  // After the arrival's day: the city's event sees the day it arrived on.
  if (arrived) arrived();
}

void TimeProgressPanel2::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::Wave_Baowei) return;
  onArrival = nullptr;
  TimePanelSupport::EndByWave(*this);
}

void TimeProgressPanel2::OnTap(const engine::Gesture& /*gesture*/) {}

}  // namespace game
