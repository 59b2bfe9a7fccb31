#pragma once

// Where a ZY art's stat bonuses land: the player's unit of the running main controller,
// and its tip layer. Without a controller or a player unit the amounts go nowhere.

#include <string>

#include "engine/Ref.h"

namespace game {

class GameCtl;
class Skill;

class SkillBonusTarget {
 public:
  explicit SkillBonusTarget(GameCtl* ctl);

  // Points key 1..5: HP, attack, defence, speed, inner-strength points.
  void AddPoints(int key, int amount);
  // Rate key 6..13: key 6 raises all seven weapon proficiencies of keys 7 to 13.
  void AddProficiency(int key, int amount);
  // The unit's proficiency divisor (0 without a unit).
  int ProficiencyDivisor() const;
  // The player's unit holds this very art (a free art or another unit's reaches nobody).
  bool Holds(const Skill& skill) const;
  // A tip that closes by itself.
  void ShowTip(const std::string& text);

 private:
  engine::Ref<GameCtl> ctl_;
};

}  // namespace game
