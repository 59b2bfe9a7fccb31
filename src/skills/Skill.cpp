/*
 * Holds the state of one skill: experience and level, charge, callback hooks, and the bonuses a ZY
 * art gives the hero. Configure derives the costs and limits from the grade, and the level is
 * never stored but worked out from exp_ on each call. AddExp raises exp_ and, for a ZY art the
 * hero holds, passes the levels gained through ApplyLevelGain to WalkBonuses, which changes the
 * hero and shows the tip. givenLevels_ records how many levels the hero really received, so that
 * only those are taken back. Once sealed_ is set, the setters, AddExp and the charge methods
 * return without any change.
 */
#include "skills/Skill.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "core/GameCtl.h"
#include "core/MsgCenter.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "skills/SkillBonusTarget.h"
#include "skills/SkillOwner.h"

namespace game {

namespace {

constexpr const char* kNoDescription = "暂无介绍";
constexpr const char* kAccuracyPrefix = "（命中+";
constexpr const char* kAccuracySuffix = "）";
constexpr const char* kBonusDescHeader = "每层境界提升：";
constexpr const char* kGainFirstLevel = "习得心法，获得：";
constexpr const char* kGainLevelsHead = "心法提升";
constexpr const char* kGainLevelsTail = "层，获得：";

// Labels of the bonus description (and of gains, but for key 1) and of removals.
constexpr std::array<const char*, Skill::kBonusKeyCount> kBonusLabels = {
    " 气血+",     " 攻击+",     " 防御+",     " 速度+",     " 内力+",     " 全兵器熟练+", " 剑法熟练+",
    " 刀法熟练+", " 枪法熟练+", " 拳法熟练+", " 爪法熟练+", " 弓弩熟练+", " 暗器熟练+"};
constexpr const char* kGainHpLabel = " 最大气血+";
constexpr std::array<const char*, Skill::kBonusKeyCount> kRemoveLabels = {
    " 气血-",     " 攻击-",     " 防御-",     " 速度-",     " 内力-",     " 全兵器熟练-", " 剑法熟练-",
    " 刀法熟练-", " 枪法熟练-", " 拳法熟练-", " 爪法熟练-", " 弓弩熟练-", " 暗器熟练-"};

// The first n characters of a UTF-8 text (whole code points, never a cut byte sequence).
std::string FirstCharacters(const std::string& text, int n) {
  size_t pos = 0;
  for (int i = 0; i < n && pos < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[pos]);
    // The lead byte tells the length of the sequence. A byte that fits no pattern counts as one
    // character, so the loop always moves on; the min below covers a sequence cut off at the end
    // of the text.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    pos += len;
  }
  return text.substr(0, std::min(pos, text.size()));
}

}  // namespace

// The order is shared with kBonusLabels and kRemoveLabels, so all three must change together. Keys
// 1 to 5 hold plain points, and keys 6 to 13 hold hundredths of a percent; other methods split
// them by n <= 5.
const std::array<const char*, Skill::kBonusKeyCount> Skill::kBonusKeys = {
    "hp", "atk", "def", "spd", "nl", "allWeapon", "jian", "dao", "qiang", "huWan", "shouTao", "nu", "aq"};

const char* Skill::BonusKey(int n) {
  if (n < 1 || n > kBonusKeyCount) return nullptr;
  return kBonusKeys[n - 1];
}

Skill::Skill() = default;
Skill::~Skill() = default;

std::shared_ptr<Skill> Skill::Create() { return std::make_shared<Skill>(); }

// Grade 1.5 gives worth 20000, power per level 12500 and charge maximum 1300. Set the class type
// first, because it selects the divisor for experience per level: 1333 for ZY, 2000 for the
// others.
void Skill::Configure(const std::string& name, float grade, int level, int exp, int maxLevel) {
  if (sealed_) return;
  name_ = name;
  hasName_ = true;
  hasShortName_ = false;
  levelCap_ = maxLevel;
  grade_ = grade;
  const float above = grade - 1.0f;
  worth_ = static_cast<int>(above * 20000.0f) + 10000;
  powerPerLevel_ = static_cast<int>(above * 5000.0f) + 10000;
  expPerLevel_ = classType_ == SkillClassType::ZY ? worth_ / 15 : worth_ / 10;
  chargeMax_ = static_cast<float>(static_cast<int>(above * 600.0f) + 1000);
  // Zero becomes 1 here, while levelCap_ keeps the value as it was given.
  maxLevel_ = maxLevel == 0 ? 1 : maxLevel;
  exp_ = exp;
  // Experience short of one full level is replaced by the start of the requested level; larger
  // experience wins over the level argument.
  if (level >= 1 && exp_ < expPerLevel_) exp_ = level * expPerLevel_;
}

void Skill::SetLevelCap(int value) {
  if (!sealed_) levelCap_ = value;
}

// The first callback given for a slot is kept, and later ones are ignored. An empty slot with
// nothing to store yields 0, and a sealed skill runs only the callbacks it already holds.
int Skill::EvalHook(int slot, const IntReturnDlg& dlg) {
  if (slot < 1 || slot > 12) return 0;
  IntReturnDlg& held = hooks_[slot];
  if (!held) {
    if (!dlg || sealed_) return 0;
    held = dlg;
  }
  return (*held)();
}

const IntReturnDlg& Skill::GetHookCallback(int slot) const {
  // Static because the method returns a reference, which must stay valid for a slot out of range.
  static const IntReturnDlg none;
  return slot >= 1 && slot <= 12 ? hooks_[slot] : none;
}

float Skill::GetHook1Percent() { return EvalHook1() / 100.0f; }
float Skill::GetHook2Percent() { return EvalHook2() / 100.0f; }
float Skill::GetHook3Percent() { return EvalHook3() / 100.0f; }

// A ZY art ignores the callback and lists its bonuses instead. For other classes the first
// callback is kept as in EvalHook, and the accuracy note appears only when hook 12 gives at least
// 1.
std::string Skill::GetDescription(const StringReturnDlg& dlg) {
  if (classType_ == SkillClassType::ZY) return GetBonusDescription();
  if (!descriptionHook_) {
    if (!dlg || sealed_) return kNoDescription;
    descriptionHook_ = dlg;
  }
  const int accuracy = EvalHook12();
  std::string text = (*descriptionHook_)();
  if (accuracy < 1) return text;
  return text + kAccuracyPrefix + std::to_string(accuracy) + kAccuracySuffix;
}

void Skill::SetDescriptionHook(const StringReturnDlg& dlg) {
  if (classType_ == SkillClassType::ZY || descriptionHook_ || !dlg || sealed_) return;
  descriptionHook_ = dlg;
}

std::string Skill::GetBonusDescription() const {
  std::string text = kBonusDescHeader;
  for (int n = 1; n <= kBonusKeyCount; ++n) {
    auto it = bonusTable_.find(kBonusKeys[n - 1]);
    if (it == bonusTable_.end()) continue;
    text += kBonusLabels[n - 1];
    text += n <= 5 ? std::to_string(it->second) : FormatScaledPercent(it->second, 1);
  }
  return text;
}

void Skill::SetExp(int value) {
  if (!sealed_) exp_ = value;
}

void Skill::SetExpForLevel(int level) {
  if (!sealed_) exp_ = level * expPerLevel_;
}

void Skill::SetWorth(int value) {
  if (!sealed_) worth_ = value;
}

int Skill::GetLevel() const {
  // Needs a nonzero expPerLevel_, so Configure has to run first. With 1000 per level, 3500
  // experience is level 3, and anything below 2000 is level 1.
  int e = exp_ / expPerLevel_;
  if (e > maxLevel_) e = maxLevel_;
  return e < 2 ? 1 : e;
}

// Level 5 with an owner's cut of 2 and treasure bonuses of 1 for the sect and 1 for all skills
// gives 5. The result is not held to maxLevel_, but it never falls below 1.
int Skill::GetEffectiveLevel() const {
  int level = GetLevel();
  if (const SkillOwner* owner = GetOwner()) {
    level -= owner->GetSkillOwnerLevelCut(classType_);
    if (const BWItem* treasure = owner->GetSkillOwnerTreasure()) {
      // The treasure's key only has to occur inside the sect name. Both texts must be non-empty,
      // because an empty key would be found in any name.
      if (!sectName_.empty() && !treasure->sectKey.empty() && sectName_.find(treasure->sectKey) != std::string::npos) {
        level += treasure->sectSkillLv;
      }
      level += treasure->allSkillLv;
    }
  }
  return level < 2 ? 1 : level;
}

void Skill::AddExp(int amount) {
  if (sealed_) return;
  const int startLevel = GetLevel();
  const bool zy = classType_ == SkillClassType::ZY;
  if (startLevel >= 8 && !zy) return;
  // Other classes stop at level 8 through experience, whereas a ZY art goes on to its own
  // maxLevel_.
  const int cap = zy ? maxLevel_ * expPerLevel_ : 8 * expPerLevel_;

  // The amount is split into a remainder and full levels, each divided by the level. With 1000 per
  // level, 2000 held and 2500 added, the remainder 500 gives 250 and the two full steps give 500
  // each, ending at 3250.
  const int rest = amount % expPerLevel_;
  int gain = static_cast<int>(static_cast<float>(rest) / static_cast<float>(startLevel));
  // A saved experience near the int limit would overflow here; the cap below lowers any
  // sum above it anyway, so lowering it at once gives the same result.
  const int64_t first = static_cast<int64_t>(exp_) + (gain < 2 ? 1 : gain);
  exp_ = first > cap ? cap : static_cast<int>(first);
  const int fullLevels = amount / expPerLevel_;
  // Once the cap is reached every further step only adds to what the cap lowers again,
  // so stopping there gives the same result and keeps huge amounts from overflowing.
  for (int i = 0; i < fullLevels && exp_ < cap; ++i) {
    // The level is read again on each step, so steps after a level-up yield less.
    gain = static_cast<int>(static_cast<float>(expPerLevel_) / static_cast<float>(GetLevel()));
    exp_ += gain < 2 ? 1 : gain;
  }
  if (exp_ > cap) exp_ = cap;

  const int newLevel = GetLevel();
  if (newLevel > startLevel) MsgCenter::GetInstance().Post(MsgCenter::Type::Skill_LvUp, name_);
  if (!zy) return;
  // Only an art the hero holds raises the hero; a raise of any other reached nobody.
  GameCtl* ctl = GameCtl::instance.Get();
  if (SkillBonusTarget(ctl).Holds(*this)) {
    ApplyLevelGain(ctl, newLevel - startLevel);
  } else if (!givenLevels_) {
    // Pins the count at the level before this raise, so levels the hero did not receive are not
    // taken back later.
    givenLevels_ = startLevel;
  }
}

std::string Skill::GetExpPercentText() const {
  // With 1000 per level, 2500 experience is 500 into level 2 and reads 50.0.
  const float into = static_cast<float>(exp_ - GetLevel() * expPerLevel_);
  const float percent = into / static_cast<float>(expPerLevel_) * 100.0f;
  return Utils::FormatFixed(static_cast<double>(percent), 1);
}

int Skill::GetLevelUpCost() const {
  // Grade 1.5 at level 3 costs 1350 plus 500, so 1850.
  const float scaled = grade_ * static_cast<float>(GetLevel() * 300);
  return static_cast<int>(static_cast<double>(scaled) + 500.0);
}

int Skill::GetZyLevelPrice() const { return PriceFromProgress(GetExpPercentText(), GetLevelUpCost()); }

// Works from the one-decimal text, so the price agrees with the percentage shown: 25.0 of 1850
// leaves 1387 after truncation. Text that does not parse counts as 0 and costs the full price.
int Skill::PriceFromProgress(std::string_view percentText, int fullPrice) {
  const float percent = static_cast<float>(Utils::ParseDecimalOr(percentText, 0.0));
  return static_cast<int>((1.0f - percent / 100.0f) * static_cast<float>(fullPrice));
}

std::string Skill::GetDisplayName() {
  if (!hasShortName_) {
    shortName_ = FirstCharacters(name_, 2);
    // A sealed skill never marks the text as cached, so it is cut anew on each call; Configure
    // drops the cache when the name changes.
    hasShortName_ = !sealed_;
  }
  return shortName_;
}

void Skill::AddCharge(float amount) {
  if (sealed_) return;
  // Double here so a non-primary 100 gains exactly 60.
  double gain = primary_ ? static_cast<double>(amount) : static_cast<double>(amount) * 0.6;
  if (const SkillOwner* owner = GetOwner()) {
    // The owner's cut applies after the 0.6 share: 100 on a non-primary skill with a cut of 0.25
    // adds 45. The sum is not limited here; GetChargePercent limits what it reports.
    gain *= 1.0 - static_cast<double>(owner->GetSkillOwnerChargeCut());
  }
  charge_ = static_cast<float>(static_cast<double>(charge_) + gain);
}

int Skill::GetChargePercent() const {
  // Single precision throughout, so 990 of 1000 reads 99 and not 100.
  const float percent = std::ceil(charge_ / chargeMax_ * 100.0f);
  return percent >= 100.0f ? 100 : static_cast<int>(percent);
}

void Skill::ClearCharge() {
  if (!sealed_) charge_ = 0.0f;
}

void Skill::ResetCharge() {
  if (sealed_) return;
  charge_ = 0.0f;
  // Unlike ClearCharge, this also marks the skill as spent.
  spent_ = true;
}

void Skill::ResetValues() {
  if (sealed_) return;
  runCount_ = 0;
  hitCount_ = 0;
  valueRate_ = 0;
}

void Skill::ClearCounters() {
  if (!sealed_) storedAmount_ = 0;
}

void Skill::SnapshotReservedHooks() {
  if (sealed_) return;
  reservedHook9_ = EvalHook(9);
  reservedHook10_ = EvalHook(10);
}

Skill& Skill::AddBonus(const std::string& key, int value) {
  if (sealed_) return *this;
  // emplace leaves an existing entry alone, so a repeated key throws with the first value intact.
  // Returning the skill lets calls be chained.
  if (!bonusTable_.emplace(key, value).second) {
    throw std::logic_error("bonus key added twice: " + key);
  }
  return *this;
}

// Expects exp_ to be raised already, since both the choice of text and the fallback count read the
// new level.
void Skill::ApplyLevelGain(GameCtl* ctl, int levels) {
  if (classType_ != SkillClassType::ZY || levels < 1) return;
  std::string text =
      GetLevel() == 1 ? std::string(kGainFirstLevel) : kGainLevelsHead + std::to_string(levels) + kGainLevelsTail;
  WalkBonuses(ctl, levels, +1, std::move(text));
  const bool received = ctl != nullptr && ctl->GetPlayerUnit() != nullptr;
  if (received && givenLevels_) *givenLevels_ += levels;
  // An untracked art counts as its level; levels nobody received must not count.
  if (!received && !givenLevels_) givenLevels_ = GetLevel() - levels;
}

void Skill::RemoveBonuses(GameCtl* ctl) {
  if (classType_ != SkillClassType::ZY) return;
  // Uses the current level and leaves givenLevels_ as it is; TakeBackGivenBonuses uses the
  // received count instead.
  WalkBonuses(ctl, GetLevel(), -1, kGainFirstLevel);
}

void Skill::TakeBackGivenBonuses(GameCtl* ctl) {
  if (classType_ != SkillClassType::ZY) return;
  WalkBonuses(ctl, GetGivenLevels(), -1, kGainFirstLevel);
  // Zeroed so that a second call takes nothing more.
  givenLevels_ = 0;
}

// Callers pass a positive level count and give the direction in sign. Keys are visited in the
// fixed order of kBonusKeys, not in the table's order, so the tip text always reads the same way.
void Skill::WalkBonuses(GameCtl* ctl, int levels, int sign, std::string text) const {
  SkillBonusTarget target(ctl);
  for (int n = 1; n <= kBonusKeyCount; ++n) {
    auto it = bonusTable_.find(kBonusKeys[n - 1]);
    if (it == bonusTable_.end()) continue;
    const int value = it->second;
    const char* label = sign > 0 ? (n == 1 ? kGainHpLabel : kBonusLabels[n - 1]) : kRemoveLabels[n - 1];
    if (n <= 5) {
      const int amount = value * levels;
      target.AddPoints(n, sign * amount);
      text += label + std::to_string(amount);
      MsgCenter::GetInstance().Post(MsgCenter::Type::Status_All);
    } else {
      // A value of 250 over 2 levels is 0.05 of the divisor. The product is cut to a whole number
      // before the sign is applied, so adding and removing the same number of levels in one call
      // each cancel out for the same divisor.
      const int amount = static_cast<int>(static_cast<float>(value) / 10000.0f * static_cast<float>(levels) *
                                          static_cast<float>(target.ProficiencyDivisor()));
      target.AddProficiency(n, sign * amount);
      text += label + FormatScaledPercent(value, levels);
    }
  }
  target.ShowTip(text);
}

std::string Skill::FormatScaledPercent(int value, int multiplier) {
  // A value of 250 with a multiplier of 2 becomes 5.00%.
  const float scaled = static_cast<float>(value) / 100.0f * static_cast<float>(multiplier);
  return Utils::FormatFixed(static_cast<double>(scaled), 2) + "%";
}

void Skill::SetListKey(const std::string& key) {
  if (!sealed_) listKey_ = key;
}
void Skill::SetRunCount(int value) {
  if (!sealed_) runCount_ = value;
}
void Skill::SetHitCount(int value) {
  if (!sealed_) hitCount_ = value;
}
void Skill::SetValueRate(int value) {
  if (!sealed_) valueRate_ = value;
}
void Skill::SetWeaponKind(SkillEnum kind) {
  if (!sealed_) weaponKind_ = kind;
}
void Skill::SetClassType(SkillClassType type) {
  if (!sealed_) classType_ = type;
}
void Skill::SetIdentity(TJEnum id) {
  if (!sealed_) identity_ = id;
}
void Skill::SetSectName(const std::string& text) {
  if (!sealed_) sectName_ = text;
}
void Skill::SetBypassReactions(bool value) {
  if (!sealed_) bypassReactions_ = value;
}
void Skill::SetTeachLevel(int value) {
  if (!sealed_) teachLevel_ = value;
}
void Skill::SetOwner(SkillOwner* owner) {
  if (sealed_) return;
  // An owner that is no engine object cannot be watched, so it is not kept.
  ownerAlive_ = dynamic_cast<engine::RefTarget*>(owner);
  owner_ = ownerAlive_ ? owner : nullptr;
}
void Skill::SetStoredAmount(int value) {
  if (!sealed_) storedAmount_ = value;
}
void Skill::SetPrimary(bool value) {
  if (!sealed_) primary_ = value;
}

}  // namespace game
