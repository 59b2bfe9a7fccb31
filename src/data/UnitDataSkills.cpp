// UnitData: the five skill lists, the learning rule, forgetting, the levels of a
// generated person, the skill list text and the treasure's counter.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/GameCtl.h"
#include "core/Utils.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "items/BWItem.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "world/SectMgr.h"

namespace game {

namespace {

SkillList* LearnedListOf(UnitData& unit, SkillClassType type) {
  switch (type) {
    case SkillClassType::ZS:
      return &unit.allZsSkills;
    case SkillClassType::SXF:
      return &unit.allSxfSkills;
    case SkillClassType::ZY:
      return &unit.zySkills;
  }
  return nullptr;
}

}  // namespace

void UnitData::ResetBaoWuCounter() {
  if (baoWu) baoWu->chargesLeft = baoWu->charges;
}

void UnitData::LearnSkill(const std::shared_ptr<Skill>& skill) {
  if (!skill) return;
  switch (skill->GetClassType()) {
    case SkillClassType::ZS:
      AddSkillToLists(skill, allZsSkills, &zsSkills, kZsEquipLimit);
      break;
    case SkillClassType::SXF:
      AddSkillToLists(skill, allSxfSkills, &sxfSkills, kSxfEquipLimit);
      break;
    case SkillClassType::ZY:
      AddSkillToLists(skill, zySkills, nullptr, 0);
      break;
  }
}

void UnitData::AddSkillToLists(const std::shared_ptr<Skill>& skill, SkillList& learned, SkillList* equipped,
                               int limit) {
  for (auto& held : learned) {
    if (held->GetName() != skill->GetName()) continue;
    if (held->GetLevel() == skill->GetLevel()) return;
    // The newer copy takes over what the held one gave, so forgetting it takes that back.
    skill->SetGivenLevels(held->GetGivenLevels());
    held = skill;
    if (equipped == nullptr) return;
    bool replaced = false;
    for (auto& e : *equipped) {
      if (e->GetName() == skill->GetName()) {
        e = skill;
        replaced = true;
      }
    }
    if (!replaced && static_cast<int>(equipped->size()) < limit) equipped->push_back(skill);
    return;
  }
  learned.push_back(skill);
  skill->SetGivenLevels(0);
  // The gain goes to the player's unit through the running controller (the one the sect
  // manager holds), and only for an art the hero learns itself: a person made in play
  // learning its row's arts raises nobody. While a record is being built, at a load or for
  // a new game's hero, there is no running hero yet: nothing is granted or told.
  GameCtl* running = SectMgr::GetInstanceSect().GetGameCtl();
  if (running != nullptr && running->GetPlayerUnit().get() == this) skill->ApplyLevelGain(running, 1);
  if (equipped != nullptr && static_cast<int>(equipped->size()) < limit) equipped->push_back(skill);
}

void UnitData::ForgetSkill(const std::shared_ptr<Skill>& skill) {
  if (!skill) return;
  SkillList* learned = LearnedListOf(*this, skill->GetClassType());
  if (learned == nullptr) return;
  auto it = std::find(learned->begin(), learned->end(), skill);
  if (it == learned->end()) {
    it = std::find_if(learned->begin(), learned->end(),
                      [&skill](const std::shared_ptr<Skill>& s) { return s->GetName() == skill->GetName(); });
  }
  // Bonuses are taken back only for an art that was held, so they never go below what
  // was granted.
  if (it == learned->end()) return;
  const std::shared_ptr<Skill> held = *it;
  learned->erase(it);
  // Only the hero's own arts gave the hero anything to take back, and no more than given.
  GameCtl* running = SectMgr::GetInstanceSect().GetGameCtl();
  if (held->GetClassType() == SkillClassType::ZY && running != nullptr && running->GetPlayerUnit().get() == this)
    held->TakeBackGivenBonuses(running);
}

bool UnitData::HasSkill(std::string_view name) const {
  for (const SkillList* list : {&allZsSkills, &allSxfSkills, &zySkills}) {
    for (const auto& s : *list) {
      if (s->GetName() == name) return true;
    }
  }
  return false;
}

int UnitData::CountSkills() const {
  return static_cast<int>(allZsSkills.size() + allSxfSkills.size() + zySkills.size());
}

SkillList UnitData::GetAllSkills() const {
  SkillList all = allZsSkills;
  all.insert(all.end(), allSxfSkills.begin(), allSxfSkills.end());
  all.insert(all.end(), zySkills.begin(), zySkills.end());
  return all;
}

void UnitData::LearnSkillText(std::string_view text) {
  const size_t cut = text.find('_');
  const std::string name(text.substr(0, cut));
  int level = 1;
  if (cut != std::string_view::npos) {
    try {
      level = Utils::ParseIntText(text.substr(cut + 1));
    } catch (const InvalidValueError&) {
      level = 1;  // definitions are fixed data; a bad level reads as the first
    }
  }
  LearnSkill(SkillFactory::CreateSkillByText(name, level));
}

void UnitData::LearnSkillsFromList(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) LearnSkillText(text);
}

void UnitData::LearnSkillsFromTexts(std::span<const std::string_view> texts) {
  for (std::string_view text : texts) LearnSkillText(text);
}

void UnitData::RaiseSkillLevels(float a, float b) {
  const float share = std::min(b, 1.0f);
  for (const SkillList* list : {&allZsSkills, &allSxfSkills}) {
    for (const auto& s : *list) {
      const int level = s->GetLevel();
      float c = unitType == UnitType::Animal ? 1.0f : 1.0f - static_cast<float>(level) / 15.0f;
      c = c * (2.0f * a) / s->GetGrade();
      // Wide enough that a grade of 0 (a saturated factor) cannot overflow.
      const int64_t f = static_cast<int64_t>(level) + trunc::ToInt(c);
      const float g = share * static_cast<float>(std::min<int64_t>(f, 12));
      const int nearest = trunc::ToInt(std::nearbyint(g));  // a half goes to the even neighbour
      s->SetExpForLevel(std::min(nearest, 12));
    }
  }
}

std::string UnitData::SkillListText(const SkillList& list) {
  std::string text;
  for (const auto& s : list) text += s->GetListKey() + "_" + std::to_string(s->GetExp()) + "|";
  return text;
}

}  // namespace game
