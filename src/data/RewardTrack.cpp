/*
 * Works out what each level of the reward track offers, how much a claim is worth and whether the
 * player may claim, then records and grants it. The claim lists in the player record are the
 * shared state: the queries read them, Claim appends to them and PruneClaims trims them. Claim
 * does no checking of its own, so the caller must ask CanPickMore first. Choice kinds take another
 * path: ChoiceIds supplies the candidates, and GrantReward leaves them alone.
 */
#include "data/RewardTrack.h"

#include <algorithm>

#include "core/ClaimTiers.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Device.h"
#include "engine/Random.h"
#include "items/EquipCatalog.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"

namespace game {

// Indexed by kind, so the order must match the case numbers in RewardAmount and GrantReward. Entry
// 3 doubles as an item id, so changing its text changes which item is granted.
const std::array<std::string_view, RewardTrack::kKinds> RewardTrack::kKindNames = {
    "银两与食物", "经验", "功勋", "金疮药",   "门派贡献", "元宝",
    "木材与药材", "防具", "真气", "珍稀药材", "兵器",     "灵药"};
const std::array<std::string_view, 4> RewardTrack::kItemChoiceIds = {"千年人参", "万年灵芝", "千年雪参", "九转还魂草"};
const std::array<std::string_view, 5> RewardTrack::kRemedyIdsLow = {"灵芝", "何首乌", "天麻", "三七", "鹿茸"};
const std::array<std::string_view, 5> RewardTrack::kRemedyIdsHigh = {"万年灵芝", "千年雪参", "九转还魂草", "赤炎果",
                                                                     "龙血草"};
// The numbers are kinds, that is, indexes into kKindNames. After an edit here, saved claims can
// name kinds their level no longer offers; PruneClaims removes those.
const std::array<std::array<int, RewardTrack::kOptionsPerLevel>, 6> RewardTrack::kOptionLists = {{
    {0, 1, 2, 3, 4, 5},
    {6, 1, 2, 7, 8, 9},
    {0, 2, 10, 3, 4, 8},
    {6, 1, 11, 3, 5, 8},
    {0, 2, 7, 3, 10, 9},
    {6, 1, 2, 11, 7, 4},
}};

namespace {

// 5 May 2025 as days since 1970-01-01.
constexpr int64_t kEpochDay = 20213;

// Null means the level has no list yet, which callers treat as no claims. The pointer refers into
// the player's record, so don't keep it across changes to claimLists.
const std::vector<int>* ClaimsOf(const PlayerData& player, int levelIndex) {
  const auto it = player.claimLists.find(std::to_string(levelIndex));
  return it == player.claimLists.end() ? nullptr : &it->second;
}

}  // namespace

std::vector<int> RewardTrack::LevelOptions(int levelIndex) {
  // The second modulo keeps negative indexes in range: -1 gives list 5, and 8 gives list 2.
  const auto& list = kOptionLists[static_cast<size_t>(((levelIndex % 6) + 6) % 6)];
  return {list.begin(), list.end()};
}

bool RewardTrack::IsChoice(int kind) {
  return kind == kArmourChoice || kind == kItemChoice || kind == kWeaponChoice || kind == kRemedyChoice;
}

int RewardTrack::RewardAmount(int kind, int levelIndex) {
  // The formulas count levels from 1, while levelIndex counts from 0.
  const int c = levelIndex + 1;
  switch (kind) {
    case 0:
    case 6:
      return 2000 * c;
    case 1:
      return c * (100 * c + 1400);
    case 2:
      return 500 * c;
    case 3:
      return c + 3;
    case 4:
      return 200 * c;
    case 5:
      return 10 * c + 20;
    case kArmourChoice:
    case kWeaponChoice:
      // The divisor grows with the level to slow the increase: c = 9 gives 9 / 7 + 1 = 2, c = 16
      // gives 16 / 8 + 1 = 3 and c = 30 gives 30 / 9 + 1 = 4.
      return c / (c < 10 ? 7 : c < 20 ? 8 : 9) + 1;
    case 8:
      return 100 * c;
    case kItemChoice:
      return c / 3 + 5;
    case kRemedyChoice:
      // The amount drops where the formula switches: c = 14 gives 14 / 5 + 2 = 4, c = 15 gives 15
      // / 10 + 1 = 2.
      return c < 15 ? c / 5 + 2 : c / 10 + 1;
    default:
      return -1;
  }
}

int RewardTrack::ClaimsMarked(int upgradeLevel) { return ClaimTiers::ClaimsMarked(upgradeLevel); }

// Level 0 costs 140, level 2 costs (60 + 30) * 2 + 140 = 320.
int RewardTrack::UpgradeCost(int upgradeLevel) { return (30 * upgradeLevel + 30) * upgradeLevel + 140; }

int RewardTrack::FindOpenLevel(const PlayerData& player, int current) {
  const int rank = player.GetRankFromPoints();
  const int need = ClaimsMarked(player.GetStoredInt23());
  for (int p = 0; p < rank; ++p) {
    const std::vector<int>* claims = ClaimsOf(player, p);
    // A level without a list is open whatever need is. With need at 3, a level holding two claims
    // is open and one holding three is passed over.
    if (claims == nullptr || static_cast<int>(claims->size()) < need) return p;
  }
  return current;
}

bool RewardTrack::CanPickMore(const PlayerData& player, int levelIndex) {
  const int upgrade = player.GetStoredInt23();
  // Above 7 there is no limit by count; below that, upgrade level 3 accepts a claim while fewer
  // than three are recorded. Rank and repeated kinds are not looked at here.
  if (upgrade > 7) return true;
  const std::vector<int>* claims = ClaimsOf(player, levelIndex);
  return (claims == nullptr ? 0 : static_cast<int>(claims->size())) < upgrade;
}

void RewardTrack::PruneClaims(PlayerData& player, int levelIndex) {
  const auto it = player.claimLists.find(std::to_string(levelIndex));
  if (it == player.claimLists.end()) return;
  const std::vector<int> offered = LevelOptions(levelIndex);
  // Only the kinds are erased; the level's entry stays even when its list ends up empty.
  std::erase_if(it->second, [&](int kind) { return std::find(offered.begin(), offered.end(), kind) == offered.end(); });
}

bool RewardTrack::IsClaimed(const PlayerData& player, int levelIndex, int kind) {
  const std::vector<int>* claims = ClaimsOf(player, levelIndex);
  return claims != nullptr && std::find(claims->begin(), claims->end(), kind) != claims->end();
}

void RewardTrack::Claim(PlayerData& player, int levelIndex, int kind, int amount) {
  // The subscript creates the list on a level's first claim. Nothing here filters duplicates, so a
  // second call with the same kind records and grants it again.
  player.claimLists[std::to_string(levelIndex)].push_back(kind);
  GrantReward(player, kind, amount);
}

// Kinds 0 and 6 add the full amount to both of their stocks, not half to each. Kinds 1, 3 and 4
// need a hero and are skipped silently without one.
void RewardTrack::GrantReward(PlayerData& player, int kind, int amount) {
  const std::shared_ptr<UnitData> hero = player.GetHero();
  switch (kind) {
    case 0:
      player.AddStoredInt2Capped(amount, true);
      player.AddStoredInt1Capped(amount, true);
      break;
    case 1:
      if (hero) hero->AddExp(amount);
      break;
    case 2:
      player.AddStoredInt17Capped(amount, true);
      break;
    case 3:
      if (hero && hero->bag) hero->bag->AddItemById(std::string(kKindNames[3]), amount);
      break;
    case kSectPoints:
      if (hero)
        if (auto sect = SectMgr::GetInstanceSect().GetSect(hero->menPai)) sect->AddSectPoints(amount);
      break;
    case 5:
      player.AddStoredInt5Logged(amount, true);
      break;
    case 6:
      player.AddStoredInt3Capped(amount, true);
      player.AddStoredInt4Capped(amount, true);
      break;
    case 8:
      player.AddToNumberText(amount);
      break;
    default:
      // The choices were granted by the selection list.
      break;
  }
}

std::string_view RewardTrack::GradeText(int levelIndex) {
  // Index 9 is still kTier1, 10 starts kTier2 and 20 starts kTier3.
  return levelIndex > 19 ? EquipCatalog::kTier3 : levelIndex > 9 ? EquipCatalog::kTier2 : EquipCatalog::kTier1;
}

int RewardTrack::DaysSinceEpoch() {
  const engine::Device& device = engine::Device::Get();
  const int64_t local = device.UnixSeconds() + static_cast<int64_t>(device.UtcOffsetMinutes()) * 60;
  // Rounds down for times before 1970 too: -1 second gives day -1, where plain division would give
  // 0.
  const int64_t day = local >= 0 ? local / 86400 : (local - 86399) / 86400;
  return static_cast<int>(day - kEpochDay);
}

// Returns an empty list for a kind that is not a choice.
std::vector<std::string> RewardTrack::ChoiceIds(int kind, int levelIndex) {
  std::vector<std::string> ids;
  if (kind == kArmourChoice || kind == kWeaponChoice) {
    // The seed depends only on the local day and the level index, so reopening the list that day
    // starts the generator from the same state. Because the two are added, a level's seed tomorrow
    // equals the next level's seed today.
    engine::Random rng(static_cast<uint64_t>(static_cast<int64_t>(DaysSinceEpoch()) + levelIndex));
    ids = EquipCatalog::GetInstance().BuildShopEquipList(kind == kWeaponChoice, GradeText(levelIndex), rng);
  } else if (kind == kItemChoice) {
    for (std::string_view id : kItemChoiceIds) ids.emplace_back(id);
  } else if (kind == kRemedyChoice) {
    for (std::string_view id : levelIndex < 15 ? kRemedyIdsLow : kRemedyIdsHigh) ids.emplace_back(id);
  }
  return ids;
}

}  // namespace game
