#pragma once

// The arena champion's rewards, kept in the player record: seven daily score tiers marked
// in the state records as "state|day" (a mark of another day reads as locked), the once a
// day champion reward, and chests that open into random items. The score travels to the
// arena server encoded by a substitution table that is a setting.
//
//   ArenaRewards::GrantTiers(player, 21001, today);      // tiers 0 to 2 reached
//   ArenaRewards::ClaimTier(player, 1, today);           // claimed, 2 chests added
//   ArenaRewards::OpenChest(player, rng);                // 16 items over at most 8 ids

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Random;
}

namespace game {

class PlayerData;

class ArenaRewards {
 public:
  static constexpr int kTiers = 7;
  static constexpr std::string_view kChampionKey = "arena_champion";
  static constexpr std::string_view kClaimedState = "2";
  // The score table's setting: a JSON array of [from, to] text pairs.
  static constexpr std::string_view kScoreTableSetting = "arena_score_table";
  static const std::array<std::pair<std::string_view, std::string_view>, 10> kDefaultScoreTable;
  // What a chest draws from: 117 names, some more than once, which weights the draw.
  static const std::vector<std::string_view>& ChestNames();
  static constexpr std::string_view kChestIdSuffix = "";
  static constexpr int kChestPicks = 8;
  static constexpr int kChestDraws = 16;

  enum class Mark { Locked, Reached, Claimed, Other };

  // (1500 i + 5000) i + 5000; a score above it reaches the tier.
  static int64_t TierThreshold(int tier);
  // Today's day text of a server time ("yyyy-MM-dd").
  static std::string DayText(int64_t serverSeconds);
  static std::string ReachedStamp(const std::string& day);
  static std::string ClaimedStamp(const std::string& day);
  // The mark under a key as of the day; absent or of another day reads as locked.
  static Mark ReadMark(const PlayerData& player, const std::string& key, const std::string& day);
  static void GrantTiers(PlayerData& player, int64_t score, const std::string& day);
  // Marks the tier claimed and adds its i + 1 chests; the number added.
  static int ClaimTier(PlayerData& player, int tier, const std::string& day);
  // The once a day champion reward after a successful upload: 2 × level chests, or 0 when
  // it was paid today already.
  static int PayChampionReward(PlayerData& player, const std::string& day);
  // Eight picks from the chest names, then sixteen draws among the picks: item id -> count,
  // given to the hero's bag.
  static std::map<std::string, int> OpenChest(PlayerData& player, engine::Random& rng);

  static std::vector<std::pair<std::string, std::string>> ScoreTable();
  static std::string EncodeScore(int64_t score);
  // None for a text that decodes to no whole number.
  static std::optional<int64_t> DecodeScore(const std::string& text);
};

}  // namespace game
