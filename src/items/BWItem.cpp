/*
 * Reads, changes and prints the affixes of a treasure, and creates treasures whose forge count
 * follows from the grade. Slot maps a kind to its field, and reading, adding and printing go
 * through it, so a kind without a field reads as 0 and can't be added to. The label tables are
 * indexed by the number of the kind and must follow the order of the enum.
 */
#include "items/BWItem.h"

#include <array>
#include <utility>

#include "core/Utils.h"

namespace game {

namespace {

// Sizes the label tables. A kind added to the enum without a text at the end of each table leaves
// a null pointer there, which must not reach a std::string.
constexpr int kKinds = kBWItemTypeCount;
using K = BWItemType;

int ToInt(K kind) { return static_cast<int>(kind); }

// Per kind: the label AddAffix returns (also the cultivation effect keys).
constexpr std::array<const char*, kKinds> kAffixLabels = {
    "",     "",     "",     "",     "气血", "攻击", "防御", "速度", "内力", "刀抗",
    "剑抗", "枪抗", "拳抗", "腕抗", "弩抗", "杂抗", "刀伤", "剑伤", "枪伤", "拳伤",
    "腕伤", "弩伤", "暴伤", "抗性", "气血", "攻击", "防御", "速度", "内力"};

// The stats text's labels of the five base kinds (and their flat twins) and of kinds 9 to 23.
constexpr std::array<const char*, 5> kStatsBaseLabels = {"气血上限+", "攻击力+", "防御力+", "速度值+", "内力值+"};
constexpr std::array<const char*, kKinds> kWeaponLabels = {
    "",          "",          "",          "",          "",          "",          "",          "",
    "",          "刀类抗性+", "剑类抗性+", "枪类抗性+", "拳套抗性+", "护腕抗性+", "弩类抗性+", "其他抗性+",
    "刀类伤害+", "剑类伤害+", "枪类伤害+", "拳套伤害+", "护腕伤害+", "弩类伤害+", "暴击伤害+", "异常抗性+",
    "",          "",          "",          "",          ""};

// Line endings of the stats text. Each ends in a newline, which GetStatsText relies on when it
// trims the last one.
constexpr const char* kPerMilleEnd = "%\n";
constexpr const char* kFlatEnd = "\n";

// Runs parallel to kFlatKinds and kStatsBaseLabels: position i is the same stat in all three, so
// they can only be reordered together.
constexpr std::array<K, 5> kBaseKinds = {K::maxHp, K::atk, K::def, K::spd, K::nl};
constexpr std::array<K, 5> kFlatKinds = {K::maxHpD, K::atkD, K::defD, K::spdD, K::nlD};
// Sets the order of the lines in the stats text, independently of the enum numbers. A kind listed
// here needs a text in kWeaponLabels.
constexpr std::array<K, 15> kWeaponTextOrder = {K::daoS,  K::jianS, K::qiangS, K::qtS,   K::stS,
                                                K::gongS, K::dao,   K::jian,   K::qiang, K::qt,
                                                K::st,    K::gong,  K::qita,   K::fm,    K::bs};

// dzCount that a grade gives; the product is taken in single precision.
int ForgesOfGrade(int grade) { return static_cast<int>(static_cast<float>(grade) * 3.3f) + 7; }

}  // namespace

// The fraction of the product is dropped before 7 is added: grade 1 gives 10 forges, grade 3 gives
// 16 (9.9 becomes 9) and grade 4 gives 20. The grade is stored as passed, without a range check.
std::shared_ptr<BWItem> BWItem::CreateWithGrade(int grade) {
  auto item = std::make_shared<BWItem>();
  item->pj = grade;
  item->dzCount = ForgesOfGrade(grade);
  return item;
}

std::shared_ptr<BWItem> BWItem::CreateEmpty() { return std::make_shared<BWItem>(); }

// as_const selects the const overload, which keeps the switch in one place and avoids calling
// itself. Casting const away is valid because this object isn't const here.
int* BWItem::Slot(BWItemType kind) { return const_cast<int*>(std::as_const(*this).Slot(kind)); }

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
      // Callers must test for null: this covers kinds that have no field to hold a value.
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

// A kind without a field changes nothing and returns the bad-kind text. The amount is added
// unclamped, so a negative one lowers the affix.
std::string BWItem::AddAffix(BWItemType kind, int amount) {
  int* v = Slot(kind);
  if (v == nullptr) return kBadKindText;
  *v += amount;
  return AffixLabel(kind);
}

// One decimal is always enough for a tenth: 125 becomes 12.5.
std::string BWItem::FormatTenths(int value) {
  return Utils::FormatFixed(static_cast<double>(static_cast<float>(value) / 10.0f), 1);
}

// Builds one line for each affix above 0, percentages first, then flat points, then the weapon
// group. With maxHp 12, atk 125 and atkD 30 the lines end in +12%, +12.5% and +30.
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
  // Drops the newline of the last line; the text can't be empty here.
  text.pop_back();
  return text;
}

}  // namespace game
