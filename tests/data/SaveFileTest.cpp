// The save file: signing, enciphering, storing per server, loading, uploading, and the
// save table round trip through it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/CoreKeys.h"
#include "core/GameCtl.h"
#include "core/OutsideJson.h"
#include "core/StringCipher.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/SaveFile.h"
#include "data/SkillSlotData.h"
#include "data/UnitData.h"
#include "engine/Crypto.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/StoreError.h"
#include "missions/BaoweiWave.h"
#include "missions/WaveManager.h"
#include "online/ServerSession.h"
#include "story/Task.h"
#include "support/GameReset.h"
#include "support/HeldSession.h"
#include "support/Sanitized.h"
#include "world/CtyInfo.h"
#include "world/SectMgr.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using test::kSlowdown;

// Fixes what a save depends on outside the record: the random seed, the account id and the server
// id. The last two go into the digest and the server id into the storage key, so a test that
// changes either one changes which saves it can read.
class SaveFileTest : public test::ResetTest {
 protected:
  void SetUp() override {
    engine::Random::Global().Seed(3);
    session.userId = "uid-9";
    ServerSession::serverId = "s1";
  }

  // The key of the nth kept copy of server s1.
  static std::string BackupKey(int serial) {
    // For serial 1 the key ends in "s1#1"; tests count the serial up themselves to follow the
    // copies.
    return std::string(SaveFile::kBackupKey) + "s1" + std::string(SaveFile::kBackupSerialMark) + std::to_string(serial);
  }

  SaveFile& save = SaveFile::GetInstanceSave();
  // Declared before the reference below, which binds to it: members are built in the order of
  // declaration.
  test::SceneHeld<ServerSession> heldSession = test::MakeHeldSession();
  ServerSession& session = *heldSession;
};

// A record whose every saved field differs from a new record's.
std::shared_ptr<PlayerData> FullRecord() {
  auto p = std::make_shared<PlayerData>();
  // Builds the slots and the progress object first; the lines further down write through both.
  p->StartNewGame(nullptr);
  // Consecutive numbers give each listed field a value of its own, so two entries exchanged in the
  // save table show up as a mismatch. A field added to the record should be added here and to the
  // comparison in the first test.
  int v = 11;
  for (int* f : {&p->resYl,
                 &p->resSw,
                 &p->resMc,
                 &p->resYc,
                 &p->coins,
                 &p->exchangeCoins,
                 &p->lvSw,
                 &p->lvYl,
                 &p->lvMc,
                 &p->lvYc,
                 &p->lvSkillGainA,
                 &p->lvSkillGainB,
                 &p->bestA,
                 &p->bestB,
                 &p->bestC,
                 &p->leaderBonusBase,
                 &p->lvTimed,
                 &p->treasureTier,
                 &p->bonusB,
                 &p->bonusC,
                 &p->resTimed,
                 &p->bonusA,
                 &p->skillLevelCap,
                 &p->rankPoints,
                 &p->stockDecayLevel,
                 &p->rankScore,
                 &p->treasureProgress,
                 &p->constB,
                 &p->constC,
                 &p->constD,
                 &p->day,
                 &p->mhjtStage,
                 &p->cityStockCap,
                 &p->minutesPlayed,
                 &p->rollBase,
                 &p->taskRedFlag,
                 &p->rollExtra,
                 &p->mzww,
                 &p->mzwwMax,
                 &p->mhjtShown,
                 &p->cityEventTimer,
                 &p->taskQueueIndex,
                 &p->powerTier,
                 &p->arenaPoints,
                 &p->treasureCalls,
                 &p->storyStep,
                 &p->sed,
                 &p->saveCount}) {
    *f = v++;
  }
  p->namePoolIndex = 2;
  p->ownerUserId = "owner-1";
  p->textA = "甲";
  p->treasureUsesText = "7_1";
  p->trackedTaskText = "task-t";
  p->noteR = "r";
  p->noteS = "s";
  p->saveVersion = "99_sect";
  // These three pass the 32-bit range, so a save or load that narrows them to int is caught.
  p->dayStamp = 5000000000LL;
  p->clock = 6000000000LL;
  p->lastServerTime = 7000000000LL;
  p->numTextA = "123";
  p->numTextB = "-4";
  p->followersJoin = false;
  p->firstWavePending = false;
  p->flagY = true;
  p->flagZ = true;
  p->followerIds = {"逍遥派", "华山派"};
  p->recordsA = {{"a", "1|5"}};
  p->recordsB = {{"b", "0|6"}};
  p->entryRecords = {"k1|2|3|x.y", "k2|0|1"};
  p->exchangeStock = {{"item", 4}};
  // The empty list under "3" has to come back as a key with nothing in it, not vanish.
  p->claimLists = {{"0", {1, 2}}, {"3", {}}};
  p->onceFlags = {1, 0, 1, 0, 1};
  // Changes the slot objects and leaves their texts alone. Saving has to write the texts anew, or
  // the loaded slots would have the values of a new game.
  p->skillSlots[1]->exp = 77;
  p->skillSlots[1]->atk = 5;
  p->skillSlots[4]->pie = 2;
  auto city = std::make_shared<CtyInfo>();
  city->owner = "青城派";
  city->stock = 9;
  p->cities["c1"] = city;
  auto task = std::make_shared<Task>();
  // The saved key is the index into the id table, and the loaded task gets its id back from it, so
  // the two must agree.
  task->id = std::string(TaskManager::kIds[9]);
  task->savedKey = "9";
  task->keyTargets = Task::Targets{{"k", 2}};
  p->tasks.push_back(task);
  p->progress->value1 = 3;
  p->progress->value3 = 8;
  p->hero = std::make_shared<UnitData>();
  p->hero->unitId = "n_zhujue";
  // Enough experience for level 5, which the round trip checks through GetLevel and not by the raw
  // number.
  p->hero->exp = 946 * 4;
  return p;
}

TEST_F(SaveFileTest, ASaveAndLoadGivesBackEveryWrittenField) {
  auto wave = std::make_shared<BaoweiWave>();
  wave->sectName = "魔教";
  wave->countdown = 33;
  // The wave belongs to the manager and not to the record. Saving picks it up there, and the
  // loaded record hands it back as waveSect and waveTime.
  WaveManager::GetWaveManager().currWave = wave;
  auto written = FullRecord();
  save.player = written;
  save.SaveGame(false);
  // Without a live player, the record returned below can come only from the stored text.
  save.player.reset();
  auto p = save.LoadSave();
  ASSERT_TRUE(p);
  ASSERT_NE(p, written);
  const PlayerData& w = *written;
// Streams the field's name, so a failure says which one did not survive.
#define SAME(f) EXPECT_EQ(p->f, w.f) << #f
  SAME(resYl);
  SAME(resSw);
  SAME(resMc);
  SAME(resYc);
  SAME(coins);
  SAME(exchangeCoins);
  SAME(lvSw);
  SAME(lvYl);
  SAME(lvMc);
  SAME(lvYc);
  SAME(lvSkillGainA);
  SAME(lvSkillGainB);
  SAME(bestA);
  SAME(bestB);
  SAME(bestC);
  SAME(leaderBonusBase);
  SAME(lvTimed);
  SAME(treasureTier);
  SAME(bonusB);
  SAME(bonusC);
  SAME(resTimed);
  SAME(bonusA);
  SAME(skillLevelCap);
  SAME(rankPoints);
  SAME(stockDecayLevel);
  SAME(rankScore);
  SAME(ownerUserId);
  SAME(textA);
  SAME(treasureUsesText);
  SAME(treasureProgress);
  SAME(constB);
  SAME(constC);
  SAME(constD);
  SAME(trackedTaskText);
  SAME(day);
  SAME(mhjtStage);
  SAME(noteR);
  SAME(noteS);
  SAME(cityStockCap);
  SAME(saveVersion);
  SAME(dayStamp);
  SAME(minutesPlayed);
  SAME(numTextA);
  SAME(numTextB);
  SAME(rollBase);
  SAME(taskRedFlag);
  SAME(rollExtra);
  SAME(mzww);
  SAME(mzwwMax);
  SAME(mhjtShown);
  SAME(cityEventTimer);
  SAME(taskQueueIndex);
  SAME(powerTier);
  SAME(arenaPoints);
  SAME(clock);
  SAME(lastServerTime);
  SAME(saveCount);
  SAME(treasureCalls);
  SAME(storyStep);
  SAME(followersJoin);
  SAME(firstWavePending);
  SAME(flagY);
  SAME(flagZ);
  SAME(namePoolIndex);
  SAME(sed);
  SAME(followerIds);
  SAME(recordsA);
  SAME(recordsB);
  SAME(entryRecords);
  SAME(exchangeStock);
  SAME(claimLists);
  SAME(onceFlags);
  SAME(skillSlotTexts);
#undef SAME
  EXPECT_EQ(p->waveSect, "魔教");
  EXPECT_EQ(p->waveTime, 33);
  ASSERT_EQ(p->skillSlots.size(), 6u);
  EXPECT_EQ(p->skillSlots[1]->exp, 77);
  EXPECT_EQ(p->skillSlots[1]->atk, 5);
  EXPECT_EQ(p->skillSlots[4]->pie, 2);
  ASSERT_EQ(p->cities.count("c1"), 1u);
  EXPECT_EQ(p->cities["c1"]->stock, 9);
  EXPECT_EQ(p->cities["c1"]->owner, "青城派");
  ASSERT_TRUE(p->progress);
  EXPECT_EQ(p->progress->value1, 3);
  EXPECT_EQ(p->progress->value3, 8);
  ASSERT_TRUE(p->hero);
  EXPECT_EQ(p->hero->GetLevel(), 5);
  // Tasks come back only with the controller's rebuild.
  EXPECT_TRUE(p->tasks.empty());
  // The load leaves the tasks as data and this call builds them, so code that reads tasks between
  // the two finds none.
  p->RebuildFromSave();
  ASSERT_EQ(p->tasks.size(), 1u);
  EXPECT_EQ(p->tasks[0]->id, TaskManager::kIds[9]);
  EXPECT_EQ(p->tasks[0]->keyTargets, (Task::Targets{{"k", 2}}));
  // The digest is not kept: a new table holds the placeholder again.
  EXPECT_EQ(p->ToSaveHashtable()[std::string(SaveFile::kDigestKey)], std::string(SaveFile::kPlaceholder));
}

TEST_F(SaveFileTest, TheStoredTextIsSignedAndTheCheckFindsTamperingAndOtherAccounts) {
  auto p = FullRecord();
  p->noteR = std::string(SaveFile::kPlaceholder);  // the placeholder a second time
  save.player = p;
  save.SaveGame(false);
  const std::optional<std::string> plain = save.LoadSaveText("");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->find(std::string(SaveFile::kPlaceholder)), std::string::npos);
  const Json table = Json::parse(*plain);
  const std::string digest = table[std::string(SaveFile::kDigestKey)];
  // An MD5 digest in hexadecimal is 32 characters long.
  EXPECT_EQ(digest.size(), 32u);
  // Signing replaces the placeholder wherever it stands in the text, even inside an ordinary
  // field, and the check must still accept the result.
  EXPECT_EQ(table["noteR"], digest);
  EXPECT_TRUE(SaveFile::CheckSaveText(*plain, "uid-9", "s1"));
  EXPECT_FALSE(SaveFile::CheckSaveText(*plain, "uid-8", "s1"));
  EXPECT_FALSE(SaveFile::CheckSaveText(*plain, "uid-9", "s2"));
  std::string tampered = *plain;
  // Puts a 9 in front of the number, so day 41 becomes 941. The text stays well-formed JSON, which
  // leaves the digest as the one thing that can refuse it.
  tampered.replace(tampered.find("\"day\":"), 6, "\"day\":9");
  EXPECT_FALSE(SaveFile::CheckSaveText(tampered, "uid-9", "s1"));
}

// The digest reads account, mixing text, server and JSON as one text, so a character cut
// between them counts as the joined bytes make it.
TEST_F(SaveFileTest, TheDigestReadsItsPiecesAsOneText) {
  // With the first mix, the bytes E4, B8 and AD of one UTF-8 character are spread over account,
  // mix and server. Repairing each piece before joining would see three broken characters where
  // the joined text has a whole one, and the digest would differ.
  const std::string userId = "u\xE4", serverId = "\xAD-s", json = "\x80{\"n\":\"中\"}";
  for (const std::string& mix : {std::string("\xB8"), std::string("\xB8\xAD"), std::string("mix\xF0\x9F")}) {
    engine::Prefs::Get().SetString(std::string(SaveFile::kMixSetting), mix);
    EXPECT_EQ(SaveFile::ComputeDigest(userId, serverId, json), Utils::Md5Hex(userId + mix + serverId + json));
  }
}

// The stored text of a small table, byte for byte: the digest entry keeps its place, every
// placeholder turns into the digest, and the cipher is unchanged. Any change to the signing
// or the cipher shows here before it strands the players' saves.
TEST_F(SaveFileTest, ASignedSaveIsStoredByteForByte) {
  const Json table = Json::parse(R"({"day":3,"sign":"old","name":"少侠 Li\u00e9","note":"#SIGN#","n":[1,"中"]})");
  save.WriteSignedSave(table);
  const std::string stored = engine::Prefs::Get().GetString(SaveFile::SaveKeyOf("s1"));
  // The text also depends on the fixture's account and server and on the key settings in force, so
  // a change to any of them alters it as well.
  EXPECT_EQ(stored,
            "lv57QVcYLC1arUuunnP9RoV9ya3bSCsdLej4mhW/MTQfH0FqiNjAqsUZ0PvELP4Hbp/VQ/bymXNVXSaEhTwIbOQ496uKP1tw9G/"
            "AUIzkDuV6XmaTRX2B0NYEQfitRb8p38PWNED257gIQ0WDrwKXPN5v3bDdBOFGttBVJk/2gakspw8I+tCSDZ0kjib0P8pe");
  const std::optional<std::string> plain = save.LoadSaveText("");
  ASSERT_TRUE(plain);
  const Json signedTable = Json::parse(*plain);
  // The ordered JSON type keeps entries as they were inserted. Finding "sign" second shows that
  // its old value was replaced in place, not removed and appended, which would change the signed
  // bytes.
  EXPECT_EQ(signedTable.begin().key(), "day");
  EXPECT_EQ((++signedTable.begin()).key(), "sign");
  EXPECT_EQ(signedTable["note"], signedTable["sign"]);
  EXPECT_TRUE(SaveFile::CheckSaveText(*plain, "uid-9", "s1"));
}

TEST_F(SaveFileTest, TwoSavesRaiseTheCounterByTwoAndLeaveTheUploadPending) {
  save.player = std::make_shared<PlayerData>();
  // Marks the save as uploaded beforehand, so the pending state checked below has to come from
  // saving.
  engine::Prefs::Get().SetInt(std::string(SaveFile::kUploadFlagKey), 1);
  save.SaveGame(false);
  save.SaveGame(true);
  EXPECT_EQ(save.player->saveCount, 2);
  EXPECT_TRUE(save.IsUploadPending());
  // SaveGame(false) sends nothing and SaveGame(true) sends one request. Its count is "2", so the
  // counter is raised before the request is made.
  ASSERT_EQ(session.sent.size(), 1u);  // the progress upload of the second save
  EXPECT_EQ(session.sent[0].request, 6);
  EXPECT_EQ(session.sent[0].saveCount, "2");
}

TEST_F(SaveFileTest, AnUploadIsSentOnceThenAnsweredAtOnce) {
  // Answers inside the send call itself, so the upload has to cope with a reply that arrives
  // before it returns. The reply is a local, valid only while the callback runs.
  session.replyHook = [](const ServerSession::Request&, OnFinish done) {
    const Json reply = {{"ok", 1}};
    done(&reply);
  };
  save.player = std::make_shared<PlayerData>();
  save.SaveGame(false);
  int calls = 0;
  save.UploadSaveIfPending([&](const Json* reply) {
    // A successful upload also passes null to the caller, so a null here does not mean failure.
    EXPECT_EQ(reply, nullptr);
    ++calls;
  });
  ASSERT_EQ(session.sent.size(), 1u);
  EXPECT_EQ(session.sent[0].request, 7);
  EXPECT_EQ(session.sent[0].value, 0);
  EXPECT_EQ(session.sent[0].saveCount, "1");
  // What is uploaded is the stored text as it stands, still enciphered, not a new one made from
  // the live record.
  EXPECT_EQ(session.sent[0].saveText, engine::Prefs::Get().GetString(std::string(SaveFile::kSaveKey) + "s1"));
  EXPECT_FALSE(save.IsUploadPending());
  // With nothing pending no request goes out, but the callback still runs at once; a caller
  // waiting for it would otherwise hang.
  save.UploadSaveIfPending([&](const Json*) { ++calls; });
  EXPECT_EQ(session.sent.size(), 1u);
  EXPECT_EQ(calls, 2);
  // The flag is one for every server.
  ServerSession::serverId = "s2";
  EXPECT_FALSE(save.IsUploadPending());
}

TEST_F(SaveFileTest, AServerIdLikeTheFlagOrAKeptCopyKeepsItsSaveOnAKeyOfItsOwn) {
  // These ids resemble the endings of the upload flag's key and of the kept copies' keys. Joined
  // on plainly, such an id could make a save overwrite the flag or be pruned as an old copy.
  for (const std::string id : {"uploaded", "unreadable_s1#1", "unreadable_", "%uploaded"}) {
    SCOPED_TRACE(id);
    EXPECT_NE(SaveFile::SaveKeyOf(id), SaveFile::kUploadFlagKey);
    EXPECT_FALSE(SaveFile::SaveKeyOf(id).starts_with(SaveFile::kBackupKey));
  }
  // The id that already carries the percent sign has to stay apart from the one that gets it
  // added, or two servers would share one save.
  EXPECT_NE(SaveFile::SaveKeyOf("%uploaded"), SaveFile::SaveKeyOf("uploaded"));
  EXPECT_EQ(SaveFile::SaveKeyOf("s1"), std::string(SaveFile::kSaveKey) + "s1");  // others as they always were

  // A save of server "unreadable_s1#1" is neither server s1's kept copy nor pruned with them.
  ServerSession::serverId = "unreadable_s1#1";
  save.player = std::make_shared<PlayerData>();
  save.player->coins = 77;
  save.SaveGame(false);
  ServerSession::serverId = "s1";
  // Seven different damaged texts are more than the five copies kept, so pruning for s1 really
  // runs while the lookalike save is in the store.
  for (int i = 0; i < 7; ++i) {
    engine::Prefs::Get().SetString(SaveFile::SaveKeyOf("s1"), "unreadable " + std::to_string(i));
    save.LoadSave();
  }
  ServerSession::serverId = "uploaded";
  save.player = std::make_shared<PlayerData>();
  save.SaveGame(false);
  EXPECT_TRUE(save.IsUploadPending());  // the flag is still the flag
  ServerSession::serverId = "unreadable_s1#1";
  save.player.reset();
  ASSERT_TRUE(save.LoadSave());
  EXPECT_EQ(save.player->coins, 77);
}

TEST_F(SaveFileTest, ALateReplyToAnOlderSaveOrAnotherServerLeavesTheNewSavePending) {
  // Holds the replies back so that the test can deliver them late, out of order or after a change
  // of server.
  std::vector<OnFinish> waiting;
  session.replyHook = [&](const ServerSession::Request&, OnFinish done) { waiting.push_back(std::move(done)); };
  save.player = std::make_shared<PlayerData>();
  save.SaveGame(false);
  save.UploadSaveIfPending(nullptr);
  save.SaveGame(false);  // a newer save while the upload is under way
  int calls = 0;
  save.UploadSaveIfPending([&](const Json*) { ++calls; });
  ASSERT_EQ(waiting.size(), 2u);
  const Json ok = {{"ok", 1}};
  // Answers the first upload, whose save has been replaced since. Clearing the flag here would
  // leave the newer save on this device alone.
  waiting[0](&ok);
  EXPECT_TRUE(save.IsUploadPending());
  ServerSession::serverId = "s2";
  // This reply is for the latest save of s1, but s2 is current when it arrives. The flag is left
  // pending, which costs one more upload at worst and loses nothing.
  waiting[1](&ok);
  EXPECT_TRUE(save.IsUploadPending());
  EXPECT_EQ(calls, 1);  // the callback still runs
  ServerSession::serverId = "s1";
  save.UploadSaveIfPending(nullptr);
  waiting.back()(nullptr);  // no reply: still pending
  EXPECT_TRUE(save.IsUploadPending());
  const Json ok2 = {{"ok", 1}};
  save.UploadSaveIfPending(nullptr);
  waiting.back()(&ok2);
  EXPECT_FALSE(save.IsUploadPending());
}

TEST_F(SaveFileTest, TheCounterStopsAtItsLimitAndTheUploadReplyStillFindsTheLatestSave) {
  std::vector<OnFinish> waiting;
  session.replyHook = [&](const ServerSession::Request&, OnFinish done) { waiting.push_back(std::move(done)); };
  save.player = std::make_shared<PlayerData>();
  // One more would overflow a signed int, so saving has to hold the counter at this value, and the
  // value itself has to survive a load.
  save.player->saveCount = std::numeric_limits<int>::max();
  save.WriteSignedSave(save.player->ToSaveHashtable());
  save.player.reset();
  ASSERT_TRUE(save.LoadSave());
  save.SaveGame(false);
  EXPECT_EQ(save.player->saveCount, std::numeric_limits<int>::max());
  save.player.reset();
  ASSERT_TRUE(save.LoadSave());
  EXPECT_EQ(save.player->saveCount, std::numeric_limits<int>::max());

  save.UploadSaveIfPending(nullptr);
  save.player->coins += 5;  // a newer save under the same counter while the upload is under way
  save.SaveGame(false);
  save.UploadSaveIfPending(nullptr);
  ASSERT_EQ(waiting.size(), 2u);
  // Both uploads carry the same count, so the count cannot tell the older save from the newer. The
  // first reply must still be seen as outdated, which takes a comparison of something other than
  // the counter.
  EXPECT_EQ(session.sent[0].saveCount, session.sent[1].saveCount);
  const Json ok = {{"ok", 1}};
  waiting[0](&ok);
  EXPECT_TRUE(save.IsUploadPending());
  waiting[1](&ok);
  EXPECT_FALSE(save.IsUploadPending());
}

// An absent save is no error: LoadSave returns the live player, or null if there is none. The
// unreadable flag stays down, which lets the caller tell this case from a damaged save.
TEST_F(SaveFileTest, NothingStoredLeavesThePlayerAsItWas) {
  EXPECT_FALSE(save.LoadSave());
  auto p = std::make_shared<PlayerData>();
  save.player = p;
  EXPECT_EQ(save.LoadSave(), p);
  EXPECT_FALSE(save.unreadableSave);
}

TEST_F(SaveFileTest, AnUnreadableStoredSaveIsKeptUnderTheBackupKey) {
  const std::string key = std::string(SaveFile::kSaveKey) + "s1";
  // Deciphers, but is not a table.
  const std::string notATable = *StringCipher::EncryptText("[1,2", StringCipher::DefaultKey());
  int serial = 0;
  // The first text fails at deciphering and the second at parsing; both must end the same way. The
  // copy goes to a new serial, and the damaged text also stays under the save key, so nothing is
  // lost by trying to load.
  for (const std::string& bad : {std::string("%%%"), notATable}) {
    engine::Prefs::Get().SetString(key, bad);
    save.unreadableSave = false;
    EXPECT_FALSE(save.LoadSave());
    EXPECT_TRUE(save.unreadableSave);
    EXPECT_EQ(engine::Prefs::Get().GetString(BackupKey(++serial)), bad);
    EXPECT_EQ(engine::Prefs::Get().GetString(key), bad);
  }
  // A save whose entry has the wrong form is unreadable too.
  save.StoreSaveText(R"({"day":"x"})", true);
  EXPECT_FALSE(save.LoadSave());
  EXPECT_TRUE(save.unreadableSave);
}

TEST_F(SaveFileTest, ASaveNestedPastItsBoundIsSetAsideUnwalked) {
  // Signed as the game signs: only the nesting can make these unreadable.
  const auto store = [this](std::string text) {
    text.insert(1, R"("sign":")" + std::string(SaveFile::kPlaceholder) + R"(",)");
    const std::string digest = SaveFile::ComputeDigest(session.userId, ServerSession::serverId, text);
    text.replace(text.find(SaveFile::kPlaceholder), SaveFile::kPlaceholder.size(), digest);
    save.StoreSaveText(text, true);
    save.unreadableSave = false;
    return save.LoadSave() != nullptr;
  };
  // Nested a million deep, the whole save or one of its texts: walked or copied, it
  // would overflow the stack; refused before parsing, it is only an unreadable save.
  const auto deep = [](size_t n) { return std::string(n, '[') + std::string(n, ']'); };
  // The second case is the exact limit: the outer object is one level, so kStoredDepth brackets
  // inside it are one too many. The third hides its nesting in a string entry that holds JSON of
  // its own, which the bound on the outer text does not see, so that inner text needs the same
  // bound.
  const std::string cases[] = {
      R"({"day":1,"x":)" + deep(1000000) + "}",
      R"({"day":1,"x":)" + deep(OutsideJson::kStoredDepth) + "}",
      R"({"day":1,"claims":")" + deep(1000000) + R"("})",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 24));
    EXPECT_FALSE(store(text));
    EXPECT_TRUE(save.unreadableSave);
  }
  // One level less loads (the member it does not know is left alone).
  EXPECT_TRUE(store(R"({"day":1,"x":)" + deep(OutsideJson::kStoredDepth - 1) + "}"));
  EXPECT_FALSE(save.unreadableSave);
}

// A genuine save whose one long text spans several whole cipher blocks, so that a block
// moved within it still deciphers to well-formed JSON: only the digest can tell.
class SaveTamperTest : public SaveFileTest {
 protected:
  // Saves a record with a recognisable text and drops the live player, so that a load in the tests
  // has to come from the store.
  void SetUp() override {
    SaveFileTest::SetUp();
    auto p = std::make_shared<PlayerData>();
    // Five groups of 16 characters, each with its own letter, so that neighbouring blocks differ
    // and swapping them is a real change.
    p->textA = "A000000000000000B000000000000000C000000000000000D000000000000000E000000000000000";
    save.player = p;
    save.SaveGame(false);
    save.player.reset();
    stored = engine::Prefs::Get().GetString(std::string(SaveFile::kSaveKey) + "s1");
    plain = *save.LoadSaveText("");
    const size_t start = plain.find("A0000");
    ASSERT_NE(start, std::string::npos);
    // Rounds up to the next whole 16-byte block, so that an edit stays inside the long text: a
    // start at byte 20 gives block 2, which begins at byte 32.
    firstBlock = (start + 15) / 16;
  }
  static std::string Encipher(const std::string& text) {
    return *StringCipher::EncryptText(text, StringCipher::DefaultKey());
  }
  // The stored text with its cipher blocks changed by the given edit.
  std::string EditBlocks(const std::function<void(engine::crypto::Bytes&, size_t)>& edit) const {
    engine::crypto::Bytes bytes = engine::crypto::Base64Decode(stored);
    edit(bytes, firstBlock * 16);
    return engine::crypto::Base64Encode(bytes);
  }

  std::string stored;
  std::string plain;
  size_t firstBlock = 0;
};

TEST_F(SaveTamperTest, ATamperedSaveIsUnreadableAndKept) {
  std::string changed = plain;
  changed[changed.find("B000")] = 'Z';
  const std::pair<const char*, std::string> cases[] = {
      {"one character changed", Encipher(changed)},
      {"two cipher blocks swapped", EditBlocks([](auto& b, size_t at) {
         // Exchanges the block at the offset with the one after it; the offset leaves room for
         // both inside the long text.
         std::swap_ranges(b.begin() + at, b.begin() + at + 16, b.begin() + at + 16);
       })},
      {"a cipher block dropped", EditBlocks([](auto& b, size_t at) { b.erase(b.begin() + at, b.begin() + at + 16); })},
      {"a cipher block copied over the next",
       EditBlocks([](auto& b, size_t at) { std::copy(b.begin() + at, b.begin() + at + 16, b.begin() + at + 16); })},
      {"a byte-order mark and an empty table", Encipher("\xEF\xBB\xBF{}")},
      {"larger than the cap", std::string(OutsideJson::kStoredCap + 4, 'A')},
  };
  const std::string key = std::string(SaveFile::kSaveKey) + "s1";
  int serial = 0;
  for (const auto& [what, text] : cases) {
    // Guards the cases themselves: an edit that changed nothing would store the genuine save, and
    // the failure below would then point at the loader.
    ASSERT_NE(text, stored) << what;
    engine::Prefs::Get().SetString(key, text);
    save.unreadableSave = false;
    EXPECT_FALSE(save.LoadSave()) << what;
    EXPECT_TRUE(save.unreadableSave) << what;
    EXPECT_EQ(engine::Prefs::Get().GetString(BackupKey(++serial)), text) << what;
    EXPECT_EQ(engine::Prefs::Get().GetString(key), text) << what;
  }
  // The untouched text still loads.
  engine::Prefs::Get().SetString(key, stored);
  ASSERT_TRUE(save.LoadSave());
  EXPECT_EQ(save.player->textA.substr(0, 5), "A0000");
}

TEST_F(SaveFileTest, AnUnreadableSaveLogsTheStepThatFailedAndNoneOfTheSave) {
  const std::string key = std::string(SaveFile::kSaveKey) + "s1";
  auto encipher = [](const std::string& text) { return *StringCipher::EncryptText(text, StringCipher::DefaultKey()); };
  // Each holds the marker SECRET-7 where the failing step reads it.
  save.WriteSignedSave(Json{{"day", "SECRET-7"}});
  const std::string badEntry = engine::Prefs::Get().GetString(key);
  // The cases follow the order of the checks loosely: size, deciphering, nesting, parsing, digest,
  // entries. A text has to pass all steps before the one it is meant for. In the second case the
  // byte is counted from 1: the extra comma in {"a":1,, is the eighth.
  const std::pair<std::string, std::string> cases[] = {
      {"%%%SECRET-7", "(deciphering)"},
      {encipher(R"({"a":1,,"SECRET-7":2})"), "(parsing, at byte 8)"},
      {encipher(R"(["SECRET-7"])"), "(parsing: not a table)"},
      {encipher(R"({"day":3,"sign":"SECRET-7"})"), "(checking its digest)"},
      {badEntry, "(loading the entry day)"},
      {"SECRET-7" + std::string(OutsideJson::kStoredCap, 'A'), "(its size, over the cap)"},
      {encipher(R"({"SECRET-7":)" + std::string(OutsideJson::kStoredDepth, '[') +
                std::string(OutsideJson::kStoredDepth, ']') + "}"),
       "(parsing: nested too deep)"},
  };
  for (const auto& [stored, step] : cases) {
    engine::Prefs::Get().SetString(key, stored);
    // Cleared each time, or the message of an earlier case could satisfy the search.
    engine::Log::Clear();
    EXPECT_FALSE(save.LoadSave());
    std::string logged;
    for (const auto& e : engine::Log::Entries()) logged += e.text + "\n";
    EXPECT_NE(logged.find("could not be read " + step), std::string::npos) << logged;
    EXPECT_EQ(logged.find("SECRET"), std::string::npos) << logged;
    // No brace means that no piece of the JSON was quoted, with the marker or without.
    EXPECT_EQ(logged.find('{'), std::string::npos) << logged;
  }
}

TEST_F(SaveFileTest, ASaveFromBeforeAnyLoginLoadsForTheAccountButNotAnotherAccountsSave) {
  session.userId = "";
  save.player = std::make_shared<PlayerData>();
  save.SaveGame(false);
  session.userId = "uid-9";
  save.player.reset();
  EXPECT_TRUE(save.LoadSave());
  EXPECT_FALSE(save.unreadableSave);

  session.userId = "uid-7";
  // Signs the record just loaded for another account. The loader accepts a save signed before
  // login or by the current account, and nothing else.
  save.SaveGame(false);
  session.userId = "uid-9";
  save.player.reset();
  EXPECT_FALSE(save.LoadSave());
  EXPECT_TRUE(save.unreadableSave);
}

TEST_F(SaveFileTest, EachDifferentUnreadableSaveIsKeptTheNewestFiveAtMost) {
  engine::Prefs& prefs = engine::Prefs::Get();
  const std::string key = std::string(SaveFile::kSaveKey) + "s1";
  const std::string single = std::string(SaveFile::kBackupKey) + "s1";
  prefs.SetString(single, "kept by an older build");
  // Stores a text that cannot be read and loads it. The flag is lowered first, since a load that
  // failed earlier has left it up.
  auto damage = [&](const std::string& text) {
    prefs.SetString(key, text);
    save.unreadableSave = false;
    EXPECT_FALSE(save.LoadSave());
    EXPECT_TRUE(save.unreadableSave);
  };
  damage("damaged-1");
  damage("damaged-2");
  EXPECT_EQ(prefs.GetString(single), "kept by an older build");
  EXPECT_EQ(prefs.GetString(BackupKey(1)), "damaged-1");
  EXPECT_EQ(prefs.GetString(BackupKey(2)), "damaged-2");
  damage("damaged-2");  // the very same text again adds no copy
  EXPECT_FALSE(prefs.HasKey(BackupKey(3)));
  // With the older build's copy and serials 1 to 6, seven copies would exist. The limit of five
  // drops the two oldest and leaves 2 to 6; serials are not reused, so the highest is the newest.
  for (int i = 3; i <= 6; ++i) damage("damaged-" + std::to_string(i));
  // Oldest dropped first: the older build's copy, then the first serial.
  EXPECT_FALSE(prefs.HasKey(single));
  EXPECT_FALSE(prefs.HasKey(BackupKey(1)));
  for (int i = 2; i <= 6; ++i) EXPECT_EQ(prefs.GetString(BackupKey(i)), "damaged-" + std::to_string(i));
  // Another server's copies are its own.
  ServerSession::serverId = "s2";
  prefs.SetString(std::string(SaveFile::kSaveKey) + "s2", "damaged-s2");
  EXPECT_FALSE(save.LoadSave());
  EXPECT_EQ(prefs.GetString(std::string(SaveFile::kBackupKey) + "s2#1"), "damaged-s2");
  EXPECT_EQ(prefs.GetString(BackupKey(6)), "damaged-6");
}

// A store that fails as told: reads of the save key, or writes of a kept copy.
class FailingPrefs : public engine::MemoryPrefs {
 public:
  bool failSaveRead = false;
  bool failBackupWrite = false;
  std::string GetString(const std::string& key, const std::string& def = "") const override {
    if (failSaveRead && key.starts_with(SaveFile::kSaveKey)) throw engine::StoreError("settings.db", "read failed");
    return MemoryPrefs::GetString(key, def);
  }
  void SetString(const std::string& key, const std::string& value) override {
    if (failBackupWrite && key.starts_with(SaveFile::kBackupKey)) throw engine::StoreError("settings.db", "full");
    MemoryPrefs::SetString(key, value);
  }
};

TEST_F(SaveFileTest, AFailingStoreIsAnErrorNeverNoSaveOrAnUnreadableOne) {
  auto owned = std::make_unique<FailingPrefs>();
  // Taken before ownership moves to Prefs; the object itself stays where it is, so the switches
  // can still be set through it.
  FailingPrefs& prefs = *owned;
  engine::Prefs::Install(std::move(owned));
  const std::string key = std::string(SaveFile::kSaveKey) + "s1";
  prefs.MemoryPrefs::SetString(key, "damaged");
  auto live = std::make_shared<PlayerData>();
  save.player = live;

  prefs.failSaveRead = true;
  EXPECT_THROW(save.LoadSave(), engine::StoreError);
  // A read that failed says nothing about the save. Marking it unreadable could lead to a new game
  // over a good one, and there is no text to keep a copy of.
  EXPECT_FALSE(save.unreadableSave);
  EXPECT_FALSE(prefs.HasKey(BackupKey(1)));

  // Keeping the copy fails: the error goes on, so no new game is started over it.
  prefs.failSaveRead = false;
  prefs.failBackupWrite = true;
  EXPECT_THROW(save.LoadSave(), engine::StoreError);
  // The flag may go up only after the copy is stored, because it tells the caller that the damaged
  // text has been kept.
  EXPECT_FALSE(save.unreadableSave);
  EXPECT_EQ(save.player, live);
  EXPECT_EQ(prefs.MemoryPrefs::GetString(key), "damaged");
}

TEST_F(SaveFileTest, ASaveWithAHundredThousandExtraEntriesLoadsWithinASecond) {
  Json table = FullRecord()->ToSaveHashtable();
  // Appended without the table's own search, which is what made the load slow.
  auto& entries = table.get_ref<Json::object_t&>();
  for (int i = 0; i < 100000; ++i) entries.push_back({"pad" + std::to_string(i), i});
  save.WriteSignedSave(table);
  const auto start = std::chrono::steady_clock::now();
  auto p = save.LoadSave();
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(p);
  EXPECT_FALSE(save.unreadableSave);
  EXPECT_EQ(p->day, FullRecord()->day);
  // The limit is meant to catch work that grows with the square of the entries, not small delays;
  // kSlowdown stretches it for builds that run slower.
  EXPECT_LT(took, std::chrono::seconds(1) * kSlowdown);
}

// A sect record padded with entries it does not know still reads its own; a search on
// every insert once made that take over ten seconds; a bound well under that holds even
// on a busy machine.
TEST_F(SaveFileTest, ASectRecordWithAHundredThousandEntriesLoadsAndSavesAgainWithinSeconds) {
  Json table = FullRecord()->ToSaveHashtable();
  Json record = Json::object();
  record[SectInfo::kKeyPower] = 123;
  auto& entries = record.get_ref<Json::object_t&>();
  for (int i = 0; i < 100000; ++i) entries.push_back({"pad" + std::to_string(i), i});
  Json sects = Json::object();
  // "0" is the index into kSectKeys, which is how the check below finds the sect again.
  sects["0"] = std::move(record);
  // The sects are stored as JSON text inside a string entry, so they are parsed apart from the
  // save table.
  table["sects"] = Utils::ToJson(sects);
  save.WriteSignedSave(table);
  ASSERT_TRUE(save.LoadSave());
  EXPECT_FALSE(save.unreadableSave);
  // The clock starts after the load, so the limit applies to saving alone.
  const auto start = std::chrono::steady_clock::now();
  save.SaveGame(false);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(SectMgr::GetInstanceSect().GetSect(std::string(SectMgr::kSectKeys[0]))->power, 123);
  // Entries the sect does not know are dropped at the next save, so padding does not travel from
  // save to save.
  EXPECT_EQ(save.LoadSaveText("")->find("pad99999"), std::string::npos);
  EXPECT_LT(took, std::chrono::seconds(3) * kSlowdown);
}

// A long game's records and entries: each was once looked for among all the others as the
// save table was built, and a save of a hundred thousand took the square of that.
TEST_F(SaveFileTest, ASaveOfAHundredThousandRecordsIsWrittenWithinASecondAndLoadsBack) {
  auto record = FullRecord();
  for (int i = 0; i < 100000; ++i) {
    // A new key is stored at once, so the loop fills the table with 100000 distinct records.
    record->SetRecordIfNewer("r" + std::to_string(i), "1|" + std::to_string(i));
    record->exchangeStock["s" + std::to_string(i)] = i;
  }
  save.player = record;
  const auto start = std::chrono::steady_clock::now();
  save.SaveGame(false);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1) * kSlowdown);
  const auto loaded = save.LoadSave();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->recordsA, record->recordsA);
  EXPECT_EQ(loaded->exchangeStock, record->exchangeStock);
}

// The loader refuses a stored text over the cap, so the writer never puts one over the last
// save: at the cap it is written and read, one byte over it is refused, the last save stays
// and the player is told.
TEST_F(SaveFileTest, ASaveOverTheStoredCapIsNeverWrittenOverTheLastOne) {
  const std::string key = SaveFile::SaveKeyOf("s1");
  const std::string atCap(OutsideJson::kStoredCap, 'a');
  save.StoreSaveText(atCap, false);
  EXPECT_EQ(engine::Prefs::Get().GetString(key, ""), atCap);
  // Refused without an exception: the caller sees no failure, and the former text is still there.
  // Reading a text of that size does throw.
  save.StoreSaveText(atCap + "a", false);
  EXPECT_EQ(engine::Prefs::Get().GetString(key, ""), atCap);
  EXPECT_THROW(save.LoadSaveText(atCap + "a"), InvalidValueError);

  // The game's own save: a record grown past the cap leaves the good save in place.
  engine::Object* root = engine::Object::Create("Game");
  GameCtl* ctl = root->AddComponent<GameCtl>();
  ctl->tipLayout = TipLayout::Build(root->CreateChild("Canvas"));
  // The tip is shown through the global controller, which has to exist before the save is refused.
  GameCtl::instance = ctl;
  save.player = FullRecord();
  save.SaveGame(false);
  const std::string good = engine::Prefs::Get().GetString(key, "");
  Json table = save.player->ToSaveHashtable();
  // The padding alone is as long as the cap, so the table is over it before enciphering makes it
  // longer still.
  table["pad"] = std::string(OutsideJson::kStoredCap, 'x');
  engine::Log::Clear();
  save.WriteSignedSave(table);
  EXPECT_EQ(engine::Prefs::Get().GetString(key, ""), good);
  EXPECT_EQ(ctl->tipLayout->ContentText(), SaveFile::kTooLargeTip);
  ASSERT_FALSE(engine::Log::Entries().empty());
  // The log reports the refusal without quoting the save's content.
  EXPECT_EQ(engine::Log::Entries().back().text.find("xxx"), std::string::npos);
  ASSERT_TRUE(save.LoadSave());
  EXPECT_FALSE(save.unreadableSave);
  EXPECT_EQ(save.player->day, FullRecord()->day);
}

TEST_F(SaveFileTest, KeySettingsAreCheckedByFormAndTheMessageNamesOnlyTheSetting) {
  engine::Prefs& prefs = engine::Prefs::Get();
  const std::string cipher(CoreKeys::kCipherKeySetting);
  const std::string mix(SaveFile::kMixSetting);
  struct Case {
    std::function<void()> set;
    const char* named;  // null: usable
  };
  // A cipher key may have 16, 24 or 32 characters, and a setting stored as a number is refused
  // even though it is present. The message names the setting and leaves out its value, which is a
  // key.
  const Case cases[] = {
      {[] {}, nullptr},
      {[&] { prefs.SetString(cipher, std::string(16, 'k')); }, nullptr},
      {[&] { prefs.SetString(cipher, std::string(24, 'k')); }, nullptr},
      {[&] { prefs.SetString(cipher, std::string(32, 'k')); }, nullptr},
      {[&] { prefs.SetString(mix, "m"); }, nullptr},
      {[&] { prefs.SetString(cipher, "k3y!5"); }, "cipher_key"},
      {[&] { prefs.SetString(cipher, std::string(33, 'k')); }, "cipher_key"},
      {[&] { prefs.SetInt(cipher, 12345); }, "cipher_key"},
      {[&] { prefs.SetString(mix, ""); }, "save_mix"},
      {[&] { prefs.SetInt(mix, 7); }, "save_mix"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Each case starts without settings, so the one it sets is the only one that can be at fault.
    prefs.DeleteAll();
    cases[i].set();
    const std::optional<std::string> bad = SaveFile::CheckKeySettings();
    if (!cases[i].named) {
      EXPECT_FALSE(bad) << i;
      continue;
    }
    ASSERT_TRUE(bad) << i;
    EXPECT_NE(bad->find(cases[i].named), std::string::npos) << i;
    EXPECT_EQ(bad->find("k3y!5"), std::string::npos) << i;
  }
}

TEST_F(SaveFileTest, ANewGameIsSavedWithoutUploadAndThenUploaded) {
  session.replyHook = [](const ServerSession::Request&, OnFinish done) {
    // An empty object is enough: it takes a reply, not particular content, to clear the pending
    // state.
    const Json reply = Json::object();
    done(&reply);
  };
  auto p = save.NewGame();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->saveCount, 1);
  EXPECT_EQ(p->skillSlots.size(), 6u);
  ASSERT_EQ(session.sent.size(), 1u);
  // One request in all, the full upload. The save inside NewGame sends no progress request of its
  // own, and the upload comes after it, once the text is stored.
  EXPECT_EQ(session.sent[0].request, 7);
  EXPECT_FALSE(save.IsUploadPending());
}

TEST_F(SaveFileTest, TextsAreStoredPerServer) {
  save.StoreSaveText("plain", false);
  EXPECT_EQ(engine::Prefs::Get().GetString(std::string(SaveFile::kSaveKey) + "s1"), "plain");
  const std::string other = *StringCipher::EncryptText("other", StringCipher::DefaultKey());
  // The cipher text handed in is deciphered while a different text is stored, so the argument wins
  // over the store.
  EXPECT_EQ(save.LoadSaveText(other), "other");  // a given text, not the stored one
  save.SetServerPref("k_", "v1");
  save.SetServerPrefInt("n_", 4);
  ServerSession::serverId = "s2";
  // The same names under another server give the caller's defaults. After switching back the
  // values are there again, so changing servers hides settings and does not clear them.
  EXPECT_EQ(save.GetServerPref("k_", "none"), "none");
  EXPECT_EQ(save.GetServerPrefInt("n_", -1), -1);
  EXPECT_FALSE(save.LoadSaveText("").has_value());
  ServerSession::serverId = "s1";
  EXPECT_EQ(save.GetServerPref("k_", "none"), "v1");
  EXPECT_EQ(save.GetServerPrefInt("n_", -1), 4);
}

}  // namespace
}  // namespace game
