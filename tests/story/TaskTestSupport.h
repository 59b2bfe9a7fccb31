#pragma once

// Shared fixture of the task tests: the shared reset, a main controller with a player
// record, a hero, a tip layer and a message dialog, the task manager bound to it and no
// definition rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameCtl.h"
#include "core/MoreSelectDlg.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "story/Task.h"
#include "story/TaskDefs.h"
#include "story/TaskManager.h"
#include "support/GameReset.h"
#include "support/PostRecorder.h"

namespace game::test {

class TaskFixture : public ResetTest {
 protected:
  void SetUp() override {
    engine::Random::Global().Seed(11);
    canvas = engine::Object::Create("Canvas");
    ctl = canvas->CreateChild("GameCtl")->AddComponent<GameCtl>();
    ctl->playerData = std::make_shared<PlayerData>();
    ctl->playerData->gameCtl = ctl;
    ctl->playerData->hero = std::make_shared<UnitData>();
    ctl->tipLayout = TipLayout::Build(canvas);
    ctl->sltLayout = MoreSelectDlg::Build(canvas);
    TaskManager::GetTaskManager().SetGameCtl(ctl);
    TaskDefs::GetTaskDefs().Reset();  // no definition rows
  }

  PlayerData& Player() { return *ctl->playerData; }
  std::vector<std::shared_ptr<Task>>& Saved() { return ctl->playerData->tasks; }
  TaskManager& Manager() { return TaskManager::GetTaskManager(); }
  TaskDefs& Defs() { return TaskDefs::GetTaskDefs(); }

  // A list task in the saved list.
  std::shared_ptr<Task> Held(const std::string& id, const std::string& kind = "") {
    auto task = Task::CreateTask();
    task->id = id;
    task->kind = kind;
    task->isDefinition = false;
    Saved().push_back(task);
    return task;
  }
  int ReachedMessages() const { return ctl->sltLayout->openCount; }

  engine::Object* canvas = nullptr;
  GameCtl* ctl = nullptr;
  PostRecorder posts;
};

}  // namespace game::test
