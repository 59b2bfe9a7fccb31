#pragma once

// Turns a skill's name text back into its identity.

#include <string>

#include "data/SkillTypes.h"

namespace game {

class TJEnumLookup {
 public:
  // The identity whose entry has that name; None for any other text.
  static TJEnum GetTJEnum(const std::string& name);
  // Drops the name table and builds it again at once.
  static void ResetTable();
};

}  // namespace game
