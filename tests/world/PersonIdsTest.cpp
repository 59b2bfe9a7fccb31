#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/CoreKeys.h"
#include "core/GameCtl.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "missions/BtlInfo.h"
#include "missions/ChallengeKindRows.h"
#include "missions/WaveManager.h"
#include "plots/StoryLabels.h"
#include "plots/steps/PlotScene71.h"
#include "support/GameReset.h"
#include "support/SceneHeld.h"
#include "world/PersonFactory.h"
#include "world/PersonTable.h"
#include "world/SectMgr.h"
#include "world/TeamFactory.h"

namespace game {
namespace {

namespace sl = story_labels;

// Every producer of person ids hands out ids that name a row: the person made from one
// enters a battle with health and a name of its own, never blank under its raw id.
class PersonIdsTest : public test::ResetTest {
 protected:
  void SetUp() override {
    engine::Random::Global().Seed(11);
    ctl = test::SceneHeld<GameCtl>::Make("GameCtl");
    ctl->playerData = std::make_shared<PlayerData>();
    ctl->playerData->hero = PersonFactory::GetPersonFactory().MakePerson(PersonFactory::kHeroId, "", 0, -1);
    ctl->playerData->teamIds = {"kl02", "kl03"};
    SectMgr::GetInstanceSect().SetGameCtlSect(ctl.get());
    SectMgr::GetInstanceSect().ResetSects();
  }

  // The thirteen sect keys: the list, then the two playable keys outside it.
  static std::vector<std::string> SectKeys() {
    std::vector<std::string> keys(SectMgr::kSectKeys.begin(), SectMgr::kSectKeys.end());
    keys.emplace_back(SectMgr::kSectM12);
    keys.emplace_back(SectMgr::kSectM13);
    return keys;
  }

  void Add(const std::string& producer, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) produced[id].insert(producer);
  }

  // What the sect manager, the waves and the strongholds hand out with the hero at a level.
  void CollectSectIds(int heroLevel) {
    ctl->playerData->hero->SetLevel(heroLevel);
    SectMgr& sects = SectMgr::GetInstanceSect();
    const std::string at = " at level " + std::to_string(heroLevel);
    for (const std::string& key : SectKeys()) {
      Add("disciple of " + key, {SectMgr::DiscipleId(key)});
      if (SectMgr::IsSectName(key)) {
        Add("opponents of " + key + at, sects.PickSectOpponentIds(key, 1 << 30, 5));
        Add("weak opponents of " + key + at, sects.PickSectOpponentIds(key, 1, 5));
        Add("wave of " + key + at, WaveManager::GetWaveManager().GetSectOpponentIds(key, false, 0));
      }
      for (int position : sects.GetTargetList(key))
        Add("target of " + key, {std::string(SectMgr::MemberIndex()[static_cast<size_t>(position - 1)])});
    }
    Add("roster" + at, sects.PickSectOpponentIds(std::string(SectMgr::kRosterKey), 1 << 30, 5));
    Add("own wave" + at, WaveManager::GetWaveManager().GetSectOpponentIds(std::string(BtlInfo::kOwnSectKey), false, 0));
  }

  test::SceneHeld<GameCtl> ctl;
  std::map<std::string, std::set<std::string>> produced;
};

TEST_F(PersonIdsTest, EveryProducedIdMakesAFighterWithHealthAndAName) {
  CollectSectIds(1);
  CollectSectIds(20);
  CollectSectIds(90);
  SectMgr& sects = SectMgr::GetInstanceSect();
  Add("rival pool", sects.ListRivalIdsTagged("", 48));

  // The challenge events field the sect of their city's label and of their rival.
  for (const ChallengeKindRow& row : ChallengeKindRows::All()) {
    for (std::string_view key : {row.sectKey, row.rivalSectKey}) {
      if (key.empty()) continue;
      Add(std::string(row.name), {SectMgr::DiscipleId(std::string(key))});
      Add(std::string(row.name), sects.PickSectOpponentIds(std::string(key), 1 << 30, 3));
    }
    Add(std::string(row.name), {std::string(row.masterKey)});
    for (std::string_view p : row.persons)
      if (!p.empty()) Add(std::string(row.name), {std::string(p)});
  }

  Add("second mode's first member", {std::string(CoreKeys::kRunLeaderId)});
  const TeamFactory& teams = TeamFactory::GetTeamFactory();
  for (std::string_view key : TeamFactory::kRosterKeys) Add("team roster", *teams.GetSectRoster(std::string(key)));
  for (std::string_view id : teams.OpponentPool()) Add("opponent pool", {std::string(id)});

  // The plot scenes' persons.
  for (std::string_view id :
       {sl::P01, sl::P02, sl::P03, sl::P04, sl::P05, sl::P06, sl::P07, sl::P08, sl::P09, sl::P10, sl::P11, sl::P12,
        sl::P13, sl::P14, sl::P15, sl::P16, sl::P17, sl::P18, sl::P19, sl::P20, sl::P21, sl::P22, sl::P23, sl::P24,
        sl::P25, sl::P26, sl::P27, sl::P28, sl::P29, sl::P30, sl::P31, sl::P32, sl::P33, sl::P34, sl::P35, sl::P36,
        sl::P37, sl::P38, sl::P39, sl::P40, sl::P41, sl::P42, sl::P43, sl::P44, sl::P45, sl::P46, sl::P47, sl::P48,
        sl::P50, sl::P51, sl::P52, sl::P53, sl::P54, sl::P55, sl::P56, sl::P57, sl::P58, sl::P59, sl::P60, sl::P61,
        sl::P62, sl::P63, sl::P64, sl::P65, sl::P66, sl::P67, sl::P68, sl::P69, sl::P70}) {
    Add("plot scene", {std::string(id)});
  }
  {
    auto scene = std::make_shared<PlotScene71>(ctl.get(), nullptr, nullptr);
    Add("step 73 pool", scene->idPool);
    Add("step 73 picks", {scene->firstPick, scene->secondPick});
  }

  ASSERT_GT(produced.size(), 150u);
  PersonFactory& factory = PersonFactory::GetPersonFactory();
  for (const auto& [id, producers] : produced) {
    SCOPED_TRACE(id + " from " + *producers.begin());
    const PersonRow* row = PersonFactory::RowOf(id);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->form, PersonRow::Form::None);
    for (int step : {-1, 0, 3}) {
      auto unit = factory.MakePerson(id, "", step, -1);
      ASSERT_TRUE(unit);
      EXPECT_GT(unit->GetMaxHp(), 0);
      EXPECT_GT(unit->GetCurrentHp(), 0);
      EXPECT_FALSE(unit->unitLabel.empty());
      EXPECT_NE(unit->unitLabel, id);
    }
  }
}

// A disciple is a plain member of its sect with the disciple's own growth: the pool by 6% a
// level and each stat by 2%, the level stepped as a rank-and-file fighter's.
TEST_F(PersonIdsTest, ASectsDiscipleGrowsByItsOwnRule) {
  for (const std::string& key : SectKeys()) {
    SCOPED_TRACE(key);
    const std::string id = SectMgr::DiscipleId(key);
    const PersonRow* row = PersonTable::Find(id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->sect, key);
    EXPECT_EQ(row->name, key + "弟子");
    EXPECT_FALSE(row->generic);
    auto plain = PersonFactory::GetPersonFactory().MakePerson(id, key, -1, -1);
    EXPECT_EQ(plain->GetLevel(), row->level);
    EXPECT_EQ(plain->GetMaxHp(), row->stats[0]);
    EXPECT_EQ(plain->menPai, key);
    // Step 2: level + (2 * 2 + 10) * 2; then the disciple growth from that level.
    auto stepped = PersonFactory::GetPersonFactory().MakePerson(id, key, 2, -1);
    const int level = row->level + 28;
    EXPECT_EQ(stepped->GetLevel(), level);
    const int n = level - 1;
    EXPECT_EQ(stepped->GetMaxHp(), static_cast<int>((1 + 0.06 * n) * row->stats[0]));
    EXPECT_EQ(stepped->atkPoints, static_cast<int>((1 + 0.02 * n) * row->stats[1]));
  }
}

// An id that names no row makes a blank person, and the factory says so in the log; the
// shared teardown fails any test that leaves such a line.
TEST_F(PersonIdsTest, AnUnknownIdIsLogged) {
  engine::Log::Clear();
  auto blank = PersonFactory::GetPersonFactory().MakePerson("dz扬州_jy", "", 0, -1);
  EXPECT_EQ(blank->GetMaxHp(), 0);
  EXPECT_EQ(PersonFactory::RowOf("dz扬州_jy"), nullptr);
  ASSERT_FALSE(engine::Log::Entries().empty());
  EXPECT_EQ(engine::Log::Entries().back().text, std::string(PersonFactory::kUnknownIdLog) + "dz扬州_jy");
  EXPECT_EQ(engine::Log::Entries().back().level, engine::Log::Level::Error);
  // Known ids, variants and anonymous members log nothing.
  engine::Log::Clear();
  for (const std::string& id : {std::string("gb01"), std::string("bx_gb01_2"), std::string("tpl_山贼_dizi")})
    PersonFactory::GetPersonFactory().MakePerson(id, "", 0, -1);
  EXPECT_TRUE(engine::Log::Entries().empty());
}

}  // namespace
}  // namespace game
