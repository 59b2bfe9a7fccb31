#pragma once

// The hero's cultivation: two rows of six nodes whose trained levels add their effect
// lists to one stat bonus record, the hero's. The save keeps only the levels.

#include <array>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Bag;
class BWItem;
class UnitData;

struct CultivationNode {
  int index = 0;
  int level = 0;  // -1: locked
  std::string itemId;
  std::string effectText;
};

class CultivationTable {
 public:
  // Entries of the save table: stored data depends on them, never change them.
  static constexpr const char* kSaveKeyFirstRow = "jmLevels";
  static constexpr const char* kSaveKeySecondRow = "xwLevels";
  static constexpr char kEntrySep = ',';
  static constexpr char kKeySep = ':';
  static constexpr char kPercentMark = '%';
  static constexpr char kPairSep = '_';
  static constexpr char kRecordSep = '|';
  static constexpr int kMaxLevel = 50;
  // Effect keys of the five base stats.
  static constexpr const char* kHpKey = "气血";
  static constexpr const char* kAtkKey = "攻击";
  static constexpr const char* kDefKey = "防御";
  static constexpr const char* kSpdKey = "速度";
  static constexpr const char* kNlKey = "内力";

  // The levels a save table holds, by row and position; a missing or empty row entry
  // is none, a pair that cannot be read is left out.
  struct SavedLevels {
    std::optional<std::vector<std::pair<int, int>>> rows[2];
  };

  static CultivationTable& GetInstance();
  static std::unique_ptr<CultivationTable> Construct();

  std::array<std::string, 6> jmKeys;
  std::array<std::string, 6> xwKeys;
  std::map<std::string, CultivationNode> nodes;
  std::shared_ptr<BWItem> record;

  // None for a key outside the twelve.
  CultivationNode* GetNode(const std::string& key);
  std::string GetScaledEffectText(const std::string& key);
  // The panel has checked cost and limits; this only trains.
  void UpgradeNode(const std::string& key);
  // What a node's next level costs: zhenqi below and between the breakthroughs (shown at a
  // breakthrough too, where it is not paid), items at 10, 20, 30 and 40; nothing can be
  // paid from kMaxLevel on or while locked.
  struct UpgradeCost {
    int zhenqi = 0;
    int items = 0;  // breakthrough items; 0: a zhenqi level
    bool canRaise = true;
  };
  static UpgradeCost GetUpgradeCost(int level);
  enum class UpgradeResult { Raised, ShortOfZhenqi, ShortOfItems, CannotRaise };
  // Pays the node's next level (zhenqi through the plot cost table, which shows its own
  // tip when short; breakthrough items from the bag) and trains it.
  UpgradeResult PayAndUpgrade(const std::string& key, Bag* bag);
  void ApplyNodeEffects(BWItem& target, const std::string& key, int times);
  // The hero of the running game, or the one given, shares the record from now on.
  void AttachToHero();
  void AttachToHero(UnitData& hero);
  void WriteToTable(nlohmann::ordered_json& table) const;
  std::shared_ptr<BWItem> ReadFromTable(const nlohmann::ordered_json& table);
  // ReadFromTable in two steps, so that a save is read whole before the table changes.
  static SavedLevels ReadLevels(const nlohmann::ordered_json& table);
  std::shared_ptr<BWItem> AdoptLevels(const SavedLevels& levels);

  CultivationTable(const CultivationTable&) = delete;
  CultivationTable& operator=(const CultivationTable&) = delete;

 private:
  CultivationTable() = default;
  std::string RowText(const std::array<std::string, 6>& keys) const;
};

}  // namespace game
