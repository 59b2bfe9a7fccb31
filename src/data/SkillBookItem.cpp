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

// The cut is in bytes, as is the suffix's size, so it falls on a character boundary. One suffix at
// most is removed.
std::string SkillBookItem::BaseId(const std::string& text) {
  return IsFragmentId(text) ? text.substr(0, text.size() - kFragmentSuffix.size()) : text;
}

SkillBookItem::Traits SkillBookItem::BuildTraits(const std::string& bookId) {
  Traits traits;
  const std::string base = BaseId(bookId);
  const std::shared_ptr<Skill> skill = SkillFactory::CreateSkillByText(base, 1);
  traits.skillClass = skill->GetClassType();
  traits.skillGrade = skill->GetGrade();
  traits.skillDesc = skill->GetDescription();
  if (traits.skillClass == SkillClassType::ZY) {
    // The product is cut before 10 is added: grade 2.5 gives 12 + 10 = 22.
    traits.needCount = base == kTenFragmentZyId ? 10 : trunc::ToInt(traits.skillGrade * 5.0f) + 10;
  } else {
    // The fraction is dropped: a worth of 2500 needs 2 fragments, and one under 1000 gives 0,
    // which never joins.
    traits.needCount = skill->GetWorth() / 1000;
  }
  const std::string className = SkillFactory::GetClassTypeName(traits.skillClass);
  // Tests bookId, since base has already lost the suffix.
  if (IsFragmentId(bookId)) {
    traits.desc =
        traits.skillDesc + Utils::FormatPlaces(kFragmentFormat, {className, std::to_string(traits.needCount)});
  } else {
    traits.desc = traits.skillDesc + Utils::FormatPlaces(kBookFormat, {className});
  }
  return traits;
}

SkillBookItem::SkillBookItem(const std::string& bookId) : SkillBookItem(bookId, BuildTraits(bookId)) {}

SkillBookItem::SkillBookItem(const std::string& bookId, const Traits& traits) {
  carriable = false;
  skillClass = traits.skillClass;
  skillGrade = traits.skillGrade;
  skillDesc = traits.skillDesc;
  needCount = traits.needCount;
  id = bookId;
  desc = traits.desc;
}

// Cut once, at the end: at grade 2 with needCount 20, a fragment pays 34 (from 34.5) and the book
// 690, not 20 x 34 = 680.
int SkillBookItem::GetSalePrice() const {
  float price = skillGrade + 0.3f;
  if (!IsFragment()) price *= static_cast<float>(needCount);
  return trunc::ToInt(price * 15.0f);
}

// Dropping the suffix makes IsFragment false, so GetSalePrice now multiplies by needCount, which
// must stay. The text restarts from skillDesc because desc still ends with the fragment tail.
void SkillBookItem::MakeWholeBook() {
  id = BaseId(id);
  desc = skillDesc + Utils::FormatPlaces(kJoinedBookFormat, {SkillFactory::GetClassTypeName(skillClass)});
}

}  // namespace game
