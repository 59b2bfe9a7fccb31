// Battles that a caller starts directly: the player's group by kind, the random defenders
// of assaults and rescues, a deserter's party, then Action_StartBattle.

#include <algorithm>

#include "core/GameCtl.h"
#include "core/MsgCenter.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "missions/BaoweiWave.h"
#include "missions/BtlInfo.h"
#include "missions/WaveManager.h"
#include "world/CtyInfo.h"
#include "world/SectMgr.h"

namespace game {

namespace {

// Copies a range of views into a list that owns its strings.
BtlInfo::KeyList ToKeys(const auto& views) { return BtlInfo::KeyList(views.begin(), views.end()); }

// These kinds get full enemy lists wherever they are fought; for the remaining default kinds the
// place name decides.
bool IsContestKind(BtlInfo::Type kind) {
  return kind == BtlInfo::Type::LeiTai || kind == BtlInfo::Type::BiWu || kind == BtlInfo::Type::WeiBu;
}

// The follower deserts at his place: he leads a group of his own and, with the hero past
// level 6 and a lucky draw, others of the sect go with him.
void AddDeserterGroup(BtlInfo& info, const PlayerData& player) {
  // The text holds the deserter's key, the marker, then the place where he waits. Without the
  // marker there is no deserter, and the place must match the battle's exactly.
  const size_t bar = player.deserterText.find(BtlInfo::kCountMarker);
  if (bar == std::string::npos) return;
  const std::string key = player.deserterText.substr(0, bar);
  if (player.deserterText.substr(bar + BtlInfo::kCountMarker.size()) != info.placeName) return;
  BtlInfo::KeyList party{key};
  // Refers to the list behind the shared pointer, so it stays valid when AddEnemyGroup adds to the
  // groups later. The groups must not be empty here.
  BtlInfo::KeyList& own = *info.groups.front();
  const int heroLevel = player.hero ? player.hero->GetLevel() : 1;
  // At level 7 the draw must be below 37. At level 6 or lower nothing is drawn and he comes alone.
  if (heroLevel > 6 && Utils::RandomInt(0, 100) < heroLevel + 30) {
    for (const std::string& id :
         WaveManager::GetWaveManager().GetSectOpponentIds(std::string(BtlInfo::kOwnSectKey), true, 0)) {
      if (id == key) continue;
      party.push_back(id);
      // Whoever goes over leaves the player's group, or the same person would stand on both sides.
      if (auto it = std::find(own.begin(), own.end(), id); it != own.end()) own.erase(it);
    }
  }
  // Needed even when the draw failed, because the deserter himself never fights for the player
  // here.
  if (auto it = std::find(own.begin(), own.end(), key); it != own.end()) own.erase(it);
  info.AddEnemyGroup(party);
  info.groupLabels[1] = std::string(BtlInfo::kOwnSectKey);
}

}  // namespace

// Strength grows with the progress number: 0 gives 4 picks and no extra, 100 gives 9 and 3, and
// from 220 on it stays at 14 and 4. A rescue gets a new group for them, an assault adds them to
// the place's own units, and other kinds are left unchanged.
void BtlInfo::AddRandomDefenders(GameCtl* ctl, BtlInfo& info, Type battleKind) {
  GameCtl* main = ctl != nullptr ? ctl : GameCtl::instance.Get();
  // A progress number below 0 is a broken record: it counts as none.
  const int n = std::max(0, main != nullptr && main->playerData ? main->playerData->GetNumberText78() : 0);
  const int picks = n >= 220 ? 14 : n / 20 + 4;
  const int extra = n >= 150 ? 4 : n / 30;
  KeyList* target = nullptr;
  if (battleKind == Type::JiuYuan) {
    info.groups.push_back(std::make_shared<KeyList>());
    target = info.groups.back().get();
  } else if (battleKind == Type::GongDa) {
    target = info.placeUnits.get();
  }
  if (target == nullptr) return;
  // A generator already in the info carries on with its sequence; a missing one is created once
  // and kept there.
  if (!info.random) info.random.emplace(0);
  AddRandomPicks(*info.random, picks, *target, ToKeys(kDefenderPool));
  // Must follow the random picks, because the size is read after them: with 9 keys in the list and
  // an extra of 3, the number passed is 13.
  AddDistinctPicks(*info.random, extra + static_cast<int>(target->size()) + 1, *target, ToKeys(kDistinctDefenderPool));
}

std::shared_ptr<BtlInfo> BtlInfo::MakeAndStartBattle(GameCtl* ctl, const std::string& place, int index, Type battleKind,
                                                     const std::string& extra) {
  return FillAndStartBattle(ctl, MakeBtlInfo(ctl, place, index, battleKind), extra);
}

// Fills the info in place, posts it and returns the same object. A null info comes back at once,
// with nothing posted and the map left open.
std::shared_ptr<BtlInfo> BtlInfo::FillAndStartBattle(GameCtl* ctl, std::shared_ptr<BtlInfo> info,
                                                     const std::string& extra) {
  if (!info) return info;
  GameCtl* main = ctl != nullptr ? ctl : GameCtl::instance.Get();
  const std::string place = info->placeName;
  const Type battleKind = info->kind;
  info->extraText = extra;
  // Static, because the reference below may be bound to it when there is no player data.
  static const PlayerData kNoPlayer;
  const PlayerData& player = main != nullptr && main->playerData ? *main->playerData : kNoPlayer;
  engine::Random fallback(0);
  engine::Random& shared = main != nullptr ? main->globaRandom : fallback;

  switch (battleKind) {
    case Type::GongDa: {
      info->ApplySaveFlags(player);
      const auto city = main != nullptr ? main->FindMapCityInfo(place) : nullptr;
      // State 2 means that outsiders hold the place, so only then do random defenders join its
      // units.
      if (city && city->battleState == 2) {
        if (main != nullptr) main->RollDailyEvent();
        AddRandomDefenders(main, *info, Type::GongDa);
        Utils::ShuffleWith(shared, *info->placeUnits);
      }
      // Inserted after the shuffle, so the captain stays first.
      info->placeUnits->insert(info->placeUnits->begin(), std::string(kCaptainKey));
      // A place with no home of its own is led by the captain who holds it.
      if (info->leaderKey.empty()) info->leaderKey = std::string(kCaptainKey);
      break;
    }
    case Type::JiuYuan: {
      if (main != nullptr) main->RollDailyEvent();
      // The player's group has to exist before the defenders add theirs: the code below takes the
      // front group as the player's and group 1 as the attackers.
      info->AddLimitedPlayerGroup(player, 1, nullptr);
      AddRandomDefenders(main, *info, Type::JiuYuan);
      KeyList& own = *info->groups.front();
      KeyList others;
      // Generic units side with the player, while named ones may turn against him. placeUnits
      // itself is only read.
      for (const std::string& key : *info->placeUnits) {
        if (IsGenericKey(key)) {
          own.push_back(key);
        } else {
          others.push_back(key);
        }
      }
      Utils::ShuffleWith(shared, others);
      // The higher the player's value, the fewer named units change sides: at 75 half of them do,
      // so 4 of 8. From 150 on none do, and the clamp keeps a negative value from taking more than
      // there are.
      const float share = 1.0f - static_cast<float>(player.GetBaseWithLeaderValue()) / 150.0f;
      const int moved =
          std::clamp(static_cast<int>(static_cast<float>(others.size()) * share), 0, static_cast<int>(others.size()));
      KeyList& attackers = *info->groups[1];
      attackers.insert(attackers.end(), others.begin(), others.begin() + moved);
      // Replaces the caller's text; the siege handler puts this count into its rescue line.
      info->extraText = std::to_string(moved);
      Utils::ShuffleWith(shared, attackers);
      // The captain goes second, behind the first own unit, or first if the list is empty.
      own.insert(own.begin() + std::min<size_t>(1, own.size()), std::string(kCaptainKey));
      break;
    }
    case Type::Fangshou: {
      info->ApplySaveFlags(player);
      WaveManager& waves = WaveManager::GetWaveManager();
      // The attack, met at the gate, moves into the defence slot until it is beaten off.
      if (waves.currWave && !waves.currWave->sectName.empty()) {
        // A defence already at wave 3 continues with 4; without one the count starts at 1.
        const int number = waves.defenceWave ? waves.defenceWave->waveNumber + 1 : 1;
        waves.StartDefenceWave(waves.currWave->sectName, 0, number);
      }
      // Read after the move, so it names the new wave's sect, or that of a defence already
      // running. With neither, an empty enemy group is still added.
      const std::string sect = waves.defenceWave ? waves.defenceWave->sectName : std::string();
      info->AddEnemyGroup(sect.empty() ? KeyList{} : waves.GetSectOpponentIds(sect, false, 0));
      waves.MarkWaveAnnounced();
      break;
    }
    case Type::GMF:
      info->AddLimitedPlayerGroup(player, 1, nullptr);
      break;
    default:
      if (IsContestKind(battleKind) || SectMgr::GetInstanceSect().IsSectName(place)) {
        info->BuildEnemyLists();
      } else {
        info->ApplySaveFlags(player);
      }
      // Only this branch can bring the deserter in; assaults, rescues, defences and GMF battles go
      // without him.
      AddDeserterGroup(*info, player);
      break;
  }

  if (main != nullptr) main->HideBigMap();
  MsgCenter::GetInstance().Post(MsgCenter::Type::Action_StartBattle, info);
  return info;
}

}  // namespace game
