#pragma once

// One person of the game world: the hero, a follower, a sect member, an enemy fighter
// or a beast. Shared by the player record, rosters, battles and panels through
// std::shared_ptr. Identity, level and experience live in UnitData.cpp; stats and
// derived values in UnitDataStats.cpp; skill lists in UnitDataSkills.cpp; the save table
// in UnitDataSave.cpp.
//
// Texts that are "none" at creation are held as the empty string.

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/SkillTypes.h"
#include "data/StatBonusSet.h"
#include "data/UnitType.h"

namespace game {

class Skill;
class BWItem;
class Bag;
class PlayerData;
class SkillOwner;

using SkillList = std::vector<std::shared_ptr<Skill>>;

class UnitData {
 public:
  // Experience of one level, shared by all units.
  static constexpr int expPerLevel = 946;
  static constexpr int kLevelMax = 200;
  static constexpr int kWuXingCap = 1000;
  static constexpr int kSkillExpGrantsMax = 106;  // grants per battle
  // A unit id ending with this grows at the elite rate.
  static constexpr std::string_view kEliteIdSuffix = "_jy";
  static constexpr std::string_view kDefaultCategory = "侠客";
  // Equipped skills of each class.
  static constexpr int kZsEquipLimit = 3;
  static constexpr int kSxfEquipLimit = 2;
  // The person a saved table without a person id is made from.
  static const std::string_view kDefaultPersonId;  // PersonFactory::kHeroId

  // ---- Fields, in declaration order ----
  std::string unitId;
  std::string unitLabel;
  std::string avatarName;
  int moveRange = 280;
  int exp = 0;
  bool damageScaled = false;
  int hpPercent = 100;
  int hp = 0;
  int hpPoints = 0;
  int atkPoints = 0;
  int defPoints = 0;
  int spdPoints = 0;
  int nlPoints = 0;
  int wuXing = 20;
  int accuracy = 100;
  int evasion = 0;
  int critRate = 0;
  int pierceRate = 0;
  int pierce = 0;
  int dtMax = 24;
  int dtCount = 0;
  int favour = 0;
  int favourMax = 20000;
  bool isPlayerUnit = false;
  int sex = 0;
  bool chuZhan = false;
  std::string dropText;
  int spareInt = 0;
  std::string category{kDefaultCategory};
  float avatarScale = 1.0f;
  int atkBuff = 0;
  int defBuff = 0;
  int spdBuff = 0;
  int nlBuff = 0;
  int accuracyBuff = 0;
  int evasionBuff = 0;
  int critBuff = 0;
  int pierceRateBuff = 0;
  int pierceBuff = 0;
  int profJian = 0;
  int profDao = 0;
  int profQiang = 0;
  int profNu = 0;
  int profShouTao = 0;
  int profHuWan = 0;
  int profAq = 0;
  int sectRank = 0;
  std::shared_ptr<BWItem> baoWu;  // shared: a catalogue or battle group may hand one out
  SkillList zsSkills;             // equipped moves, at most 3
  SkillList sxfSkills;            // equipped inner arts, at most 2
  SkillList allZsSkills;
  SkillList allSxfSkills;
  SkillList zySkills;
  std::string menPai;
  std::string itemKey;
  std::string originMenPai;
  UnitType unitType = UnitType::Human;
  int profBase = 100000;
  std::shared_ptr<Bag> bag;
  int grade = 2;
  bool isSpecial = false;
  StatBonusSet growth;
  float damageFactor = 0.1f;
  std::string idTag;
  bool invulnerable = false;
  int spareCounter = 0;
  int skillExpGrants = 0;

  UnitData();
  ~UnitData();
  UnitData(const UnitData&) = delete;
  UnitData& operator=(const UnitData&) = delete;

  // ---- Level and experience ----
  int GetLevel() const;
  void SetLevel(int level);
  int AddExp(int amount);
  void NotifyLevelUp(int levels);
  std::string GetLevelProgressText() const;
  int GetScaledPower();

  // ---- Kind, sect, favour, pills ----
  void SetUnitType(UnitType type) { unitType = type; }
  UnitType GetUnitType() const { return unitType; }
  void SetGrade(int g);
  int GetStoredInt61() const { return grade; }
  int GetStoredInt22() const { return favour; }
  void SetMeter(int value) { favour = value; }
  int GetStoredInt23() const { return favourMax; }
  float GetMeterRatio() const;
  int AddMeter(int giverSex, int amount);
  void SetTierValue(int value);
  void AddTierValue(int amount);
  int GetStoredInt47() const { return sectRank; }
  int GetStoredInt21() const { return dtCount; }
  void AddDtCount(int amount) { dtCount += amount; }
  int GetStoredInt20() const { return dtMax; }
  void AddStoredPoints(int amount) { dtMax += amount; }

  // ---- Treasure ----
  // The treasure, made at grade 1 on first use, so there always is one.
  const std::shared_ptr<BWItem>& GetBaoWu();
  void SetBaoWu(std::shared_ptr<BWItem> item) { baoWu = std::move(item); }
  // Refills the treasure's charges, when there is one.
  void ResetBaoWuCounter();

  // ---- Skills (the equipped lists hold the learned lists' objects) ----
  // By class: moves and inner arts are equipped while there is room; ZY arts grant.
  void LearnSkill(const std::shared_ptr<Skill>& skill);
  // A skill of a held name replaces it when its level differs; a new one is appended
  // (and equipped while the equipped list holds fewer than limit).
  void AddSkillToLists(const std::shared_ptr<Skill>& skill, SkillList& learned, SkillList* equipped, int limit);
  // Removes it from its learned list only; a ZY art takes its bonuses back.
  void ForgetSkill(const std::shared_ptr<Skill>& skill);
  bool HasSkill(std::string_view name) const;
  // Puts a learned move (ZS) or inner art (SXF) into slot `slot` of its equipped list; the
  // skill that stood there takes the other's old slot when it had one. A move change
  // empties both charges, marks slot 0 as the first move and, with a battle unit, binds
  // every move to it. False (nothing changes) for a slot outside the list or a ZY art.
  bool PutSkillInSlot(int slot, const std::shared_ptr<Skill>& skill, SkillOwner* battleUnit);

  // ---- Skill books of the unit's bag ----
  // What reading the book of that id would do, before anything is asked.
  struct BookReading {
    enum class Kind {
      Raise,          // a learned skill gains one level's experience
      UseSkillPanel,  // a learned move or inner art above level 7: books raise it elsewhere
      LearnFree,      // a new ZY art, learned for nothing
      LearnPaid,      // a new move or inner art, for `cost` of the learning currency
      TooManySkills,  // a new ZY art with the learned skills at the limit
    };
    Kind kind = Kind::Raise;
    std::shared_ptr<Skill> skill;  // the learned skill, or the one the book teaches
    int cost = 0;
    bool atTop = false;  // Raise: the skill stands at its top level already
  };
  BookReading PlanBookReading(const std::string& bookId, int skillLimit) const;
  enum class BookResult { Raised, Learned, UseSkillPanel, TooManySkills, CurrencyShort, NoBook };
  // Reads one book of the id from the unit's bag: raises or teaches its skill, pays the
  // learning currency from the payer's record and uses the book up. Refused (nothing
  // changes) at the payer's skill limit, without enough currency, or without the book.
  BookResult ReadSkillBook(const std::string& bookId, PlayerData& payer);
  int CountSkills() const;
  // Learned moves, then inner arts, then ZY arts.
  SkillList GetAllSkills() const;
  // Each text is "name_level".
  void LearnSkillsFromList(const std::vector<std::string>& texts);
  void LearnSkillsFromTexts(std::span<const std::string_view> texts);
  // Levels fitting a generated person (the person factory's growth).
  void RaiseSkillLevels(float a, float b);
  // "listKey_exp|" for each skill; the empty text for an empty list.
  static std::string SkillListText(const SkillList& list);

  // ---- Save table ----
  // The full form (light false) holds every entry; the light form leaves out the ZY
  // arts and four of the bag's lists.
  nlohmann::ordered_json ToHashtable(bool light);
  // Null for a null table. A number entry that is not an integer throws
  // InvalidValueError; so does a bag list that is not a list.
  // With a trained table (the player's cultivation as the save holds it), the saved health
  // is bounded by the maximum with that table, which the hero shares once loaded.
  static std::shared_ptr<UnitData> LoadUnitFromHashtable(PlayerData* player, const nlohmann::ordered_json& table,
                                                         bool light, const std::shared_ptr<BWItem>& trained = nullptr);

  // ---- Derived stats (computed anew on every call) ----
  int GetHpBase() const;
  int GetMaxHp();
  // The maximum with that table in place of the unit's own.
  int GetMaxHpWith(const BWItem& table) const;
  int GetBaseStat1();
  int GetBaseStat2();
  int GetBaseStat3();
  int GetBaseStat4();
  int GetStat1();
  int GetStat2();
  int GetStat3();
  int GetStat4();
  int GetAccuracyBase() const { return accuracy; }
  int GetStatWithBonus35() const;
  int GetEvasionBase() const { return evasion; }
  int GetStatWithBonus36() const;
  int GetStat5() const;
  int GetPierceRateBase() const { return pierceRate; }
  int GetClampedPercent() const;
  int GetPierceBase() const { return pierce; }
  int GetStatWithBonus39() const;
  int GetHighestStat();
  int GetCappedStat() const;
  int GetStoredInt59() const { return profBase; }
  float GetStatPerMille();
  int GetBaoWuBs();
  int GetCombatPower();

  // ---- Weapon proficiencies (stored / profBase) ----
  float GetRatioStat6() const;  // Jian
  float GetRatioStat4() const;  // Dao
  float GetRatioStat3() const;  // Qiang
  float GetRatioStat2() const;  // Nu
  float GetRatioStat5() const;  // ShouTao
  float GetRatioStat1() const;  // HuWan
  float GetRatioStat7() const;  // Aq
  float GetRatioStat8() const;  // Aq
  // The proficiency of a weapon kind; 0 for kinds without one.
  float GetProficiency(SkillEnum kind) const;
  // Adders work only on player units; results are held within 0 and 10000000.
  int AddStoredInt40(int amount);  // Jian
  int AddStoredInt41(int amount);  // Dao
  int AddStoredInt42(int amount);  // Qiang
  int AddStoredInt43(int amount);  // Nu
  int AddStoredInt44(int amount);  // ShouTao
  int AddStoredInt45(int amount);  // HuWan
  int AddStoredInt46(int amount);  // Aq
  float SumRatioStats() const;
  void SetRatioStats(float dao, float jian, float qiang, float huWan, float shouTao, float nu, float aq);
  void ScaleCombatStats(float s);

  // ---- Training steps (UnitDataTraining.cpp; the training screen runs them) ----
  // Nothing (false) once the training base is above 999; else it rises by amount.
  bool TryStatPoint(int amount);
  // Draws 0 to 9; up to 5 gives nothing. Else a random move of zs below level 6 gains a
  // experience (when a > 0), failing that a random inner art of sxf up to level 5 gains b
  // (when b > 0). The skill that gained, or none.
  std::shared_ptr<Skill> TrySkillGain(const SkillList& zs, const SkillList& sxf, int a, int b);
  // One of the seven trained values (AddStoredInt40 to 46), drawn uniformly, gains its
  // amount; returns its position.
  int RaiseRandomStat(const std::array<int, 7>& amounts);

  // ---- Points and HP ----
  void AddBaseStatPoints1(int amount) { atkPoints += amount; }
  void AddBaseStatPoints2(int amount) { defPoints += amount; }
  void AddBaseStatPoints3(int amount) { spdPoints += amount; }
  void AddBaseStatPoints4(int amount) { nlPoints += amount; }
  void AddBaseStatPoints5(int amount) { wuXing += amount; }
  void SetAtkPoints(int value) { atkPoints = value; }
  void SetDefPoints(int value) { defPoints = value; }
  void SetSpdPoints(int value) { spdPoints = value; }
  void SetNlPoints(int value) { nlPoints = value; }
  void SetHpPoints(int value, bool full);
  int AddMaxHpPoints(int amount, bool full);
  void SetStats(int hpValue, int atk, int def, int spd, int nl, int gradeValue);
  void ApplyBaseStats(int hpValue, int atk, int def, int spd, int nl, int gradeValue);
  int GetCurrentHp();
  void SetHp(int value);
  int ChangeHp(int delta);
  int HealByFraction(float f);
  void ClearHp() { SetHp(0); }
  float GetHpRatio();
  void StorePoolPercent();
  void AddPercentStat(int amount);

  // ---- Buffs ----
  int AddStatBuff1(int amount);
  int AddStatBuff2(int amount);
  int AddStatBuff3(int amount);
  int AddStatBuff4(int amount);
  int AddStatBuff5(int amount) { return accuracyBuff += amount; }
  void AddPendingValue(int amount) { critBuff += amount; }
  int AddStatBuff8(int amount) { return pierceRateBuff += amount; }
  int AddRunningTotal(int amount) { return pierceBuff += amount; }
  void ClearStatBuff1() { atkBuff = 0; }
  void DecayBuffs();
  static int CapBuffAmount(int amount, int buff, int base);

  // ---- Battle ----
  int GetSkillExpGain();
  void ComputeGrowth(float scale);
  void ScaleStats(float factor);
  void ResetBattleState(bool full);

 private:
  void LearnSkillText(std::string_view text);
  static int CapStatBuff(int& buff, int base, int amount);
  int AddProficiency(int& field, int amount);
};

}  // namespace game
