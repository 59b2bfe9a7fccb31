#pragma once

// The reward track of the treasure screen: 30 levels, each offering six of twelve reward
// kinds; a reached level (below the rank) lets the player claim as many of its six as the
// upgrade level allows. The claims live in the player record's claim lists (level index
// text -> claimed kinds); the screen only shows them and asks for the picks.
//
//   RewardTrack::RewardAmount(7, 8);               // kind 7 at level index 8 (level 9): 2 picks
//   if (RewardTrack::CanPickMore(player, 8)) ...   // claims left on that level
//   RewardTrack::Claim(player, 3, 8, 12);          // records kind 3 and grants it

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PlayerData;

class RewardTrack {
 public:
  static constexpr int kLevels = 30;
  static constexpr int kOptionsPerLevel = 6;
  static constexpr int kKinds = 12;
  static constexpr int kTopUpgrade = 8;
  // The equipment and item choices grant through the selection list, not at once.
  static constexpr int kArmourChoice = 7;
  static constexpr int kItemChoice = 9;
  static constexpr int kWeaponChoice = 10;
  static constexpr int kRemedyChoice = 11;
  static constexpr int kSectPoints = 4;
  // Kind 3 grants the item whose id is its name.
  static const std::array<std::string_view, kKinds> kKindNames;
  static const std::array<std::string_view, 4> kItemChoiceIds;
  static const std::array<std::string_view, 5> kRemedyIdsLow;   // level indexes below 15
  static const std::array<std::string_view, 5> kRemedyIdsHigh;  // the rest
  // The six option lists; level index i offers list i mod 6.
  static const std::array<std::array<int, kOptionsPerLevel>, 6> kOptionLists;

  // The options of a level index (0..29).
  static std::vector<int> LevelOptions(int levelIndex);
  static bool IsChoice(int kind);
  // What a claim of the kind grants at the level index; -1 for a kind outside 0..11.
  static int RewardAmount(int kind, int levelIndex);
  // Claims per level at an upgrade level (1 -> 1, 2 -> 3, 3 -> 6; 0 otherwise), as the
  // level list's red marks count them.
  static int ClaimsMarked(int upgradeLevel);
  // The upgrade line's b: (30u + 30)u + 140.
  static int UpgradeCost(int upgradeLevel);
  // The first reached level whose claims are not all marked yet; current when none is.
  static int FindOpenLevel(const PlayerData& player, int current);
  // Whether the level may take one more claim at the player's upgrade level.
  static bool CanPickMore(const PlayerData& player, int levelIndex);
  // Drops claimed kinds the level does not offer (saves from an older table).
  static void PruneClaims(PlayerData& player, int levelIndex);
  static bool IsClaimed(const PlayerData& player, int levelIndex, int kind);
  // Records the claim and grants it (the choices grant nothing more: the selection list
  // gave the picks). The caller has checked CanPickMore and the kind's own condition.
  static void Claim(PlayerData& player, int levelIndex, int kind, int amount);
  static void GrantReward(PlayerData& player, int kind, int amount);
  // The equipment grade the choices of a level index offer.
  static std::string_view GradeText(int levelIndex);
  // Whole local days from 5 May 2025 to the device's today: the choices change daily.
  static int DaysSinceEpoch();
  // The equipment (kinds 7 and 10) or item ids a choice offers at the level index.
  static std::vector<std::string> ChoiceIds(int kind, int levelIndex);
};

}  // namespace game
