// SkillBookItem: books and fragments built from the skill they teach.

#include "data/SkillBookItem.h"

#include "core/Utils.h"
#include "data/Truncate.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"

namespace game {

bool SkillBookItem::IsFragmentId(std::string_view text) {
  return text.size() >= kFragmentSuffix.size() && text.ends_with(kFragmentSuffix);
}

std::string SkillBookItem::BaseId(const std::string& text) {
  return IsFragmentId(text) ? text.substr(0, text.size() - kFragmentSuffix.size()) : text;
}

SkillBookItem::SkillBookItem(const std::string& bookId) {
  const std::string base = BaseId(bookId);
  const std::shared_ptr<Skill> skill = SkillFactory::CreateSkillByText(base, 1);
  carriable = false;
  skillClass = skill->GetClassType();
  skillGrade = skill->GetGrade();
  skillDesc = skill->GetDescription();
  if (skillClass == SkillClassType::ZY) {
    needCount = base == kTenFragmentZyId ? 10 : trunc::ToInt(skillGrade * 5.0f) + 10;
  } else {
    needCount = skill->GetWorth() / 1000;
  }
  id = bookId;
  const std::string className = SkillFactory::GetClassTypeName(skillClass);
  if (IsFragment()) {
    desc = skillDesc + Utils::FormatPlaces(kFragmentFormat, {className, std::to_string(needCount)});
  } else {
    desc = skillDesc + Utils::FormatPlaces(kBookFormat, {className});
  }
}

int SkillBookItem::GetSalePrice() const {
  float price = skillGrade + 0.3f;
  if (!IsFragment()) price *= static_cast<float>(needCount);
  return trunc::ToInt(price * 15.0f);
}

void SkillBookItem::MakeWholeBook() {
  id = BaseId(id);
  desc = skillDesc + Utils::FormatPlaces(kJoinedBookFormat, {SkillFactory::GetClassTypeName(skillClass)});
}

}  // namespace game
