/*
 * Exercises SectMgr, the singleton that holds sect records, member lists and the favour table.
 * SetUp puts a hero into a GameCtl and hands that to the manager, so answers that depend on the
 * hero's sect or level change when a test edits the hero. Tests alter the manager through its own
 * calls and read it back, including through its JSON text. Expected ids and sizes lean on the
 * game's own tables, so a change to that data can fail them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/GameCtl.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Random.h"
#include "missions/MissionTplBase.h"
#include "support/GameReset.h"
#include "support/SceneHeld.h"
#include "world/CtyMgr.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

class SectMgrTest : public test::ResetTest {
 protected:
  void SetUp() override {
    // A fixed seed makes the random picks repeat from run to run.
    engine::Random::Global().Seed(7);
    ctl = test::SceneHeld<GameCtl>::Make("GameCtl");
    ctl->playerData = std::make_shared<PlayerData>();
    ctl->playerData->hero = PersonFactory::GetPersonFactory().MakePerson(PersonFactory::kHeroId, "", 0, -1);
    // The manager gets a raw pointer, so ctl is held by the fixture for the length of the test.
    Sects().SetGameCtlSect(ctl.get());
  }
  static SectMgr& Sects() { return SectMgr::GetInstanceSect(); }
  static std::string Key(int i) { return std::string(SectMgr::kSectKeys[static_cast<size_t>(i)]); }
  UnitData& Hero() { return *ctl->playerData->hero; }
  test::SceneHeld<GameCtl> ctl;
};

TEST_F(SectMgrTest, ListsIndexesAndRecords) {
  EXPECT_TRUE(Sects().IsSectName(Key(10)));
  EXPECT_FALSE(Sects().IsSectName(std::string(SectMgr::kSectM12)));
  EXPECT_EQ(SectMgr::GetSectIndex(Key(4)), 4);
  // A miss gives 0, which is also a list position, so the index alone does not show whether a key
  // is known.
  EXPECT_EQ(SectMgr::GetSectIndex("nowhere"), 0);
  EXPECT_EQ(SectMgr::GetSectNameIndex(std::string(SectMgr::MemberIndex()[40])), 40);
  EXPECT_EQ(SectMgr::GetSectGrade(Key(9)), 8);
  EXPECT_EQ(SectMgr::GetSectGrade(std::string(SectMgr::kSectM13)), 0);
  EXPECT_EQ(Sects().GetSect(""), nullptr);
  EXPECT_EQ(Sects().GetSect(std::string(SectMgr::kSectM12)), nullptr);
  EXPECT_EQ(Sects().GetSect(Key(0))->key, Key(0));
  EXPECT_EQ(Sects().GetSectMembers(Key(3)).size(), 3u);

  auto sect = Sects().GetSect(Key(1));
  sect->AddSectPoints(50);
  sect->AddSectPoints(-20);
  // Gains and losses both move points (50 - 20 = 30), while lifetimePoints ignores the loss and
  // stays at 50.
  EXPECT_EQ(sect->points, 30);
  EXPECT_EQ(sect->lifetimePoints, 50);
  EXPECT_EQ(sect->GetWaveTierByLevel(), 1);
  Hero().SetLevel(68);
  // The sect itself has not changed since the last check: the hero's level alone moves the tier
  // from 1 to 18.
  EXPECT_EQ(sect->GetWaveTierByLevel(), 18);

  Hero().menPai = Key(10);
  EXPECT_EQ(Sects().GetPlayerSectCamp(), SectMgr::kCampC);
  EXPECT_TRUE(Sects().IsPlayerSect(Key(10)));
}

// Each sect names its ranks by its home's titles; M4 and M11 share one home's; a rank past
// the table (or below it) takes the table's last title; a key outside the list the
// empty-message text.
TEST_F(SectMgrTest, RankTitlesComeFromEachSectsHome) {
  struct Case {
    int sect, rank;
    std::string_view title;
  };
  const Case cases[] = {
      {0, 0, MissionTplBase::kTitleT0},  {0, 2, MissionTplBase::kTitleT2b},  {0, 4, MissionTplBase::kTitleTx},
      {3, 5, MissionTplBase::kTitleT5l}, {10, 5, MissionTplBase::kTitleT5l}, {10, 9, MissionTplBase::kTitleTl},
      {3, -1, MissionTplBase::kTitleTl}, {5, 0, MissionTplBase::kTitleT0c},  {5, 5, MissionTplBase::kTitleTb},
      {6, 4, MissionTplBase::kTitleTk},  {7, 5, MissionTplBase::kTitleT5b},  {8, 2, MissionTplBase::kTitleT2b},
      {8, 4, MissionTplBase::kTitleTb},  {9, 4, MissionTplBase::kTitleT4},   {1, 4, MissionTplBase::kTitleT4b},
  };
  for (const Case& c : cases) EXPECT_EQ(SectMgr::GetSectRank(Key(c.sect), c.rank), c.title) << c.sect << " " << c.rank;
  EXPECT_EQ(SectMgr::GetSectRank(std::string(SectMgr::kSectM12), 1), CtyMgr::kNewsEmpty);
  EXPECT_EQ(SectMgr::GetSectRank("", 1), CtyMgr::kNewsEmpty);
}

TEST_F(SectMgrTest, RandomPicks) {
  Hero().menPai = Key(2);
  EXPECT_EQ(Sects().PickRandomWeakSect(), "");
  EXPECT_EQ(Sects().weakSectCount, 0);
  Sects().GetSect(Key(4))->AddSectPower(-400);
  Sects().GetSect(Key(5))->AddSectPower(-400);
  Sects().GetSect(Key(5))->defeated = 1;
  Sects().GetSect(Key(2))->AddSectPower(-400);  // the player's own
  // Sects 4, 5 and 2 each lost 400 power, but 5 is defeated and 2 is the hero's, so the random
  // pick has a single possible answer.
  EXPECT_EQ(Sects().PickRandomWeakSect(), Key(4));
  EXPECT_EQ(Sects().weakSectCount, 1);

  const auto one = Sects().PickOtherSects(Key(2), 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NE(one[0], Key(2));
  // The keys to leave out arrive joined in one string. Two of the 11 sects drop out, so asking for
  // 20 yields 9.
  const auto others = Sects().PickOtherSects(Key(0) + Key(7), 20);
  EXPECT_EQ(others.size(), 9u);
  for (const auto& k : others) EXPECT_TRUE(k != Key(0) && k != Key(7));

  EXPECT_EQ(Sects().ListRivalIdsTagged("", 0).size(), 0u);
  EXPECT_EQ(Sects().ListRivalIdsTagged("", 1).size(), 0u);
  EXPECT_EQ(Sects().ListRivalIdsTagged("", 100).size(), 14u);
  // Tags take up places in the list and count towards the 12: two of them stand at positions 1 and
  // 3.
  const auto tagged = Sects().ListRivalIdsTagged("", 12);
  ASSERT_EQ(tagged.size(), 12u);
  EXPECT_EQ(tagged[1], SectMgr::kRivalTag2);
  EXPECT_EQ(tagged[3], SectMgr::kRivalTag1);
}

TEST_F(SectMgrTest, OpponentsByHeroLevel) {
  const std::string key = Key(5);  // its two minor members are below level 12
  const std::string disciple = SectMgr::DiscipleId(key);
  Hero().SetLevel(5);
  EXPECT_EQ(Sects().PickSectOpponentIds(key, 1000000, 3), (std::vector<std::string>(3, disciple)));

  Hero().SetLevel(10);
  // At level 10 one real member takes the first place and the disciple id fills the other two, so
  // the list still has the requested 3.
  const auto atTen = Sects().PickSectOpponentIds(key, 1000000, 3);
  ASSERT_EQ(atTen.size(), 3u);
  EXPECT_NE(atTen[0], disciple);
  EXPECT_LT(PersonFactory::GetPersonFactory().MakePerson(atTen[0], "", 0, -1)->GetLevel(), 12);
  EXPECT_EQ(atTen[1], disciple);
  EXPECT_EQ(atTen[2], disciple);

  Hero().SetLevel(16);
  const auto atSixteen = Sects().PickSectOpponentIds(key, 1000000, 3);
  ASSERT_EQ(atSixteen.size(), 3u);
  // A start value this high lets the first comparison pass; after that each power is checked
  // against the one before, and ties are allowed.
  int lastPower = 1 << 30;
  for (const auto& id : atSixteen) {
    EXPECT_NE(id, disciple);
    auto p = PersonFactory::GetPersonFactory().MakePerson(id, "", 0, -1);
    EXPECT_LT(p->GetLevel(), 20) << id;
    EXPECT_LE(p->GetCombatPower(), lastPower) << id;  // from the strongest down
    lastPower = p->GetCombatPower();
  }
}

TEST_F(SectMgrTest, MovingAUnitPutsItBeforeTheLeaderAndRecordsItsFavour) {
  auto strong = PersonFactory::GetPersonFactory().MakePerson("gb02", "", 0, -1);
  strong->favour = 77;
  const std::string key = Key(0);
  // Copied before the move, which shifts the leader from position 4 to 5.
  const std::string leader = Sects().GetSectMembers(key).back();
  Sects().MoveUnitToSect(*strong, key);
  const auto& members = Sects().GetSectMembers(key);
  ASSERT_EQ(members.size(), 6u);
  EXPECT_EQ(members[4], "gb02");
  EXPECT_EQ(members.back(), leader);
  EXPECT_EQ(strong->menPai, key);
  EXPECT_EQ(Sects().GetSectMembers(Key(3)).size(), 2u);  // left its old sect
  EXPECT_EQ(Sects().GetUnitValueText("gb02"), "77");
}

// A favour for a person outside the member index keeps its own id; members go by position.
TEST_F(SectMgrTest, FavourTableSavesEveryPersonUnderItsOwnName) {
  const std::string first(SectMgr::MemberIndex()[0]), fifth(SectMgr::MemberIndex()[5]);
  Sects().AdoptUnitValues({{"wms01", "30"}, {fifth, "70"}});
  const std::string text = Sects().UnitValuesToJson();
  // Index member 5 is saved under its position, wms01 under its id. Parsing both sides into
  // nlohmann::json, which sorts object keys, keeps the written order out of the comparison.
  EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(R"({"5":"70","wms01":"30"})"));
  Sects().LoadUnitValuesJson(text);
  EXPECT_EQ(Sects().GetUnitValues(), (SectMgr::TextTable{{"wms01", "30"}, {fifth, "70"}}));
  EXPECT_FALSE(Sects().GetUnitValueText(first));
  // A position outside the index names nobody.
  Sects().LoadUnitValuesJson(R"({"77":"1","0":"2","-3":"4"})");
  // Loading replaces the earlier table. "0" is read as a position and becomes the first member,
  // "77" is dropped, and "-3" is not taken as a position, so it stays as an id.
  EXPECT_EQ(Sects().GetUnitValues(), (SectMgr::TextTable{{first, "2"}, {"-3", "4"}}));
  for (const std::string& id : {first, std::string("wms01")})
    EXPECT_EQ(SectMgr::PersonFromRef(SectMgr::PersonRef(id)), id);
}

TEST_F(SectMgrTest, SavedSectsAreReadAsOutsideData) {
  Sects().GetSect(Key(2))->AddSectPower(-100);
  Sects().GetSect(Key(2))->defeated = 1;
  const std::string text = Sects().SectsToJson();
  const Json saved = Json::parse(text);
  ASSERT_TRUE(saved["2"].is_string());
  Sects().ResetSects();
  Sects().LoadSectsJson(text);
  EXPECT_EQ(Sects().GetSect(Key(2))->power, 450);
  EXPECT_EQ(Sects().GetSect(Key(2))->defeated, 1);

  // Keys outside the list are skipped, a record that does not read leaves a fresh one,
  // a number that does not read keeps the default.
  Sects().LoadSectsJson(R"({"0":"{\"power\":300}","1":{"power":"abc","points":5},"3":"not json","11":"{}","x":1})");
  // Record 0 is JSON inside a string, the form SectsToJson writes, and record 1 a plain object;
  // both are read.
  EXPECT_EQ(Sects().GetSect(Key(0))->power, 300);
  EXPECT_EQ(Sects().GetSect(Key(1))->power, SectInfo::kStartPower);
  EXPECT_EQ(Sects().GetSect(Key(1))->points, 5);
  EXPECT_EQ(Sects().GetSect(Key(3))->power, SectInfo::kStartPower);
  // Sect 2 stood at 450 and is absent from this text, so loading starts from fresh records instead
  // of merging into the old ones.
  EXPECT_EQ(Sects().GetSect(Key(2))->power, SectInfo::kStartPower);
  // An array at the top level throws before the records are touched, so sect 0 keeps its 300.
  EXPECT_THROW(Sects().LoadSectsJson("[1]"), InvalidValueError);
  EXPECT_EQ(Sects().GetSect(Key(0))->power, 300);
}

TEST_F(SectMgrTest, SortingKeepsEachEntrysPartsAfterItsId) {
  std::vector<std::string> ids = {"gb02|H|x", "hs03"};
  SectMgr::SortMemberIds(ids);
  // Alphabetical order would put gb02 first, so the sort rests on something other than spelling.
  EXPECT_EQ(ids, (std::vector<std::string>{"hs03", "gb02|H|x"}));
}

}  // namespace
}  // namespace game
