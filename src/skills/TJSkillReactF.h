#pragma once

// An inner art that changes every HP change of its holder; damage never turns into a heal.

#include "skills/TJSkill.h"

namespace game {

// Declared in data/BattleTypes.h; a hook takes them by value.
enum class DamageType : int;

class TJSkillReactF : public TJSkill {
 public:
  TJSkillReactF() = default;
  ~TJSkillReactF() override = default;

  // Floating texts shared with TJSkillReactE.
  static constexpr const char* kTextA = "护体";
  static constexpr const char* kTextB = "化劲";

  int ModifyDamage(int change, bool shown, DamageType damageType, bool real);
  // Sum of the decimal digits of a non-negative number.
  static int DigitSum(int value);
};

}  // namespace game
