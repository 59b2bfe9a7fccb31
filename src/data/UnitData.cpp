// UnitData: identity, kind, level and experience, favour, sect rank and the experience
// value of defeating the unit.

#include "data/UnitData.h"

#include <algorithm>

#include "core/GameCtl.h"
#include "core/MsgCenter.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/PlayerData.h"
#include "data/StoryLink.h"
#include "data/Truncate.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game {

// Stores a unit's progress as a few numbers and derives the rest on demand. The level is worked
// out from exp, so setting a level or gaining experience changes exp, then reports through one
// notifier that posts for player units only. Favour changes are held between zero and a maximum
// tied to the grade, while rank changes on player units run an optional hook.
const std::string_view UnitData::kDefaultPersonId = PersonFactory::kHeroId;

UnitData::UnitData() { SetGrade(2); }

UnitData::~UnitData() = default;

// Exp 0 to 945 is level 1 and 946 starts level 2; larger totals still read as level 200 at the
// cap.
int UnitData::GetLevel() const { return std::min(exp / expPerLevel + 1, kLevelMax); }

void UnitData::SetLevel(int level) {
  const int steps = level >= kLevelMax ? kLevelMax - 1 : level - 1;
  exp = steps * expPerLevel;
  if (isPlayerUnit) NotifyLevelUp(steps);
}

namespace {

// Experience actually added for one part of a gain: the diminished amount, but always
// at least one point.
int DiminishedGain(float rate, int amount, int level) {
  const float f = std::max(rate, 0.04f);
  const int g = trunc::ToInt(f * static_cast<float>(amount) / static_cast<float>(level));
  return g < 2 ? 1 : g;
}

}  // namespace

// Returns levels gained, not experience. At level 40 (exp 36894), 2000 adds 1 for the remainder of
// 108 and 13 for each of two whole levels, 27 in all.
int UnitData::AddExp(int amount) {
  if (!isPlayerUnit || amount < 1 || GetCurrentHp() < 1 || GetLevel() > kLevelMax - 1) return 0;
  const int level0 = GetLevel();
  // The remainder below one level loses 0.23 per twenty levels, whole levels 0.22.
  exp += DiminishedGain(1.0f - 0.23f * static_cast<float>(level0 / 20), amount % expPerLevel, level0);
  const int wholeLevels = amount / expPerLevel;
  for (int i = 0; i < wholeLevels; ++i) {
    // Read anew each round, because points just added may raise the level and shrink the next
    // gain.
    const int level = GetLevel();
    exp += DiminishedGain(1.0f - 0.22f * static_cast<float>(level / 20), expPerLevel, level);
  }
  const int gained = GetLevel() - level0;
  NotifyLevelUp(gained);
  return gained;
}

void UnitData::NotifyLevelUp(int levels) {
  if (levels > 0 && isPlayerUnit) MsgCenter::GetInstance().Post(MsgCenter::Type::Unit_LvUp, unitId);
}

std::string UnitData::GetLevelProgressText() const {
  const float percent = static_cast<float>(exp % expPerLevel) / static_cast<float>(expPerLevel) * 100.0f;
  return Utils::FormatFixed(static_cast<double>(percent), 2);
}

int UnitData::GetScaledPower() {
  const int p = GetCombatPower();
  int tier = 1;
  if (GameCtl::instance != nullptr && GameCtl::instance->playerData) {
    tier = GameCtl::instance->playerData->powerTier;
  }
  // Truncation makes this a whole step: tiers 1 to 7 give 1, tier 8 gives 2.
  const int m = trunc::ToInt(1.0f + 0.15f * static_cast<float>(tier - 1));
  if (unitType == UnitType::Human) return p * m;
  if (isSpecial) return p * m * 2;
  return p * m / 2;
}

void UnitData::SetGrade(int g) {
  grade = g;
  favourMax = g * 10000;
}

float UnitData::GetMeterRatio() const { return static_cast<float>(favour) / static_cast<float>(favourMax); }

int UnitData::AddMeter(int giverSex, int amount) {
  // Only gains are scaled, so 100 becomes 150 while losses stay as given.
  if (amount > 0 && giverSex != sex) amount = trunc::ToInt(static_cast<float>(amount) * 1.5f);
  favour += amount;
  if (favour < 0) favour = 0;
  if (favour >= favourMax) favour = favourMax;
  // Comes after the clamping, so the manager is handed the unit with its final favour.
  SectMgr::GetInstanceSect().RecordUnitValue(*this);
  if (favour == favourMax && StoryLink::meterFull != nullptr) StoryLink::meterFull();
  // The scaled amount, even when the clamp let favour move by less.
  return amount;
}

void UnitData::SetTierValue(int value) {
  sectRank = value;
  if (isPlayerUnit && StoryLink::recomputeIncomeRates != nullptr) StoryLink::recomputeIncomeRates();
}

void UnitData::AddTierValue(int amount) {
  sectRank += amount;
  if (isPlayerUnit && StoryLink::recomputeIncomeRates != nullptr) StoryLink::recomputeIncomeRates();
}

const std::shared_ptr<BWItem>& UnitData::GetBaoWu() {
  if (!baoWu) baoWu = BWItem::CreateEmpty();
  return baoWu;
}

}  // namespace game
