// A save is loaded whole or not at all: what it holds for the sect manager, the task
// definitions and the cultivation table reaches them only once the whole record has loaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "items/CultivationTable.h"
#include "missions/WaveManager.h"
#include "online/ServerSession.h"
#include "story/Task.h"
#include "story/TaskDefs.h"
#include "support/GameReset.h"
#include "support/HeldSession.h"
#include "world/SectMgr.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

class SaveLoadWhole : public test::ResetTest {
 protected:
  void SetUp() override {
    engine::Random::Global().Seed(5);
    session.userId = "uid-3";
    ServerSession::serverId = "s1";
    // The live state of the three managers before any load.
    SectMgr& sects = SectMgr::GetInstanceSect();
    sects.LoadSectsJson(R"({"0":{"power":1}})");
    sects.LoadUnitValuesJson(R"({"npc_a":"5"})");
    auto row = TaskDefs::CreateDef(std::string(TaskDefs::kIds[19]));
    row->progress = 4;
    TaskDefs::GetTaskDefs().AdoptTaskStates({row});
    CultivationTable::GetInstance().ReadFromTable(Json{{CultivationTable::kSaveKeyFirstRow, "0_2"}});
  }
  static int FirstNodeLevel() {
    CultivationTable& table = CultivationTable::GetInstance();
    return table.GetNode(table.jmKeys[0])->level;
  }

  // A table whose manager entries all differ from the live state, with the given last
  // entry (read after everything else).
  static Json Table(const std::string& recordsB) {
    Json t = Json::object();
    t["resYl"] = 321;
    t["sects"] = R"({"0":{"power":7},"1":"{\"power\":2}"})";
    t["unitValues"] = R"({"npc_b":"9"})";
    t[TaskDefs::kSaveKey] = R"(["19_40_0","7_0_1"])";
    t[CultivationTable::kSaveKeyFirstRow] = "0_3|1_1";
    t["recordsB"] = recordsB;
    return t;
  }

  // The power of the first two sects of the list.
  static std::pair<int, int> Powers() {
    SectMgr& sects = SectMgr::GetInstanceSect();
    return {sects.GetSect(std::string(SectMgr::kSectKeys[0]))->power,
            sects.GetSect(std::string(SectMgr::kSectKeys[1]))->power};
  }

  static void ExpectLiveStateKept() {
    SectMgr& sects = SectMgr::GetInstanceSect();
    EXPECT_EQ(Powers(), (std::pair<int, int>{1, SectInfo::kStartPower}));
    EXPECT_EQ(sects.GetUnitValues(), (std::map<std::string, std::string>{{"npc_a", "5"}}));
    const auto& rows = TaskDefs::GetTaskDefs().GetTaskList();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->id, TaskDefs::kIds[19]);
    EXPECT_EQ(rows[0]->progress, 4);
    EXPECT_EQ(FirstNodeLevel(), 2);
  }

  SaveFile& save = SaveFile::GetInstanceSave();
  test::SceneHeld<ServerSession> heldSession = test::MakeHeldSession();
  ServerSession& session = *heldSession;
};

TEST_F(SaveLoadWhole, AWholeSaveHandsItsEntriesToTheManagers) {
  auto p = PlayerData::LoadFromHashtable(Table(R"({"k":"v"})"));
  EXPECT_EQ(p->resYl, 321);
  SectMgr& sects = SectMgr::GetInstanceSect();
  EXPECT_EQ(Powers(), (std::pair<int, int>{7, 2}));
  EXPECT_EQ(sects.GetUnitValues(), (std::map<std::string, std::string>{{"npc_b", "9"}}));
  const auto& rows = TaskDefs::GetTaskDefs().GetTaskList();
  // The two saved rows first, then the others open.
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(rows[0]->progress, 40);
  EXPECT_EQ(rows[1]->id, TaskDefs::kIds[7]);
  EXPECT_EQ(rows[1]->state, 1);
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r->id == TaskDefs::kIds[7]; }), 1);
  EXPECT_EQ(FirstNodeLevel(), 3);
}

// The last entries broken in the ways a save can be: not JSON, or not a table where one
// is read.
class SaveLoadWholeBroken : public SaveLoadWhole, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveLoadWholeBroken, ASaveFailingAtItsEndChangesNoManager) {
  EXPECT_THROW(PlayerData::LoadFromHashtable(Table(GetParam())), InvalidValueError);
  ExpectLiveStateKept();
}

TEST_P(SaveLoadWholeBroken, TheStoredSaveFailingAtItsEndLeavesTheLiveRecordAndManagers) {
  auto live = std::make_shared<PlayerData>();
  live->StartNewGame(nullptr);
  live->resYl = 77;
  // A new game gives every sect a fresh record: the live state is set again after it.
  SectMgr::GetInstanceSect().LoadSectsJson(R"({"0":{"power":1}})");
  save.WriteSignedSave(Table(GetParam()));
  save.player = live;
  EXPECT_EQ(save.LoadSave(), live);
  EXPECT_TRUE(save.unreadableSave);
  EXPECT_EQ(save.player->resYl, 77);
  ExpectLiveStateKept();
}

INSTANTIATE_TEST_SUITE_P(LastEntries, SaveLoadWholeBroken, ::testing::Values("{broken", "[1,", "not json"));

// An entry of the managers' own that is broken fails the load before any of them changes.
TEST_F(SaveLoadWhole, ABrokenManagerEntryChangesNoneOfTheOthers) {
  Json t = Table(R"({"k":"v"})");
  t["sects"] = "[1,2]";
  EXPECT_THROW(PlayerData::LoadFromHashtable(t), InvalidValueError);
  ExpectLiveStateKept();
}

}  // namespace
}  // namespace game
