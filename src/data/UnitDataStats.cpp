// UnitData: stats and everything derived from them: HP, the four main stats, the combat
// stats, buffs, proficiencies, skill-experience gain, combat power, level growth of
// generated persons and the battle reset.

#include <algorithm>

#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/Skill.h"

namespace game {

namespace {

// (points + growth × level + flat affix) × (1 + per-mille affix / 1000)
int BuffedPoints(int points, int growthPerLevel, int level, int flat, int perMille) {
  // With 100 points, growth 5 at level 10, a flat 50 and 250 per mille, the sum is 200 and the
  // result 200 × 1.25 = 250. The flat part is added before the rate, so it is scaled too.
  const int sum = points + growthPerLevel * level + flat;
  return trunc::ToInt(static_cast<float>(sum) * (1.0f + static_cast<float>(perMille) / 1000.0f));
}

int NonNegative(int v) { return v < 0 ? 0 : v; }

// Both ways of writing a proficiency as a float product, SetRatioStats and ScaleCombatStats, pass
// through here, so they share the limit AddProficiency also ends with.
int ClampProficiency(float v) { return Utils::ClampMoney(trunc::ToInt(v)); }

}  // namespace

// ---- Derived stats ----

int UnitData::GetHpBase() const { return hpPoints + growth.hpGrowth * GetLevel(); }

int UnitData::GetMaxHp() { return GetMaxHpWith(*GetBaoWu()); }

// Takes the item as a parameter so that a caller can ask for the maximum under another item than
// the one worn. The item's HP figure is in per cent, unlike the per-mille rates of the four main
// stats: a base of 1000 with 25 gives 1250.
int UnitData::GetMaxHpWith(const BWItem& table) const {
  const float rate = 1.0f + static_cast<float>(table.GetMaxHp()) / 100.0f;
  return trunc::ToInt(static_cast<float>(GetHpBase()) * rate);
}

// In all four base stats the getter ending in D supplies the flat part and the plain one the
// per-mille rate. Both arguments are ints, so swapping them would compile and give wrong totals.
int UnitData::GetBaseStat1() {
  const BWItem& bw = *GetBaoWu();
  return BuffedPoints(atkPoints, growth.atkGrowth, GetLevel(), bw.GetAtkD(), bw.GetAtk());
}

int UnitData::GetBaseStat2() {
  const BWItem& bw = *GetBaoWu();
  return BuffedPoints(defPoints, growth.defGrowth, GetLevel(), bw.GetDefD(), bw.GetDef());
}

int UnitData::GetBaseStat3() {
  const BWItem& bw = *GetBaoWu();
  return BuffedPoints(spdPoints, growth.spdGrowth, GetLevel(), bw.GetSpdD(), bw.GetSpd());
}

int UnitData::GetBaseStat4() {
  const BWItem& bw = *GetBaoWu();
  return BuffedPoints(nlPoints, growth.nlGrowth, GetLevel(), bw.GetNlD(), bw.GetNl());
}

// Buffs are added after the item's rate and so are not scaled by it. A debuff larger than the base
// gives 0, never a negative stat.
int UnitData::GetStat1() { return NonNegative(GetBaseStat1() + atkBuff); }
int UnitData::GetStat2() { return NonNegative(GetBaseStat2() + defBuff); }
int UnitData::GetStat3() { return NonNegative(GetBaseStat3() + spdBuff); }
int UnitData::GetStat4() { return NonNegative(GetBaseStat4() + nlBuff); }

int UnitData::GetStatWithBonus35() const { return NonNegative(accuracy + accuracyBuff); }
int UnitData::GetStatWithBonus36() const { return NonNegative(evasion + evasionBuff); }
int UnitData::GetStat5() const { return NonNegative(critRate + critBuff); }
// A percentage, so it is held at both ends, while its neighbours have only a floor.
int UnitData::GetClampedPercent() const { return std::clamp(pierceRate + pierceRateBuff, 0, 100); }
int UnitData::GetStatWithBonus39() const { return NonNegative(pierce + pierceBuff); }

// The result is at least 0, which is also what comes back when debuffs have used up all four
// stats.
int UnitData::GetHighestStat() {
  int r = 0;
  if (GetBaseStat1() + atkBuff >= 1) r = GetStat1();
  r = std::max(r, GetStat2());
  r = std::max(r, GetStat3());
  r = std::max(r, GetStat4());
  return r;
}

int UnitData::GetCappedStat() const { return std::min(wuXing, kWuXingCap); }

float UnitData::GetStatPerMille() { return static_cast<float>(GetBaoWu()->GetBs()) / 1000.0f; }

int UnitData::GetBaoWuBs() { return GetBaoWu()->GetBs(); }

// Uses base stats and maximum HP, so neither battle buffs nor lost HP move the figure. Stats of
// 300 in total, 1000 maximum HP and a zsSkills sum of 2000 give (840 + 230 + 10) / 3, about 360.
int UnitData::GetCombatPower() {
  int m = 0;
  for (const auto& s : zsSkills) {
    // Slots may be null; a filled one counts its base value times its level.
    if (s) m += s->GetBaseValueB() * s->GetLevel();
  }
  int s = 0;
  for (const auto& sk : sxfSkills) {
    if (sk) s += sk->GetBaseValueB() * sk->GetLevel();
  }
  // For a special unit the second skill sum counts a tenth, by integer division: 155 becomes 15.
  // The first sum is left whole.
  if (isSpecial) s /= 10;
  const int stats = GetBaseStat1() + GetBaseStat2() + GetBaseStat3() + GetBaseStat4();
  const float p = (2.8f * static_cast<float>(stats) + 0.23f * static_cast<float>(GetMaxHp()) +
                   0.005f * static_cast<float>(m) + 0.005f * static_cast<float>(s)) /
                  3.0f;
  return trunc::ToInt(p);
}

// ---- Proficiencies ----

float UnitData::GetRatioStat6() const { return static_cast<float>(profJian) / static_cast<float>(profBase); }
// The proficiencies are stored as integers in units of profBase, so each getter divides by it to
// give the ratio, and SetRatioStats multiplies by it to go back.
float UnitData::GetRatioStat4() const { return static_cast<float>(profDao) / static_cast<float>(profBase); }
float UnitData::GetRatioStat3() const { return static_cast<float>(profQiang) / static_cast<float>(profBase); }
float UnitData::GetRatioStat2() const { return static_cast<float>(profNu) / static_cast<float>(profBase); }
float UnitData::GetRatioStat5() const { return static_cast<float>(profShouTao) / static_cast<float>(profBase); }
float UnitData::GetRatioStat1() const { return static_cast<float>(profHuWan) / static_cast<float>(profBase); }
float UnitData::GetRatioStat7() const { return static_cast<float>(profAq) / static_cast<float>(profBase); }
// The same value as GetRatioStat7, which is why SumRatioStats leaves it out: adding it would count
// profAq twice.
float UnitData::GetRatioStat8() const { return GetRatioStat7(); }

float UnitData::GetProficiency(SkillEnum kind) const {
  switch (kind) {
    case SkillEnum::Jian:
      return GetRatioStat6();
    case SkillEnum::Dao:
      return GetRatioStat4();
    case SkillEnum::Qiang:
      return GetRatioStat3();
    case SkillEnum::Nu:
      return GetRatioStat2();
    case SkillEnum::ShouTao:
      return GetRatioStat5();
    case SkillEnum::HuWan:
      return GetRatioStat1();
    case SkillEnum::Aq:
      return GetRatioStat7();
    default:
      return 0.0f;
  }
}

// Works on the field by reference, so one body serves all seven adders. Units that are not the
// player's keep their value and get it back unchanged.
int UnitData::AddProficiency(int& field, int amount) {
  if (!isPlayerUnit) return field;
  // Added in 64 bits and clamped before narrowing, so a large amount can't overflow an int.
  // ClampMoney then sets the final bounds.
  const long long sum = static_cast<long long>(field) + amount;
  field = Utils::ClampMoney(static_cast<int>(std::clamp<long long>(sum, -1, 10000001)));
  return field;
}

int UnitData::AddStoredInt40(int amount) { return AddProficiency(profJian, amount); }
int UnitData::AddStoredInt41(int amount) { return AddProficiency(profDao, amount); }
int UnitData::AddStoredInt42(int amount) { return AddProficiency(profQiang, amount); }
int UnitData::AddStoredInt43(int amount) { return AddProficiency(profNu, amount); }
int UnitData::AddStoredInt44(int amount) { return AddProficiency(profShouTao, amount); }
int UnitData::AddStoredInt45(int amount) { return AddProficiency(profHuWan, amount); }
int UnitData::AddStoredInt46(int amount) { return AddProficiency(profAq, amount); }

float UnitData::SumRatioStats() const {
  return GetRatioStat6() + GetRatioStat4() + GetRatioStat3() + GetRatioStat2() + GetRatioStat5() + GetRatioStat1() +
         GetRatioStat7();
}

// The seven floats come in their own order, dao before jian and nu near the end, which differs
// from the order of the adders above. A mix-up at the call compiles without complaint. Unlike
// AddProficiency this writes for any unit.
void UnitData::SetRatioStats(float dao, float jian, float qiang, float huWan, float shouTao, float nu, float aq) {
  const float base = static_cast<float>(profBase);
  profDao = ClampProficiency(base * dao);
  profJian = ClampProficiency(base * jian);
  profQiang = ClampProficiency(base * qiang);
  profHuWan = ClampProficiency(base * huWan);
  profShouTao = ClampProficiency(base * shouTao);
  profNu = ClampProficiency(base * nu);
  profAq = ClampProficiency(base * aq);
}

void UnitData::ScaleCombatStats(float s) {
  for (int* p : {&profDao, &profJian, &profQiang, &profHuWan, &profShouTao, &profNu, &profAq}) {
    *p = ClampProficiency(static_cast<float>(*p) * s);
  }
}

// ---- Points and HP ----

void UnitData::SetHpPoints(int value, bool full) {
  // Must be read before hpPoints is assigned, since GetMaxHp is computed from that field on each
  // call.
  const int oldMax = GetMaxHp();
  // The HP held against the old maximum, before the points change.
  const int held = GetCurrentHp();
  hpPoints = value;
  const int newMax = GetMaxHp();
  if (full) {
    hp = newMax;
    return;
  }
  // Keep the same share of the maximum: scale what was held by new / old, then hold it
  // to the new maximum (a full unit stays full).
  int h = 0;
  // Holding 150 of 200 when the maximum becomes 300 gives 0.75 × 300 = 225. An old maximum of 0
  // has no share to keep, so h stays 0.
  if (oldMax > 0) {
    h = trunc::ToInt(static_cast<float>(held) / static_cast<float>(oldMax) * static_cast<float>(newMax));
  }
  // Anything below 2 becomes 1, so a change of maximum doesn't bring HP to 0 by rounding. The cap
  // comes last and wins, so a maximum of 0 still gives 0.
  hp = h < 2 ? 1 : h;
  if (hp > newMax) hp = newMax;
}

// The amount may be negative; the points stop at 0. The return value is the new maximum with
// growth and item included, not the points.
int UnitData::AddMaxHpPoints(int amount, bool full) {
  SetHpPoints(NonNegative(hpPoints + amount), full);
  return GetMaxHp();
}

void UnitData::SetStats(int hpValue, int atk, int def, int spd, int nl, int gradeValue) {
  SetHpPoints(hpValue, true);
  atkPoints = atk;
  defPoints = def;
  spdPoints = spd;
  nlPoints = nl;
  SetGrade(gradeValue);
}

// Stores a reduced form of the given figures: half the HP, and 60% of the other stats for an
// animal or 54% for anyone else. An attack of 100 is stored as 60 or 54. An animal's grade is left
// as it was.
void UnitData::ApplyBaseStats(int hpValue, int atk, int def, int spd, int nl, int gradeValue) {
  SetHpPoints(trunc::ToInt(static_cast<float>(hpValue) * 0.5f), true);
  const float rate = unitType == UnitType::Animal ? 0.6f : 0.54f;
  atkPoints = trunc::ToInt(static_cast<float>(atk) * rate);
  defPoints = trunc::ToInt(static_cast<float>(def) * rate);
  spdPoints = trunc::ToInt(static_cast<float>(spd) * rate);
  nlPoints = trunc::ToInt(static_cast<float>(nl) * rate);
  if (unitType != UnitType::Animal) SetGrade(gradeValue);
}

// The maximum is derived and can fall without hp being touched, for instance when the item
// changes. Reading HP here writes the cap back, so the method can't be const and other code should
// read through it.
int UnitData::GetCurrentHp() {
  const int maxHp = GetMaxHp();
  if (hp > maxHp) hp = maxHp;
  return hp;
}

void UnitData::SetHp(int value) { hp = std::min(value, GetMaxHp()); }

// While the unit is invulnerable nothing changes, healing included, and the return is 0 rather
// than the HP held. A caller can't take 0 alone as a sign that HP has run out.
int UnitData::ChangeHp(int delta) {
  if (invulnerable) return 0;
  const int maxHp = GetMaxHp();
  hp = std::min(Utils::AddNonNegative(GetCurrentHp(), delta, true), maxHp);
  return hp;
}

// The fraction is of the maximum, not of what is missing: 0.25 with a maximum of 400 adds 100,
// then the cap applies. Invulnerability is not checked here.
int UnitData::HealByFraction(float f) {
  const int maxHp = GetMaxHp();
  const int gain = trunc::ToInt(static_cast<float>(maxHp) * f);
  hp = std::min(Utils::AddNonNegative(GetCurrentHp(), gain, true), maxHp);
  return hp;
}

float UnitData::GetHpRatio() {
  const int current = GetCurrentHp();
  return static_cast<float>(current) / static_cast<float>(GetMaxHp());
}

// Saves the share of HP as a whole percentage, 45 of 180 as 25, which ResetBattleState(false)
// later turns back into HP. The button is refreshed only while a GameCtl exists.
void UnitData::StorePoolPercent() {
  hpPercent = trunc::ToInt(GetHpRatio() * 100.0f);
  if (GameCtl::instance != nullptr) GameCtl::instance->RefreshHpButton();
}

// Moves only the stored percentage; hp itself follows at the next ResetBattleState(false).
void UnitData::AddPercentStat(int amount) {
  hpPercent = std::clamp(hpPercent + amount, 0, 100);
  if (GameCtl::instance != nullptr) GameCtl::instance->RefreshHpButton();
}

// ---- Buffs ----

int UnitData::CapStatBuff(int& buff, int base, int amount) {
  // A raise stops at three times the base: with base 100 and buff 250, adding 80 would make 330,
  // so the buff becomes 300 and the buffed stat 400. A lowering skips this test.
  if (amount > 0 && static_cast<float>(buff + amount) / static_cast<float>(base) >= 3.0f) {
    buff = 3 * base;
  } else {
    buff += amount;
  }
  // Never below a buffed stat of 0.
  if (base + buff < 1) buff = -base;
  return buff;
}

// The base passed in excludes the running buff, so the cap stays put while buffs pile up. The buff
// field is changed in place and its new value returned.
int UnitData::AddStatBuff1(int amount) { return CapStatBuff(atkBuff, GetBaseStat1(), amount); }
int UnitData::AddStatBuff2(int amount) { return CapStatBuff(defBuff, GetBaseStat2(), amount); }
int UnitData::AddStatBuff3(int amount) { return CapStatBuff(spdBuff, GetBaseStat3(), amount); }
int UnitData::AddStatBuff4(int amount) { return CapStatBuff(nlBuff, GetBaseStat4(), amount); }

// Each call keeps four fifths, so a buff of 50 goes to 40, and debuffs fade by the same rule.
void UnitData::DecayBuffs() {
  for (int* b : {&atkBuff, &defBuff, &spdBuff, &nlBuff, &accuracyBuff, &evasionBuff, &critBuff, &pierceRateBuff}) {
    *b = trunc::ToInt(static_cast<float>(*b) * 0.8f);
  }
}

// Applies CapStatBuff's limit without changing anything and returns the part of the amount that
// still fits: base 100, buff 250 and amount 80 give 50. Amounts below 1 pass through.
int UnitData::CapBuffAmount(int amount, int buff, int base) {
  if (amount < 1 || static_cast<float>(buff + amount) / static_cast<float>(base) < 3.0f) {
    return amount;
  }
  return 3 * base - buff;
}

// ---- Battle ----

int UnitData::GetSkillExpGain() {
  // Despite its name this uses up a grant on each successful call, so it must not be called just
  // to look. After kSkillExpGrantsMax grants it yields 0 until ResetBattleState clears the count.
  if (skillExpGrants > kSkillExpGrantsMax - 1) return 0;
  ++skillExpGrants;
  if (GameGlobals::tripleGain) return GetCappedStat() * 3;
  return trunc::ToInt(static_cast<float>(GetCappedStat()) * 1.4f);
}

// Reads the present totals, growth and item included, and writes the scaled results into the
// points. A second call therefore starts from the raised values and compounds.
void UnitData::ComputeGrowth(float scale) {
  const int level = GetLevel();
  double eliteRate = 0.0;
  if (isSpecial) {
    eliteRate = 0.1;
  } else if (unitId.size() >= kEliteIdSuffix.size() && unitId.ends_with(kEliteIdSuffix)) {
    eliteRate = 0.06;
  }
  // Special and elite units grow in a straight line with level instead of by bands. A special unit
  // at level 11 gets 10 × 0.1 + 1 = 2 times the HP and 10 × 0.02 + 1 = 1.2 times the other stats,
  // before scale.
  if (eliteRate > 0.0) {
    const double s = scale;
    SetHpPoints(trunc::ToInt((static_cast<double>(level - 1) * eliteRate + 1.0) * static_cast<double>(GetMaxHp()) * s),
                true);
    const double r = static_cast<double>(level - 1) * 0.02 + 1.0;
    atkPoints = trunc::ToInt(r * static_cast<double>(GetBaseStat1()) * s);
    defPoints = trunc::ToInt(r * static_cast<double>(GetBaseStat2()) * s);
    spdPoints = trunc::ToInt(r * static_cast<double>(GetBaseStat3()) * s);
    nlPoints = trunc::ToInt(r * static_cast<double>(GetBaseStat4()) * s);
    return;
  }

  struct Band {
    int fromLevel;
    float k;
    float g;
  };
  // Must stay sorted from the highest fromLevel down, because the search takes the first band the
  // level reaches.
  static constexpr Band kBands[] = {
      {162, 2.3f, 0.013f}, {132, 2.1f, 0.011f}, {102, 1.8f, 0.01f}, {81, 1.6f, 0.01f},
      {61, 1.4f, 0.01f},   {41, 1.2f, 0.01f},   {21, 1.0f, 0.01f},  {1, 0.3f, 0.01f},
  };
  // The lowest band is the starting choice, so a level below 1 still has factors.
  Band band = kBands[std::size(kBands) - 1];
  for (const Band& b : kBands) {
    if (level >= b.fromLevel) {
      band = b;
      break;
    }
  }
  // Rises by 1 per level and by 11 at each full ten: level 49 gives 88, level 50 gives 99. At
  // level 45, e is 84 and f is 84 × 1.2 cut to 100, so HP is multiplied by 2.9 and the other stats
  // by 2.
  const int e = (level / 10) * 10 + level - 1;
  // Levels 21 to 40 take e as it stands.
  const int f = band.fromLevel == 21 ? e : trunc::ToInt(static_cast<float>(e) * band.k);
  SetHpPoints(trunc::ToInt((static_cast<float>(f) * 0.019f + 1.0f) * static_cast<float>(GetMaxHp()) * scale), true);
  const float u = band.g * static_cast<float>(f) + 1.0f;
  atkPoints = trunc::ToInt(u * static_cast<float>(GetBaseStat1()) * scale);
  defPoints = trunc::ToInt(u * static_cast<float>(GetBaseStat2()) * scale);
  spdPoints = trunc::ToInt(u * static_cast<float>(GetBaseStat3()) * scale);
  nlPoints = trunc::ToInt(u * static_cast<float>(GetBaseStat4()) * scale);
}

// Like ComputeGrowth it turns totals into points, so repeated calls compound.
void UnitData::ScaleStats(float factor) {
  SetHpPoints(trunc::ToInt(static_cast<float>(GetMaxHp()) * factor), true);
  atkPoints = trunc::ToInt(static_cast<float>(GetBaseStat1()) * factor);
  defPoints = trunc::ToInt(static_cast<float>(GetBaseStat2()) * factor);
  spdPoints = trunc::ToInt(static_cast<float>(GetBaseStat3()) * factor);
  nlPoints = trunc::ToInt(static_cast<float>(GetBaseStat4()) * factor);
}

// The buffs, the grant count and the skills' counters are cleared in both modes; full only decides
// whether HP is filled or rebuilt from hpPercent.
void UnitData::ResetBattleState(bool full) {
  skillExpGrants = 0;
  spareCounter = 0;
  atkBuff = defBuff = spdBuff = nlBuff = 0;
  accuracyBuff = evasionBuff = critBuff = pierceRateBuff = 0;
  if (full) {
    HealByFraction(1.0f);
  } else {
    // With a maximum of 180 and a stored 50 this sets 90, whatever HP the unit ended with.
    SetHp(trunc::ToInt(static_cast<float>(GetMaxHp()) * static_cast<float>(hpPercent) / 100.0f));
  }
  for (const auto& s : zsSkills) {
    if (!s) continue;
    s->ClearCharge();
    s->ClearCounters();
  }
  for (const auto& s : sxfSkills) {
    if (s) s->ClearCounters();
  }
  if (baoWu) {
    baoWu->pool = baoWu->poolMax;
    baoWu->hitStack = 0;
  }
}

}  // namespace game
