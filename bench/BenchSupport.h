#pragma once

// What the benchmarks share: a fresh headless process state for each case (the shared
// reset of the tests, a manual clock, seeded random sources, an in-memory settings store),
// the resident memory of the process, and a battle screen with a strong hero that fights
// by itself against a side of seven.
//
//   bench::Fresh();
//   bench::BattleScene scene;
//   scene.Start();                       // paused until the first frame
//   long frames = scene.RunToEnd();      // frames of 1/60 s until EndBattle

#include <unistd.h>

#include <any>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "battle/BtlCtl.h"
#include "battle/BtlScene.h"
#include "battle/BtlUIHandle.h"
#include "core/GameCtl.h"
#include "core/MsgCenter.h"
#include "data/Bag.h"
#include "data/EquipItem.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/MemoryPrefs.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "missions/BtlInfo.h"
#include "online/ArenaChampionPanel.h"
#include "online/OnlineKeys.h"
#include "story/BtlStoryTask.h"
#include "story/TaskManager.h"
#include "support/GameReset.h"
#include "world/CtyMgr.h"

namespace bench {

constexpr double kFrame = 1.0 / 60;
constexpr long kMegabyte = 1024 * 1024;

// Where the game's servers would be: port 0 of this machine, which nothing can listen on,
// so every request fails at once. Left at their defaults, a server another program runs
// there would answer (or stall: the front-end waits up to 10 s a frame for a reply) and
// change what each run does.
inline void NoServers() {
  engine::Prefs& prefs = engine::Prefs::Get();
  for (std::string_view key : {game::OnlineKeys::kBaseUrlSetting, game::OnlineKeys::kBaseUrl2Setting})
    prefs.SetString(std::string(key), "http://127.0.0.1:0/game/");
  for (std::string_view key : {game::OnlineKeys::kDownloadUrlSetting, game::OnlineKeys::kDownloadUrl2Setting,
                               game::ArenaChampionPanel::kQuerySetting, game::ArenaChampionPanel::kQuery2Setting,
                               game::ArenaChampionPanel::kUploadSetting, game::ArenaChampionPanel::kUpload2Setting})
    prefs.SetString(std::string(key), "http://127.0.0.1:0/arena/");
}

// A fresh process on a fresh device, with the clock and random sources every run starts from.
inline void Fresh() {
  game::test::ResetAll();
  engine::Prefs::Install(std::make_unique<engine::MemoryPrefs>());
  NoServers();
  engine::Device::Get().UseManualClock(1767225600000);
  engine::Device::Get().SetUtcOffsetMinutes(0);
  engine::Random::Global().Seed(20261230);
  game::Utils::ResetSharedRandom(20261230);
}

inline void Frames(long n) {
  for (long i = 0; i < n; ++i) engine::Engine::Get().Step(kFrame);
}

// Resident bytes of this process, -1 when /proc cannot tell.
inline long ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  long size = 0, resident = -1;
  if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = -1;
  std::fclose(f);
  return resident < 0 ? -1 : resident * sysconf(_SC_PAGESIZE);
}

// The battle screen of the game scene with a player record and its hero; the hero and six
// allies against a side of seven, played automatically with the battle's animations on.
struct BattleScene {
  static constexpr int kSide = 7;
  static constexpr const char* kPlace = "洛阳城";

  BattleScene() {
    game::RegisterBattleTemplates();
    canvas = engine::Object::Create("Canvas");
    ctl = canvas->CreateChild("GameCtl")->AddComponent<game::GameCtl>();
    ctl->playerData = std::make_shared<game::PlayerData>();
    player = ctl->playerData.get();
    player->gameCtl = ctl;
    hero = std::make_shared<game::UnitData>();
    hero->unitId = std::string(game::BtlInfo::kHeroKey);
    hero->isPlayerUnit = true;
    hero->bag = std::make_shared<game::Bag>();
    player->hero = hero;
    battle = game::BuildBattleScreen(canvas);
    battle->gameCtl = ctl;
    ctl->btlCtl = battle;
    game::BtlUIHandle::Construct(battle);
    battle->btlStoryTask = game::BtlStoryTask::Create(ctl);
    game::CtyMgr::GetInstanceCty().SetGameCtl(ctl);
    game::TaskManager::GetTaskManager().SetGameCtl(ctl);
    // The main controller routes every message, as its set-up has it do.
    game::MsgCenter::GetInstance().AddListener(listener);
    engine::Engine::Get().Step(kFrame);
  }
  ~BattleScene() { game::MsgCenter::GetInstance().RemoveListener(listener); }
  BattleScene(const BattleScene&) = delete;
  BattleScene& operator=(const BattleScene&) = delete;

  // A new battle of the same kind; the hero is made whole again.
  void Start() {
    using Keys = game::BtlInfo::KeyList;
    const std::string generic = game::BtlInfo::GenericKey(kPlace);
    auto info = game::BtlInfo::MakeBtlInfo(ctl, kPlace, 1, game::BtlInfo::Type::Normal);
    info->AddPlayerGroupWith(*player, false, Keys(kSide - 1, generic));
    info->AddEnemyGroup(Keys(kSide, generic));
    hero->atkPoints = 150;
    hero->accuracy = 200;
    hero->SetHpPoints(5000, true);
    hero->hpPercent = 100;
    if (hero->bag->carriedItems.empty()) {
      auto sword = std::make_shared<game::EquipItem>();
      sword->weaponKind = game::SkillEnum::Jian;
      hero->bag->carriedItems.push_back(sword);
    }
    engine::Prefs::Get().SetInt(std::string(game::BtlCtl::kAutoBattleKey), 1);
    battle->StartBattle(info);
  }

  // Frames until the battle ended, at most limit; the frames run.
  long RunToEnd(long limit = 60L * 60 * 60) {
    long n = 0;
    while (n < limit && !battle->IsBattleEnded()) {
      engine::Engine::Get().Step(kFrame);
      ++n;
    }
    return n;
  }

  engine::Object* canvas = nullptr;
  game::GameCtl* ctl = nullptr;
  game::PlayerData* player = nullptr;
  std::shared_ptr<game::UnitData> hero;
  game::BtlCtl* battle = nullptr;
  game::MessageDelegate listener{[this](game::MsgCenter::Type t, const std::any& p) { ctl->DispatchMessage(t, p); }};
};

}  // namespace bench
