#pragma once

// One martial-arts skill held by a unit: a move (ZS), an inner art (SXF) or a stat-bonus
// art (ZY). The record holds no battle rules; readers switch on the identity and read the
// value hooks, which the skill factory installs once per slot.
//
// A skill is shared by pointer (std::shared_ptr) and never copied: its hooks are bound to
// its own address.
//
// The shared empty skill of the factory is sealed: every mutator below does nothing on a
// sealed skill, so no holder of that one object can change it for the others.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/SkillTypes.h"
#include "engine/Ref.h"

namespace game {

class GameCtl;
class SkillOwner;
class SkillFactory;

class Skill {
 public:
  // The thirteen bonus keys of a ZY art, in their fixed order: 1 to 5 add points,
  // 6 to 13 raise weapon proficiencies (6 raises all seven of 7 to 13).
  static constexpr int kBonusKeyCount = 13;
  static const std::array<const char*, kBonusKeyCount> kBonusKeys;
  // Key text of bonus key n (1..13).
  static const char* BonusKey(int n);

  Skill();
  virtual ~Skill();
  Skill(const Skill&) = delete;
  Skill& operator=(const Skill&) = delete;

  static std::shared_ptr<Skill> Create();

  // Grade and level fields; reads classType, so a ZY art sets its class first.
  void Configure(const std::string& name, float grade, int level, int exp, int maxLevel);
  void SetLevelCap(int value);

  // Value hooks: the first call with a callback installs it; every call evaluates the slot
  // (0 when empty). A second install keeps the first callback.
  int EvalHook1(const IntReturnDlg& dlg = nullptr) { return EvalHook(1, dlg); }
  int EvalHook2(const IntReturnDlg& dlg = nullptr) { return EvalHook(2, dlg); }
  int EvalHook3(const IntReturnDlg& dlg = nullptr) { return EvalHook(3, dlg); }
  int EvalHook4(const IntReturnDlg& dlg = nullptr) { return EvalHook(4, dlg); }
  int EvalHook5(const IntReturnDlg& dlg = nullptr) { return EvalHook(5, dlg); }
  int EvalHook6(const IntReturnDlg& dlg = nullptr) { return EvalHook(6, dlg); }
  int EvalHook7(const IntReturnDlg& dlg = nullptr) { return EvalHook(7, dlg); }
  int EvalHook8(const IntReturnDlg& dlg = nullptr) { return EvalHook(8, dlg); }
  int EvalHook11(const IntReturnDlg& dlg = nullptr) { return EvalHook(11, dlg); }
  int EvalHook12(const IntReturnDlg& dlg = nullptr) { return EvalHook(12, dlg); }
  // Slot by number (1..12); slots 9 and 10 exist but nothing installs them.
  int EvalHook(int slot, const IntReturnDlg& dlg = nullptr);
  // The callback held in a slot, null when empty (does not evaluate it).
  const IntReturnDlg& GetHookCallback(int slot) const;
  float GetHook1Percent();
  float GetHook2Percent();
  float GetHook3Percent();

  std::string GetDescription(const StringReturnDlg& dlg = nullptr);
  // Installs the description callback as GetDescription(dlg) does, without building the text.
  void SetDescriptionHook(const StringReturnDlg& dlg);
  std::string GetBonusDescription() const;

  int GetExp() const { return exp_; }
  void SetExp(int value);
  int GetExpPerLevel() const { return expPerLevel_; }
  void SetExpForLevel(int level);
  int GetBaseValueA() const { return worth_; }
  void SetWorth(int value);
  int GetBaseValueB() const { return powerPerLevel_; }
  int GetLevelCap() const { return levelCap_; }
  int GetMaxLevel() const { return maxLevel_; }
  int GetLevel() const;
  int GetEffectiveLevel() const;
  void AddExp(int amount);
  std::string GetExpPercentText() const;
  int GetLevelUpCost() const;
  // The price of a ZY art's next level: the part of GetLevelUpCost not yet earned, as the
  // progress text shows it (PriceFromProgress of GetExpPercentText).
  int GetZyLevelPrice() const;
  // (1 - percent / 100) x full price, cut toward zero; the percent is read back from its
  // shown text, so the price is what the player sees.
  static int PriceFromProgress(std::string_view percentText, int fullPrice);
  // The order weight of the unit views: 1000 + 600 x (grade - 1).
  float GetSortWeight() const { return 1000.0f + 600.0f * (grade_ - 1.0f); }
  std::string GetDisplayName();

  void AddCharge(float amount);
  int GetChargePercent() const;
  void ClearCharge();
  void ResetCharge();
  void ResetValues();
  void ClearCounters();
  void SnapshotReservedHooks();
  float GetValuePercent() const { return valueRate_ / 100.0f; }

  const std::map<std::string, int>& GetBonusTable() const { return bonusTable_; }
  // Adds one pair; a key already present is a programming error (throws std::logic_error).
  Skill& AddBonus(const std::string& key, int value);
  void ApplyLevelGain(GameCtl* ctl, int levels);
  void RemoveBonuses(GameCtl* ctl);
  // Levels' worth of bonuses this art has given the player's unit. Not saved: an art read
  // from a save counts as its current level, the most its raises can have given.
  int GetGivenLevels() const { return givenLevels_.value_or(GetLevel()); }
  void SetGivenLevels(int levels) { givenLevels_ = levels; }
  // Takes back exactly what was given (learning gives one level's worth, whatever the level).
  void TakeBackGivenBonuses(GameCtl* ctl);

  static std::string FormatScaledPercent(int value, int multiplier);

  // Plain fields, read and written by the battle, the unit record and the factory.
  const std::string& GetName() const { return name_; }
  bool HasName() const { return hasName_; }
  int GetWorth() const { return worth_; }
  const std::string& GetListKey() const { return listKey_; }
  void SetListKey(const std::string& key);
  int GetRunCount() const { return runCount_; }
  void SetRunCount(int value);
  int GetHitCount() const { return hitCount_; }
  void SetHitCount(int value);
  int GetValueRate() const { return valueRate_; }
  void SetValueRate(int value);
  SkillEnum GetWeaponKind() const { return weaponKind_; }
  void SetWeaponKind(SkillEnum kind);
  SkillClassType GetClassType() const { return classType_; }
  void SetClassType(SkillClassType type);
  TJEnum GetIdentity() const { return identity_; }
  void SetIdentity(TJEnum id);
  bool IsSpent() const { return spent_; }
  // A new turn: the move may be spent again.
  void ClearSpent() { spent_ = false; }
  const std::string& GetSectName() const { return sectName_; }
  void SetSectName(const std::string& text);
  float GetChargeMax() const { return chargeMax_; }
  float GetCharge() const { return charge_; }
  bool GetBypassReactions() const { return bypassReactions_; }
  void SetBypassReactions(bool value);
  float GetGrade() const { return grade_; }
  int GetTeachLevel() const { return teachLevel_; }
  void SetTeachLevel(int value);
  SkillOwner* GetOwner() const { return ownerAlive_ ? owner_ : nullptr; }
  void SetOwner(SkillOwner* owner);
  int GetStoredAmount() const { return storedAmount_; }
  void SetStoredAmount(int value);
  bool IsPrimary() const { return primary_; }
  void SetPrimary(bool value);
  bool IsSealed() const { return sealed_; }

 private:
  friend class SkillFactory;
  void Seal() { sealed_ = true; }
  // The bonus walk shared by gains and removals: sign +1 adds, -1 takes back.
  void WalkBonuses(GameCtl* ctl, int levels, int sign, std::string text) const;

  std::string name_;
  bool hasName_ = false;
  int maxLevel_ = 0;
  int worth_ = 3000;
  int powerPerLevel_ = 0;
  int expPerLevel_ = 300;
  std::string listKey_;
  int runCount_ = 0;
  int hitCount_ = 0;
  int valueRate_ = 0;
  SkillEnum weaponKind_ = SkillEnum::Normal;
  SkillClassType classType_ = SkillClassType::ZS;
  TJEnum identity_ = TJEnum::None;
  bool spent_ = false;
  std::string sectName_;
  int exp_ = 0;
  float chargeMax_ = 100.0f;
  float charge_ = 0.0f;
  std::string shortName_;
  bool hasShortName_ = false;
  bool bypassReactions_ = false;
  std::map<std::string, int> bonusTable_;
  int levelCap_ = 0;
  float grade_ = 0.0f;
  int teachLevel_ = 0;
  // The battle unit holding the skill, read only while the object it is lives (a unit is
  // destroyed at a frame's end, its record's skills stay).
  SkillOwner* owner_ = nullptr;
  engine::Ref<engine::RefTarget> ownerAlive_;
  std::optional<int> givenLevels_;
  int storedAmount_ = 0;
  bool primary_ = false;
  std::array<IntReturnDlg, 13> hooks_{};  // index = slot 1..12; 0 unused
  StringReturnDlg descriptionHook_;
  int reservedHook9_ = 0;
  int reservedHook10_ = 0;
  bool sealed_ = false;
};

}  // namespace game
