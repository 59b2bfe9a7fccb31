#pragma once

// What using an item in battle needs of the unit it is used on: its record, a floating text,
// a heal and its status effects. The battle unit implements it.

#include <string>

#include "skills/BufferHandle.h"

namespace game {

class BufferBase;
class UnitData;

class ItemUseTarget {
 public:
  enum class UseColour { Green, Red };

  // The unit's record, or null.
  virtual UnitData* GetUseTargetRecord() const = 0;
  virtual void ShowUseJump(UseColour colour, const std::string& text) = 0;
  // Restores HP, shown.
  virtual void TakeUseHeal(int amount) = 0;
  // The unit's effect of the kind, or null.
  virtual BufferBase* GetUseTargetBuffer(BufferHandle::Type kind) = 0;

 protected:
  ~ItemUseTarget() = default;
};

}  // namespace game
