// UnitData: the five skill lists, the learning rule, forgetting, the levels of a
// generated person, the skill list text and the treasure's counter.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/GameCtl.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/RunningCtl.h"
#include "data/SkillBookItem.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"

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
  GameCtl* running = RunningCtl::Get();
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
  GameCtl* running = RunningCtl::Get();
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

bool UnitData::PutSkillInSlot(int slot, const std::shared_ptr<Skill>& skill, SkillOwner* battleUnit) {
  if (!skill || skill->GetClassType() == SkillClassType::ZY) return false;
  const bool move = skill->GetClassType() == SkillClassType::ZS;
  SkillList& slots = move ? zsSkills : sxfSkills;
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return false;
  const std::shared_ptr<Skill> previous = slots[static_cast<size_t>(slot)];
  if (move && previous) previous->ClearCharge();
  for (auto& held : slots) {
    if (held == skill) {
      held = previous;
      break;
    }
  }
  slots[static_cast<size_t>(slot)] = skill;
  if (!move) return true;
  skill->ClearCharge();
  for (size_t k = 0; k < slots.size(); ++k) {
    if (!slots[k]) continue;
    slots[k]->SetPrimary(k == 0);
    if (battleUnit != nullptr) slots[k]->SetOwner(battleUnit);
  }
  return true;
}

UnitData::BookReading UnitData::PlanBookReading(const std::string& bookId, int skillLimit) const {
  BookReading plan;
  for (const auto& learned : GetAllSkills()) {
    if (learned->GetName() != bookId) continue;
    plan.skill = learned;
    if (learned->GetClassType() != SkillClassType::ZY && learned->GetLevel() > 7) {
      plan.kind = BookReading::Kind::UseSkillPanel;
    } else {
      plan.kind = BookReading::Kind::Raise;
      plan.atTop = learned->GetLevel() >= learned->GetMaxLevel();
    }
    return plan;
  }
  plan.skill = SkillFactory::CreateSkillByText(bookId, 1);
  if (plan.skill->GetClassType() == SkillClassType::ZY) {
    plan.kind = CountSkills() >= skillLimit ? BookReading::Kind::TooManySkills : BookReading::Kind::LearnFree;
  } else {
    plan.kind = BookReading::Kind::LearnPaid;
    plan.cost = plan.skill->GetExpPerLevel() / 10;
  }
  return plan;
}

UnitData::BookResult UnitData::ReadSkillBook(const std::string& bookId, PlayerData& payer) {
  if (!bag || !bag->FindItemInList4Alt(bookId, 1)) return BookResult::NoBook;
  const BookReading plan = PlanBookReading(bookId, payer.GetLimitFromLeader());
  switch (plan.kind) {
    case BookReading::Kind::UseSkillPanel:
      return BookResult::UseSkillPanel;
    case BookReading::Kind::TooManySkills:
      return BookResult::TooManySkills;
    case BookReading::Kind::Raise:
      plan.skill->AddExp(plan.skill->GetExpPerLevel());
      bag->TakeSkillBook(bookId, 1);
      return BookResult::Raised;
    case BookReading::Kind::LearnFree:
    case BookReading::Kind::LearnPaid:
      break;
  }
  if (CountSkills() >= payer.GetLimitFromLeader()) return BookResult::TooManySkills;
  if (payer.GetStoredInt17() < plan.cost) return BookResult::CurrencyShort;
  LearnSkill(SkillFactory::CreateSkillByText(bookId, 1));
  bag->TakeSkillBook(bookId, 1);
  if (plan.cost > 0) payer.AddStoredInt17Capped(-plan.cost, true);
  return BookResult::Learned;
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
