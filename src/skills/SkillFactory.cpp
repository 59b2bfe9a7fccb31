#include "skills/SkillFactory.h"

#include <map>

#include "core/Utils.h"
#include "items/ItemDb.h"
#include "skills/Skill.h"
#include "skills/SkillCatalogue.h"
#include "skills/TJEnumLookup.h"
#include "skills/TJSkill.h"
#include "skills/TJSkillReactA.h"
#include "skills/TJSkillReactB.h"
#include "skills/TJSkillReactC.h"
#include "skills/TJSkillReactD.h"
#include "skills/TJSkillReactE.h"
#include "skills/TJSkillReactF.h"
#include "world/SectNames.h"

namespace game {

namespace {

std::shared_ptr<Skill> MakeObject(SkillObjectKind kind) {
  switch (kind) {
    case SkillObjectKind::T:
      return std::make_shared<TJSkill>();
    case SkillObjectKind::ReactA:
      return std::make_shared<TJSkillReactA>();
    case SkillObjectKind::ReactB:
      return std::make_shared<TJSkillReactB>();
    case SkillObjectKind::ReactC:
      return std::make_shared<TJSkillReactC>();
    case SkillObjectKind::ReactD:
      return std::make_shared<TJSkillReactD>();
    case SkillObjectKind::ReactE:
      return std::make_shared<TJSkillReactE>();
    case SkillObjectKind::ReactF:
      return std::make_shared<TJSkillReactF>();
    case SkillObjectKind::None:
    case SkillObjectKind::Plain:
      break;
  }
  return Skill::Create();
}

bool IsInnerArtRow(const ArtRow* row) {
  const auto rows = SkillCatalogue::InnerArts();
  return row >= rows.data() && row < rows.data() + rows.size();
}

// Formula hooks read the skill they belong to through a plain pointer: the skill owns the
// callback, so the pointer never outlives it and no ownership cycle forms.
IntReturnDlg MakeFormulaHook(Skill* skill, HookFormula formula) {
  return std::make_shared<const std::function<int()>>([skill, formula] { return formula(*skill); });
}

StringReturnDlg MakeDescription(Skill* skill, const ArtRow* row) {
  return std::make_shared<const std::function<std::string()>>([skill, row] {
    std::vector<Utils::Arg> args;
    for (HookFormula value : row->descArgs) {
      if (value == nullptr) break;
      args.emplace_back(value(*skill));
    }
    return Utils::FormatStyled(row->description, args);
  });
}

void ConfigureArt(Skill& skill, const ArtRow& row, int level, int exp) {
  skill.Configure(row.name, row.grade, level, exp, row.maxLevel);
  for (const HookSpec& hook : row.hooks) {
    if (hook.slot == 0) break;
    skill.EvalHook(hook.slot, hook.formula != nullptr ? MakeFormulaHook(&skill, hook.formula)
                                                      : SkillFactory::ConstantHook(hook.constant));
  }
  if (row.weapon != SkillEnum::Normal) skill.SetWeaponKind(row.weapon);
  if (row.sect != 0) skill.SetSectName(std::string(SectText(row.sect)));
  skill.SetClassType(IsInnerArtRow(&row) ? SkillClassType::SXF : SkillClassType::ZS);
  // Every skill built gets its text only when something shows it.
  skill.SetDescriptionHook(MakeDescription(&skill, &row));
}

void ConfigureZy(Skill& skill, const ZyRow& row, int level, int exp) {
  // The class comes first: it decides the experience per level.
  skill.SetClassType(SkillClassType::ZY);
  for (const ZyBonus& bonus : row.bonuses) {
    if (bonus.key == 0) break;
    skill.AddBonus(Skill::BonusKey(bonus.key), bonus.amount);
  }
  skill.Configure(row.name, row.grade, level, exp, SkillCatalogue::kZyMaxLevel);
}

}  // namespace

std::shared_ptr<Skill> SkillFactory::BuildSkill(TJEnum identity, int level, int exp) {
  std::shared_ptr<Skill> skill;
  if (const ZyRow* zy = SkillCatalogue::FindZy(identity)) {
    skill = Skill::Create();
    ConfigureZy(*skill, *zy, level, exp);
  } else if (const ArtRow* art = SkillCatalogue::FindArt(identity)) {
    skill = MakeObject(art->object);
    ConfigureArt(*skill, *art, level, exp);
  } else {
    skill = Skill::Create();
  }
  ItemDb::GetInstanceItemDb().AssignSkillListKey(*skill);
  skill->SetIdentity(identity);
  if (skill->GetExp() == 0) skill->SetExp(skill->GetWorth());
  return skill;
}

std::shared_ptr<Skill> SkillFactory::CreateSkillByText(const char* name, int level) {
  if (name == nullptr) return GetEmptySkill();
  return CreateSkillByText(std::string(name), level);
}

std::shared_ptr<Skill> SkillFactory::CreateSkillByText(const std::string& name, int level) {
  return BuildSkill(TJEnumLookup::GetTJEnum(name), level, 0);
}

std::shared_ptr<Skill> SkillFactory::CreateSkillByTextExp(const char* name, int exp) {
  if (name == nullptr) return GetEmptySkill();
  return CreateSkillByTextExp(std::string(name), exp);
}

std::shared_ptr<Skill> SkillFactory::CreateSkillByTextExp(const std::string& name, int exp) {
  return BuildSkill(TJEnumLookup::GetTJEnum(name), 1, exp);
}

std::shared_ptr<Skill> SkillFactory::GetEmptySkill() {
  static const std::shared_ptr<Skill> empty = [] {
    auto skill = Skill::Create();
    skill->SetWorth(0);
    skill->Seal();
    return skill;
  }();
  return empty;
}

bool SkillFactory::IsWeaponSkillEnum(SkillEnum kind) {
  const int v = static_cast<int>(kind);
  return v >= static_cast<int>(SkillEnum::Jian) && v <= static_cast<int>(SkillEnum::Qiang);
}

bool SkillFactory::IsRangedSkillEnum(SkillEnum kind) { return kind == SkillEnum::Nu || kind == SkillEnum::Aq; }

std::string SkillFactory::GetClassTypeName(SkillClassType type) {
  switch (type) {
    case SkillClassType::ZS:
      return "招式";
    case SkillClassType::SXF:
      return "心法";
    case SkillClassType::ZY:
      return "真经";
  }
  return "杂学";
}

IntReturnDlg SkillFactory::ConstantHook(int value) {
  static std::map<int, IntReturnDlg> made;
  auto it = made.find(value);
  if (it == made.end()) {
    it = made.emplace(value, std::make_shared<const std::function<int()>>([value] { return value; })).first;
  }
  return it->second;
}

}  // namespace game
