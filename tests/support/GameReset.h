#pragma once

// The one reset of the test binaries: every singleton and global of the engine and the
// game back to where a fresh process starts. A fixture derives from ResetTest (or
// ResetFixture<Base> for a parameterised one) and never resets anything by hand; a test
// that plays a restart of the game calls SimulateRestart(). A new singleton or global
// joins ResetAll here.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/BtlCtl.h"
#include "battle/FloatingNumber.h"
#include "battle/JumpText.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/GameSound.h"
#include "core/MsgCenter.h"
#include "core/RedPointCtl.h"
#include "core/ResCache.h"
#include "core/RunState.h"
#include "core/StaticTuning.h"
#include "core/Utils.h"
#include "data/SaveFile.h"
#include "engine/Ads.h"
#include "engine/AndroidSide.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameServices.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Sound.h"
#include "game/SubsystemLinks.h"
#include "items/BattleItemRules.h"
#include "items/CultivationTable.h"
#include "items/ItemDb.h"
#include "items/ShopStockTable.h"
#include "missions/BattleScenarioLink.h"
#include "missions/WaveManager.h"
#include "online/AdsManager.h"
#include "online/AndroidBridge.h"
#include "online/NativeCallBridge.h"
#include "online/ServerSession.h"
#include "skills/SkillAssigner.h"
#include "story/BattleTaskLink.h"
#include "story/PlotTrigger.h"
#include "story/StoryManager.h"
#include "story/TaskDefs.h"
#include "story/TaskManager.h"
#include "story/TowerTrialScript.h"
#include "world/CtyMgr.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game::test {

// The shared battle generator's seed after a reset, so no test draws from a clock seed.
inline constexpr uint64_t kResetSharedSeed = 0x5eed;

// What a restart of the game on the same device begins anew: all but the device, the
// settings store and the hub's listeners (once the scene is gone, those left are the
// test's own recorders). Scene objects go first, so their destroy hooks still find the
// managers.
inline void ResetProcessState() {
  // Engine: pending web calls, the scene, routines, tweens, time, then its services.
  engine::Http::Get().CancelAll();
  engine::Http::Get().SetOneAtATime(false);
  engine::Engine::Get().Reset();
  engine::Resources::Clear();
  engine::Sound::Get().Reset();
  engine::Ads::Get().Reset();
  engine::AndroidSide::Get().Reset();
  engine::GameServices::Get().Reset();
  engine::Random::Global() = engine::Random();
  engine::Log::Clear();

  // Game globals and hooks.
  GameSound::Install(nullptr);
  GameSound::InstallSwitch(nullptr);
  // The links of the lower folders to the higher ones, as the start-up installs them.
  InstallSubsystemLinks();
  GameGlobals::ResetFlags();
  GameGlobals::versionText = std::string(GameGlobals::kBuildVersion);
  StaticTuning::ResetForTests();
  TowerTrialScript::bagAllowed = true;
  TowerTrialScript::runActive = false;
  BtlCtl::animationOn = true;
  JumpText::effectsOn = true;
  FloatingNumber::ForgetPrevious();
  // The item rules battles use, as the start-up installs them.
  InstallBattleItemRules();
  // The task and story calls battles make, as the start-up installs them.
  InstallBattleTaskLink();
  // The scenario handlers battles call, as the start-up installs them.
  InstallBattleScenarioLink();
  GameCtl::instance = nullptr;
  RedPointCtl::instance = nullptr;
  ServerSession::instance = nullptr;
  ServerSession::serverId.clear();
  ServerSession::serverName.clear();
  Utils::ResetSharedRandom(kResetSharedSeed);

  // Single instances: each made afresh on its next use.
  ResCache::ResetForTests();
  AndroidBridge::ResetForTests();
  RunState::ResetInstance();
  SaveFile::ResetInstance();
  SectMgr::ResetInstance();
  CtyMgr::ResetInstance();
  TaskManager::ResetInstance();
  TaskDefs::ResetInstance();
  PlotTrigger::ResetInstance();
  PlotTrigger::ClearEventMakers();
  StoryManager::SetSceneMaker(nullptr);
  PersonFactory::ResetInstance();
  WaveManager::ResetInstance();
  ShopStockTable::ResetInstance();
  ItemDb::ResetInstance();
  {
    nlohmann::ordered_json fresh = nlohmann::ordered_json::object();
    CultivationTable::Construct()->WriteToTable(fresh);
    CultivationTable::GetInstance().ReadFromTable(fresh);
  }
  SkillAssigner::ResetInstance();
  AdsManager::ResetInstance();
  NativeCallBridge::ResetInstance();
}

// A fresh process on a fresh device: the above, no listener on the hub, the device
// (clock, screen, data folder) and an empty in-memory settings store.
inline void ResetAll() {
  ResetProcessState();
  MsgCenter::GetInstance().ClearListeners();
  engine::Device::Get().Reset();
  engine::Prefs::Install(nullptr);
}

// The game quits and starts again on the same device: the settings store and the device
// (its clock included) are kept, everything else begins anew.
inline void SimulateRestart() { ResetProcessState(); }

// Fixture base: a full reset before each test (in the constructor, so that members such
// as message recorders are made after it) and again at its teardown (while the members
// that destroy hooks may still use are alive). A derived TearDown calls this one last.
template <class Base = ::testing::Test>
class ResetFixture : public Base {
 protected:
  ResetFixture() { ResetAll(); }
  void TearDown() override { ResetAll(); }
};

using ResetTest = ResetFixture<>;

}  // namespace game::test
