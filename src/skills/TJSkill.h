#pragma once

// An inner art bound to the battle unit that holds it: it acts by itself at the start and
// end of its holder's turns, and six identities act at every unit's turn start. The
// reaction classes (TJSkillReactA..F) add the damage-pipeline reactions.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "skills/BufferHandle.h"
#include "skills/Skill.h"
#include "skills/SkillOwnerRef.h"

namespace game {

class SkillOwner;
class UnitData;

class TJSkill : public Skill {
 public:
  // Fixed assets of the inner arts.
  static constexpr const char* kStrikeSound = "sfx_tgjz";
  static constexpr const char* kStrikePicture = "eft_tgjz";

  TJSkill() = default;
  ~TJSkill() override = default;

  static std::shared_ptr<TJSkill> Create();

  // ---- Fields ----
  // Weak: the record holds this art in its inner-art list, so a strong link back would
  // keep every record that ever fought alive.
  std::weak_ptr<UnitData> unitData;
  SkillOwnerRef battleUnit;
  // Granted at a turn start, taken back at the turn end; 0 outside.
  int turnBonus = 0;

  // Binds the art to its holder for the current battle.
  void Attach(SkillOwner* unit);
  void OnTurnStart();
  void OnTurnEnd();

  // The arts of the identities, held by any active unit, acting at u's turn start.
  static void ApplyToUnit(SkillOwner* u, std::initializer_list<TJEnum> identities);
  static void ApplyToUnit(SkillOwner* u, const std::vector<TJEnum>& identities);
  // A picture over the unit, mirrored by its facing, grown and faded out (only while
  // battle animation is on).
  static void ShowUnitEffect(SkillOwner* unit, const std::string& picture, float scale);
  // The same mirrored by the sign given (-1 or 1).
  static void ShowUnitEffect(SkillOwner* unit, const std::string& picture, float scale, int facingSign);

 protected:
  SkillOwner* Holder() const { return battleUnit.Get(); }
  int Round() const;
  // Every active unit but the holder, in list order.
  std::vector<SkillOwner*> Others() const;
  // A random int in [0, 100) below hook 4.
  bool ChanceHook4();
  // The art's name floats over the holder.
  void FloatName();
  // Positive heals of the holder and losses of HP, with the holder as source.
  void HealHolder(int amount);
  // Stacks of a unit's effect; 0 without making it.
  static int StacksOf(SkillOwner* u, BufferHandle::Type kind);
};

}  // namespace game
