#pragma once

// A portable snapshot of another player's hero for the champion contest: nickname, hero,
// followers, scaling value, party power and weapon masteries, carried as one enciphered
// JSON text. The text comes from another player, so reading it trusts nothing.

#include <memory>
#include <string>
#include <vector>

namespace game {

class BWItem;
class GameCtl;
class PlayerData;
class UnitData;

class HeroRecord {
 public:
  // Members of the record text and the setting that keeps the nickname.
  static constexpr const char* kNicknameKey = "nick";
  static constexpr const char* kHeroKey = "hero";
  static constexpr const char* kFollowersKey = "followers";
  static constexpr const char* kScalingKey = "scale";
  static constexpr const char* kNumberKey = "num";
  static constexpr const char* kPowerKey = "power";
  static constexpr const char* kMasteryKey = "mastery";
  static constexpr const char* kNicknameSetting = "nickname";
  static constexpr const char* kEmptyText = "";
  static constexpr char kMasterySep = '|';
  // Bounds a read record is held to.
  static constexpr int kMaxScaling = 500;
  static constexpr size_t kMaxFollowers = 64;
  static constexpr size_t kMaxMasteryRows = 8;
  static constexpr int kMaxSkillLevel = 12;

  std::string nickname;
  std::shared_ptr<UnitData> hero;
  std::vector<std::string> followerIds;
  int scalingValue = 0;
  int challengeTier = 0;
  int partyPower = 0;
  int rankNumber = 0;
  std::vector<std::shared_ptr<BWItem>> equipment;
  std::vector<std::string> masteryRows;
  // The record's own player data: owner of the hero, holder of masteries and scaling.
  std::shared_ptr<PlayerData> player;

  // The enciphered record text of the running game's hero.
  static std::string BuildHeroRecordText(GameCtl& gameCtl, int number);
  static std::string BuildHeroRecordText(PlayerData& player, int number);
  // None for a text that does not decipher or parse, or lacks the hero.
  static std::shared_ptr<HeroRecord> HeroRecordFromJson(const std::string& text, int rankNumber);

  int GetHeroLevel() const { return scalingValue; }
  int GetHeroChallengeTier() const { return challengeTier; }
  void SetHeroChallengeTier(int tier) { challengeTier = tier; }
  int GetHeroValueL() const { return partyPower; }
  int GetHeroValueM() const { return rankNumber; }
};

}  // namespace game
