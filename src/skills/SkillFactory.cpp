/*
 * Turns a skill identity or a name into a ready Skill object. Names go through TJEnumLookup first;
 * BuildSkill then looks for a ZY row, next for an art row, and falls back to a bare skill. The row
 * is applied before the list key, the identity and the starting experience. An art row brings
 * formulas that stay bound to both the skill and the row, so neither may move or go away while a
 * callback can still run.
 */
#include "skills/SkillFactory.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "core/Utils.h"
#include "skills/SectNames.h"
#include "skills/Skill.h"
#include "skills/SkillBookList.h"
#include "skills/SkillCatalogue.h"
#include "skills/TJEnumLookup.h"
#include "skills/TJSkill.h"
#include "skills/TJSkillReactA.h"
#include "skills/TJSkillReactB.h"
#include "skills/TJSkillReactC.h"
#include "skills/TJSkillReactD.h"
#include "skills/TJSkillReactE.h"
#include "skills/TJSkillReactF.h"

namespace game {

namespace {

// None, Plain and a value without a case all end at the plain Skill, so BuildSkill has an object
// to configure whatever kind the row names.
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

// Tells an inner art by the row's address inside the inner-art table, not by its contents. The row
// passed must be the catalogue's own: a copy would lie outside the range and be classed ZS.
bool IsInnerArtRow(const ArtRow* row) {
  const auto rows = SkillCatalogue::InnerArts();
  return row >= rows.data() && row < rows.data() + rows.size();
}

// The formula callbacks and the description of one skill share one allocation: building a
// skill happens for every skill of every unit loaded, and each would otherwise be its own.
// The callbacks read the skill they belong to through a plain pointer: the skill owns them,
// so the pointer never outlives it and no ownership cycle forms.
struct SkillCallbacks {
  // Indexed by the hook's position in the row, not by its slot number.
  std::array<std::function<int()>, std::tuple_size_v<decltype(ArtRow::hooks)>> hooks;
  std::function<std::string()> description;
};

void ConfigureZy(Skill& skill, const ZyRow& row, int level, int exp) {
  // The class comes first: it decides the experience per level.
  skill.SetClassType(SkillClassType::ZY);
  for (const ZyBonus& bonus : row.bonuses) {
    // Key 0 ends the filled bonuses; entries after it are not read.
    if (bonus.key == 0) break;
    skill.AddBonus(Skill::BonusKey(bonus.key), bonus.amount);
  }
  skill.Configure(row.name, row.grade, level, exp, SkillCatalogue::kZyMaxLevel);
}

// The saved list key of each identity, found once: it follows from the catalogue name
// alone, and finding it is a hash of the name and a number text.
void AssignListKey(Skill& skill, TJEnum identity) {
  // An identity outside the enum's range has no cache entry to index, so its key is worked out on
  // each call.
  const int v = static_cast<int>(identity);
  if (v < 0 || v >= kTJEnumCount) {
    SkillBookList::AssignListKey(skill);
    return;
  }
  static std::array<std::optional<std::string>, kTJEnumCount> keys;
  std::optional<std::string>& key = keys[static_cast<size_t>(v)];
  // The skill must already carry its row's name here, because the first key found is reused for
  // later skills of the same identity.
  if (!key) {
    SkillBookList::AssignListKey(skill);
    key = skill.GetListKey();
    return;
  }
  skill.SetListKey(*key);
}

}  // namespace

// The first callback in a slot stays: a later one for that slot is dropped, as is a call with a
// slot outside 1 to 12 or on a sealed skill. The slot number is itself the array index, with no
// shift to zero.
void SkillFactory::InstallHook(Skill& skill, int slot, IntReturnDlg dlg) {
  if (slot < 1 || slot > 12 || skill.sealed_) return;
  IntReturnDlg& held = skill.hooks_[static_cast<size_t>(slot)];
  if (!held) held = std::move(dlg);
}

void SkillFactory::ConfigureArt(Skill& skill, const ArtRow& row, int level, int exp) {
  skill.Configure(row.name, row.grade, level, exp, row.maxLevel);
  auto callbacks = std::make_shared<SkillCallbacks>();
  Skill* self = &skill;
  for (size_t i = 0; i < row.hooks.size(); ++i) {
    const HookSpec& hook = row.hooks[i];
    if (hook.slot == 0) break;
    if (hook.formula == nullptr) {
      InstallHook(skill, hook.slot, ConstantHook(hook.constant));
      continue;
    }
    callbacks->hooks[i] = [self, formula = hook.formula] { return formula(*self); };
    // The handle points at one entry but shares ownership of the whole block, so the block lives
    // as long as a hook or the description still uses it.
    InstallHook(skill, hook.slot, IntReturnDlg(callbacks, &callbacks->hooks[i]));
  }
  if (row.weapon != SkillEnum::Normal) skill.SetWeaponKind(row.weapon);
  if (row.sect != 0) skill.SetSectName(std::string(SectText(row.sect)));
  skill.SetClassType(IsInnerArtRow(&row) ? SkillClassType::SXF : SkillClassType::ZS);
  // Every skill built gets its text only when something shows it.
  const ArtRow* source = &row;
  // The formulas run when the text is asked for, so its numbers follow the skill's state at that
  // moment. The first null argument ends the list.
  callbacks->description = [self, source] {
    std::vector<Utils::Arg> args;
    for (HookFormula value : source->descArgs) {
      if (value == nullptr) break;
      args.emplace_back(value(*self));
    }
    return Utils::FormatStyled(source->description, args);
  };
  skill.SetDescriptionHook(StringReturnDlg(callbacks, &callbacks->description));
}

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
  AssignListKey(*skill, identity);
  skill->SetIdentity(identity);
  // An experience still at 0 is replaced by the skill's worth, which is read only after the row
  // has been applied.
  if (skill->GetExp() == 0) skill->SetExp(skill->GetWorth());
  return skill;
}

std::shared_ptr<Skill> SkillFactory::CreateSkillByText(const char* name, int level) {
  if (name == nullptr) return GetEmptySkill();
  return CreateSkillByText(std::string(name), level);
}

// Experience 0 lets BuildSkill fill in the worth. An unknown name arrives as TJEnum::None and
// still goes through BuildSkill, unlike a null name, which gives the shared empty skill.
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
    // The worth has to be set before this call, as a sealed skill ignores its mutators.
    skill->Seal();
    return skill;
  }();
  return empty;
}

bool SkillFactory::IsWeaponSkillEnum(SkillEnum kind) {
  const int v = static_cast<int>(kind);
  // Relies on the weapon kinds being declared in one run from Jian to Qiang; a kind inserted
  // between them would count as a weapon.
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
  // Equal constants share one callback: two hooks of 30 get the same object, made by the first
  // request. The map keeps its own handle, so the object outlives the skills that use it.
  auto it = made.find(value);
  if (it == made.end()) {
    it = made.emplace(value, std::make_shared<const std::function<int()>>([value] { return value; })).first;
  }
  return it->second;
}

}  // namespace game
