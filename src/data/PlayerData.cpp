// PlayerData: numeric fields, caps, adders, rank points, the treasure track and the
// validity test.

#include "data/PlayerData.h"

#include <algorithm>

#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/MsgCenter.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/EntryRecordText.h"
#include "data/ProgressCounters.h"
#include "data/ResourceKeys.h"
#include "data/SkillSlotData.h"
#include "data/StoryLink.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/Skill.h"
#include "world/SectMgr.h"

namespace game {

namespace {

// Tips of the rank and treasure tracks.
constexpr std::string_view kRankUpTip = "江湖声望提升，名望等级+";
constexpr std::string_view kTreasureDoneTip = "宝物已臻化境，无法再提升";
constexpr std::string_view kTreasureTierTip = "宝物品阶提升至";
constexpr std::string_view kTreasureStepTip = "宝物进度+";

// Progress needed in treasure tiers 1 to 6.
constexpr std::string_view kTierThresholds[] = {"1000", "3000", "6000", "10000", "15000", "21000"};

// Gives two decimals; callers pass a value already scaled to 0-100.
std::string FormatPercent(float value) { return Utils::FormatFixed(static_cast<double>(value), 2); }

}  // namespace

// Stamps the running build's version, which CheckValid compares and renews later.
PlayerData::PlayerData() : saveVersion(GameGlobals::versionText) {}

PlayerData::~PlayerData() = default;

// ---- Capped and plain adders ----

int PlayerData::AddCapped(int& field, int cap, int amount, bool force, bool countsSilverSpent) {
  // Field is a reference to the member itself, so a single routine serves the five capped
  // resources. Force skips the cap check in both directions; nothing here stops a loss at zero, so
  // payers test the holding first.
  const int current = field;
  if (!force) {
    if (current < cap) {
      // A gain is cut to the room left: 4800 held under a cap of 5000 takes 200 of an offered 500.
      // A loss passes this test unchanged.
      if (amount > cap - current) amount = cap - current;
    } else if (amount >= 0) {
      // A holding at or above its cap refuses the gain but is not cut down to the cap, so an
      // excess from a forced add survives. No message is posted, as nothing changed.
      return current;
    }
  }
  // Spending arrives as a negative amount and is negated, so the goal row's progress grows by what
  // was spent.
  if (countsSilverSpent && amount < 0)
    if (GoalRows* rows = StoryLink::Rows()) rows->AddTaskProgress(kSpendYlTaskKey, -amount);
  field = current + amount;
  MsgCenter::GetInstance().Post(MsgCenter::Type::Zs_Update);
  return field;
}

int PlayerData::AddStoredInt1Capped(int amount, bool force, bool countSpending) {
  return AddCapped(resYl, GetResource1Cap(), amount, force, countSpending);
}

int PlayerData::AddStoredInt2Capped(int amount, bool force) {
  return AddCapped(resSw, GetResource2Cap(), amount, force, false);
}

int PlayerData::AddStoredInt3Capped(int amount, bool force) {
  return AddCapped(resMc, GetResource3Cap(), amount, force, false);
}

int PlayerData::AddStoredInt4Capped(int amount, bool force) {
  return AddCapped(resYc, GetResource4Cap(), amount, force, false);
}

int PlayerData::AddStoredInt17Capped(int amount, bool force) {
  return AddCapped(resTimed, GetResource5Cap(), amount, force, false);
}

bool PlayerData::IsResourceKey(std::string_view key) { return ResourceKeys::IsPlayerResource(key); }

int PlayerData::GetResource(std::string_view key) const {
  if (key == ResourceKeys::kYl) return GetStoredInt1();
  if (key == ResourceKeys::kSw) return GetStoredInt2();
  if (key == ResourceKeys::kMc) return GetStoredInt3();
  if (key == ResourceKeys::kYc) return GetStoredInt4();
  if (key == ResourceKeys::kTimed) return GetStoredInt17();
  return 0;
}

bool PlayerData::AddResource(std::string_view key, int amount) {
  if (key == ResourceKeys::kYl) {
    // The spending flag keeps its default of false, so YL paid through Pay or AddResource does not
    // advance the spending goal.
    AddStoredInt1Capped(amount, true);
  } else if (key == ResourceKeys::kSw) {
    AddStoredInt2Capped(amount, true);
  } else if (key == ResourceKeys::kMc) {
    AddStoredInt3Capped(amount, true);
  } else if (key == ResourceKeys::kYc) {
    AddStoredInt4Capped(amount, true);
  } else if (key == ResourceKeys::kTimed) {
    AddStoredInt17Capped(amount, true);
  } else {
    return false;
  }
  return true;
}

// The key test is needed because GetResource answers 0 for an unknown key, which would satisfy a
// need of 0.
bool PlayerData::CanPay(std::string_view key, int need) const { return IsResourceKey(key) && GetResource(key) >= need; }

bool PlayerData::Pay(std::string_view key, int need) {
  if (!CanPay(key, need)) return false;
  AddResource(key, -need);
  return true;
}

// Serves the level fields without any cap. The storage caps are computed from those levels on
// request, so a raised level widens its cap at once.
int PlayerData::AddPosting(int& field, int amount) {
  field += amount;
  MsgCenter::GetInstance().Post(MsgCenter::Type::Zs_Update);
  return field;
}

int PlayerData::AddResourceO(int amount) { return AddPosting(lvYl, amount); }
int PlayerData::AddResourceP(int amount) { return AddPosting(lvSw, amount); }
int PlayerData::AddResourceQ(int amount) { return AddPosting(lvMc, amount); }
int PlayerData::AddResourceR(int amount) { return AddPosting(lvYc, amount); }
int PlayerData::AddResourceS(int amount) { return AddPosting(lvTimed, amount); }
int PlayerData::AddResourceT(int amount) { return AddPosting(lvSkillGainA, amount); }
int PlayerData::AddResourceU(int amount) { return AddPosting(lvSkillGainB, amount); }

// Coins have no cap and post no Zs_Update, unlike the capped resources.
int PlayerData::AddStoredInt5Logged(int amount, bool countSpending) {
  if (amount < 0 && countSpending) {
    if (GoalRows* rows = StoryLink::Rows()) rows->AddTaskProgress(kSpendCoinsTaskKey, -amount);
  }
  return coins += amount;
}

// The value changes before the two goal rows are tried, since their tests read the standing and
// would otherwise see the old one.
void PlayerData::AddStoredIntNotify(int amount) {
  leaderBonusBase += amount;
  if (GoalRows* rows = StoryLink::Rows()) {
    rows->TryReachByTest(kLeaderTaskKeyA);
    rows->TryReachByTest(kLeaderTaskKeyB);
  }
}

// The number is kept as text: it is parsed, added to and written back. A text that is no whole
// number counts as 0, so the sum is then just the amount.
int PlayerData::AddToNumberText(int amount) {
  const int sum = GetNumberText77() + amount;
  numTextA = std::to_string(sum);
  return sum;
}

int PlayerData::AddToNumberText2(int amount) {
  const int sum = GetNumberText78() + amount;
  numTextB = std::to_string(sum);
  return sum;
}

int PlayerData::GetNumberText77() const { return EntryRecordText::ParseWholeOr(numTextA, 0); }
int PlayerData::GetNumberText78() const { return EntryRecordText::ParseWholeOr(numTextB, 0); }

void PlayerData::RaiseRecord14(int value) { bestA = std::max(bestA, value); }
void PlayerData::RaiseRecord15(int value) { bestB = std::max(bestB, value); }
void PlayerData::RaiseRecord16(int value) { bestC = std::max(bestC, value); }

// ---- Derived values ----

int PlayerData::GetRankFromPoints() const { return std::min(rankPoints / rankStep + 1, kRankMax); }

std::string PlayerData::GetRankProgressText() const {
  // Shows the share of the current step only: 750 points with a step of 600 leave 150, shown as 25
  // percent.
  return FormatPercent(static_cast<float>(rankPoints % rankStep) / static_cast<float>(rankStep) * 100.0f);
}

std::string PlayerData::GetPercentText() const {
  // Tiers past the last threshold (7 and 8) have nothing left to fill: the track shows
  // full instead of dividing by zero.
  const int threshold = GetTierThreshold();
  if (threshold <= 0) return FormatPercent(100.0f);
  return FormatPercent(static_cast<float>(treasureProgress) / static_cast<float>(threshold) * 100.0f);
}

int PlayerData::GetBaseWithLeaderValue() const {
  if (!hero) return leaderBonusBase;
  return leaderBonusBase + SectMgr::GetInstanceSect().GetSectGrade(hero->menPai) * hero->GetStoredInt47();
}

// Prefers the controller's unit and falls back on the record's own hero when no controller is set.
// The result may be null and is not owned by the caller.
UnitData* PlayerData::PlayerUnit() const {
  if (gameCtl != nullptr) return gameCtl->GetPlayerUnit().get();
  return hero.get();
}

int PlayerData::GetLimitFromLeader() const {
  const UnitData* unit = PlayerUnit();
  const int wuXing = unit != nullptr ? unit->GetCappedStat() : 0;
  // Whole division: a stat of 0 to 39, or no unit, gives 12, and 100 gives 14.
  return wuXing / 40 + 12;
}

bool PlayerData::BuyZySkillLevel(Skill& skill) {
  if (skill.GetClassType() != SkillClassType::ZY || skill.GetLevel() >= skill.GetMaxLevel()) return false;
  // The price is read before the level rises, and every refusal comes before the payment, so a
  // failed purchase changes nothing.
  const int price = skill.GetZyLevelPrice();
  if (GetStoredInt17() < price) return false;
  AddStoredInt17Capped(-price, true);
  skill.SetExpForLevel(skill.GetLevel() + 1);
  skill.ApplyLevelGain(gameCtl.Get(), 1);
  SetFlagInArray(2);
  return true;
}

int PlayerData::GetTierThreshold() const {
  // Tiers count from 1 and the table from 0, so tier 3 reads 6000. The 0 returned for other tiers
  // tells GetPercentText that there is nothing to fill.
  if (treasureTier < 1 || treasureTier > 6) return 0;
  return EntryRecordText::ParseWholeOr(kTierThresholds[treasureTier - 1], 0);
}

// ---- Other counters ----

int PlayerData::AddCounterCapped(int amount) {
  mzww = std::min(mzww + amount, mzwwMax);
  return mzww;
}

int PlayerData::RaiseCounterLimit(int amount) {
  // The limit stops at 200, but the counter is still offered the full amount afterwards. With a
  // limit of 190, a counter of 150 and an amount of 20, the limit becomes 200 and the counter 170.
  // Raising the limit first gives the counter its new room.
  mzwwMax = std::min(mzwwMax + amount, 200);
  AddCounterCapped(amount);
  return mzwwMax;
}

int PlayerData::AddRankPoints(int amount) {
  if (amount < 1 || GetRankFromPoints() >= kRankMax) return 0;
  // The starting rank is kept to price the remainder and to count the ranks gained at the end.
  const int rank0 = GetRankFromPoints();
  const int whole = amount / rankStep;
  const int rest = amount % rankStep;
  // Each part is worth fewer points as the rank rises, and at least one point.
  rankPoints += std::max(1, trunc::ToInt(static_cast<float>(rest) / static_cast<float>(rank0) * 1.3f));
  for (int i = 0; i < whole; ++i) {
    // The rank is read again for each whole step, so a rank gained midway makes the next step
    // worth less. For 1300 at 4150 points (rank 7), the remainder of 100 adds 18, the first step
    // 111, reaching rank 8, and the second 97, ending at 4376.
    const int rank = GetRankFromPoints();
    rankPoints += std::max(1, trunc::ToInt(static_cast<float>(rankStep) / static_cast<float>(rank) * 1.3f));
  }
  const int gained = GetRankFromPoints() - rank0;
  if (gained >= 1) ShowTip(std::string(kRankUpTip) + std::to_string(gained), false);
  return gained;
}

int PlayerData::AddStoredIntLimited(int amount) {
  // Tier 8 is the last: the call then changes neither the progress nor the call count.
  if (treasureTier > 7) {
    ShowTip(std::string(kTreasureDoneTip), true);
    return treasureProgress;
  }
  ++treasureCalls;
  const int threshold = GetTierThreshold();
  // Reaching the threshold exactly does not raise the tier; it must be passed. In tier 7 the
  // threshold is 0, so any positive amount leads to tier 8.
  if (treasureProgress + amount > threshold) {
    ++treasureTier;
    ShowTip(std::string(kTreasureTierTip) + std::to_string(treasureTier), true);
    // The surplus carries over, measured against the old tier's threshold, which was read before
    // the tier rose. In tier 1, 900 plus 250 passes 1000 and leaves 150 in tier 2. One call raises
    // the tier by one at most, however large the surplus.
    treasureProgress = treasureProgress + amount - threshold;
  } else {
    ShowTip(std::string(kTreasureStepTip) + std::to_string(amount), true);
    treasureProgress += amount;
  }
  return treasureProgress;
}

bool PlayerData::CheckValid() {
  if (gameCtl == nullptr || gameCtl->us.empty()) return false;
  const auto saved = EntryRecordText::Split(saveVersion, '_');
  const auto build = EntryRecordText::Split(GameGlobals::versionText, '_');
  // Only a build with the strict marker as its second part compares version numbers; other builds
  // go straight to the owner test.
  if (build.size() >= 2 && build[1] == kStrictVersionMarker) {
    // A save version that is not a number counts as older than any build.
    const int savedNumber = EntryRecordText::ParseWholeOr(saved[0], 0);
    const int buildNumber = EntryRecordText::ParseWholeOr(build[0], 0);
    if (savedNumber < buildNumber) return false;
  }
  // More than a test: a record that passes the version check takes the running build's version,
  // even if the owner comparison below then fails.
  saveVersion = GameGlobals::versionText;
  return ownerUserId == gameCtl->us;
}

void PlayerData::ShowTip(const std::string& text, bool keepOpen) const {
  // Without a controller or tip layout the text is dropped, while the callers' changes to points
  // and progress still stand.
  if (gameCtl == nullptr || gameCtl->tipLayout == nullptr) return;
  if (keepOpen) {
    gameCtl->tipLayout->ShowTipKeep(text, true);
  } else {
    gameCtl->tipLayout->QueueTipCallback(text, nullptr);
  }
}

}  // namespace game
