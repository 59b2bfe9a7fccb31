/*
 * Builds twelve nodes from two constant rows, raises them for zhenqi or items, and keeps the sum
 * of their effects in one stat bonus record. PayAndUpgrade checks and pays, then UpgradeNode adds
 * one level's effects to the record and counts the level. Only levels are saved; reading them
 * makes a new record and adds each trained node's effects times its level. The hero is handed the
 * record itself, so after levels are adopted AttachToHero must be called again to pass on the new
 * one.
 */
#include "items/CultivationTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/Bag.h"
#include "data/ResourceCosts.h"
#include "data/UnitData.h"

namespace game {

namespace {

using K = BWItemType;

// Effects are "key:value" entries joined by commas. A value with '%' goes to the key's percent
// kind, a plain whole number to its flat kind.
struct NodeRow {
  const char* key;
  const char* itemId;
  const char* effects;
};

// HP percents are whole: the stat bonus record holds maxHp in whole percent.
constexpr NodeRow kFirstRow[6] = {
    {"任脉", "灵芝", "气血:1%,气血:40"},      {"督脉", "何首乌", "攻击:1.5%,攻击:5"},
    {"冲脉", "千年人参", "防御:1.5%,防御:5"}, {"带脉", "千年人参", "速度:1%,速度:3"},
    {"阴维", "舍利子", "内力:1.5%,内力:5"},   {"阳维", "舍利子", "暴伤:2%,抗性:1%"},
};
constexpr NodeRow kSecondRow[6] = {
    {"百会", "夜明珠", "气血:2%,刀抗:1%"},       {"膻中", "龙涎香", "攻击:2.5%,剑抗:1%"},
    {"气海", "朱果", "内力:2.5%,枪抗:1%"},       {"命门", "玄铁", "防御:2.5%,拳抗:1%,腕抗:1%"},
    {"涌泉", "雪莲", "速度:2%,弩抗:1%,杂抗:1%"}, {"劳宫", "夜明珠", "刀伤:1%,剑伤:1%,枪伤:1%,拳伤:1%,腕伤:1%,弩伤:1%"},
};

// Keeps empty parts: "a,,b" gives three, and an empty text gives one empty part, so callers check
// the part count or the content.
std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(sep, from);
    parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return parts;
}

// The whole text must be the number: "12x", " 12" and "+12" are refused, as is a value too large
// for int, while "-1" is read.
std::optional<int> WholeNumber(std::string_view text) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// Refuses trailing characters and values that are not finite. strtof follows the C locale, so
// "1.5" needs one whose decimal point is a dot.
std::optional<float> Decimal(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The kinds an effect key adds to: the per-mille (or percent) kind and the flat one.
struct Target {
  std::optional<K> percent;
  std::optional<K> flat;
};

// The base stats have both kinds. Other keys are matched against the labels of the kinds from dao
// to fm, which relies on the enum's order, and have no flat kind. An unknown key gives neither,
// and its entry is then skipped.
Target TargetOf(const std::string& key) {
  if (key == CultivationTable::kHpKey) return {K::maxHp, K::maxHpD};
  if (key == CultivationTable::kAtkKey) return {K::atk, K::atkD};
  if (key == CultivationTable::kDefKey) return {K::def, K::defD};
  if (key == CultivationTable::kSpdKey) return {K::spd, K::spdD};
  if (key == CultivationTable::kNlKey) return {K::nl, K::nlD};
  for (int k = static_cast<int>(K::dao); k <= static_cast<int>(K::fm); ++k) {
    if (key == BWItem::AffixLabel(static_cast<K>(k))) return {static_cast<K>(k), std::nullopt};
  }
  return {};
}

}  // namespace

CultivationTable& CultivationTable::GetInstance() {
  static std::unique_ptr<CultivationTable> table = Construct();
  return *table;
}

std::unique_ptr<CultivationTable> CultivationTable::Construct() {
  std::unique_ptr<CultivationTable> t(new CultivationTable());
  for (int i = 0; i < 6; ++i) {
    t->jmKeys[static_cast<size_t>(i)] = kFirstRow[i].key;
    t->nodes[kFirstRow[i].key] = CultivationNode{i, 0, kFirstRow[i].itemId, kFirstRow[i].effects};
    t->xwKeys[static_cast<size_t>(i)] = kSecondRow[i].key;
    // The second row starts locked at -1, the first at 0. The index i is what the save stores for
    // a node, so reordering a row would move saved levels to other nodes.
    t->nodes[kSecondRow[i].key] = CultivationNode{i, -1, kSecondRow[i].itemId, kSecondRow[i].effects};
  }
  return t;
}

CultivationNode* CultivationTable::GetNode(const std::string& key) {
  auto it = nodes.find(key);
  return it == nodes.end() ? nullptr : &it->second;
}

// Adds the effects of the given number of levels to the target. For "攻击:1.5%,攻击:5" and 3 times,
// 1.5 becomes 15 tenths, so atk gains 45 and atkD gains 15.
void CultivationTable::ApplyNodeEffects(BWItem& target, const std::string& key, int times) {
  const CultivationNode* node = GetNode(key);
  if (node == nullptr) return;
  for (const std::string& entry : Split(node->effectText, kEntrySep)) {
    const std::vector<std::string> parts = Split(entry, kKeySep);
    if (parts.size() < 2) continue;
    const Target to = TargetOf(parts[0]);
    std::string value = parts[1];
    if (value.find(kPercentMark) != std::string::npos) {
      // Drops the last character, so the percent mark has to end the value.
      value.pop_back();
      const std::optional<float> v = Decimal(value);
      if (!v || !to.percent) continue;
      // maxHp is a whole percent; the other kinds are tenths of one.
      const float scaled = *to.percent == K::maxHp ? *v : *v * 10.0f;
      // Cut to a whole number before multiplying, so that loading level 10 adds exactly what ten
      // single upgrades added.
      target.AddAffix(*to.percent, static_cast<int>(scaled) * times);
    } else {
      const std::optional<int> v = WholeNumber(value);
      if (v && to.flat) target.AddAffix(*to.flat, *v * times);
    }
  }
}

// The node's effects at its present level, for display. With "攻击:1.5%,攻击:5" at level 3 the percent
// is 4.5, passed on as 45 tenths, and the flat value is 15. HP needs no special case here, since
// the text is in percent for every key.
std::string CultivationTable::GetScaledEffectText(const std::string& key) {
  const CultivationNode* node = GetNode(key);
  if (node == nullptr) return "";
  std::string text;
  for (const std::string& entry : Split(node->effectText, kEntrySep)) {
    const std::vector<std::string> parts = Split(entry, kKeySep);
    if (parts.size() < 2) continue;
    std::string value = parts[1];
    std::string shown;
    if (value.find(kPercentMark) != std::string::npos) {
      value.pop_back();
      const float v = Decimal(value).value_or(0.0f) * static_cast<float>(node->level);
      // FormatTenths writes tenths: hand it the scaled value in tenths.
      shown = BWItem::FormatTenths(static_cast<int>(std::lround(v * 10.0f))) + kPercentMark;
    } else {
      shown = std::to_string(WholeNumber(value).value_or(0) * node->level);
    }
    text += parts[0] + kKeySep + shown + kEntrySep;
  }
  if (!text.empty()) text.pop_back();
  return text;
}

void CultivationTable::UpgradeNode(const std::string& key) {
  CultivationNode* node = GetNode(key);
  if (node == nullptr) return;
  if (!record) record = BWItem::CreateEmpty();
  // Adds one level's worth on top of what the record holds, so it must run exactly once for each
  // level counted below.
  ApplyNodeEffects(*record, key, 1);
  node->level += 1;
  if (GameCtl::instance != nullptr && GameCtl::instance->tipLayout) {
    GameCtl::instance->tipLayout->ShowTip(node->effectText, true);
  }
}

// Level 9 costs 9 * 59 + 100 = 631 zhenqi. Level 10 shows 700 but asks for 10 / 10 * 2 + 3 = 5
// items, and level 40 for 11. The zhenqi amount is filled in even when canRaise is false, so test
// that flag first.
CultivationTable::UpgradeCost CultivationTable::GetUpgradeCost(int level) {
  UpgradeCost cost;
  cost.zhenqi = level * (level + 50) + 100;
  if (level < 0 || level >= kMaxLevel) cost.canRaise = false;
  if (level >= 1 && level < kMaxLevel && level % 10 == 0) cost.items = level / 10 * 2 + 3;
  return cost;
}

CultivationTable::UpgradeResult CultivationTable::PayAndUpgrade(const std::string& key, Bag* bag) {
  const CultivationNode* node = GetNode(key);
  if (node == nullptr) return UpgradeResult::CannotRaise;
  const UpgradeCost cost = GetUpgradeCost(node->level);
  if (!cost.canRaise) return UpgradeResult::CannotRaise;
  if (cost.items == 0) {
    if (!ResourceCosts::Spend(ResourceCosts::kZhenqiKey, cost.zhenqi)) return UpgradeResult::ShortOfZhenqi;
  } else {
    // The count is checked before anything is taken, so a short bag loses nothing. Level and
    // record change only after payment.
    if (bag == nullptr || !bag->FindItemAnyList(node->itemId, cost.items)) return UpgradeResult::ShortOfItems;
    bag->TakeItemById(node->itemId, cost.items);
  }
  UpgradeNode(key);
  return UpgradeResult::Raised;
}

void CultivationTable::AttachToHero() {
  if (GameCtl::instance == nullptr) return;
  if (auto hero = GameCtl::instance->GetPlayerUnit()) AttachToHero(*hero);
}

void CultivationTable::AttachToHero(UnitData& hero) {
  // Makes sure the hero gets a record even before any training.
  if (!record) record = BWItem::CreateEmpty();
  hero.SetBaoWu(record);
}

// Writes "index_level" pairs joined by '|'. A new table's first row gives
// "0_0|1_0|2_0|3_0|4_0|5_0", and its second row has -1 for each level.
std::string CultivationTable::RowText(const std::array<std::string, 6>& keys) const {
  std::string text;
  for (const std::string& key : keys) {
    const auto it = nodes.find(key);
    if (it == nodes.end()) continue;
    text += std::to_string(it->second.index) + kPairSep + std::to_string(it->second.level) + kRecordSep;
  }
  if (!text.empty()) text.pop_back();
  return text;
}

void CultivationTable::WriteToTable(nlohmann::ordered_json& table) const {
  table[kSaveKeyFirstRow] = RowText(jmKeys);
  table[kSaveKeySecondRow] = RowText(xwKeys);
}

// Static, so it cannot change a table: the result is handed to AdoptLevels separately.
CultivationTable::SavedLevels CultivationTable::ReadLevels(const nlohmann::ordered_json& table) {
  SavedLevels saved;
  if (!table.is_object()) return saved;
  const char* keys[2] = {kSaveKeyFirstRow, kSaveKeySecondRow};
  for (int row = 0; row < 2; ++row) {
    const std::string text = Utils::ToStringOr(table, keys[row], "");
    if (text.empty()) continue;
    std::vector<std::pair<int, int>> pairs;
    for (const std::string& record : Split(text, kRecordSep)) {
      const std::vector<std::string> parts = Split(record, kPairSep);
      if (parts.size() < 2) continue;
      const std::optional<int> index = WholeNumber(parts[0]);
      const std::optional<int> level = WholeNumber(parts[1]);
      // Outside data: a pair naming no node or holding no number is left out.
      if (!index || *index < 0 || *index > 5 || !level) continue;
      // Levels are held to the valid range: 99 becomes 50 and -7 becomes -1.
      pairs.emplace_back(*index, std::clamp(*level, -1, kMaxLevel));
    }
    saved.rows[row] = std::move(pairs);
  }
  return saved;
}

std::shared_ptr<BWItem> CultivationTable::AdoptLevels(const SavedLevels& levels) {
  // A new record replaces the old one instead of being added to, so earlier effects are not
  // counted twice. Holders of the old pointer keep the old record.
  record = BWItem::CreateEmpty();
  const std::array<std::string, 6>* keys[2] = {&jmKeys, &xwKeys};
  for (int row = 0; row < 2; ++row) {
    if (!levels.rows[row]) continue;
    for (const auto& [index, level] : *levels.rows[row]) {
      // The index is not checked here; ReadLevels lets only 0 to 5 through, and levels from
      // elsewhere must keep to that.
      const std::string& key = (*keys[row])[static_cast<size_t>(index)];
      CultivationNode* node = GetNode(key);
      if (node == nullptr) continue;
      node->index = index;
      node->level = level;
      // Locked and untrained nodes add nothing.
      if (level > 0) ApplyNodeEffects(*record, key, level);
    }
  }
  return record;
}

std::shared_ptr<BWItem> CultivationTable::ReadFromTable(const nlohmann::ordered_json& table) {
  return AdoptLevels(ReadLevels(table));
}

}  // namespace game
