#include "missions/FloorBattle.h"

#include <algorithm>

#include "core/Utils.h"
#include "data/UnitData.h"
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
    value = Utils::ParseIntText(buff.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1));
  } catch (const InvalidValueError&) {
    return false;
  }
  keyIndex = static_cast<int>(found - kBuffKeys.begin());
  return value > 0;
}

namespace {

// Raises the buff to at least the amount (a start adds it; later it is only held).
void Hold(int& buff, int amount, bool atStart) {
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

}  // namespace game
