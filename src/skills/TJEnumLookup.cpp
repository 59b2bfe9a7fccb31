/*
 * Finds an identity by skill name through a table filled on the first lookup, by building each
 * identity once at level 1 and reading its name.
 */
#include "skills/TJEnumLookup.h"

#include <optional>
#include <unordered_map>

#include "skills/Skill.h"
#include "skills/SkillFactory.h"

namespace game {

namespace {

// Absent until the first lookup.
std::optional<std::unordered_map<std::string, TJEnum>>& NameTable() {
  static std::optional<std::unordered_map<std::string, TJEnum>> table;
  return table;
}

constexpr const char* kNoSkillName = "<none>";

}  // namespace

TJEnum TJEnumLookup::GetTJEnum(const std::string& name) {
  auto& table = NameTable();
  if (!table) {
    table.emplace();
    for (int v = 0; v < kTJEnumCount; ++v) {
      auto skill = SkillFactory::BuildSkill(static_cast<TJEnum>(v), 1, 0);
      // Nameless skills are left out, and emplace keeps the existing entry, so of two identities
      // with one name the lower value is found.
      if (skill->HasName()) table->emplace(skill->GetName(), static_cast<TJEnum>(v));
    }
  }
  auto it = table->find(name);
  return it == table->end() ? TJEnum::None : it->second;
}

void TJEnumLookup::ResetTable() {
  NameTable().reset();
  GetTJEnum(kNoSkillName);
}

}  // namespace game
