#pragma once

// Makes persons (UnitData) from their ids. So far the definitions of the player's own
// persons, without level growth; the world's persons come with their definitions.

#include <memory>
#include <string>

#include "core/SingleManager.h"

namespace game {

class UnitData;

class PersonFactory : public SingleManager<PersonFactory> {
 public:
  // The player's hero.
  static constexpr const char* kHeroId = "zj_hero";

  static PersonFactory& GetPersonFactory() { return Instance(); }

  // A new person of the id, or null for an empty id. An id without a definition gives a
  // plain person of that id. Every person but the hero takes the favour the sect manager
  // keeps for its id. The second text is not used; c and d choose the growth.
  std::shared_ptr<UnitData> MakePerson(const std::string& personId, const std::string& unused, int c, int d);

 private:
  friend class SingleManager<PersonFactory>;
  PersonFactory() = default;
};

}  // namespace game
