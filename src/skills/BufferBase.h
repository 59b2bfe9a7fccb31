#pragma once

// One status effect on one battle unit. The plain kinds are timed states that count down
// by turns; the stacking kinds (BufferTick) schedule their stacks to leave over two ticks.

#include <map>
#include <string>

#include "data/SkillTypes.h"
#include "engine/Ref.h"
#include "skills/BufferHandle.h"
#include "skills/SkillOwnerRef.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class SkillOwner;
class TJSkill;
class UnitData;

class BufferBase {
 public:
  // The effect-icon template of the resource cache.
  static constexpr const char* kIconTemplate = "BufferIcon";

  BufferBase();
  virtual ~BufferBase();
  BufferBase(const BufferBase&) = delete;
  BufferBase& operator=(const BufferBase&) = delete;

  // ---- Fields ----
  SkillOwnerRef unit;
  int duration = 0;  // counts down only while above 0
  engine::Ref<engine::Object> iconObject;
  int stacks = 0;
  float rate = 0.0f;
  float cappedRate = 0.0f;
  bool redIcon = false;
  engine::Ref<engine::Text> iconLabel;
  std::string label;
  BufferHandle::Type kind = BufferHandle::Type::du;
  // Amounts waiting to leave `stacks`: key 1 at the next tick, key 2 one tick later.
  std::map<int, int> schedule;

  void SetKind(BufferHandle::Type k) { kind = k; }
  BufferHandle::Type GetKind() const { return kind; }
  void SetUnit(SkillOwner* u);
  bool IsExpired() const;

  // ---- Virtual operations ----
  virtual void Tick();
  virtual void OnApplied() {}
  virtual void Clear();
  virtual void CreateIcon(const std::string& text);
  virtual void OnTick() {}
  // The one entry for applying; callers pass spread = false.
  virtual void Apply(int amount, bool spread);
  virtual void ApplyTableValue(int /*amount*/) {}
  virtual int GetEffectValue() { return 0; }
  virtual void SetDuration(int turns);
  virtual void RefreshIcon();

 protected:
  // The bearer's record, or null.
  UnitData* Record() const;
  // 1 - the bearer's effect resistance (treasure fm, per mille) / 1000.
  float ResistFactor() const;
  // The bearer's inner art of that identity, or null.
  TJSkill* BearerArt(TJEnum identity) const;
  // The bearer's effect of another kind is active.
  bool BearerHasActive(BufferHandle::Type other) const;
};

}  // namespace game
