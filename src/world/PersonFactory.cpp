#include "world/PersonFactory.h"

#include <string_view>
#include <vector>

#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/Utils.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "engine/Log.h"
#include "missions/BtlInfo.h"
#include "skills/SkillCatalogue.h"
#include "world/CtyInfo.h"
#include "world/PersonTable.h"
#include "world/SectMgr.h"

namespace game {

namespace {

void ApplyRow(UnitData& unit, const PersonRow& row, PersonFactory::RowSkills rowSkills) {
  unit.unitLabel = row.name;
  if (row.form == PersonRow::Form::None) return;
  if (!row.kindAfterStats) unit.SetUnitType(row.kind);
  const auto& s = row.stats;
  if (row.form == PersonRow::Form::Scaled) {
    unit.ApplyBaseStats(s[0], s[1], s[2], s[3], s[4], row.grade);
  } else {
    unit.SetStats(s[0], s[1], s[2], s[3], s[4], row.grade);
  }
  if (row.kindAfterStats) unit.SetUnitType(row.kind);
  const auto& a = row.aptitudes;
  unit.SetRatioStats(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
  if (row.level > 0) unit.SetLevel(row.level);
  if (row.rank > 0) unit.SetTierValue(row.rank);
  if (rowSkills == PersonFactory::RowSkills::Learn) {
    std::vector<std::string> texts;
    for (const PersonRow::SkillEntry& entry : row.skills) {
      if (entry.skill == TJEnum::None) break;
      texts.push_back(std::string(SkillCatalogue::NameOf(entry.skill)) + "_" + std::to_string(entry.level));
    }
    unit.LearnSkillsFromList(texts);
  }
  if (row.live) {
    unit.isPlayerUnit = true;
    const auto& b = row.bonus;
    unit.growth.SetAll(b[0], b[1], b[2], b[3], b[4]);
  }
  unit.menPai = row.sect;
  if (!row.taste.empty()) unit.category = row.taste;
  unit.sex = row.sex;
  unit.moveRange = row.moveRange;
  unit.damageScaled = row.structure;
  unit.isSpecial = row.generic;
  unit.avatarScale = row.avatarScale;
  unit.dropText = row.drops;
  unit.itemKey = row.starter;
}

// The row an anonymous member (generic prefix, a place, sect or kind name, generic suffix)
// fights by when the key has no row of its own: the generic row of that kind's name, else
// the plain militiaman. Null for any other id.
const PersonRow* GenericRowFor(std::string_view id, std::string_view& name) {
  if (!id.starts_with(BtlInfo::kGenericPrefix) || !id.ends_with(BtlInfo::kGenericSuffix) ||
      id.size() <= BtlInfo::kGenericPrefix.size() + BtlInfo::kGenericSuffix.size()) {
    return nullptr;
  }
  name = id.substr(BtlInfo::kGenericPrefix.size(),
                   id.size() - BtlInfo::kGenericPrefix.size() - BtlInfo::kGenericSuffix.size());
  for (const PersonRow& row : PersonTable::Rows())
    if (row.generic && row.name == name) return &row;
  return PersonTable::Find(PersonFactory::kGenericMemberId);
}

// The id a person id names a row by: the base id of the variant form, else the id itself.
std::string_view BaseId(std::string_view id) {
  if (!id.starts_with(PersonFactory::kVariantPrefix)) return id;
  const size_t first = id.find('_');
  if (first == std::string_view::npos) return id;
  const size_t second = id.find('_', first + 1);
  std::string_view base =
      id.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
  return base.empty() ? id : base;
}

bool IsHeroTemplate(std::string_view id) { return id == PersonFactory::kHeroId || id == PersonFactory::kHeroineId; }

}  // namespace

const PersonRow* PersonFactory::RowOf(std::string_view personId) {
  const std::string_view id = BaseId(personId);
  if (const PersonRow* row = PersonTable::Find(id)) return row;
  std::string_view name;
  return GenericRowFor(id, name);
}

float PersonFactory::TierMultiplier(int tier) {
  if (tier < 0) return 1.0f;
  if (tier > 2) return 1.2f;
  return kTierMultipliers[static_cast<size_t>(tier)];
}

std::string PersonFactory::ShownName(std::string_view personId) {
  if (const PersonRow* row = PersonTable::Find(personId)) return std::string(row->name);
  std::string_view generic;
  if (GenericRowFor(personId, generic) != nullptr) return std::string(generic);
  return GameGlobals::StripNamePrefix(std::string(personId));
}

int PersonFactory::SectCityLevel(const std::string& sectKey) {
  // A sect's home city carries the sect's key as its name.
  const GameCtl* ctl = GetPersonFactory().ControllerOrRunning();
  const std::shared_ptr<CtyInfo> city = ctl != nullptr ? ctl->FindMapCityInfo(sectKey) : nullptr;
  return city != nullptr ? city->level : 0;
}

std::shared_ptr<UnitData> PersonFactory::MakePerson(const std::string& personId, const std::string& /*context*/,
                                                    int levelStep, int strengthTier, RowSkills rowSkills) {
  if (personId.empty()) return nullptr;
  auto unit = std::make_shared<UnitData>();
  // The base id is the piece between the first and the second '_'; a variant id without that
  // piece is taken as a plain id.
  const std::string id(BaseId(personId));
  const bool variant = id != personId;
  unit->unitId = id;
  std::string_view genericName;
  if (const PersonRow* row = PersonTable::Find(id)) {
    ApplyRow(*unit, *row, rowSkills);
  } else if (const PersonRow* generic = GenericRowFor(id, genericName)) {
    // Without a row it would enter with no strength at all and fall at once.
    ApplyRow(*unit, *generic, rowSkills);
    unit->unitLabel = std::string(genericName);
  } else {
    // An empty person fights with no health under its raw id: the caller's id is wrong.
    engine::Log::Error(std::string(kUnknownIdLog) + id);
  }
  unit->originMenPai = unit->menPai;
  if (IsHeroTemplate(id)) return unit;
  // A person who has since joined another sect is made as one of it.
  if (std::string moved = SectMgr::GetInstanceSect().MovedSectOf(id); !moved.empty()) unit->menPai = std::move(moved);

  int s = levelStep;
  if (!variant) {
    if (s == -1) return unit;
    int level = unit->GetLevel();
    const int g = unit->grade;
    if (unit->isSpecial || id.ends_with(UnitData::kEliteIdSuffix) || unit->GetUnitType() == UnitType::Animal) {
      level += (2 * s + 10) * s;
    } else {
      if (!unit->menPai.empty()) s = SectCityLevel(unit->menPai) + 1;
      if (s >= 2) {
        const float fl = static_cast<float>(level);
        const float fs = static_cast<float>(s);
        const float fg = static_cast<float>(g);
        const float step = 0.2f * fg * fs + (1.0f - fl / (10.0f * fg + 200.0f)) * (2.0f * fs + 15.0f);
        level += trunc::ToInt(step) * (s - 1);
      }
    }
    unit->SetLevel(level);
  }

  const float f = TierMultiplier(strengthTier);
  unit->ComputeGrowth(f);

  const int level = unit->GetLevel();
  const int g = unit->grade;
  float t = 0.0f;
  if (s >= 7 && g >= 5) {
    t = 1000.0f;
  } else if (s >= 2) {
    t = static_cast<float>(level) / static_cast<float>(20 - 2 * g);
  }
  unit->RaiseSkillLevels(t, f);
  unit->ScaleCombatStats(f * static_cast<float>(level) / 100.0f);

  if (auto text = SectMgr::GetInstanceSect().GetUnitValueText(id)) {
    std::string number = *text;
    if (number.find(kFavourMarker) != std::string::npos) number = number.substr(0, number.find('_'));
    try {
      unit->SetMeter(Utils::ParseIntText(number));
    } catch (const InvalidValueError&) {
      // A stored text without a number leaves the favour as the row made it.
    }
  }
  return unit;
}

}  // namespace game
