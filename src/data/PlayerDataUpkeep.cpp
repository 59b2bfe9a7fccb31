// PlayerData: the upkeep that real time drives (clock, task ticks, game minutes, city
// stock decay).

#include <string>

#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
#include "data/StoryLink.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/Skill.h"
#include "world/CtyInfo.h"

namespace game {

namespace {
constexpr std::string_view kTimedGainTip = "门派积累：";
constexpr std::string_view kTimedFullTip = "门派积累已满";
constexpr std::string_view kMoveExpTip = "招式修炼经验+";
constexpr std::string_view kInnerExpTip = "内功修炼经验+";
}  // namespace

// Entry point for elapsed time: the same seconds feed the clock, the optional task hook and two
// separate carries, one for minutes and one for city stock.
void PlayerData::AdvanceTime(int seconds, bool showTips) {
  clock += seconds;
  if (StoryLink::addTaskTicks != nullptr) StoryLink::addTaskTicks(seconds, showTips);
  TickMinutes(seconds, showTips);
  TickCityStock(seconds);
}

void PlayerData::TickMinutes(int seconds, bool showTips) {
  secondsCarry += seconds;
  // With no hero the seconds stay in the carry, and the whole minutes are paid on the first call
  // that has one. With a hero, 150 seconds pay 2 minutes and leave 30.
  if (secondsCarry < 60 || !hero) return;
  const int minutes = secondsCarry / 60;
  secondsCarry %= 60;
  minutesPlayed += minutes;

  const float rate = static_cast<float>(hero->GetStoredInt47()) * 0.25f + 1.0f;
  // Truncates once for the whole batch, so the result can exceed GetTimedGainPerMinute times the
  // minutes: at rate 1.25 and lvTimed 1, four minutes together give 5, not 4.
  const int gain = trunc::ToInt(rate * static_cast<float>(lvTimed * minutes));
  AddStoredInt17Capped(gain, false);
  TipLayout* tips = gameCtl != nullptr ? gameCtl->tipLayout.Get() : nullptr;
  if (gain > 0 && showTips && tips != nullptr) {
    // Read after the gain was added, so a gain that reaches the cap already shows the full text.
    const std::string tail = resTimed >= GetResource5Cap() ? std::string(kTimedFullTip) : std::to_string(gain);
    tips->ShowTip(std::string(kTimedGainTip) + tail, true);
  }

  // An unset hook counts as 0, leaving just the skill gain level in the sums below.
  const auto taskStat = [](int which) { return StoryLink::taskStat != nullptr ? StoryLink::taskStat(which) : 0; };
  const int moveExp = minutes * (lvSkillGainA + taskStat(0));
  for (const auto& skill : hero->zsSkills)
    if (skill) skill->AddExp(moveExp);
  if (showTips && !hero->zsSkills.empty() && tips != nullptr)
    tips->ShowTip(std::string(kMoveExpTip) + std::to_string(moveExp), true);

  const int innerExp = minutes * (lvSkillGainB + taskStat(1));
  for (const auto& skill : hero->sxfSkills)
    if (skill) skill->AddExp(innerExp);
  if (showTips && !hero->sxfSkills.empty() && tips != nullptr)
    tips->ShowTip(std::string(kInnerExpTip) + std::to_string(innerExp), true);
}

// Each level takes 7% of 1200 seconds off the period: level 0 gives 1200, level 5 about 780. From
// level 15 on the result is negative, which TickCityStock takes as no decay.
int PlayerData::StockDecayPeriod() const {
  return trunc::ToInt(1200.0f * (1.0f + static_cast<float>(stockDecayLevel) * -0.07f));
}

void PlayerData::TickCityStock(int seconds) {
  stockSeconds += seconds;
  const int period = StockDecayPeriod();
  // Also keeps a zero period out of the division below. The seconds gathered so far are kept.
  if (period <= 0 || stockSeconds < period) return;
  const int steps = stockSeconds / period;
  // Keeps the remainder: 3000 seconds at a period of 1200 make 2 steps and leave 600.
  stockSeconds -= steps * period;
  if (steps < 1) return;
  // One stock per call, however many periods have passed.
  for (auto& [key, city] : cities)
    if (city && city->stock > 0) city->AddCityStock(-1);
  GameCtl* ctl = gameCtl ? gameCtl.Get() : GameCtl::instance.Get();
  if (ctl != nullptr) ctl->RefreshMapCities();
}

}  // namespace game
