/*
 * Counts steps in FixedUpdate and turns them into world days, a percentage and a final callback.
 * OpenTimePass resets the counters and shows the panel, and FixedUpdate hides it again after the
 * last step. A defence wave hides it through TimePanelSupport instead, and the callback is then
 * not run.
 */
#include "game/TimePassPanel.h"

#include <utility>

#include "core/GameCtl.h"
#include "core/Utils.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "game/TimePanelSupport.h"

namespace game {

TimePassPanel* TimePassPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<TimePassPanel>();
  panel->textTime = root->CreateChild("textTime")->AddComponent<engine::Text>();
  panel->touxiang = root->CreateChild("touxiang")->AddComponent<engine::Image>();
  panel->PassTapsToOnTap();
  return panel;
}

// A clone must point at its own children, so a Ref added to the class needs a line here too.
void TimePassPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  textTime = map.Map(textTime);
  touxiang = map.Map(touxiang);
}

void TimePassPanel::OpenTimePass(int steps, SdtlDelegate callback) {
  onFinished = std::move(callback);
  if (GameCtl* ctl = gameCtlN.Get()) ctl->LoadHeroPortrait(touxiang.Get(), portraitSet);
  Show();
  TimePanelSupport::BringToFront(*this);
  if (textTime) textTime->text = std::string(kStartText);
  // An early end leaves these counters part way, so each run starts them afresh.
  step = 0;
  stepTimer = 0;
  lastShownStep = 0;
  // At least 1, as it is a divisor below. A run of one step closes on its first tick without
  // passing a day.
  stepCount = steps >= 2 ? steps : 1;
}

void TimePassPanel::FixedUpdate() {
  // The wait shrinks as the run grows: 4 steps wait for more than 0.025 s each. The timer restarts
  // at 0, so a step takes at least two calls.
  if (stepTimer <= 0.1f / static_cast<float>(stepCount)) {
    stepTimer += engine::Time::FixedDeltaTime();
    return;
  }
  stepTimer = 0;
  // False on the first tick, when both are 0. With 4 steps the next three ticks show 25%, 50% and
  // 75% and pass a day each; the last of them also closes the panel.
  if (step - lastShownStep == 1) {
    lastShownStep = step;
    const int percent = static_cast<int>(static_cast<float>(step) / static_cast<float>(stepCount) * 100.0f);
    if (textTime) textTime->text = Utils::FormatPlaces(kPercentFormat, {std::to_string(percent)});
    if (GameCtl* ctl = gameCtlN.Get()) ctl->NextDay(true);
  }
  ++step;
  if (step >= stepCount) {
    step = 0;
    Hide();
    if (onFinished) {
      // Runs a copy, because the callback may open the panel again and so replace onFinished while
      // it is running.
      const SdtlDelegate run = onFinished;
      run();
    }
  }
}

void TimePassPanel::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type == MsgCenter::Type::Wave_Baowei) TimePanelSupport::EndByWave(*this);
}

void TimePassPanel::OnTap(const engine::Gesture& /*gesture*/) {}

}  // namespace game
