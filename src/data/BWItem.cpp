/*
 * Rolls, forges, sums, saves and describes records of stat bonuses. Slot ties a kind to its field,
 * and the affixes list remembers which kinds were rolled and in what order; rolling and loading
 * must update both, since AddAffix changes the value alone. Forging, saving and GetDescription
 * follow the list, while SumEquipped and GetStatsText go by the values and ignore it. Much of the
 * code compares kind numbers as ranges or uses them as array indexes, so the order of the enum is
 * part of its logic.
 */
#include "data/BWItem.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "core/Utils.h"

namespace game {

namespace {

constexpr int kKinds = kBWItemTypeCount;
using K = BWItemType;

int ToInt(K kind) { return static_cast<int>(kind); }

// Per kind: the label AddAffix returns (also the cultivation effect keys).
constexpr std::array<const char*, kKinds> kAffixLabels = {
    "",     "",     "",     "",     "气血", "攻击", "防御", "速度", "内力", "刀抗",
    "剑抗", "枪抗", "拳抗", "腕抗", "弩抗", "杂抗", "刀伤", "剑伤", "枪伤", "拳伤",
    "腕伤", "弩伤", "暴伤", "抗性", "气血", "攻击", "防御", "速度", "内力"};

// The stats text's labels of the five base kinds (and their flat twins) and the labels of
// kinds 9 to 23 that the stats text and the description share.
constexpr std::array<const char*, 5> kStatsBaseLabels = {"气血上限+", "攻击力+", "防御力+", "速度值+", "内力值+"};
// Percent kinds and their flat twins both index this by their distance from the first kind of
// their group.
constexpr std::array<const char*, 5> kDescBaseLabels = {"生命+", "攻+", "防+", "速+", "内+"};
constexpr std::array<const char*, kKinds> kWeaponLabels = {
    "",          "",          "",          "",          "",          "",          "",          "",
    "",          "刀类抗性+", "剑类抗性+", "枪类抗性+", "拳套抗性+", "护腕抗性+", "弩类抗性+", "其他抗性+",
    "刀类伤害+", "剑类伤害+", "枪类伤害+", "拳套伤害+", "护腕伤害+", "弩类伤害+", "暴击伤害+", "异常抗性+",
    "",          "",          "",          "",          ""};

// Both line ends finish with a one-byte newline, which GetStatsText relies on when it trims its
// last line.
constexpr const char* kPerMilleEnd = "%\n";
constexpr const char* kFlatEnd = "\n";  // also leads every later line of the description
constexpr const char* kPercentMark = "%";
constexpr const char* kForgeText = " 锻造提升 ";
constexpr const char* kForgeClose = " 点";
constexpr const char* kForgeHeader = "剩余锻造次数：%d";
constexpr const char* kTitle = "宝物";
constexpr const char* kForgeUsedText = " 第几次锻造：";
constexpr const char* kFirstLineOpen = "〔";
constexpr const char* kFirstLineClose = "〕";
constexpr std::array<const char*, 4> kGradeTexts = {"凡品", "良品", "珍品", "神品"};

constexpr std::array<K, 5> kBaseKinds = {K::maxHp, K::atk, K::def, K::spd, K::nl};
constexpr std::array<K, 5> kFlatKinds = {K::maxHpD, K::atkD, K::defD, K::spdD, K::nlD};
// Display order, not enum order: the unit's own damage bonuses come first, then the resistances,
// then fm and bs. A kind missing here would never show in the stats text.
constexpr std::array<K, 15> kWeaponTextOrder = {K::daoS,  K::jianS, K::qiangS, K::qtS,   K::stS,
                                                K::gongS, K::dao,   K::jian,   K::qiang, K::qt,
                                                K::st,    K::gong,  K::qita,   K::fm,    K::bs};
constexpr std::array<K, 25> kSumOrder = {K::maxHp, K::atk,   K::def, K::spd,  K::nl,    K::maxHpD, K::atkD,
                                         K::defD,  K::spdD,  K::nlD, K::daoS, K::jianS, K::qiangS, K::qtS,
                                         K::stS,   K::gongS, K::dao, K::jian, K::qiang, K::qt,     K::st,
                                         K::gong,  K::qita,  K::fm,  K::bs};

// dzCount that a grade gives; the product is taken in single precision.
int ForgesOfGrade(int grade) { return static_cast<int>(static_cast<float>(grade) * 3.3f) + 7; }

// Covers kinds 9 to 15. Status resistance, fm, lies outside because its cap differs.
bool IsResistance(K kind) { return ToInt(kind) >= ToInt(K::dao) && ToInt(kind) <= ToInt(K::qita); }
// Starts after maxHpD, which has amounts of its own, so callers test for that kind separately.
bool IsFlatStat(K kind) { return ToInt(kind) >= ToInt(K::atkD); }

}  // namespace

// Grades 1 to 4 give 10, 13, 16 and 20 forges. The field defaults used by CreateEmpty match grade
// 1.
std::shared_ptr<BWItem> BWItem::CreateWithGrade(int grade) {
  auto item = std::make_shared<BWItem>();
  item->pj = grade;
  item->dzCount = ForgesOfGrade(grade);
  return item;
}

std::shared_ptr<BWItem> BWItem::CreateEmpty() { return std::make_shared<BWItem>(); }

// The cast is sound because this overload runs only on a non-const record.
int* BWItem::Slot(BWItemType kind) { return const_cast<int*>(std::as_const(*this).Slot(kind)); }

// Null stands for kinds 0 to 3 and for numbers outside the enum. Every affix kind needs a case
// here, as SumEquipped dereferences the result for all of them without a test.
const int* BWItem::Slot(BWItemType kind) const {
  switch (kind) {
    case K::maxHp:
      return &maxHp;
    case K::atk:
      return &atk;
    case K::def:
      return &def;
    case K::spd:
      return &spd;
    case K::nl:
      return &nl;
    case K::dao:
      return &dao;
    case K::jian:
      return &jian;
    case K::qiang:
      return &qiang;
    case K::st:
      return &st;
    case K::qt:
      return &qt;
    case K::gong:
      return &gong;
    case K::qita:
      return &qita;
    case K::daoS:
      return &daoS;
    case K::jianS:
      return &jianS;
    case K::qiangS:
      return &qiangS;
    case K::stS:
      return &stS;
    case K::qtS:
      return &qtS;
    case K::gongS:
      return &gongS;
    case K::bs:
      return &bs;
    case K::fm:
      return &fm;
    case K::maxHpD:
      return &maxHpD;
    case K::atkD:
      return &atkD;
    case K::defD:
      return &defD;
    case K::spdD:
      return &spdD;
    case K::nlD:
      return &nlD;
    default:
      return nullptr;
  }
}

bool BWItem::IsAffixKind(BWItemType kind) { return ToInt(kind) >= kFirstAffixKind && ToInt(kind) < kBWItemTypeCount; }

int BWItem::GetAffixValue(BWItemType kind) const {
  const int* v = Slot(kind);
  return v != nullptr ? *v : 0;
}

std::string BWItem::AffixLabel(BWItemType kind) {
  return IsAffixKind(kind) ? kAffixLabels[static_cast<size_t>(kind)] : kBadKindText;
}

// The kind is not entered in the affixes list; callers that roll or load an affix append it
// themselves. The amount may be negative.
std::string BWItem::AddAffix(BWItemType kind, int amount) {
  int* v = Slot(kind);
  if (v == nullptr) return kBadKindText;
  *v += amount;
  return AffixLabel(kind);
}

// A grade 2 record starts with 13 forges, so it gives 1 when untouched and 13 - 9 + 1 = 5 when 9
// are left.
int BWItem::GetForgeUsed() const { return ForgesOfGrade(pj) - dzCount + 1; }

// The order of the draws is part of the result: with the same generator state, moving or adding
// one changes every later affix.
void BWItem::RollRandomAffixes(float bonus, engine::Random& rng) {
  dzCount = 0;
  std::vector<K> candidates;
  for (int k = kFirstAffixKind; k < kBWItemTypeCount; ++k) candidates.push_back(static_cast<K>(k));
  for (int i = 0; i < 5; ++i) {
    const int pos = rng.Next(0, static_cast<int>(candidates.size()));
    const K kind = candidates[static_cast<size_t>(pos)];
    // Removing the drawn kind keeps the kinds of this roll distinct.
    candidates.erase(candidates.begin() + pos);
    AddAffix(kind, rng.Next(1, 5));
    affixes.push_back(kind);
  }
  const int m = ForgesOfGrade(pj);
  const int n = static_cast<int>(affixes.size());
  for (const K kind : affixes) {
    const int r = rng.Next(1, 5);
    // Integer division drops the remainder before the bonus applies. For a fresh grade 2 record
    // with r = 3 this is 3 * 13 / 5 = 7, and a bonus of 0.5 then makes 10.5, which is cut to 10.
    const int q = r * m / n;
    AddAffix(kind, static_cast<int>((1.0f + bonus) * static_cast<float>(q)));
  }
}

// Unlike RollRandomAffixes, this leaves the forge count alone, so the record can still be forged.
void BWItem::RollAffixes(engine::Random& rng) {
  std::vector<K> candidates;
  for (int k = kFirstAffixKind; k < kBWItemTypeCount; ++k) candidates.push_back(static_cast<K>(k));
  for (int i = 0; i < 4; ++i) {
    const int pos = rng.Next(0, static_cast<int>(candidates.size()));
    const K kind = candidates[static_cast<size_t>(pos)];
    candidates.erase(candidates.begin() + pos);
    int value = 0;
    // The first affix gets no random value: at grade 3 it is 800 for maxHpD, 80 for another flat
    // kind and 20 for the rest. ForgeOnce never raises it afterwards, so its place at the front of
    // the list matters.
    if (i == 0) {
      if (kind == K::maxHpD) {
        value = 200 * pj + 200;
      } else if (IsFlatStat(kind)) {
        value = 20 * pj + 20;
      } else {
        value = 5 * pj + 5;
      }
    } else if (kind == K::maxHpD) {
      // The upper bound is exclusive, so this gives 80 to 300, and the branches below give 8 to 30
      // and 1 to 4.
      value = rng.Next(80, 301);
    } else if (IsFlatStat(kind)) {
      value = rng.Next(8, 31);
    } else {
      value = rng.Next(1, 5);
    }
    AddAffix(kind, value);
    affixes.push_back(kind);
  }
}

// Whether a forge is left is for the caller to check, since the count is lowered here without a
// test.
std::string BWItem::ForgeOnce(GameCtl* gameCtl, const SeededRandom& makeRandom) {
  if (affixes.size() < 2) return "";
  // The sum wraps like the 32-bit integers it was specified in.
  uint32_t sum = 0;
  for (const K kind : affixes) {
    sum += static_cast<uint32_t>(GetAffixValue(kind)) * static_cast<uint32_t>(ToInt(kind) + 1);
  }
  // The same record state gives the same seed, so repeating a forge from a reloaded save repeats
  // its result. With 10 forges left, maxHpD 400 and atk 3, the sum is 400 * 25 + 3 * 6 = 10018 and
  // the seed 100180.
  engine::Random rng = makeRandom(static_cast<uint32_t>(dzCount) * sum);
  // The draw starts at index 1 to pass over the first affix, which is why two affixes are the
  // minimum.
  const K kind = affixes[static_cast<size_t>(rng.Next(1, static_cast<int>(affixes.size())))];
  // Gives 1 or 2, so a forge adds 40 or 80 to maxHpD, 10 or 20 to another flat kind and 1 or 2 to
  // the rest.
  const int f = rng.Next(1, 3);
  int amount = f;
  if (kind == K::maxHpD) {
    amount = 40 * f;
  } else if (IsFlatStat(kind)) {
    amount = 10 * f;
  }
  std::string tip = AddAffix(kind, amount) + kForgeText + std::to_string(amount);
  // Flat kinds share the label of their percent twin, so this ending helps to tell the two apart
  // in the tip.
  if (kind != K::maxHpD && !IsFlatStat(kind)) tip += kForgeClose;
  if (gameCtl != nullptr && gameCtl->tipLayout) gameCtl->tipLayout->ShowTip(tip, true);
  // Lowered last, because the seed above must be taken from the count before this forge.
  AddForgeCount(-1);
  return tip;
}

// Only the 25 values are replaced; grade, forge count and affixes list stay as they were. Null
// entries are skipped, and an empty list leaves all values at zero.
void BWItem::SumEquipped(const std::vector<std::shared_ptr<BWItem>>& list) {
  // Copies first: the list may hold this record itself.
  std::vector<BWItem> sources;
  for (const auto& item : list)
    if (item) sources.push_back(*item);
  for (int k = kFirstAffixKind; k < kBWItemTypeCount; ++k) *Slot(static_cast<K>(k)) = 0;
  const int cap = Utils::ParseIntText(kResistCapText);
  for (const BWItem& item : sources) {
    for (const K kind : kSumOrder) {
      const int v = item.GetAffixValue(kind);
      if (v <= 0) continue;
      int& total = *Slot(kind);
      total += v;
      // As only positive values are added, capping after each step ends at the same total as
      // capping once. With the cap at 100, values of 60 and 70 give 100 for a resistance and 110
      // for fm.
      if (IsResistance(kind)) total = std::min(total, cap);
      if (kind == K::fm) total = std::min(total, cap + 10);
    }
  }
}

// Grade 2 with 11 forges left, atk 15 and maxHpD 300 gives "2.11.5:15.24:300". Values of kinds
// outside the affixes list are not written.
std::string BWItem::ToAffixText() const {
  std::string text = std::to_string(pj) + kAffixTextSeparator + std::to_string(dzCount);
  for (const K kind : affixes) {
    text += kAffixTextSeparator;
    text += std::to_string(ToInt(kind)) + ':' + std::to_string(GetAffixValue(kind));
  }
  return text;
}

std::shared_ptr<BWItem> BWItem::FromAffixText(std::string_view text) {
  if (text.empty() || text.size() > kAffixTextCap) return nullptr;
  // Every number is bounded so that a forged or damaged save cannot overflow a value.
  constexpr int kBound = 1000000;
  auto number = [](std::string_view part, int& out) {
    // Eight characters at most, sign included, keep the sum below from overflowing an int before
    // the bound is tested.
    if (part.empty() || part.size() > 8) return false;
    const bool negative = part.front() == '-';
    if (negative) part.remove_prefix(1);
    if (part.empty()) return false;
    int v = 0;
    for (const char c : part) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    if (v > kBound) return false;
    out = negative ? -v : v;
    return true;
  };
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t cut = text.find(kAffixTextSeparator, start);
    // An empty piece, as after a trailing separator, is kept as a part, so the checks below reject
    // it instead of passing over it.
    parts.push_back(text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
    if (cut == std::string_view::npos) break;
    start = cut + 1;
  }
  // Grade and forge count are required, and at most 25 affixes can follow because no kind may
  // repeat.
  if (parts.size() < 2 || parts.size() > 2 + static_cast<size_t>(kBWItemTypeCount - kFirstAffixKind)) return nullptr;
  int grade = 0;
  int forges = 0;
  // Both numbers must have parsed before the ranges are tested. The limit for forges depends on
  // the grade: 13 passes for grade 2 but not for grade 1.
  if (!number(parts[0], grade) || !number(parts[1], forges) || grade < 1 || grade > 4 || forges < 0 ||
      forges > ForgesOfGrade(grade))
    return nullptr;
  auto item = CreateWithGrade(grade);
  item->dzCount = forges;
  for (size_t i = 2; i < parts.size(); ++i) {
    const size_t colon = parts[i].find(':');
    int kind = 0;
    int value = 0;
    if (colon == std::string_view::npos || !number(parts[i].substr(0, colon), kind) ||
        !number(parts[i].substr(colon + 1), value))
      return nullptr;
    // The enum has a fixed underlying type, so any int may be cast to it and checked afterwards.
    const auto k = static_cast<K>(kind);
    // A repeated kind is refused because AddAffix would add both values together while the list
    // named the kind twice.
    if (!IsAffixKind(k) || std::find(item->affixes.begin(), item->affixes.end(), k) != item->affixes.end())
      return nullptr;
    item->AddAffix(k, value);
    item->affixes.push_back(k);
  }
  return item;
}

// One unit is a tenth, so 125 gives "12.5" and 7 gives "0.7".
std::string BWItem::FormatTenths(int value) {
  return Utils::FormatFixed(static_cast<double>(static_cast<float>(value) / 10.0f), 1);
}

// Works from the values alone, so it also suits a record filled by SumEquipped. For atk 15 and
// atkD 20 the lines end in 1.5% and 20; zero and negative values are left out.
std::string BWItem::GetStatsText() const {
  std::string text;
  for (size_t i = 0; i < kBaseKinds.size(); ++i) {
    const int v = GetAffixValue(kBaseKinds[i]);
    if (v <= 0) continue;
    // maxHp is a whole percent; the others are tenths of one.
    const std::string shown = kBaseKinds[i] == K::maxHp ? std::to_string(v) : FormatTenths(v);
    text += std::string(kStatsBaseLabels[i]) + shown + kPerMilleEnd;
  }
  for (size_t i = 0; i < kFlatKinds.size(); ++i) {
    const int v = GetAffixValue(kFlatKinds[i]);
    if (v > 0) text += std::string(kStatsBaseLabels[i]) + std::to_string(v) + kFlatEnd;
  }
  for (const K kind : kWeaponTextOrder) {
    const int v = GetAffixValue(kind);
    if (v > 0) text += std::string(kWeaponLabels[static_cast<size_t>(kind)]) + FormatTenths(v) + kPerMilleEnd;
  }
  if (text.empty()) return kEmptyText;
  // Drops the newline behind the last line; the empty case has to return before this.
  text.pop_back();
  return text;
}

std::string BWItem::GetGradeTitle() const {
  const std::string title = kTitle;
  switch (pj) {
    case 4:
      return "【神·" + title + "】";
    case 3:
      return "【珍·" + title + "】";
    case 2:
      return "【良·" + title + "】";
    default:
      return "【" + title + "】";
  }
}

// The first line is bracketed and follows the heading directly. Later lines bring their own
// leading newline, so the text needs no trimming at the end.
std::string BWItem::FormatAffixLine(const std::string& line, int index) {
  if (index == 0) return std::string(kFirstLineOpen) + line + kFirstLineClose;
  return std::string(kFlatEnd) + line;
}

std::string BWItem::GetDescription(bool showForges, bool showTitle) const {
  if (affixes.empty()) return kEmptyText;
  std::string text;
  if (showForges) {
    char buf[64];
    // The header takes 21 bytes in UTF-8 and an int at most 11 more, so the buffer has room to
    // spare.
    std::snprintf(buf, sizeof buf, kForgeHeader, dzCount);
    text = buf;
  }
  if (showTitle) {
    text = GetGradeTitle() + kForgeUsedText + std::to_string(GetForgeUsed());
  } else if (pj >= 1 && pj <= 4) {
    text += kGradeTexts[static_cast<size_t>(pj - 1)];
  }
  for (size_t i = 0; i < affixes.size(); ++i) {
    const K kind = affixes[i];
    const int k = ToInt(kind);
    std::string label;
    // Both groups of five map onto the same labels: atk is 5 - 4 and atkD is 25 - 24, so each
    // takes entry 1. The kinds between them index their table directly.
    if (k >= ToInt(K::maxHp) && k <= ToInt(K::nl)) {
      label = kDescBaseLabels[static_cast<size_t>(k - ToInt(K::maxHp))];
    } else if (k >= ToInt(K::maxHpD)) {
      label = kDescBaseLabels[static_cast<size_t>(k - ToInt(K::maxHpD))];
    } else {
      label = kWeaponLabels[static_cast<size_t>(k)];
    }
    std::string line = label + std::to_string(GetAffixValue(kind));
    if (k <= ToInt(K::fm)) line += kPercentMark;
    text += FormatAffixLine(line, static_cast<int>(i));
  }
  return text.empty() ? kEmptyText : text;
}

}  // namespace game
