#include "world/PersonFactory.h"

#include <array>
#include <string_view>

#include "core/Utils.h"
#include "data/UnitData.h"
#include "skills/SkillCatalogue.h"
#include "world/SectMgr.h"

namespace game {

namespace {

struct SkillEntry {
  TJEnum skill;
  int level;
};

struct PersonRow {
  std::string_view id;
  std::string_view label;
  bool player;
  std::array<SkillEntry, 4> skills;  // TJEnum::None ends the list
};

const std::array<PersonRow, 1> kPersons = {{
    {PersonFactory::kHeroId,
     "少侠",
     true,
     {{{TJEnum::ZS_JFJF, 1}, {TJEnum::ZS_CYQ, 1}, {TJEnum::SXF_MDZ, 1}, {TJEnum::ZY_ZJXJ, 1}}}},
}};

}  // namespace

std::shared_ptr<UnitData> PersonFactory::MakePerson(const std::string& personId, const std::string& /*unused*/,
                                                    int /*c*/, int /*d*/) {
  if (personId.empty()) return nullptr;
  auto unit = std::make_shared<UnitData>();
  unit->unitId = personId;
  for (const PersonRow& row : kPersons) {
    if (row.id != personId) continue;
    unit->unitLabel = row.label;
    unit->isPlayerUnit = row.player;
    std::vector<std::string> texts;
    for (const SkillEntry& entry : row.skills) {
      if (entry.skill == TJEnum::None) break;
      texts.push_back(std::string(SkillCatalogue::NameOf(entry.skill)) + "_" + std::to_string(entry.level));
    }
    unit->LearnSkillsFromList(texts);
  }
  // The hero comes back exactly as its row makes it, whatever the sect manager keeps.
  if (personId == kHeroId) return unit;
  // The favour the sect manager keeps for the person.
  const auto& values = SectMgr::GetInstanceSect().GetUnitValues();
  if (auto it = values.find(personId); it != values.end()) {
    try {
      unit->favour = Utils::ParseIntText(it->second);
    } catch (const InvalidValueError&) {
      // keep the new person's favour
    }
  }
  return unit;
}

}  // namespace game
