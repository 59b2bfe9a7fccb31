#pragma once

// One record of stat bonuses: a unit's stat bonus record, a piece of equipment or a
// special item. Grade, forges left, 25 values by kind, the rolled affix kinds in order
// and the fields a special kind sets.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"

namespace game {

class GameCtl;

// The value kinds; 0 to 3 only name fields and are never affix kinds.
enum class BWItemType : int {
  owner = 0,
  type,
  pj,
  dzCount,
  maxHp,  // whole percent of maximum HP
  atk,    // per mille from here to fm
  def,
  spd,
  nl,
  dao,  // resistances by the attacker's weapon kind
  jian,
  qiang,
  st,
  qt,
  gong,
  qita,
  daoS,  // damage bonuses by the unit's own weapon kind
  jianS,
  qiangS,
  stS,
  qtS,
  gongS,
  bs,
  fm,
  maxHpD,  // flat from here on
  atkD,
  defD,
  spdD,
  nlD,
};

inline constexpr int kBWItemTypeCount = 29;
inline constexpr int kFirstAffixKind = 4;

// Special item kinds; a new record is HWF, and readers test only QKD and SDX.
enum class BWType : int { HWF = 0, LXF, FYF, YJF, JXF, BLF, HXJ, QKD, ZML, ZTK, SDX, FLSH, HQHW, XQG, KYYP, LZF };

inline constexpr int kBWTypeCount = 16;

class BWItem {
 public:
  // Makes the generator of one forge step from its seed; tests put their own in.
  using SeededRandom = std::function<engine::Random(uint32_t seed)>;

  static constexpr const char* kEmptyText = "无";
  static constexpr const char* kBadKindText = "未知";
  // Resistance totals of SumEquipped stop here (status resistance 10 higher).
  static constexpr const char* kResistCapText = "100";

  static std::shared_ptr<BWItem> CreateWithGrade(int grade);
  static std::shared_ptr<BWItem> CreateEmpty();

  int dzCount = 10;
  int pj = 1;
  std::string bwName;
  int charges = 0;
  std::string sectKey;
  int sectSkillLv = 0;
  int effectParam = 0;
  int effectParam2 = 0;
  int allSkillLv = 0;
  int hitStep = 0;
  int poolMax = 0;
  int pool = 0;
  int hitStack = 0;
  int chargesLeft = 0;

  int maxHp = 0;
  int atk = 0;
  int def = 0;
  int spd = 0;
  int nl = 0;
  int dao = 0;
  int jian = 0;
  int qiang = 0;
  int st = 0;
  int qt = 0;
  int gong = 0;
  int qita = 0;
  int daoS = 0;
  int jianS = 0;
  int qiangS = 0;
  int stS = 0;
  int qtS = 0;
  int gongS = 0;
  int bs = 0;
  int fm = 0;
  int maxHpD = 0;
  int atkD = 0;
  int defD = 0;
  int spdD = 0;
  int nlD = 0;

  BWType bwType = BWType::HWF;
  std::string descText;
  std::string tag;
  std::vector<BWItemType> affixes;

  int GetPj() const { return pj; }
  BWType GetBwType() const { return bwType; }
  const std::string& GetSectKey() const { return sectKey; }
  int GetSectSkillLv() const { return sectSkillLv; }
  int GetAllSkillLv() const { return allSkillLv; }
  int GetPoolMax() const { return poolMax; }
  int GetPool() const { return pool; }
  int GetHitStack() const { return hitStack; }
  int GetCharges() const { return charges; }
  int GetChargesLeft() const { return chargesLeft; }

  int GetMaxHp() const { return maxHp; }
  int GetAtk() const { return atk; }
  int GetDef() const { return def; }
  int GetSpd() const { return spd; }
  int GetNl() const { return nl; }
  int GetDao() const { return dao; }
  int GetJian() const { return jian; }
  int GetQiang() const { return qiang; }
  int GetSt() const { return st; }
  int GetQt() const { return qt; }
  int GetGong() const { return gong; }
  int GetQita() const { return qita; }
  int GetDaoS() const { return daoS; }
  int GetJianS() const { return jianS; }
  int GetQiangS() const { return qiangS; }
  int GetStS() const { return stS; }
  int GetQtS() const { return qtS; }
  int GetGongS() const { return gongS; }
  int GetBs() const { return bs; }
  int GetFm() const { return fm; }
  int GetAtkD() const { return atkD; }
  int GetDefD() const { return defD; }
  int GetSpdD() const { return spdD; }
  int GetNlD() const { return nlD; }

  void AddMaxHp(int n) { maxHp += n; }
  void AddAtk(int n) { atk += n; }
  void AddDef(int n) { def += n; }
  void AddSpd(int n) { spd += n; }
  void AddNl(int n) { nl += n; }
  void AddDao(int n) { dao += n; }
  void AddJian(int n) { jian += n; }
  void AddQiang(int n) { qiang += n; }
  void AddSt(int n) { st += n; }
  void AddQt(int n) { qt += n; }
  void AddGong(int n) { gong += n; }
  void AddQita(int n) { qita += n; }
  void AddDaoS(int n) { daoS += n; }
  void AddJianS(int n) { jianS += n; }
  void AddQiangS(int n) { qiangS += n; }
  void AddStS(int n) { stS += n; }
  void AddQtS(int n) { qtS += n; }
  void AddGongS(int n) { gongS += n; }
  void AddBs(int n) { bs += n; }
  void AddFm(int n) { fm += n; }
  void AddMaxHpD(int n) { maxHpD += n; }
  void AddAtkD(int n) { atkD += n; }
  void AddDefD(int n) { defD += n; }
  void AddSpdD(int n) { spdD += n; }
  void AddNlD(int n) { nlD += n; }

  static bool IsAffixKind(BWItemType kind);
  // 0 for kinds outside the affix kinds.
  int GetAffixValue(BWItemType kind) const;
  // Adds and returns the kind's label (flat kinds give their per-mille twin's); other
  // kinds change nothing and give kBadKindText.
  std::string AddAffix(BWItemType kind, int amount);
  // The label AddAffix gives, without adding.
  static std::string AffixLabel(BWItemType kind);

  void AddForgeCount(int n) { dzCount += n; }
  // The number of the next forge.
  int GetForgeUsed() const;

  // Five distinct kinds, then a second draw for each; leaves no forges.
  void RollRandomAffixes(float bonus, engine::Random& rng);
  // Four distinct kinds, the first worth a fixed amount by the grade.
  void RollAffixes(engine::Random& rng);
  // Raises one affix other than the first; the draw depends on the record's state only.
  // Returns the tip, shown through the controller's tip layer when there is one; a
  // record with fewer than two affixes is left alone and gives an empty text.
  std::string ForgeOnce(GameCtl* gameCtl, const SeededRandom& makeRandom = DefaultForgeRandom);
  static engine::Random DefaultForgeRandom(uint32_t seed) { return engine::Random(seed); }

  // The values become the sum of the list's positive values, resistances capped.
  void SumEquipped(const std::vector<std::shared_ptr<BWItem>>& list);

  // The saved form of an equipment's affixes: grade, forges left, then kind:value per
  // affix in list order, joined by kAffixTextSeparator (plain ASCII, no '_').
  static constexpr char kAffixTextSeparator = '.';
  static constexpr size_t kAffixTextCap = 400;
  std::string ToAffixText() const;
  // None for a text that is not such a form (too long, a kind twice, a bad number).
  static std::shared_ptr<BWItem> FromAffixText(std::string_view text);

  std::string GetStatsText() const;
  std::string GetDescription(bool showForges, bool showTitle) const;
  std::string GetGradeTitle() const;
  static std::string FormatTenths(int value);
  static std::string FormatAffixLine(const std::string& line, int index);

 private:
  int* Slot(BWItemType kind);
  const int* Slot(BWItemType kind) const;
};

}  // namespace game
