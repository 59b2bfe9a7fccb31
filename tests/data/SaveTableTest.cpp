// The save table: what is written when, and how absent or odd entries read back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/SaveFile.h"
#include "data/UnitData.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "missions/BaoweiWave.h"
#include "missions/WaveManager.h"
#include "support/GameReset.h"
#include "world/CtyInfo.h"
#include "world/SectMgr.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

class SaveTableTest : public test::ResetTest {
 protected:
  void SetUp() override { engine::Random::Global().Seed(5); }
};

TEST_F(SaveTableTest, AnEmptyTableGivesANewRecordButForItsFlagsHeroAndProgress) {
  auto p = PlayerData::LoadFromHashtable(Json::object());
  PlayerData fresh;
  EXPECT_EQ(p->resYl, fresh.resYl);
  EXPECT_EQ(p->sed, fresh.sed);
  EXPECT_EQ(p->cityEventTimer, fresh.cityEventTimer);
  EXPECT_EQ(p->saveVersion, fresh.saveVersion);
  EXPECT_FALSE(p->followersJoin);
  EXPECT_FALSE(p->firstWavePending);
  EXPECT_FALSE(p->hero);
  EXPECT_FALSE(p->progress);
  EXPECT_GE(p->namePoolIndex, 0);
  EXPECT_LE(p->namePoolIndex, 2);
  EXPECT_TRUE(p->skillSlots.empty());
}

TEST_F(SaveTableTest, EntriesComeInTheWritersOrderAndOptionalOnesOnlyWhenThereIsSomething) {
  PlayerData bare;
  Json t = bare.ToSaveHashtable();
  const std::vector<std::string> keys = Utils::JsonKeys(t);
  EXPECT_EQ(keys.front(), "resYl");
  EXPECT_EQ(keys.back(), "sed");  // no hero: the hero entry is not written
  for (const char* absent : {"hero", "cities", "followers", "progress"}) EXPECT_FALSE(t.contains(absent)) << absent;
  EXPECT_TRUE(t["waveSect"].is_null());
  EXPECT_EQ(t["waveTime"], 0);
  EXPECT_EQ(t[std::string(SaveFile::kDigestKey)], std::string(SaveFile::kPlaceholder));
  // The digest entry follows arenaPoints, the clocks follow it.
  auto pos = [&](const std::string& k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
  EXPECT_EQ(pos(std::string(SaveFile::kDigestKey)), pos("arenaPts") + 1);
  EXPECT_EQ(pos("clock"), pos(std::string(SaveFile::kDigestKey)) + 1);

  bare.StartNewGame(nullptr);
  bare.hero = std::make_shared<UnitData>();
  bare.cities["c"] = std::make_shared<CtyInfo>();
  // A member of the sect index is saved by position, any other person by id.
  bare.followerIds = {std::string(SectMgr::MemberIndex()[1]), "wms01"};
  t = bare.ToSaveHashtable();
  EXPECT_EQ(Utils::JsonKeys(t).back(), "hero");
  for (const char* present : {"hero", "cities", "followers", "progress"}) EXPECT_TRUE(t.contains(present)) << present;
  EXPECT_EQ(t["followers"], R"([1,"wms01"])");
}

template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

TEST_F(SaveTableTest, EveryPlainFieldComesBackAndAnAbsentOneLoadsItsDefault) {
  const PlayerData fresh;
  PlayerData written;
  int n = 0;
  // For each field a value neither its initial one nor zero (texts as numbers, since the
  // number texts must read as such).
  for (const auto& f : PlayerData::PlainSaveFields()) {
    ++n;
    std::visit(Overloaded{[&](int PlayerData::*m) { written.*m = fresh.*m + 1000 + n; },
                          [&](int64_t PlayerData::*m) { written.*m = fresh.*m + 5000000000LL + n; },
                          [&](std::string PlayerData::*m) { written.*m = std::to_string(700 + n); },
                          [&](bool PlayerData::*m) { written.*m = !(fresh.*m); }},
               f.member);
  }
  // The wave entries are the wave manager's.
  auto wave = std::make_shared<BaoweiWave>();
  wave->sectName = written.waveSect;
  wave->countdown = written.waveTime;
  WaveManager::GetWaveManager().currWave = wave;
  const Json t = written.ToSaveHashtable();
  WaveManager::GetWaveManager().ClearWave();
  auto loaded = PlayerData::LoadFromHashtable(t);
  auto absent = PlayerData::LoadFromHashtable(Json::object());
  for (const auto& f : PlayerData::PlainSaveFields()) {
    ASSERT_TRUE(t.contains(f.key)) << f.key;
    std::visit(
        [&](auto m) {
          EXPECT_EQ(loaded.get()->*m, written.*m) << f.key;
          // An absent name pool index is drawn afresh.
          if (f.member == PlayerData::PlainSaveField::Member(&PlayerData::namePoolIndex)) return;
          using Value = std::decay_t<decltype(fresh.*m)>;
          EXPECT_EQ(absent.get()->*m, f.absentIsZero ? Value{} : fresh.*m) << f.key;
        },
        f.member);
  }
}

TEST_F(SaveTableTest, OddNestedEntriesReadWithinBounds) {
  Json t = Json::object();
  t["onceFlags"] = "[1,1,0,1,1,1,1]";
  t["followers"] = R"([1,77,-1,0,"wms01","12",""])";
  t["claims"] = R"({"a":[3],"b":"x"})";
  t["firstWave"] = 2;
  t["followersJoin"] = 1;
  auto p = PlayerData::LoadFromHashtable(t);
  EXPECT_EQ(p->onceFlags, (std::array<int, 5>{1, 1, 0, 1, 1}));
  const auto& index = SectMgr::MemberIndex();
  EXPECT_EQ(p->followerIds,
            (std::vector<std::string>{std::string(index[1]), std::string(index[0]), "wms01", std::string(index[12])}));
  EXPECT_EQ(p->claimLists["a"], std::vector<int>{3});
  EXPECT_TRUE(p->claimLists["b"].empty());
  EXPECT_FALSE(p->firstWavePending);
  EXPECT_TRUE(p->followersJoin);
}

TEST_F(SaveTableTest, AMalformedEntryFailsTheLoadWhole) {
  // Entries read at once, and those that the set-up reads later (the number texts that
  // seed its generators, the task lists): each fails the load, never the set-up.
  const std::pair<const char*, const char*> cases[] = {
      {"day", "twelve"},      {"entries", "[not json"}, {"numA", "abc"},
      {"numB", "9999999999"}, {"tasks", "[{"},          {"taskTable", "not json"},
  };
  for (const auto& [k, v] : cases) {
    Json t = Json::object();
    t[k] = v;
    EXPECT_THROW(PlayerData::LoadFromHashtable(t), InvalidValueError) << k;
  }
}

TEST_F(SaveTableTest, TheSummaryOfASaveNamesItsHeroAndLevel) {
  PlayerData p;
  EXPECT_FALSE(PlayerData::ReadSaveSummary(Utils::ToJson(p.ToSaveHashtable())));
  p.hero = std::make_shared<UnitData>();
  p.hero->unitId = "n_zhujue";
  p.hero->exp = 946 * 2 + 10;
  auto summary = PlayerData::ReadSaveSummary(Utils::ToJson(p.ToSaveHashtable()));
  ASSERT_TRUE(summary);
  EXPECT_EQ((*summary)[1], "等级 3");
  EXPECT_FALSE(PlayerData::ReadSaveSummary("garbage"));
}

}  // namespace
}  // namespace game
