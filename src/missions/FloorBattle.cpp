/*
 * Fills a floor's enemy sides and loose resources into a battle description, and turns buff texts
 * and picked-up resources into changes on the hero. No battle state is kept here: callers pass in
 * the description, record or unit to be changed. A buff text goes through ParseBuff, whose key
 * index selects the case in ApplyBuff, so those cases must follow the order of kBuffKeys. A
 * resource is known by its id alone, which SignOf and EffectOf take apart when ApplyResource runs.
 */
#include "missions/FloorBattle.h"

#include <algorithm>

#include "battle/BtlUnit.h"
#include "core/Utils.h"
#include "data/ItemData.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "engine/Random.h"
#include "missions/BtlInfo.h"
#include "missions/WaveManager.h"

namespace game {

void FloorBattle::AddEnemies(BtlInfo& info) {
  switch (info.challengeIndex) {
    case kWild:
    case kGuarded:
      info.AddOccupants(info.randomPicks);
      return;
    case kRivals: {
      // Without the marker there are no two names to split, so no side is added. An empty half is
      // skipped below, so a text with a name on one side only gives one enemy side.
      const size_t cut = info.rivalText.find(BtlInfo::kCountMarker);
      if (cut == std::string::npos) return;
      for (const std::string& sect : {info.rivalText.substr(0, cut), info.rivalText.substr(cut + 1)}) {
        if (!sect.empty()) info.AddEnemyGroup(WaveManager::GetWaveManager().GetSectOpponentIds(sect, false, 0));
      }
      return;
    }
    case kSectHome:
      // The hero's own home already holds its rivals' side.
      if (info.groups.size() < 2) {
        info.AddEnemyGroup(WaveManager::GetWaveManager().GetSectOpponentIds(info.placeName, false, 0));
      }
      return;
    default:
      return;
  }
}

bool FloorBattle::ParseBuff(std::string_view buff, int& keyIndex, int& value) {
  const size_t a = buff.find('_');
  if (a == std::string_view::npos) return false;
  const size_t b = buff.find('_', a + 1);
  const std::string_view key = buff.substr(0, a);
  const auto found = std::find(kBuffKeys.begin(), kBuffKeys.end(), key);
  if (found == kBuffKeys.end()) return false;
  try {
    // The value lies between the first two underscores, or runs to the end when there is no second
    // one. For "atkP_10_x", a is 4 and b is 7, so the two characters from position 5 give 10, with
    // key index 0.
    value = Utils::ParseIntText(buff.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1));
  } catch (const InvalidValueError&) {
    return false;
  }
  keyIndex = static_cast<int>(found - kBuffKeys.begin());
  // Both outputs are already written when a zero or negative value is refused, so they count only
  // if the result is true.
  return value > 0;
}

namespace {

// Raises the buff to at least the amount (a start adds it; later it is only held).
void Hold(int& buff, int amount, bool atStart) {
  // With a buff of 5 and an amount of 10, the start gives 15. Later a buff decayed to 7 goes back
  // up to 10, while one still at 15 stays, so repeated calls do not pile up.
  if (atStart) {
    buff += amount;
  } else {
    buff = std::max(buff, amount);
  }
}

}  // namespace

bool FloorBattle::ApplyBuff(std::string_view buff, UnitData& hero, bool atStart) {
  int key = 0, v = 0;
  if (!ParseBuff(buff, key, v)) return false;
  // Integer division drops the fraction and the floor of 1 keeps a small stat from getting
  // nothing: 10 percent of 45 is 4, and 10 percent of 5 is 1 instead of 0.
  auto percent = [v](int base) { return std::max(base * v / 100, 1); };
  switch (key) {
    case 0:
      Hold(hero.atkBuff, percent(hero.GetBaseStat1()), atStart);
      return true;
    case 1:
      Hold(hero.defBuff, percent(hero.GetBaseStat2()), atStart);
      return true;
    case 2:
      Hold(hero.spdBuff, percent(hero.GetBaseStat3()), atStart);
      return true;
    case 3:
      Hold(hero.nlBuff, percent(hero.GetBaseStat4()), atStart);
      return true;
    case 4:
      // Health has no buff to hold, so the heal happens at the start only. Returning atStart
      // reports that later calls give nothing.
      if (atStart) hero.ChangeHp(percent(hero.GetMaxHp()));
      return atStart;
    case 5:
      Hold(hero.atkBuff, v, atStart);
      return true;
    case 6:
      Hold(hero.defBuff, v, atStart);
      return true;
    case 7:
      Hold(hero.spdBuff, v, atStart);
      return true;
    case 8:
      Hold(hero.nlBuff, v, atStart);
      return true;
    case 9:
      if (atStart) hero.ChangeHp(v);
      return atStart;
    case 10:
      Hold(hero.accuracyBuff, v, atStart);
      return true;
    case 11:
      Hold(hero.critBuff, v, atStart);
      return true;
    case 12:
      // No life steal outside a weapon: the share comes back as health each round.
      if (!atStart && hero.GetCurrentHp() > 0) hero.ChangeHp(percent(hero.GetMaxHp()));
      return !atStart;
    case 13:
      Hold(hero.pierceRateBuff, v, atStart);
      return true;
    default:
      return false;
  }
}

// ---- Resources ----

const std::array<FloorBattle::ResourceRow, 7>& FloorBattle::ResourceRows() {
  static const std::array<ResourceRow, 7> rows = {{
      {"秘境+攻击", 0.1f, "服下虎骨丹，攻击提升一成。"},
      {"秘境+防御", 0.1f, "披上软猬甲，防御提升一成。"},
      {"秘境+身法", 0.1f, "踏上轻云步，身法提升一成。"},
      {"秘境+内力", 0.1f, "吐纳灵气，内力提升一成。"},
      {"秘境+气血", 0.3f, "饮下山泉，伤势好了三成。"},
      {"秘境-气血", -0.1f, "误触机关，气血损失一成。"},
      {"秘境+怒气", 0.3f, "心神激荡，招式蓄力三成。"},
  }};
  return rows;
}

FloorBattle::ResourceSign FloorBattle::SignOf(std::string_view id) {
  if (!id.starts_with(kResourcePrefix)) return ResourceSign::None;
  const std::string_view rest = id.substr(kResourcePrefix.size());
  if (rest.starts_with(kRaiseText)) return ResourceSign::Raise;
  if (rest.starts_with(kLossText)) return ResourceSign::Loss;
  return ResourceSign::None;
}

std::string_view FloorBattle::EffectOf(std::string_view id) {
  switch (SignOf(id)) {
    case ResourceSign::Raise:
      // The view points into the caller's id, so it must not outlive that string.
      return id.substr(kResourcePrefix.size() + kRaiseText.size());
    case ResourceSign::Loss:
      return id.substr(kResourcePrefix.size() + kLossText.size());
    default:
      return {};
  }
}

std::shared_ptr<ItemData> FloorBattle::MakeResource(std::string_view id) {
  for (const ResourceRow& row : ResourceRows()) {
    if (row.id != id) continue;
    auto item = std::make_shared<ItemData>();
    item->id = std::string(row.id);
    item->rate = row.rate;
    item->desc = std::string(row.desc);
    item->noUse = true;
    return item;
  }
  return nullptr;
}

void FloorBattle::AddResources(BtlInfo& info, engine::Random& generator, int count) {
  const auto& rows = ResourceRows();
  for (int i = 0; i < count; ++i) {
    // One draw per resource, with repeats possible, so a floor may hold the same resource several
    // times.
    const ResourceRow& row = rows[static_cast<size_t>(generator.Next(0, static_cast<int>(rows.size())))];
    info.spreadItems.push_back(MakeResource(row.id));
  }
}

bool FloorBattle::ApplyResource(const ItemData& item, BtlUnit& hero) {
  UnitData* record = hero.GetUnitData();
  if (record == nullptr || SignOf(item.id) == ResourceSign::None) return false;
  const std::string_view effect = EffectOf(item.id);
  const float v = item.rate;
  // The rate carries the direction: a negative one makes the share negative. The sign inside the
  // id only serves to recognise the item.
  auto share = [v](int value) { return trunc::ToInt(static_cast<double>(v) * value); };
  if (effect == kStatEffects[0]) {
    hero.AddAtkBuff(share(record->GetStat1()));
  } else if (effect == kStatEffects[1]) {
    hero.AddDefBuff(share(record->GetStat2()));
  } else if (effect == kStatEffects[2]) {
    hero.AddSpdBuff(share(record->GetStat3()));
  } else if (effect == kStatEffects[3]) {
    hero.AddNlBuff(share(record->GetStat4()));
  } else if (effect == kHealthEffect) {
    const int now = record->GetCurrentHp();
    // A gain is a share of what is missing and a loss is a share of what is left. At 100 of 200
    // health, a rate of 0.3 heals 30; at 80 health, a rate of -0.1 takes 8.
    record->ChangeHp(v > 0.0f ? share(record->GetMaxHp() - now) : share(now));
    hero.RefreshHpBar();
  } else if (effect == kChargeEffect) {
    hero.BoostCharge(v);
  } else {
    return false;
  }
  return true;
}

}  // namespace game
