#pragma once

// The fixed rows the person factory makes persons from, one per id: the two hero
// templates, the named martial artists and minor members of every sect, beasts, siege
// structures, rank-and-file fighters and a few persons that only have a name. The sect
// rosters (TeamFactory) and the sect member lists (SectMgr) name these ids; a test keeps
// the three in agreement.
//
//   const game::PersonRow* row = game::PersonTable::Find("gb01");

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/SkillTypes.h"
#include "data/UnitType.h"

namespace game {

struct PersonRow {
  // Scaled: the unit's level-up rates apply to the values; direct: taken as they stand;
  // none: the row sets only the name.
  enum class Form : uint8_t { None, Scaled, Direct };
  struct SkillEntry {
    TJEnum skill = TJEnum::None;  // None ends the list
    int level = 0;
  };

  std::string_view id{};
  std::string_view name{};
  Form form = Form::None;
  std::array<int, 5> stats{};  // pool, attack, defence, speed, inner force
  int grade = 2;
  std::array<float, 7> aptitudes{};  // Dao, Jian, Qiang, HuWan, ShouTao, Nu, the seventh
  int level = 0;                     // 0: the row sets none (level 1)
  int rank = 0;
  std::string_view sect{};
  std::string_view taste{};
  std::array<SkillEntry, 5> skills{};
  UnitType kind = UnitType::Human;
  // The kind is set after the stats, so the human rates and the grade apply.
  bool kindAfterStats = false;
  int sex = 0;
  int moveRange = 280;
  bool structure = false;
  bool generic = false;
  float avatarScale = 1.0f;
  std::string_view drops{};
  std::string_view starter{};
  bool live = false;
  std::array<int, 5> bonus{};  // per level: pool, attack, defence, speed, inner force
};

class PersonTable {
 public:
  // The rows of the persons by name, the second mode's first member and one disciple of each
  // of the thirteen sect keys.
  static constexpr int kDiscipleRowCount = 13;
  static constexpr int kRowCount = 143 + 1 + kDiscipleRowCount;
  static std::span<const PersonRow> Rows();
  // The row of the id (an exact match), or null.
  static const PersonRow* Find(std::string_view id);
};

}  // namespace game
