/*
 * Stamps score tiers and the champion reward into the player's records by day, pays them out as
 * chests, opens chests into items and translates scores to and from their encoded text. Each step
 * meets the others through the records: GrantTiers leaves reached stamps, ReadMark interprets a
 * stamp against a given day, and ClaimTier and PayChampionReward write claimed stamps and add
 * chests. The day text must have the same form in all of these calls, since it is compared as
 * plain text. EncodeScore and DecodeScore share the table that ScoreTable reads.
 */
#include "data/ArenaRewards.h"

#include <nlohmann/json.hpp>

#include "core/Utils.h"
#include "data/Bag.h"
#include "data/EntryRecordText.h"
#include "data/ItemIds.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Prefs.h"
#include "engine/Random.h"

namespace game {

// The same table as the reference server's default.
const std::array<std::pair<std::string_view, std::string_view>, 10> ArenaRewards::kDefaultScoreTable = {{
    {"0", "q"},
    {"1", "w"},
    {"2", "e"},
    {"3", "r"},
    {"4", "t"},
    {"5", "y"},
    {"6", "u"},
    {"7", "i"},
    {"8", "o"},
    {"9", "p"},
}};

const std::vector<std::string_view>& ArenaRewards::ChestNames() {
  // Every consumable and material once; the twelve commonest twice and three more thrice.
  static const std::vector<std::string_view> names = [] {
    // The entries are views, so no name is copied. The loops below need at least 15 consumables
    // and add 12 + 6 entries, which leaves 99 of the 117 to the two whole lists.
    std::vector<std::string_view> out(ItemIds::kConsumables.begin(), ItemIds::kConsumables.end());
    out.insert(out.end(), ItemIds::kMaterials.begin(), ItemIds::kMaterials.end());
    for (size_t i = 0; i < 12; ++i) out.push_back(ItemIds::kConsumables[i]);
    for (size_t i = 12; i < 15; ++i) out.insert(out.end(), 2, ItemIds::kConsumables[i]);
    return out;
  }();
  return names;
}

int64_t ArenaRewards::TierThreshold(int tier) {
  // Tiers 0, 1, 2 and 6 come to 5000, 11500, 21000 and 89000.
  const int64_t i = tier;
  return (1500 * i + 5000) * i + 5000;
}

std::string ArenaRewards::DayText(int64_t serverSeconds) { return Utils::FormatUnixTime(serverSeconds).substr(0, 10); }

std::string ArenaRewards::ReachedStamp(const std::string& day) {
  return std::string(PlayerData::kRecordStateReached) + "|" + day;
}

std::string ArenaRewards::ClaimedStamp(const std::string& day) { return std::string(kClaimedState) + "|" + day; }

ArenaRewards::Mark ArenaRewards::ReadMark(const PlayerData& player, const std::string& key, const std::string& day) {
  const auto it = player.recordsB.find(key);
  if (it == player.recordsB.end()) return Mark::Locked;
  const EntryRecordText mark(it->second);
  // The day is compared before the state, so even a claimed stamp from yesterday gives Locked and
  // nothing has to clear old stamps.
  if (mark.Field(1) != day) return Mark::Locked;
  const std::string state(mark.Field(0));
  if (state == PlayerData::kRecordStateLocked) return Mark::Locked;
  if (state == PlayerData::kRecordStateReached) return Mark::Reached;
  if (state == kClaimedState) return Mark::Claimed;
  return Mark::Other;
}

// The comparison is strict: 21000 reaches tiers 0 and 1, and 21001 reaches tier 2 as well.
void ArenaRewards::GrantTiers(PlayerData& player, int64_t score, const std::string& day) {
  for (int i = 0; i < kTiers; ++i)
    if (TierThreshold(i) < score) player.SetRecordIfNewer2(std::to_string(i), ReachedStamp(day));
}

// The tier's mark is not consulted here, so the caller must have seen Reached from ReadMark first.
int ArenaRewards::ClaimTier(PlayerData& player, int tier, const std::string& day) {
  player.SetRecordIfNewer2(std::to_string(tier), ClaimedStamp(day));
  player.AddStoredIntJ(tier + 1);
  return tier + 1;
}

int ArenaRewards::PayChampionReward(PlayerData& player, const std::string& day) {
  const std::string key(kChampionKey);
  player.SetRecordIfNewer2(key, ReachedStamp(day));
  // The read-back decides the payment: if the record still shows a claimed stamp for this day
  // after the write above, nothing is paid.
  if (ReadMark(player, key, day) != Mark::Reached) return 0;
  player.SetRecordIfNewer2(key, ClaimedStamp(day));
  const int reward = 2 * player.GetStoredInt27();
  player.AddStoredIntJ(reward);
  return reward;
}

std::map<std::string, int> ArenaRewards::OpenChest(PlayerData& player, engine::Random& rng) {
  const auto& names = ChestNames();
  std::vector<std::string_view> picks;
  for (int i = 0; i < kChestPicks; ++i)
    picks.push_back(names[static_cast<size_t>(rng.Next(0, static_cast<int>(names.size())))]);
  // Picks may repeat, and the draws choose among pick positions, so a name picked twice is twice
  // as likely per draw. The counts add up to 16.
  std::map<std::string, int> counts;
  for (int i = 0; i < kChestDraws; ++i)
    ++counts[std::string(picks[static_cast<size_t>(rng.Next(0, kChestPicks))]) + std::string(kChestIdSuffix)];
  // Without a hero or a bag the items are stored nowhere, yet the counts are still returned.
  const std::shared_ptr<UnitData> hero = player.GetHero();
  if (hero && hero->bag)
    for (const auto& [id, n] : counts) hero->bag->AddItemById(id, n);
  return counts;
}

std::vector<std::pair<std::string, std::string>> ArenaRewards::ScoreTable() {
  std::vector<std::pair<std::string, std::string>> table;
  const std::string text = engine::Prefs::Get().GetString(std::string(kScoreTableSetting), "");
  // With exceptions switched off, bad JSON yields a discarded value, which fails the array test
  // and leads to the default table.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  bool ok = j.is_array() && !j.empty();
  if (ok) {
    for (const auto& pair : j) {
      // The shape is tested before any element is read. Neither text may be empty, because each
      // one is the search text in one direction.
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string() ||
          pair[0].get_ref<const std::string&>().empty() || pair[1].get_ref<const std::string&>().empty()) {
        ok = false;
        break;
      }
      table.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
  }
  if (!ok) {
    // One bad pair rejects the whole setting, so pairs already collected must not mix with the
    // defaults.
    table.clear();
    for (const auto& [from, to] : kDefaultScoreTable) table.emplace_back(from, to);
  }
  return table;
}

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the search text
  // cannot loop forever. The search text must not be empty.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

std::string ArenaRewards::EncodeScore(int64_t score) {
  std::string text = std::to_string(score);
  // Pairs run in table order over the whole text, so a later pair also sees what earlier ones
  // inserted. The default table turns 21001 into "ewqqw".
  for (const auto& [from, to] : ScoreTable()) text = ReplaceAll(text, from, to);
  return text;
}

std::optional<int64_t> ArenaRewards::DecodeScore(const std::string& text) {
  std::string plain = text;
  // The pairs are swapped but keep their order. Characters that the table does not know stay in
  // place for the number parser to judge.
  for (const auto& [from, to] : ScoreTable()) plain = ReplaceAll(plain, to, from);
  try {
    return Utils::ParseLongText(plain);
  } catch (const InvalidValueError&) {
    return std::nullopt;
  }
}

}  // namespace game
