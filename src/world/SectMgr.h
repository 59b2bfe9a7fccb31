#pragma once

// The single manager of the sects: the eleven rival sects of the sect list with their
// records (SectInfo), the fixed member index and member lists, grades, camps, task
// targets and pairing tables, and the favour the player has earned with persons. The
// records and the favour table are saved with the player's data as two JSON texts.
//
//   SectMgr& sects = SectMgr::GetInstanceSect();
//   std::shared_ptr<SectInfo> s = sects.GetSect(std::string(SectMgr::kSectKeys[0]));
//   auto ids = sects.PickSectOpponentIds(key, powerLimit, 3);
//
// Saved forms: the sect table maps a sect's position in the sect list (from 0) to its
// record's JSON text; the favour table and the follower list name a member of the index
// by its position (from 0) and any other person by its id (ids are never digits only).

#include <array>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingleManager.h"
#include "skills/SectNames.h"
#include "world/SectInfo.h"

namespace engine {
class Random;
}

namespace game {

class GameCtl;
class UnitData;

class SectMgr : public SingleManager<SectMgr> {
 public:
  static constexpr int kSectCount = 11;
  static constexpr int kMemberCount = 77;
  // The sect list (M1 to M11), then the two playable keys outside it (M12, M13).
  static constexpr std::array<std::string_view, kSectCount> kSectKeys = {
      SectText(1),  SectText(3),  SectText(4),  SectText(6),  SectText(7), SectText(9),
      SectText(11), SectText(12), SectText(14), SectText(16), SectText(17)};
  static constexpr std::string_view kSectM12 = SectText(20);
  static constexpr std::string_view kSectM13 = SectText(22);
  static constexpr std::array<int, kSectCount> kSectGrades = {3, 4, 4, 5, 5, 6, 6, 7, 6, 8, 7};
  // Camp places (cities of the map).
  static constexpr std::string_view kCampA = "洛阳";
  static constexpr std::string_view kCampB = "襄阳";
  static constexpr std::string_view kCampC = "扬州";
  // A disciple id: kDiscipleHead, the sect key, UnitData::kEliteIdSuffix.
  static constexpr std::string_view kDiscipleHead = "dz";
  // Stands for the player's own roster wherever a sect key is expected.
  static constexpr std::string_view kRosterKey = "我的队伍";
  // A roster entry whose second part is this is taken whole.
  static constexpr std::string_view kWholeEntryTag = "H";
  // The tags follow the rival ids in the floor challenge's enemy group, so they are person
  // ids too: the escorts that fight beside each rival.
  static constexpr std::string_view kRivalTag1 = "zbing01";
  static constexpr std::string_view kRivalTag2 = "zbing02";
  static constexpr std::string_view kDefaultSectKey = "无门无派";

  static SectMgr& GetInstanceSect() { return Instance(); }

  // ---- Controller ----
  // Keeps the controller; the manager is set up while that controller lives.
  // From then on the records find it here (RunningCtl).
  void SetGameCtlSect(GameCtl* ctl);
  bool IsSetUp() const { return GetGameCtl() != nullptr; }
  // The hero of the controller's player data, or null.
  std::shared_ptr<UnitData> GetPlayerUnit() const;

  // ---- The fixed tables ----
  static bool IsSectName(const std::string& key);
  // 0-based position in the sect list; 0 when absent.
  static int GetSectIndex(const std::string& key);
  // 0-based position of the id in the member index; 0 when absent.
  static int GetSectNameIndex(const std::string& id);
  // Whether the id is in the member index.
  static bool IsMember(const std::string& id);
  // The member index, positions 1 to 77 at 0 to 76.
  static const std::array<std::string_view, kMemberCount>& MemberIndex();
  // The sect whose made member list now holds the id when that is not the sect its fixed
  // list names (a person who joined another sect); empty otherwise.
  std::string MovedSectOf(const std::string& id) const;
  // The fixed member list of a sect of the list, leader last (empty for other keys).
  static std::vector<std::string> FixedMembers(const std::string& key);
  static int GetSectGrade(const std::string& key);
  // The title of a rank of the sect (its home's rank titles); the empty-message text for a
  // key outside the sect list.
  static std::string GetSectRank(const std::string& key, int rank);
  // The six member positions (1-based) the tasks of a playable sect aim at; empty for others.
  static std::vector<int> GetTargetList(const std::string& key);
  static std::string DiscipleId(const std::string& key);
  static int AlwaysTrueForName(const std::string& /*key*/) { return 1; }
  // The fixed text of M8 to M13, empty for others.
  static std::string GetSectFixedText(const std::string& key);

  // ---- The player's sect ----
  bool IsPlayerSect(const std::string& key) const;
  // Camp A for M12 and M10, B for M9 and M8, C for M13 and M11; empty for others.
  std::string GetPlayerSectCamp() const;
  // The hero's sect's text; M10's for a sect outside M8 to M13.
  std::string GetPlayerSectText() const;

  // ---- Records ----
  // A fresh record for every key of the sect list (a new game).
  void ResetSects();
  // Fresh records and member lists, no favour, no weak count (tests).
  void ResetState();
  // Null for an empty key or one outside the sect list; the default record for a key of
  // the list without a record.
  std::shared_ptr<SectInfo> GetSect(const std::string& key);
  // The stored member list itself (the key must be in the sect list).
  std::vector<std::string>& GetSectMembers(const std::string& key);
  // The same list sorted by combat power (the stored order changes).
  std::vector<std::string>& GetSortedSectMembers(const std::string& key);

  // ---- Random picks ----
  // The keys of the list that the text does not hold, thinned at random to count.
  std::vector<std::string> PickOtherSects(const std::string& text, int count);
  std::string PickRandomOtherSect(const std::string& key, engine::Random& random);
  // A sect not defeated, of power 399 or less and not the player's; empty when none.
  std::string PickRandomWeakSect();
  int weakSectCount = 0;

  // ---- Units ----
  std::vector<std::string> PickSectOpponentIds(const std::string& key, int powerLimit, int count);
  std::vector<std::string> ListRivalIdsTagged(const std::string& key, int count);
  static void SortUnitsByValue(std::vector<std::shared_ptr<UnitData>>& units);
  static void SortMemberIds(std::vector<std::string>& ids);
  void MoveUnitToSect(UnitData& unit, const std::string& key);

  // ---- Favour ----
  // Stores the unit's favour as decimal text under its id (adding or replacing).
  void RecordUnitValue(const UnitData& unit);
  const std::map<std::string, std::string>& GetUnitValues() const { return unitValues_; }
  // The favour text stored for the id, or none.
  std::optional<std::string> GetUnitValueText(const std::string& id) const;

  // ---- Saving ----
  std::string SectsToJson() const;
  void LoadSectsJson(const std::string& text);
  std::string UnitValuesToJson() const;
  void LoadUnitValuesJson(const std::string& text);
  // A saved reference to a person (follower lists): the member position or the id.
  static nlohmann::ordered_json PersonRef(const std::string& id);
  // The id of a saved reference; none for a position outside the index or a number text.
  static std::optional<std::string> PersonFromRef(const nlohmann::ordered_json& ref);
  // The same for a reference held as text (a table key).
  static std::optional<std::string> PersonFromRefText(std::string_view text);

  // Loading in two steps, so that a save is read whole before anything changes here:
  // the readers build the tables from a text (InvalidValueError for one that is not a
  // table) and change nothing; the adopters replace the manager's tables.
  using TextTable = std::map<std::string, std::string>;
  using Records = std::map<std::string, std::shared_ptr<SectInfo>>;
  static Records ReadSectsJson(const std::string& text);
  static TextTable ReadUnitValuesJson(const std::string& text);
  // The same from a table parsed already (a save's nested entry), with no second parse.
  static Records ReadSectsTable(const nlohmann::ordered_json& table);
  static TextTable ReadUnitValuesTable(const nlohmann::ordered_json& table);
  void AdoptSects(Records records) { records_ = std::move(records); }
  void AdoptUnitValues(TextTable values) { unitValues_ = std::move(values); }

 private:
  friend class SingleManager<SectMgr>;
  SectMgr() = default;
  static Records FreshRecords();
  Records records_ = FreshRecords();
  std::shared_ptr<SectInfo> defaultRecord_ = SectInfo::Construct(std::string(kDefaultSectKey));
  std::map<std::string, std::string> unitValues_;
};

}  // namespace game
