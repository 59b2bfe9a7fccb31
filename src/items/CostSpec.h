#pragma once

// The cost text of a catalogue row, held as parts that name catalogue rows, so that every
// id a cost names is a catalogue id. Built as "id×count" parts joined by '+'.

#include <array>
#include <string>
#include <vector>

#include "data/ItemData.h"
#include "data/ItemIds.h"

namespace game {

struct CostSpec {
  enum class Table : char { None, Cons, Equip, Chest, ChestX };
  struct Part {
    Table table = Table::None;
    int row = 0;  // label number
    int count = 0;
  };
  std::array<Part, 5> parts{};

  bool Empty() const { return parts[0].table == Table::None; }

  static std::string_view IdOf(const Part& part) {
    switch (part.table) {
      case Table::Cons:
        return ItemIds::Cons(part.row);
      case Table::Equip:
        return ItemIds::Equip(part.row);
      case Table::Chest:
        return ItemIds::Chest(part.row);
      case Table::ChestX:
        return ItemIds::ChestX(part.row);
      case Table::None:
        break;
    }
    return {};
  }

  std::string Text() const {
    std::string text;
    for (const Part& part : parts) {
      if (part.table == Table::None) break;
      if (!text.empty()) text += ItemData::kRecipeEntrySeparator;
      text += IdOf(part);
      text += ItemData::kRecipeCountSeparator;
      text += std::to_string(part.count);
    }
    return text;
  }
};

// The cost texts of a table's rows, made once by each catalogue: a cost names constant
// rows only, and every record built from a row takes its text.
template <class Rows>
std::vector<std::string> CostTexts(const Rows& rows) {
  std::vector<std::string> texts;
  texts.reserve(rows.size());
  for (const auto& row : rows) texts.push_back(row.cost.Text());
  return texts;
}

}  // namespace game
