#pragma once

// The battle screen of the game scene, built in code, with a main controller holding a
// player record and its hero, the operation panel and the story task. The resource cache
// is reloaded so the points find their move button's template.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BtlAI.h"
#include "battle/BtlCtl.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlScene.h"
#include "battle/BtlUIHandle.h"
#include "battle/BtlUnit.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/ResCache.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "missions/BtlInfo.h"
#include "story/BtlStoryTask.h"
#include "story/TaskManager.h"
#include "support/GameReset.h"
#include "world/CtyMgr.h"

namespace game::test {

class BattleSceneTest : public ResetTest {
 protected:
  static constexpr int64_t kBattleClockStart = 1'700'000'000'000;
  void SetUp() override {
    // A battle start seeds its generator from the device clock: a manual one makes the
    // draws the same on every run and in every order.
    engine::Device::Get().UseManualClock(kBattleClockStart);
    RegisterBattleTemplates();
    canvas = engine::Object::Create("Canvas");
    ctl = canvas->CreateChild("GameCtl")->AddComponent<GameCtl>();
    ctl->playerData = std::make_shared<PlayerData>();
    player = ctl->playerData.get();
    player->gameCtl = ctl;
    hero = std::make_shared<UnitData>();
    hero->unitId = std::string(BtlInfo::kHeroKey);
    hero->isPlayerUnit = true;
    hero->SetHpPoints(1000, true);
    hero->bag = std::make_shared<Bag>();
    player->hero = hero;
    battle = BuildBattleScreen(canvas);
    battle->gameCtl = ctl;
    ctl->btlCtl = battle;
    BtlUIHandle::Construct(battle);
    battle->btlStoryTask = BtlStoryTask::Create(ctl);
    CtyMgr::GetInstanceCty().SetGameCtl(ctl);
    TaskManager::GetTaskManager().SetGameCtl(ctl);
    BtlCtl::animationOn = false;
    engine::Engine::Get().Step(1.0 / 60);
  }

  std::shared_ptr<BtlInfo> Info(BtlInfo::Type kind = BtlInfo::Type::Normal, const std::string& place = "某地") {
    auto info = BtlInfo::MakeBtlInfo(ctl, place, 1, kind);
    info->BuildEnemyLists();
    return info;
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Step(1.0 / 60);
  }
  BtlMapPoint* Point(const std::string& name) const {
    for (const auto& ref : battle->scenerys) {
      if (BtlMapPoint* p = ref.Get(); p != nullptr && p->GetObject()->Name() == name) return p;
    }
    return nullptr;
  }
  // A unit of the battle on a side, standing on a point (none: not placed).
  BtlUnit* Unit(const std::string& id, BtlMapPoint* at, std::shared_ptr<UnitData> record = nullptr) {
    if (!record) {
      record = std::make_shared<UnitData>();
      record->unitId = id;
      record->SetHpPoints(500, true);
      record->bag = std::make_shared<Bag>();
    }
    engine::Object* obj = engine::Object::Create(id, battle->GetObject());
    auto* unit = obj->AddComponent<BtlUnit>();
    unit->id = id;
    battle->AddUnit(unit, nullptr);
    unit->SetUnitRecord(record);
    unit->btlAI = std::make_shared<BtlAI>(unit);
    if (at != nullptr) unit->SetPlace(at);
    return unit;
  }
  BtlUnit* FieldHero(BtlMapPoint* at) {
    BtlUnit* unit = Unit("hero", at, hero);
    battle->mHero = unit;
    unit->btlAI->isAuto = false;  // in the player's hands, as fielding leaves it
    return unit;
  }

  engine::Object* canvas = nullptr;
  GameCtl* ctl = nullptr;
  PlayerData* player = nullptr;
  std::shared_ptr<UnitData> hero;
  BtlCtl* battle = nullptr;
};

}  // namespace game::test
