// A game far along, saved, loaded at a new start and saved again: the same save text, the
// same run record of the second mode, and the hero's screen, the task log and the goal list
// show the same values after each reload.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameCtlTestSupport.h"
#include "core/RunState.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "panels/TaskLayout.h"
#include "panels/TaskListPanel.h"
#include "panels/ZsLayout.h"
#include "story/TaskDefs.h"
#include "support/LateGame.h"

namespace game::test {
namespace {

// Every shown text under an object, in tree order, with its path.
void Collect(engine::Object* o, const std::string& path, std::vector<std::string>& out) {
  if (o == nullptr || !o->ActiveInHierarchy()) return;
  if (auto* t = o->GetComponent<engine::Text>()) out.push_back(path + " = " + t->text);
  for (engine::Object* c : o->Children()) Collect(c, path + "/" + c->Name(), out);
}

class LateGameReload : public GameCtlFixture {
 protected:
  // The hero's screen, the task log and the goal list, each opened as the game opens it.
  static std::vector<std::string> Screens(GameCtl* ctl) {
    std::vector<std::string> out;
    MsgCenter::GetInstance().Post(MsgCenter::Type::UnitInfo_Open, ctl->GetPlayerUnit());
    Frame();
    Collect(ctl->dwxxLayout->GetObject(), "dwxx", out);
    ctl->dwxxLayout->Hide();
    MsgCenter::GetInstance().Post(MsgCenter::Type::Task_List_Open);
    Frame();
    Collect(ctl->taskLayout->GetObject(), "tasks", out);
    ctl->taskLayout->Hide();
    MsgCenter::GetInstance().Post(MsgCenter::Type::Zs_Open);
    Frame();
    auto* zs = dynamic_cast<ZsLayout*>(ctl->zsLayout.Get());
    EXPECT_NE(zs, nullptr);
    if (zs == nullptr) return out;
    zs->btnTK->Click();
    Frame();
    Collect(zs->atLyt->GetObject(), "goals", out);
    zs->atLyt->Hide();
    zs->Hide();
    Frame();
    return out;
  }
  // The stored save without the entries every save renews.
  static nlohmann::ordered_json StoredTable() {
    const std::optional<std::string> plain = SaveFile::GetInstanceSave().LoadSaveText("");
    if (!plain) return nullptr;
    nlohmann::ordered_json table = nlohmann::ordered_json::parse(*plain);
    table.erase(std::string(SaveFile::kCounterKey));
    table.erase(std::string(SaveFile::kDigestKey));
    return table;
  }
  // The run record of the second mode, as the settings store holds it.
  static std::vector<std::string> RunRecord() {
    std::vector<std::string> out;
    for (std::string_view key : RunState::RunEntryKeys())
      out.push_back(std::string(key) + " = " + engine::Prefs::Get().GetString(std::string(key), "-"));
    return out;
  }
};

TEST_F(LateGameReload, TheSaveTheRunRecordAndTheScreensComeBackTheSame) {
  testsupport::LateGame game = testsupport::BuildLateGame();
  auto hero = game.player->GetHero();
  ASSERT_TRUE(hero);
  hero->SetHp(hero->GetMaxHp() / 3 + 1);
  // The second mode's run: gems, gold and a member's stats in the run record.
  RunState& run = RunState::GetInstanceRun();
  std::shared_ptr<Team> team = run.GetTeam();
  ASSERT_TRUE(team);
  run.AddBaoShi(37);
  team->AddGold(1234);
  run.SetTTTLevel("3");
  run.FlushPendingPrefs();
  StoreSave(game.player);
  const std::vector<std::string> runRecord = RunRecord();

  Restart();
  GameCtl* ctl = LoadGame();
  ASSERT_NE(ctl, nullptr);
  const std::vector<std::string> screens = Screens(ctl);
  ASSERT_FALSE(screens.empty());
  SaveFile::GetInstanceSave().SaveGame(false);
  const nlohmann::ordered_json saved = StoredTable();
  ASSERT_TRUE(saved.is_object());
  // Every list and counter the late game filled is still there.
  for (const char* key : {"tasks", "hero", TaskDefs::kSaveKey}) EXPECT_TRUE(saved.contains(key)) << key;

  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    Restart();
    ctl = LoadGame();
    ASSERT_NE(ctl, nullptr);
    EXPECT_EQ(Screens(ctl), screens);
    EXPECT_EQ(RunRecord(), runRecord);
    SaveFile::GetInstanceSave().SaveGame(false);
    EXPECT_EQ(StoredTable(), saved);
  }
}

}  // namespace
}  // namespace game::test
