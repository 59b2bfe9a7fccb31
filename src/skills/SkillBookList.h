#pragma once

// The skill-book id list: the book of each skill that has one, in a fixed order, each followed
// by its fragment. A skill's saved list key is its position here, so skills find their keys
// themselves and the item registry makes its book table from the same list.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Skill;

class SkillBookList {
 public:
  static constexpr int kIdCount = 290;

  // The ids, made once from the catalogue's names; they never change.
  static const std::vector<std::string>& Ids();
  // The first position of an id in the list.
  static std::optional<size_t> PositionOf(const std::string& id);
  // listKey := the decimal position of the skill's name in the list, or the name itself
  // when the list lacks it (also when the skill has no name).
  static void AssignListKey(Skill& skill);
};

}  // namespace game
