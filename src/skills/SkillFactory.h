#pragma once

// Builds every skill from its identity: the object kind, grade and level, value hooks,
// description, weapon kind, sect text, class, saved list key and identity.
//
// The shared empty skill (null name) is one sealed object: its mutators do nothing, so
// the holders of that one object can't change it for each other.

#include <memory>
#include <string>

#include "data/SkillTypes.h"

namespace game {

class Skill;
struct ArtRow;

class SkillFactory {
 public:
  static std::shared_ptr<Skill> BuildSkill(TJEnum identity, int level, int exp);
  // A null name gives the shared empty skill.
  static std::shared_ptr<Skill> CreateSkillByText(const char* name, int level);
  static std::shared_ptr<Skill> CreateSkillByText(const std::string& name, int level);
  static std::shared_ptr<Skill> CreateSkillByTextExp(const char* name, int exp);
  static std::shared_ptr<Skill> CreateSkillByTextExp(const std::string& name, int exp);
  static std::shared_ptr<Skill> GetEmptySkill();

  static bool IsWeaponSkillEnum(SkillEnum kind);
  static bool IsRangedSkillEnum(SkillEnum kind);
  static std::string GetClassTypeName(SkillClassType type);

  // The one callback object of a constant hook, made on first use.
  static IntReturnDlg ConstantHook(int value);

 private:
  static void ConfigureArt(Skill& skill, const ArtRow& row, int level, int exp);
  // Puts a callback in an empty slot without evaluating it, as the first EvalHook call with
  // it would (the catalogue formulas only read the skill, so that value is not needed).
  static void InstallHook(Skill& skill, int slot, IntReturnDlg dlg);
};

}  // namespace game
