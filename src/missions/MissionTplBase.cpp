/*
 * Turns a sect's member list into a battle home and pays out its rewards. The constructor shuffles
 * and pads the members, then feeds the same keys to the random picks and the occupants; a derived
 * home adds its ladders, leader, teachings and tiers afterwards. Rank texts, opponents and rewards
 * are worked out on request from the hero's current state. Occupants are reached through
 * placeUnits, which must point to a list before any method here touches it.
 */
#include "missions/MissionTplBase.h"

#include <algorithm>
#include <utility>

#include "core/GameCtl.h"
#include "core/StaticTuning.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/GoalKeys.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Random.h"
#include "story/TaskDefs.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game {

namespace {

// Falls back to the global instance when the home holds no controller; the result can still be
// null, so callers test it.
GameCtl* MainOf(const engine::Ref<GameCtl>& ctl) { return ctl ? ctl.Get() : GameCtl::instance.Get(); }

std::shared_ptr<UnitData> HeroOf(const engine::Ref<GameCtl>& ctl) {
  GameCtl* main = MainOf(ctl);
  return main != nullptr ? main->GetPlayerUnit() : nullptr;
}

}  // namespace

// The virtual calls below run this class's own versions even for a derived home, because the
// derived part does not exist yet.
MissionTplBase::MissionTplBase(GameCtl* ctl, const std::string& sectName, Type battleKind)
    : BtlInfo(ctl, sectName, -1, battleKind) {
  genericKey = GenericKey(sectName);
  KeyList members;
  if (SectMgr::IsSectName(sectName)) members = SectMgr::GetInstanceSect().GetSectMembers(sectName);
  // Shuffling before the padding keeps the generic keys behind the real members. Seven is a floor,
  // not a cap: ten members stay ten.
  Utils::ShuffleList(members);
  while (static_cast<int>(members.size()) < kMemberFloor) members.push_back(genericKey);
  GameCtl* main = MainOf(gameCtl);
  const bool firstDay = main != nullptr && main->playerData && main->playerData->day <= kFirstDayClock;
  KeyList keys(members.size());
  // On the first day the first three slots turn generic. With four members a, b, c, d the keys
  // become g, g, g, d, g, g, g.
  for (size_t i = 0; i < members.size(); ++i) keys[i] = firstDay && i < 3 ? genericKey : members[i];
  FillRandomPicks(kRandomPickCount, false, keys);
  AddOccupants(keys);
}

// ---- Virtual slots ----

std::string MissionTplBase::GetTitle() {
  // Without a hero the rank counts as 0; without a ladder the title is empty.
  auto hero = HeroOf(gameCtl);
  return titleOf != nullptr ? titleOf(hero ? hero->GetStoredInt47() : 0) : std::string();
}

std::string MissionTplBase::GetParamText() {
  auto hero = HeroOf(gameCtl);
  return paramOf != nullptr ? paramOf(hero ? hero->GetStoredInt47() : 0) : std::string();
}

// Only the three kinds tested here get occupants; for any other kind the list is left as it was.
void MissionTplBase::AddOccupants(const KeyList& keys) {
  KeyList& occupants = *placeUnits;
  if (kind == Type::QianRu) {
    occupants.insert(occupants.end(), 6, genericKey);
    occupants.insert(occupants.end(), keys.begin(), keys.end());
    auto hero = HeroOf(gameCtl);
    const int level = hero ? hero->GetLevel() : 1;
    // The level decides how deep the shuffle reaches. Starting from an empty list, the six generic
    // keys come first, so below level 10 the first five places stay generic, while at level 10 to
    // 29 the first five member keys can move forward. With seven members the list has 13 entries,
    // so 15 and 1000 are both cut to 13.
    const int g = level < 10 ? 5 : level < 30 ? 11 : level < 50 ? 15 : 1000;
    ShuffleHead(std::min(g, static_cast<int>(occupants.size())));
  } else if (kind == Type::GongDa || kind == Type::JiuYuan) {
    occupants.insert(occupants.end(), 12, genericKey);
    occupants.insert(occupants.end(), keys.begin(), keys.end());
    ShuffleHead(static_cast<int>(occupants.size()));
  }
}

// Works on a copy, so the caller's pool keeps its order. A count above the pool size takes the
// whole pool; the constructor's call gives 7 + 3 = 10 picks.
void MissionTplBase::FillRandomPicks(int count, bool /*allowed*/, const KeyList& pool) {
  KeyList shuffled = pool;
  Utils::ShuffleArray(std::span<std::string>(shuffled));
  const int take = std::min(count, static_cast<int>(shuffled.size()));
  randomPicks.insert(randomPicks.end(), shuffled.begin(), shuffled.begin() + take);
  randomPicks.insert(randomPicks.end(), kGenericPicks, genericKey);
  Utils::ShuffleList(randomPicks);
}

BtlInfo::KeyList MissionTplBase::BuildOpponentList() {
  auto hero = HeroOf(gameCtl);
  const int rank = hero ? hero->GetStoredInt47() : 0;
  // Rank 2 asks for 7. The floor of 0 matters for negative ranks: -2 gives -1, which would become
  // a huge size_t.
  const size_t wanted = static_cast<size_t>(std::max(0, 2 * rank + 3));
  KeyList result;
  if (hero && SectMgr::IsSectName(hero->menPai)) {
    const KeyList members = SectMgr::GetInstanceSect().GetSectMembers(hero->menPai);
    PersonFactory& persons = PersonFactory::GetPersonFactory();
    // Walking backwards while inserting at the front keeps the members' own order. At rank 0 three
    // are wanted: if all of a to e qualify the result is c, d, e; if only e does, it is g, g, e.
    for (auto it = members.rbegin(); it != members.rend() && result.size() < wanted; ++it) {
      auto person = persons.MakePerson(*it, "", 0, -1);
      if (person && person->GetStoredInt47() <= rank) result.insert(result.begin(), *it);
    }
  }
  while (result.size() < wanted) result.insert(result.begin(), genericKey);
  return result;
}

// ---- Building ----

void MissionTplBase::AddTeaching(const std::string& skillName, const std::string& cost, const std::string& needRank,
                                 const std::string& needLevel) {
  // The entry is filled by position and stores rank before cost, unlike the parameters. All four
  // are strings, so a swap would still compile.
  teachings.push_back(MissionEntry{skillName, needRank, cost, needLevel});
}

void MissionTplBase::AddTeachings(std::span<const TeachingRow> rows) {
  for (const TeachingRow& row : rows) {
    AddTeaching(std::string(row.skillName), std::string(row.cost), std::string(row.needRank),
                std::string(row.needLevel));
  }
}

void MissionTplBase::SetLeader(const std::string& key) {
  auto hero = HeroOf(gameCtl);
  // Decided when called: a later change of the hero's rank or sect does not alter leaderKey until
  // SetLeader runs again.
  if (hero && hero->menPai == placeName && hero->GetStoredInt47() >= StaticTuning::heroItemRank) {
    leaderKey = std::string(hero->sex != 0 ? kHeroLeaderKeyA : kHeroLeaderKeyB);
    return;
  }
  leaderKey = key;
}

void MissionTplBase::AddRewardTier(int tier, const KeyList& keys) {
  // Creates the tier on first use and appends on later calls, so several lists can share one tier.
  KeyList& list = rewardTiers[tier];
  list.insert(list.end(), keys.begin(), keys.end());
}

void MissionTplBase::AddRewardTier(int tier, std::span<const std::string_view> keys) {
  KeyList& list = rewardTiers[tier];
  for (std::string_view key : keys) list.emplace_back(key);
}

int MissionTplBase::GrantTierRewards(int tier, int rolls) {
  GameCtl* main = MainOf(gameCtl);
  // Uses find, since operator[] would add an empty tier for each unknown number asked.
  auto found = rewardTiers.find(tier + tierShift);
  if (found == rewardTiers.end() || found->second.empty()) {
    // A tier this home does not hand out: an empty roll rather than a draw from nothing.
    if (main != nullptr && main->tipLayout) main->tipLayout->ShowTip(std::string(kEmptyRollTip), true);
    return 0;
  }
  const KeyList& keys = found->second;
  // Draws per roll; without player data it is 0 and the loop below draws nothing.
  const int per = main != nullptr && main->playerData ? main->playerData->GetStoredInt25() : 0;
  engine::Random& range = engine::Random::Global();
  // Tallied in the order the keys were first drawn.
  std::vector<std::pair<std::string, int>> tally;
  // With 2 rolls and 3 draws per roll there are 6 draws; A, B, A, A, B, A is tallied as A 4 and B
  // 2, and the sum is 6.
  for (int i = 0; i < rolls * per; ++i) {
    std::string id = keys[static_cast<size_t>(range.Next(0, static_cast<int>(keys.size())))] + std::string(kItemSuffix);
    auto at = std::find_if(tally.begin(), tally.end(), [&id](const auto& entry) { return entry.first == id; });
    if (at == tally.end()) {
      tally.emplace_back(std::move(id), 1);
    } else {
      ++at->second;
    }
  }
  std::shared_ptr<Bag> bag = main != nullptr ? main->GetHeroBag() : nullptr;
  std::string text;
  int sum = 0;
  for (const auto& [id, count] : tally) {
    if (bag) bag->AddItemById(id, count);
    text += id + std::string(kTipSeparator) + std::to_string(count) + std::string(kTipLineEnd);
    sum += count;
  }
  TaskDefs::GetTaskDefs().AddTaskProgress(GoalKeys::kMissionItems, sum);
  if (main != nullptr && main->tipLayout) main->tipLayout->ShowTip(text, true);
  return sum;
}

// Swaps only within the first n entries, so everything from n on keeps its place; n is cut to the
// list size to keep both indexes in range.
void MissionTplBase::ShuffleHead(int n) {
  KeyList& occupants = *placeUnits;
  n = std::min(n, static_cast<int>(occupants.size()));
  engine::Random& range = engine::Random::Global();
  for (int i = 0; i < n; ++i) {
    const int j = range.Next(0, n);
    std::swap(occupants[static_cast<size_t>(i)], occupants[static_cast<size_t>(j)]);
  }
}

void MissionTplBase::ClearOccupants() { placeUnits->clear(); }

}  // namespace game
