/*
 * Exercises the second mode's run record against the preference store: starting a run, flushing
 * it, loading it back and wiping it. GetTeam loads on first use and makes a new run when no team
 * is stored. Later changes to the team and its units wait in the live record until
 * FlushPendingPrefs, while setters such as AddBaoShi and SetTTTLevel write at once.
 * SimulateRestart drops the live record and keeps the store, so a test that loads stored values
 * writes them after it and before the next GetTeam. The fixture records the posted messages for
 * counting.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/CoreKeys.h"
#include "core/MsgCenter.h"
#include "core/RunState.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "game/SettingsPanel.h"
#include "items/ItemDb.h"
#include "online/AndroidBridge.h"
#include "support/GameReset.h"
#include "world/PersonFactory.h"

namespace game {
namespace {

using Type = MsgCenter::Type;

class RunStateTest : public test::ResetTest {
 protected:
  void SetUp() override {
    // As the controllers do when they wake: the run's sound switch reaches the bridge.
    AndroidBridge::InstallAsGameSound();
    // The payload is copied into the record, so a test can still read it after the post has
    // returned.
    listener = MessageDelegate([this](Type type, const std::any& payload) { posts.push_back({type, payload}); });
    MsgCenter::GetInstance().AddListener(listener);
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to be gone from the message centre before the
    // fixture is destroyed.
    MsgCenter::GetInstance().RemoveListener(listener);
    test::ResetTest::TearDown();
  }
  static engine::Prefs& Store() { return engine::Prefs::Get(); }
  static RunState& Run() { return RunState::GetInstanceRun(); }
  static std::string S(std::string_view key) { return std::string(key); }
  // A unit stored as the run stores it, under its own entry.
  static void StoreUnit(const std::string& id) {
    auto unit = PersonFactory::GetPersonFactory().MakePerson(id, "", 0, -1);
    // A failed ASSERT leaves this helper only; the calling test would run on without the stored
    // unit.
    ASSERT_TRUE(unit);
    // Writes the unit's own entry. Naming the unit in the stored member list is left to the test.
    Run().SaveUnitPref(*unit);
  }
  int Count(Type type) const {
    // Counts from SetUp on, since the record is not emptied between the steps of a test.
    int n = 0;
    for (const auto& p : posts) n += p.first == type ? 1 : 0;
    return n;
  }
  MessageDelegate listener;
  std::vector<std::pair<Type, std::any>> posts;
};

TEST_F(RunStateTest, NoStoredTeamStartsANewRunWithOneDeployedMemberAndItsStatusMessages) {
  auto team = Run().BindGameCtl2(nullptr);
  ASSERT_TRUE(team);
  ASSERT_EQ(team->members.size(), 1u);
  EXPECT_EQ(team->members[0]->unitId, CoreKeys::kRunLeaderId);
  EXPECT_TRUE(team->members[0]->chuZhan);
  // Exactly one post of each type: a second load or a repeated refresh would raise the count.
  for (Type t : {Type::Status_Gold, Type::Status_Food, Type::Status_Score, Type::Status_SED}) {
    EXPECT_EQ(Count(t), 1) << static_cast<int>(t);
  }
  // The member list reaches the store at the next flush.
  EXPECT_TRUE(Run().unitListDirty);
  Run().FlushPendingPrefs();
  // A member is written as its id, an underscore and 1 when deployed or 0 when not, with a bar
  // after it.
  EXPECT_EQ(Store().GetString(S(RunState::kUnitListKey)), std::string(CoreKeys::kRunLeaderId) + "_1|");
  // Asking again does not load again.
  EXPECT_EQ(Run().GetTeam(), team);
}

// The member a new run makes is the run's leader, before and after the run is stored and
// read back.
TEST_F(RunStateTest, TheNewRunsMemberIsTheLeaderAlsoAfterALoad) {
  auto team = Run().GetTeam();
  ASSERT_EQ(team->members.size(), 1u);
  EXPECT_EQ(team->members[0]->unitId, CoreKeys::kRunLeaderId);
  Run().FlushPendingPrefs();
  // Without a stored team the next GetTeam would make a new run, whose member is the leader as
  // well, and the check after the restart would prove nothing.
  Store().SetString(S(RunState::kTeamKey), team->ToHashtable().dump());

  test::SimulateRestart();
  auto loaded = Run().GetTeam();
  // The old team is still held here, so its address cannot be reused; a different pointer means a
  // team that was built anew.
  ASSERT_NE(loaded, team);
  ASSERT_EQ(loaded->members.size(), 1u);
  EXPECT_EQ(loaded->members[0]->unitId, CoreKeys::kRunLeaderId);
}

TEST_F(RunStateTest, PlaythroughDerivedFromPlayTimeRoundsHalfToEvenAndIsStored) {
  // The rows fit a division by 4800. 2400 gives 0.5 and goes down to 0, 7200 gives 1.5 and goes up
  // to 2, 12000 gives 2.5 and goes down to 2, and 16800 gives 3.5 and goes up to 4. Rounding
  // halves upward would break the rows for 2400 and 12000.
  struct Row {
    int playTime;
    int zhouMu;
  } rows[] = {{0, 0}, {2399, 0}, {2400, 0}, {7200, 2}, {12000, 2}, {16800, 4}, {4799, 1}};
  for (const Row& row : rows) {
    test::ResetAll();  // a fresh device for each row
    Store().SetInt(S(RunState::kPlayTimeKey), row.playTime);
    Run().GetTeam();
    EXPECT_EQ(Run().GetZhouMu(), row.zhouMu) << row.playTime;
    // The default of -1 tells a stored 0 from an entry that was never written.
    EXPECT_EQ(Store().GetInt(S(RunState::kZhouMuKey), -1), row.zhouMu) << row.playTime;
    EXPECT_FLOAT_EQ(Run().playTime, static_cast<float>(row.playTime));
  }
  // A stored playthrough wins over the play time.
  test::ResetAll();
  // This play time alone would give 2, so the 7 read below can come from the stored entry only.
  Store().SetInt(S(RunState::kPlayTimeKey), 12000);
  Store().SetInt(S(RunState::kZhouMuKey), 7);
  Run().GetTeam();
  EXPECT_EQ(Run().GetZhouMu(), 7);
}

TEST_F(RunStateTest, GemsStopAtTheMaximumAndHaveNoLowerLimit) {
  Run().GetTeam();
  // From 0 the count goes to 50, then to -30 with no stop at zero; 200000 more would be 199970 and
  // is cut to 99999.
  EXPECT_EQ(Run().AddBaoShi(50), 50);
  EXPECT_EQ(Run().AddBaoShi(-80), -30);
  EXPECT_EQ(Run().AddBaoShi(200000), 99999);
  // Read without a flush in between, so the adder itself writes the store.
  EXPECT_EQ(Store().GetInt(S(RunState::kBaoShiKey)), 99999);
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts.back().first, Type::Status_BaoShi);
  // The message carries the new count as text; a payload of another type would make any_cast throw
  // and fail the test.
  EXPECT_EQ(std::any_cast<std::string>(posts.back().second), "99999");
  // A count already above the maximum is brought down to it, whatever the amount.
  test::SimulateRestart();
  Store().SetInt(S(RunState::kBaoShiKey), 150000);
  Run().GetTeam();
  // Loading leaves the excess as it is; the limit is applied by the next change. 150000 - 1000 is
  // 149000, still too high, so the result is 99999.
  EXPECT_EQ(Run().GetBaoShi(), 150000);
  EXPECT_EQ(Run().AddBaoShi(-1000), 99999);
}

TEST_F(RunStateTest, StoredMembersLoadWithTheirFlagsSkippingEmptyPartsAndMissingOrBrokenUnits) {
  StoreUnit("hero_a");
  StoreUnit("n_li_jy");  // ids may hold underscores themselves
  Store().SetString(RunState::UnitKey("broken"), "{not json");
  // A stored team table is what makes GetTeam load; with none it would start a new run and the
  // member list below would not be seen.
  Store().SetString(S(RunState::kTeamKey), Team().ToHashtable().dump());
  // The flag follows the last underscore, so "n_li_jy_0" is the id "n_li_jy" with 0. The double
  // bar leaves an empty part, "missing" has no entry, and "broken" has one that does not parse;
  // these three are passed over without ending the load.
  Store().SetString(S(RunState::kUnitListKey), "hero_a_1||n_li_jy_0|missing_1|broken_1|");
  auto team = Run().GetTeam();
  ASSERT_TRUE(team);
  ASSERT_EQ(team->members.size(), 2u);
  EXPECT_EQ(team->members[0]->unitId, "hero_a");
  EXPECT_TRUE(team->members[0]->chuZhan);
  EXPECT_EQ(team->members[1]->unitId, "n_li_jy");
  EXPECT_FALSE(team->members[1]->chuZhan);
  EXPECT_EQ(Count(Type::Status_Gold), 1);
}

TEST_F(RunStateTest, StoredBagListsReplaceTheTeamBagsLists) {
  const auto* chests = ItemDb::GetInstanceItemDb().GetIdTable(ItemDb::chestKey);
  ASSERT_TRUE(chests && !chests->empty());
  // Taken from the item tables, so the stored id is one that the bag can resolve.
  const std::string chestId = chests->front();
  Store().SetString(S(RunState::kTeamKey), Team().ToHashtable().dump());
  // A bag list is a JSON array of texts, an id and a count joined by an underscore; "_2" comes
  // back as a count of 2.
  Store().SetString(S(RunState::kBagOtherKey), nlohmann::ordered_json::array({chestId + "_2"}).dump());
  // Text that is no JSON leaves this one list empty and does not stop the other from loading.
  Store().SetString(S(RunState::kBagSpareKey), "not a list");
  auto team = Run().GetTeam();
  ASSERT_TRUE(team);
  ASSERT_EQ(team->GetBag().otherItems.size(), 1u);
  EXPECT_EQ(team->GetBag().otherItems[0]->count, 2);
  EXPECT_TRUE(team->GetBag().spareItems.empty());
}

TEST_F(RunStateTest, ABrokenTeamTableStillLoadsTheMembers) {
  StoreUnit("hero_a");
  // Cut short, so it cannot be parsed; the load still goes on to the member list and posts its
  // status messages.
  Store().SetString(S(RunState::kTeamKey), "[1,2");
  Store().SetString(S(RunState::kUnitListKey), "hero_a_1|");
  auto team = Run().GetTeam();
  ASSERT_TRUE(team);
  ASSERT_EQ(team->members.size(), 1u);
  EXPECT_EQ(Count(Type::Status_Food), 1);
}

// The adders keep food within 0 and the ceiling, gold under the ceiling, and score and the
// two point texts at 0 or more; a stored team beyond those loads at the bound, while what
// no adder bounds (gold below 0, sed) loads as written.
TEST_F(RunStateTest, AStoredTeamBeyondTheAddersBoundsLoadsAtTheBound) {
  struct Case {
    const char* table;
    const char* gold;
    const char* food;
    int score;
    const char* sxd;
    const char* wxd;
    int sed;
  };
  // The first table goes one past the gold ceiling and one below zero food, and its absent fields
  // load as 0. The second turns this round: gold of -5 stays, food is cut to the ceiling, and sed
  // keeps its -9. The third sits on the bounds and must come through unchanged.
  const Case cases[] = {
      {R"({"gold":"100000000","food":"-1"})", "99999999", "0", 0, "0", "0", 0},
      {R"({"gold":"-5","food":"100000001","score":"-3","sxd":"-2","wxd":"-1","sed":"-9"})", "-5", "99999999", 0, "0",
       "0", -9},
      {R"({"gold":"99999999","food":"0","score":"4","sxd":"7","wxd":"8","sed":"70"})", "99999999", "0", 4, "7", "8",
       70},
  };
  for (const Case& c : cases) {
    // Drops the team of the previous case; otherwise GetTeam would hand back the live one and
    // ignore the new table.
    test::SimulateRestart();
    Store().SetString(S(RunState::kTeamKey), c.table);
    auto team = Run().GetTeam();
    ASSERT_TRUE(team) << c.table;
    EXPECT_EQ(team->gold, c.gold) << c.table;
    EXPECT_EQ(team->food, c.food) << c.table;
    EXPECT_EQ(team->score, c.score) << c.table;
    EXPECT_EQ(team->sxd, c.sxd) << c.table;
    EXPECT_EQ(team->wxd, c.wxd) << c.table;
    EXPECT_EQ(team->sed, c.sed) << c.table;
  }
}

TEST_F(RunStateTest, StoredValuesAndDefaultsAreRead) {
  // Nothing is stored yet, so these are the defaults: auto battle and sound are both on.
  Run().GetTeam();
  EXPECT_TRUE(Run().autoBattle);
  EXPECT_EQ(Run().tttLevel, RunState::kDefaultTTTLevel);
  EXPECT_TRUE(AndroidBridge::GetInstance().soundOn);

  test::SimulateRestart();
  // Installed again before the load, because loading is what passes the stored sound switch on to
  // the bridge.
  AndroidBridge::InstallAsGameSound();
  Store().SetInt(S(RunState::kAutoBattleKey), 0);
  Store().SetInt(S(RunState::kSoundKey), 0);
  Store().SetInt(S(RunState::kTravelKey), 1);
  Store().SetString(S(RunState::kTTTLevelKey), "12");
  Run().GetTeam();
  EXPECT_FALSE(Run().autoBattle);
  EXPECT_FALSE(AndroidBridge::GetInstance().soundOn);
  EXPECT_EQ(Run().travelConfirm, 1);
  EXPECT_EQ(Run().tttLevel, "12");
}

TEST_F(RunStateTest, FlushWritesPlayTimeChangedUnitsAndTheDirtyUnitList) {
  auto team = Run().GetTeam();
  auto unit = team->members[0];
  // Clears what the new run left pending, so the second flush has just the changes made below to
  // write.
  Run().FlushPendingPrefs();
  unit->exp = 5000;
  // The field is set directly, so the unit is put among the changed ones by hand for the flush to
  // store it.
  Run().changedUnits.insert(unit);
  auto item = std::make_shared<ItemData>();
  Run().changedItems.insert(item);
  Run().playTime = 99.9f;
  unit->chuZhan = false;
  Run().unitListDirty = true;
  Run().FlushPendingPrefs();
  // Play time is stored as a whole number with the fraction cut off, so 99.9 becomes 99 and not
  // 100.
  EXPECT_EQ(Store().GetInt(S(RunState::kPlayTimeKey)), 99);
  EXPECT_TRUE(Run().changedUnits.empty());
  EXPECT_TRUE(Run().changedItems.empty());
  EXPECT_FALSE(Run().unitListDirty);
  // The deployed flag changed above shows up here as 0, in the member list.
  EXPECT_EQ(Store().GetString(S(RunState::kUnitListKey)), unit->unitId + "_0|");
  auto stored = nlohmann::ordered_json::parse(Store().GetString(RunState::UnitKey(unit->unitId)));
  auto back = UnitData::LoadUnitFromHashtable(nullptr, stored, false);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->exp, 5000);
}

// A run that was flushed comes back on the next start: its values, place, bag and members,
// not a new run.
TEST_F(RunStateTest, AFlushedRunLoadsBackWithItsValuesBagAndMembers) {
  const auto* chests = ItemDb::GetInstanceItemDb().GetIdTable(ItemDb::chestKey);
  ASSERT_TRUE(chests && !chests->empty());
  const std::string chestId = chests->front();
  auto team = Run().GetTeam();
  // AddGold returns the new total, which is kept to compare with the loaded team.
  const int gold = team->AddGold(250);
  team->AddFood(-10);
  // A plain assignment with nothing marked as changed; the flush has to store the team's own
  // fields regardless.
  team->placeName = "place3";
  team->GetBag().AddItemById(chestId, 2);
  auto second = PersonFactory::GetPersonFactory().MakePerson("hero_b", "", 0, -1);
  ASSERT_TRUE(second);
  team->AddMember(second);
  Run().FlushPendingPrefs();

  test::SimulateRestart();
  auto loaded = Run().GetTeam();
  // The first team is still held, and serves below as the record of what the loaded one should
  // contain.
  ASSERT_NE(loaded, team);
  EXPECT_EQ(loaded->GetNumberText10(), gold);
  EXPECT_EQ(loaded->GetNumberText11(), team->GetNumberText11());
  EXPECT_EQ(loaded->placeName, "place3");
  EXPECT_TRUE(loaded->GetBag().FindItemAnyList(chestId, 2));
  ASSERT_EQ(loaded->members.size(), 2u);
  EXPECT_EQ(loaded->members[0]->unitId, CoreKeys::kRunLeaderId);
  EXPECT_TRUE(loaded->members[0]->chuZhan);
  EXPECT_EQ(loaded->members[1]->unitId, "hero_b");
}

TEST_F(RunStateTest, BestTowerLevelOnlyRises) {
  // Levels are texts but compare as numbers: "10" has to beat "3", and "9" must not beat "10",
  // though text order would say the opposite in both cases. The current level follows every step,
  // down as well as up.
  struct Step {
    const char* level;
    const char* best;
  } steps[] = {{"3", "3"}, {"2", "3"}, {"3", "3"}, {"10", "10"}, {"9", "10"}};
  EXPECT_EQ(Run().GetBestTTTLevel(), RunState::kDefaultBestTTT);
  for (const Step& s : steps) {
    Run().SetTTTLevel(s.level);
    EXPECT_EQ(Run().tttLevel, s.level);
    EXPECT_EQ(Store().GetString(S(RunState::kTTTLevelKey)), s.level);
    EXPECT_EQ(Run().GetBestTTTLevel(), s.best) << s.level;
  }
}

TEST_F(RunStateTest, SpecialItemsTakeSerialKeysAndAreCounted) {
  auto a = std::make_shared<ItemData>();
  auto b = std::make_shared<ItemData>();
  Run().RegisterSpecialItem(a);
  Run().RegisterSpecialItem(b);
  EXPECT_EQ(a->prefsKey, std::string(RunState::kSpecialItemPrefix) + "1");
  EXPECT_EQ(b->prefsKey, std::string(RunState::kSpecialItemPrefix) + "2");
  EXPECT_EQ(Run().GetSpecialItemCount(), 2);
  // Registering also queues the item for the next flush.
  EXPECT_EQ(Run().changedItems.size(), 2u);
  Run().DecSpecialItemCount();
  EXPECT_EQ(Run().GetSpecialItemCount(), 1);
  // The serial keeps counting after a removal.
  auto c = std::make_shared<ItemData>();
  // One special item is counted now, but the new key ends in 3. A serial taken from the count
  // would give 2 again and overwrite the entry of b.
  Run().RegisterSpecialItem(c);
  EXPECT_EQ(c->prefsKey, std::string(RunState::kSpecialItemPrefix) + "3");
  // A registered item's count moved before the flush: the flush stores it as it stands.
  c->id = "x1";
  c->count = 7;
  // The entry is built from the item at this moment, so the id and count set after registering are
  // the ones stored: "x1", the separator and 7.
  Run().FlushPendingPrefs();
  EXPECT_TRUE(Run().changedItems.empty());
  EXPECT_EQ(RunState::GetSpecialItemEntry(c->prefsKey), "x1" + std::string(Bag::kCountSeparator) + "7");
}

TEST_F(RunStateTest, TimedValuesReadBackAndBadTextsReadAsNone) {
  EXPECT_EQ(Run().GetRewardReadyTicks(), 0);
  Run().SetRewardReadyTicks(1700000123);
  EXPECT_EQ(Run().GetRewardReadyTicks(), 1700000123);
  // Digits followed by letters are refused as a whole; the result is 0, not 12.
  Store().SetString(S(RunState::kRewardReadyKey), "12ab");
  EXPECT_EQ(Run().GetRewardReadyTicks(), 0);
  // With nothing stored the stage is an empty optional, while the daily value below falls back to
  // a default.
  EXPECT_FALSE(Run().GetTTTStagePref());
  Run().SetTTTStagePref("5");
  EXPECT_EQ(Run().GetTTTStagePref().value_or(""), "5");
  EXPECT_EQ(Run().GetTTTDailyPref(), RunState::kDefaultTTTDaily);
  // The number 3 is skipped because it is no text, and the two names keep their order.
  Store().SetString(S(RunState::kMarkedTeamsKey), R"(["a", 3, "b"])");
  EXPECT_EQ(Run().GetMarkedTeamList(), (std::vector<std::string>{"a", "b"}));
}

// A restart of the mode deletes the run's own entries and nothing else: the main mode's
// save and its sound and music settings stay.
TEST_F(RunStateTest, ClearingTheRunLeavesTheMainModeEntries) {
  const std::string mainSave = "save_1";
  Store().SetString(mainSave, "enciphered save text");
  SettingsPanel::SetSoundOn(false);
  SettingsPanel::SetMusicOn(false);
  Store().SetInt(S(SettingsPanel::kSpeedKey), 2);

  auto team = Run().GetTeam();
  const std::string leaderKey = RunState::UnitKey(team->members[0]->unitId);
  StoreUnit("hero_b");
  // Added to the members directly, so the list is marked dirty by hand below for the flush to
  // write it.
  team->members.push_back(PersonFactory::GetPersonFactory().MakePerson("hero_b", "", 0, -1));
  Run().unitListDirty = true;
  Run().FlushPendingPrefs();
  Run().AddBaoShi(10);
  Run().SetTTTLevel("4");
  Run().SetRewardReadyTicks(42);
  auto item = std::make_shared<ItemData>();
  Run().RegisterSpecialItem(item);
  Store().SetString(item->prefsKey, "special");
  // A unit that left the team keeps its entry until the restart.
  StoreUnit("gone_unit");
  Store().SetString(S(RunState::kTeamKey), team->ToHashtable().dump());
  // Shows that the entries were there before the wipe; their absence afterwards would otherwise
  // mean nothing.
  ASSERT_TRUE(Store().HasKey(leaderKey));
  ASSERT_TRUE(Store().HasKey(RunState::UnitKey("hero_b")));

  RunState::ClearRunEntries();

  EXPECT_EQ(Store().GetString(mainSave), "enciphered save text");
  EXPECT_FALSE(SettingsPanel::IsSoundOn());
  EXPECT_FALSE(SettingsPanel::IsMusicOn());
  EXPECT_EQ(SettingsPanel::GetSpeedIndex(), 2);
  for (const std::string& gone :
       {leaderKey, RunState::UnitKey("hero_b"), RunState::UnitKey("gone_unit"), item->prefsKey}) {
    EXPECT_FALSE(Store().HasKey(gone)) << gone;
  }
  // These are the fixed keys, next to the per-unit and per-item ones above. They are checked
  // before anything asks for the team again, as a load would store entries such as the playthrough
  // anew.
  for (std::string_view key : RunState::RunEntryKeys()) EXPECT_FALSE(Store().HasKey(S(key))) << key;
  // The live record starts over too.
  EXPECT_FALSE(Run().IsLoaded());
  // The 10 gems added above are gone from the live record as well as from the store.
  EXPECT_EQ(Run().GetBaoShi(), 0);
}

}  // namespace
}  // namespace game
