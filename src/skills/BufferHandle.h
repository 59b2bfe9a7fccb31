#pragma once

// The status effects of one battle unit: one effect object per kind, made on first use
// and kept for the holder's life, driven at the unit's turn end and at its death.

#include <map>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "skills/SkillOwnerRef.h"

namespace game {

class SkillOwner;
class BufferBase;

class BufferHandle {
 public:
  // The effect kinds. Values are fixed: never reorder.
  enum class Type : int {
    du = 0,
    ming = 1,
    jie = 2,
    huan = 3,
    jin = 4,
    huo = 5,
    gongDown = 6,
    shang = 7,
    han = 8,
    xuan = 9,
    zui = 10,
    xue = 11,
  };
  static constexpr int kTypeCount = 12;

  // Marks for the battle AI.
  static constexpr const char* kMarkControlled = "控";  // xuan or huan
  static constexpr const char* kMarkBurning = "伤";     // shang or huo
  static constexpr const char* kMarkPoisoned = "毒";    // du

  BufferHandle();
  ~BufferHandle();
  BufferHandle(const BufferHandle&) = delete;
  BufferHandle& operator=(const BufferHandle&) = delete;

  std::map<Type, std::shared_ptr<BufferBase>> effectsByKind;
  std::vector<std::shared_ptr<BufferBase>> effects;  // in the order they were made
  SkillOwnerRef unit;

  // The kind's effect, made first when absent (null only for a value outside the kinds).
  BufferBase* GetBuffer(Type kind);
  // False when the kind has no effect yet (nothing is made).
  bool HasActiveBuffer(Type kind) const;
  // A mark of the strongest harmful state, or null.
  const char* GetStatusMark() const;
  // Stacks of huo, xuan, shang, du, jin, xue and huan (made when absent, in that order).
  int SumDamageStacks();
  // One tick of every effect, last made first; effects made meanwhile are not visited.
  void NotifyBuffersTurnEnd();
  // Clears every effect, last made first.
  void NotifyBuffersDeath();
  // Clears the stacking kinds; the timed plain kinds (ming, jie, han, zui) stay.
  void ClearTickEffects();
  void SetUnit(SkillOwner* u);
};

}  // namespace game
