#pragma once

// What a skill needs to know of the battle unit that holds it in the current battle.
// The battle unit implements it; a skill reads it only while the unit's object lives, so
// an implementation is also an engine::RefTarget held by shared_ptr (a component).

#include <string>

namespace game {

class BWItem;
class MpEftItem;

class SkillOwner {
 public:
  // The unit's id: a sect-effect record leaves the unit with this id alone.
  virtual const std::string& GetSkillOwnerId() const = 0;
  // The battle's sect-effect record, or null when the battle has none.
  virtual const MpEftItem* GetSkillOwnerSectEffect() const = 0;
  // The treasure of the unit's record, or null when it has none.
  virtual const BWItem* GetSkillOwnerTreasure() const = 0;

 protected:
  ~SkillOwner() = default;
};

}  // namespace game
