// The main controller's creation and the set-up of a run.

#include <gtest/gtest.h>

#include <optional>
#include <typeinfo>

#include "battle/BtlItemRules.h"
#include "battle/BtlScenarioLink.h"
#include "battle/BtlTaskLink.h"
#include "core/CoreKeys.h"
#include "core/GameCtlTestSupport.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/UnitData.h"
#include "engine/AudioSource.h"
#include "engine/Text.h"
#include "game/SettingsPanel.h"

namespace game::test {
namespace {

// The length matters as well as the match with the record's owner: its 6 characters enter the seed
// base worked out below.
constexpr const char* kUs = "tester";

// Unlike the fixtures of the run and time tests, this one leaves the hint flag unset, so that the
// hint itself can be tested. The user setting must be written before the scene loads, because
// set-up compares it with the owner in the stored record.
class GameCtlSetUp : public GameCtlFixture {
 protected:
  void SetUp() override {
    GameCtlFixture::SetUp();
    engine::Prefs::Get().SetString(std::string(GameCtl::kUsSetting), kUs);
  }

  // Builds a new game's record with no controller attached. The owner equals the user setting, so
  // set-up accepts the record; tests that want a refusal change the owner or the version
  // afterwards.
  std::shared_ptr<PlayerData> OwnedRecord() {
    auto record = std::make_shared<PlayerData>();
    record->StartNewGame(nullptr);
    record->ownerUserId = kUs;
    return record;
  }

  // An item missing from the bag counts as 0, so a gift that was not given fails as a wrong number
  // and not as a null access.
  static int Count(const Bag& bag, const std::string& id) {
    auto item = bag.FindItemAnyList(id, 1);
    return item ? item->count : 0;
  }
};

// An empty stored value means that the setting is not written at all, which is a different case
// from a stored 0.
struct SpeedCase {
  std::optional<int> stored;
  float expected;
};

class SpeedIndex : public GameCtlSetUp, public ::testing::WithParamInterface<SpeedCase> {};

// The scale is first set to 0.5, which no known index gives. Reading 0.5 afterwards shows that the
// index was ignored, as for 3 and -1, while a setting that was never stored gives 1.6, the same as
// index 1.
TEST_P(SpeedIndex, SetsTheTimeScaleOnlyForKnownIndexes) {
  const SpeedCase c = GetParam();
  if (c.stored) engine::Prefs::Get().SetInt(std::string(SettingsPanel::kSpeedKey), *c.stored);
  engine::Time::SetScale(0.5f);
  LoadGame();
  EXPECT_FLOAT_EQ(engine::Time::Scale(), c.expected);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}

INSTANTIATE_TEST_SUITE_P(Table, SpeedIndex,
                         ::testing::Values(SpeedCase{std::nullopt, 1.6f}, SpeedCase{0, 1.0f}, SpeedCase{1, 1.6f},
                                           SpeedCase{2, 2.4f}, SpeedCase{3, 0.5f}, SpeedCase{-1, 0.5f}));

// The volume is set whether or not the music plays, so a player that is started later already has
// it.
TEST_F(GameCtlSetUp, MusicSwitchedOffStopsThePlayerWhichStillGetsHalfVolume) {
  engine::Prefs::Get().SetString(std::string(SettingsPanel::kMusicKey), std::string(SettingsPanel::kMusicOffText));
  GameCtl* ctl = LoadGame();
  ASSERT_NE(ctl, nullptr);
  EXPECT_FALSE(ctl->mBgAs->IsPlaying());
  EXPECT_FLOAT_EQ(ctl->mBgAs->Volume(), 0.5f);
  EXPECT_TRUE(AndroidBridge::GetInstance().inited);
}

// Battles reach the item rules (drops with affixes, trained and treasure tables, the items
// spread on the map) only through the hooks the start-up installs.
TEST_F(GameCtlSetUp, StartUpInstallsTheItemRulesBattlesUse) {
  // The hooks are global and may still be filled from earlier. Emptying them first means that the
  // ones found below were put there by this registration.
  BtlItemRules::Get() = BtlItemRules{};
  RegisterGameScenes();
  const BtlItemRules& rules = BtlItemRules::Get();
  EXPECT_TRUE(rules.addDrop && rules.trainedTable && rules.withTreasure && rules.withCarried && rules.makeItem);
}

// The same for the tasks and the story a battle counts for and talks through.
TEST_F(GameCtlSetUp, StartUpInstallsTheTaskLinkBattlesUse) {
  // Cleared for the same reason as the item rules. The check joins the hooks with &&, so one that
  // is left empty is enough to fail it.
  BtlTaskLink::Get() = BtlTaskLink{};
  RegisterGameScenes();
  const BtlTaskLink& link = BtlTaskLink::Get();
  EXPECT_TRUE(link.onEnemyKilled && link.countKillGoals && link.countTaskProgress && link.completePlaceTask &&
              link.addTaskEnemyGroups && link.taskItems && link.currentTask && link.homeTaskHeld &&
              link.takeNextQueuedTaskId && link.dropTask && link.showTalk && link.talkPlaying && link.clearTalk &&
              link.trialRunning);
}

// And the scenario handlers' link: the base one, a battle with no handler, is replaced.
TEST_F(GameCtlSetUp, StartUpInstallsTheScenarioLinkBattlesUse) {
  // Installing null brings the base link back, which the typeid check confirms. typeid on a
  // reference to a polymorphic object gives its dynamic type, so the later comparison tells a
  // derived link from the base one. The link is fetched again after the registration, since the
  // earlier reference still names the old object.
  BtlScenarioLink::Install(nullptr);
  const BtlScenarioLink& base = BtlScenarioLink::Get();
  ASSERT_EQ(typeid(base), typeid(BtlScenarioLink));
  RegisterGameScenes();
  const BtlScenarioLink& installed = BtlScenarioLink::Get();
  EXPECT_NE(typeid(installed), typeid(BtlScenarioLink));
}

TEST_F(GameCtlSetUp, BootSceneLoadsTheGameSceneAndTheRunStarts) {
  std::string_view first = RegisterGameScenes();
  engine::SceneManager::LoadScene(std::string(first));
  // The boot scene needs a few frames to hand over to the game scene, so the active scene is
  // checked only after a short run.
  engine::Engine::Get().RunFor(0.2);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), kGameSceneName);
  // The login screen waits; the run starts when the login ends.
  ASSERT_NE(GameCtl::instance, nullptr);
  EXPECT_FALSE(GameCtl::instance->running);
  EndLogin();
  ASSERT_NE(GameCtl::instance, nullptr);
  EXPECT_TRUE(GameCtl::instance->running);
  EXPECT_EQ(MsgCenter::GetInstance().ListenerCount(), 1u);
  // The main screen's texts are filled.
  EXPECT_EQ(GameCtl::instance->textDay->text, "0年1月1日0时");
  EXPECT_EQ(GameCtl::instance->textYL->text.find("1000") != std::string::npos, true);
}

// The stored record has no hero, so set-up has to create one and its bag before the start item and
// the gift can be put in. The day stamp then holds the server time of the gift, which keeps a
// second gift from coming on the same date.
TEST_F(GameCtlSetUp, ASaveWithoutAHeroGetsOneWithTheStartItemAndTheDailyGift) {
  StoreSave(OwnedRecord());
  GameCtl* ctl = LoadGame();
  ASSERT_NE(ctl, nullptr);
  ASSERT_TRUE(ctl->running);
  auto hero = ctl->GetPlayerUnit();
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->GetStoredInt47(), 0);
  ASSERT_TRUE(hero->bag);
  EXPECT_EQ(Count(*hero->bag, std::string(GameCtl::kStartItemId)), 1);
  EXPECT_EQ(Count(*hero->bag, std::string(GameCtl::kGiftItemA)), 5);
  EXPECT_EQ(Count(*hero->bag, std::string(GameCtl::kGiftItemB)), 5);
  EXPECT_EQ(ctl->playerData->dayStamp, kServerTime);
}

// A base of 0 means not yet set, so set-up works it out from the record. The expected values are
// 18 + 86 x 86 = 7414 for the first generator and 18 + 4 x 17 x 17 = 1174 for the second.
TEST_F(GameCtlSetUp, TwoSetUpsOfOneSaveSeedTheGeneratorsAlike) {
  auto record = OwnedRecord();
  record->rollBase = 0;
  record->entryRecords = {"a|0|1", "b|0|1", "c|0|1"};
  record->numTextA = "41";
  record->rollExtra = 17;
  StoreSave(record);

  uint32_t first[2]{};
  for (int run = 0; run < 2; ++run) {
    // Each pass starts from a full reset, so the second cannot inherit generator state from the
    // first. The clock, login, user setting and save are then put back to the same values, leaving
    // the seeds as the thing under test.
    ResetAll();
    engine::Device::Get().UseManualClock(kServerTime * 1000);
    LogIn();
    engine::Prefs::Get().SetString(std::string(GameCtl::kUsSetting), kUs);
    StoreSave(record);
    GameCtl* ctl = LoadGame();
    ASSERT_NE(ctl, nullptr);
    // Base: 6 characters of owner id times 3 entry records.
    EXPECT_EQ(ctl->playerData->rollBase, 18);
    uint64_t globa = 0, gmf = 0;
    // Calling this again on the loaded record is harmless to the result: the base is 18 by now,
    // and a base other than 0 is kept.
    GameCtl::SeedValues(*ctl->playerData, globa, gmf);
    EXPECT_EQ(globa, 18u + 86u * 86u);
    EXPECT_EQ(gmf, 18u + 4u * 17u * 17u);
    const uint32_t draws[2] = {ctl->globaRandom.NextU32(), ctl->gmfRandom.NextU32()};
    if (run == 0) {
      first[0] = draws[0];
      first[1] = draws[1];
    } else {
      EXPECT_EQ(draws[0], first[0]);
      EXPECT_EQ(draws[1], first[1]);
    }
  }
}

// Worked out anew, the base would be 3 characters x 1 entry record = 3. Since 500 is already
// there, it stays. The second seed equals the bare base because the record's extra value is left
// at its default.
TEST_F(GameCtlSetUp, ASetSeedBaseIsKept) {
  PlayerData data;
  data.rollBase = 500;
  data.ownerUserId = "abc";
  data.entryRecords = {"x|0|1"};
  uint64_t globa = 0, gmf = 0;
  GameCtl::SeedValues(data, globa, gmf);
  EXPECT_EQ(data.rollBase, 500);
  EXPECT_EQ(globa, 500u + 4u * 4u);  // numTextA "0": 2 x 2, squared
  EXPECT_EQ(gmf, 500u);
}

// The refusal comes before a hero is made or the run is marked as running, yet the controller
// still listens for messages and can show the tip. The tip must say that the save belongs to
// another account.
TEST_F(GameCtlSetUp, ARecordOfAnotherOwnerStopsTheSetUpWithATip) {
  auto record = OwnedRecord();
  record->ownerUserId = "someone-else";
  StoreSave(record);
  GameCtl* ctl = LoadGame();
  ASSERT_NE(ctl, nullptr);
  EXPECT_FALSE(ctl->running);
  EXPECT_FALSE(ctl->GetPlayerUnit());
  EXPECT_EQ(MsgCenter::GetInstance().ListenerCount(), 1u);
  ASSERT_TRUE(ctl->tipLayout->IsTipShowing());
  EXPECT_NE(ctl->tipLayout->ContentText().find("其他账号"), std::string::npos);
  // No upkeep runs.
  const int64_t last = ctl->lastTickTime;
  // Three seconds would be enough for several upkeep ticks in a running game, so an unchanged tick
  // time shows that upkeep is held back.
  RunFor(3.0);
  EXPECT_EQ(ctl->lastTickTime, last);
}

TEST_F(GameCtlSetUp, ARecordOfAnOlderVersionIsRefusedWithItsReason) {
  auto record = OwnedRecord();
  const std::string build = GameGlobals::versionText;
  // Both versions carry the strict marker and differ in the number before it, 1 in the save
  // against 2 in the build.
  record->saveVersion = "1_" + std::string(PlayerData::kStrictVersionMarker);
  GameGlobals::versionText = "2_" + std::string(PlayerData::kStrictVersionMarker);
  StoreSave(record);
  GameCtl* ctl = LoadGame();
  // The version text is global, so it is put back straight after the load, before an assertion can
  // leave the test early and pass the changed text on to later tests.
  GameGlobals::versionText = build;
  ASSERT_NE(ctl, nullptr);
  EXPECT_FALSE(ctl->running);
  EXPECT_NE(ctl->tipLayout->ContentText().find("版本过旧"), std::string::npos);
}

// The hint is due after two seconds; 2.2 leaves room for the frame steps. The flag is stored once
// the hint has been shown, and the same key also names the child object that holds this hint.
TEST_F(GameCtlSetUp, TheOneTimeHintShowsAfterTwoSecondsOnce) {
  GameCtl* ctl = LoadGame();
  ASSERT_NE(ctl, nullptr);
  EXPECT_FALSE(ctl->jcTr->ActiveSelf());
  RunFor(2.2);
  EXPECT_TRUE(ctl->jcTr->ActiveSelf());
  EXPECT_TRUE(ctl->jcTr->Find(GameCtl::kHintFlagKey)->ActiveSelf());
  EXPECT_EQ(engine::Prefs::Get().GetInt(std::string(GameCtl::kHintFlagKey), 0), 1);
  ctl->HideJcPanel();
  EXPECT_FALSE(ctl->jcTr->ActiveSelf());
}

TEST_F(GameCtlSetUp, TheHintFlagAlreadySetStartsNoHint) {
  engine::Prefs::Get().SetInt(std::string(GameCtl::kHintFlagKey), 1);
  GameCtl* ctl = LoadGame();
  RunFor(3.0);
  EXPECT_FALSE(ctl->jcTr->ActiveSelf());
}

TEST_F(GameCtlSetUp, AnUnreadableStoredSaveIsKeptAsideAndTheRunStartsAnewWithATip) {
  // The save's key ends with the server id, here s1. The backup key adds a running number to that,
  // so the first text put aside for this server ends in s1#1 and must equal the stored text
  // unchanged.
  const std::string key = std::string(SaveFile::kSaveKey) + "s1";
  engine::Prefs::Get().SetString(key, "not a cipher text!");
  GameCtl* ctl = LoadGame();
  ASSERT_NE(ctl, nullptr);
  EXPECT_EQ(engine::Prefs::Get().GetString(std::string(SaveFile::kBackupKey) + "s1#1"), "not a cipher text!");
  EXPECT_TRUE(ctl->running);
  EXPECT_TRUE(ctl->GetPlayerUnit());
  ASSERT_TRUE(ctl->tipLayout->IsTipShowing());
  EXPECT_NE(ctl->tipLayout->ContentText().find(std::string(SaveFile::kUnreadableTip)), std::string::npos);
  // The new game's save replaced the unreadable one and reads back.
  EXPECT_TRUE(SaveFile::GetInstanceSave().LoadSaveText("").has_value());
}

// A key of the wrong length would make the good save look damaged and move it aside.
TEST_F(GameCtlSetUp, ABadKeySettingStopsTheStartWithATipAndTouchesNoSave) {
  StoreSave(OwnedRecord());
  engine::Prefs& prefs = engine::Prefs::Get();
  const std::string key = std::string(SaveFile::kSaveKey) + "s1";
  const std::string stored = prefs.GetString(key);
  // The key's five characters are a wrong length. The tip has to name the setting so that the
  // player can find it, but must not repeat its value.
  prefs.SetString(std::string(CoreKeys::kCipherKeySetting), "k3y!5");
  GameCtl* ctl = LoadGame();
  RunFor(2.0);
  ASSERT_NE(ctl, nullptr);
  EXPECT_FALSE(ctl->running);
  // No record may exist at this point: a new game made here would be saved over the good one. The
  // stored text is compared whole, and the keys are searched for any backup.
  EXPECT_FALSE(SaveFile::GetInstanceSave().player);
  ASSERT_TRUE(ctl->tipLayout->IsTipShowing());
  EXPECT_NE(ctl->tipLayout->ContentText().find("cipher_key"), std::string::npos);
  EXPECT_EQ(ctl->tipLayout->ContentText().find("k3y!5"), std::string::npos);
  EXPECT_EQ(prefs.GetString(key), stored);
  for (const std::string& k : prefs.Keys()) EXPECT_FALSE(k.starts_with(SaveFile::kBackupKey)) << k;
}

}  // namespace
}  // namespace game::test
