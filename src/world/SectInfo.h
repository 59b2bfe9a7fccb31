#pragma once

// One rival sect's record: power, points, the defeated flag, and its member list (made
// from the fixed table on first use; saved once joins or departures changed it).
//
//   auto sect = game::SectInfo::Construct(key);
//   sect->AddSectPower(-400);   // a weak sect: power 399 or less

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace game {

class SectInfo {
 public:
  static constexpr int kStartPower = 550;
  static constexpr int kWeakPower = 399;
  // Keys of the saved record: saves depend on them, never change them.
  static constexpr const char* kKeyPower = "power";
  static constexpr const char* kKeyDefeated = "defeated";
  static constexpr const char* kKeyLimit = "limit";
  static constexpr const char* kKeyPoints = "points";
  static constexpr const char* kKeyTotal = "total";
  // Absent in older saves and while the list is the fixed one.
  static constexpr const char* kKeyMembers = "members";
  // A saved member list longer than this, or with an id longer than kMaxSavedIdBytes, is
  // not taken: the fixed list stands.
  static constexpr size_t kMaxSavedMembers = 64;
  static constexpr size_t kMaxSavedIdBytes = 64;

  int power = kStartPower;
  int opponentLimit = 0;
  int points = 0;
  int lifetimePoints = 0;
  int defeated = 0;
  std::string key;

  static std::shared_ptr<SectInfo> Construct(const std::string& key);

  int GetSectPower() const { return power; }
  bool IsSectPowerAbove84() const { return power > 84; }
  int AddSectPower(int n);
  // Gains count towards the lifetime points too; spending does not.
  int AddSectPoints(int n);
  int AddSectPointsTotal(int n);
  // min(hero level / 4 + 1, 18), from the running game's hero (level 1 without one).
  int GetWaveTierByLevel() const;
  // The member list, leader last: made from the fixed table of the key on first use and
  // kept; null for a key outside the sect list.
  std::vector<std::string>* BuildSectMemberTable();
  // The member list once made (changed since by joins and departures); null before.
  const std::vector<std::string>* MadeMemberTable() const { return membersMade_ ? &members_ : nullptr; }

  std::string SectInfoToJson() const;
  // Null for a null table; each number read with the new record's value as default.
  static std::shared_ptr<SectInfo> SectInfoFromTable(const std::string& key, const nlohmann::ordered_json* table);

 private:
  std::vector<std::string> members_;
  bool membersMade_ = false;
};

}  // namespace game
