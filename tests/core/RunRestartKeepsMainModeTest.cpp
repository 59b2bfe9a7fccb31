#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/RunState.h"
#include "data/ItemData.h"
#include "data/SaveFile.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "game/SettingsPanel.h"
#include "online/AndroidBridge.h"
#include "online/ServerSession.h"
#include "support/GameReset.h"

namespace game {
namespace {

// A restart of the second mode wipes its run and nothing of the main mode: every entry that
// stood in the store before the run began is still there, unchanged, under its real key.
class RunRestartKeepsMainMode : public test::ResetTest {
 protected:
  void SetUp() override { ServerSession::serverId = "s1"; }
  static engine::Prefs& Store() { return engine::Prefs::Get(); }
  static std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> all;
    for (const auto& key : Store().Keys()) {
      all[key] = Store().GetString(key, "") + "|" + std::to_string(Store().GetInt(key, -7));
    }
    return all;
  }
};

TEST_F(RunRestartKeepsMainMode, EveryMainModeEntryOutlivesTheRestart) {
  // The main mode's save, its backup and upload flag, and its settings.
  const std::string saveKey = std::string(SaveFile::kSaveKey) + ServerSession::serverId;
  Store().SetString(saveKey, "enciphered save text");
  Store().SetString(std::string(SaveFile::kBackupKey) + ServerSession::serverId, "older text");
  Store().SetInt(std::string(SaveFile::kUploadFlagKey), 1);
  SettingsPanel::SetSoundOn(false);
  SettingsPanel::SetMusicOn(false);
  Store().SetInt(std::string(SettingsPanel::kSpeedKey), 2);
  const auto mainMode = Snapshot();
  ASSERT_GE(mainMode.size(), 6u);

  // A run with members, stones, a stored ready time and a special item.
  RunState& run = RunState::GetInstanceRun();
  auto team = run.GetTeam();
  ASSERT_TRUE(team);
  run.unitListDirty = true;
  run.FlushPendingPrefs();
  run.AddBaoShi(3);
  run.SetRewardReadyTicks(99);
  auto item = std::make_shared<ItemData>();
  run.RegisterSpecialItem(item);
  Store().SetString(item->prefsKey, "special");
  Store().SetString(std::string(RunState::kTeamKey), team->ToHashtable().dump());
  ASSERT_GT(Store().Keys().size(), mainMode.size());

  RunState::ClearRunEntries();

  EXPECT_EQ(Snapshot(), mainMode);
  EXPECT_FALSE(SettingsPanel::IsSoundOn());
  EXPECT_FALSE(SettingsPanel::IsMusicOn());
}

}  // namespace
}  // namespace game
