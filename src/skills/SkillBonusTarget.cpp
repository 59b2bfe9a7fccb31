/*
 * Turns a numbered bonus key into the matching add call on the player's unit. The unit is looked
 * up again on every call and not kept, so a change of player unit takes effect at once. Keys 1 to
 * 5 go through AddPoints and 6 to 13 through AddProficiency; each drops a key outside its own
 * range.
 */
#include "skills/SkillBonusTarget.h"

#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "data/UnitData.h"
#include "skills/Skill.h"

namespace game {

namespace {

std::shared_ptr<UnitData> PlayerUnitOf(GameCtl* ctl) { return ctl != nullptr ? ctl->GetPlayerUnit() : nullptr; }

}  // namespace

SkillBonusTarget::SkillBonusTarget(GameCtl* ctl) : ctl_(ctl) {}

void SkillBonusTarget::AddPoints(int key, int amount) {
  auto unit = PlayerUnitOf(ctl_.Get());
  if (!unit) return;
  switch (key) {
    case 1:
      unit->AddMaxHpPoints(amount, false);
      break;
    case 2:
      unit->AddBaseStatPoints1(amount);
      break;
    case 3:
      unit->AddBaseStatPoints2(amount);
      break;
    case 4:
      unit->AddBaseStatPoints3(amount);
      break;
    case 5:
      unit->AddBaseStatPoints4(amount);
      break;
    default:
      break;
  }
}

void SkillBonusTarget::AddProficiency(int key, int amount) {
  auto unit = PlayerUnitOf(ctl_.Get());
  if (!unit) return;
  // The full amount goes to each kind, not a share: 5 raises all seven by 5. The inner calls use
  // keys 7 to 13 only, so the recursion ends after one step.
  if (key == 6) {
    for (int k = 7; k <= 13; ++k) AddProficiency(k, amount);
    return;
  }
  // The stored fields do not follow key order: key 10 goes to field 45 and key 12 to field 43.
  switch (key) {
    case 7:
      unit->AddStoredInt40(amount);
      break;  // Jian
    case 8:
      unit->AddStoredInt41(amount);
      break;  // Dao
    case 9:
      unit->AddStoredInt42(amount);
      break;  // Qiang
    case 10:
      unit->AddStoredInt45(amount);
      break;  // HuWan
    case 11:
      unit->AddStoredInt44(amount);
      break;  // ShouTao
    case 12:
      unit->AddStoredInt43(amount);
      break;  // Nu
    case 13:
      unit->AddStoredInt46(amount);
      break;  // Aq
    default:
      break;
  }
}

int SkillBonusTarget::ProficiencyDivisor() const {
  auto unit = PlayerUnitOf(ctl_.Get());
  // A caller must rule out 0 before dividing by this.
  return unit ? unit->GetStoredInt59() : 0;
}

void SkillBonusTarget::ShowTip(const std::string& text) {
  if (ctl_ != nullptr && ctl_->tipLayout != nullptr) ctl_->tipLayout->ShowTip(text, true);
}

// Compares addresses, so another Skill object with the same identity does not count as held.
bool SkillBonusTarget::Holds(const Skill& skill) const {
  GameCtl* ctl = ctl_.Get();
  const std::shared_ptr<UnitData> unit = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  if (!unit) return false;
  for (const auto& held : unit->zySkills)
    if (held.get() == &skill) return true;
  return false;
}

}  // namespace game
