#pragma once

// The item factory: makes items from their kind and id. So far it holds the skill-book id
// list, through which skills get their saved list keys.

#include <string>
#include <vector>

namespace game {

class Skill;

class ItemDb {
 public:
  static constexpr int kSkillBookIdCount = 290;

  static ItemDb& GetInstanceItemDb();

  // The skill-book id list: a book's id at an even position, its fragment's at the next.
  const std::vector<std::string>& GetSkillBookIds() const { return skillBookIds_; }

  // listKey := the decimal position of the skill's name in the skill-book id list, or the
  // name itself when the list lacks it (also when the skill has no name).
  void AssignSkillListKey(Skill& skill) const;
  // A numeric key becomes the skill name at that position; any other text is returned as
  // it stands (also a number outside the list, so a bad saved key never reads past it).
  std::string ResolveSkillBookId(const std::string& key) const;

  ItemDb(const ItemDb&) = delete;
  ItemDb& operator=(const ItemDb&) = delete;

 private:
  ItemDb();
  std::vector<std::string> skillBookIds_;
};

}  // namespace game
