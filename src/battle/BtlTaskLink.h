#pragma once

// What a battle asks of the tasks and the story above it: the held tasks' counts of kills,
// finds and taken places, the task items and enemy groups a place gets, the home task given
// back, the battle's own talk and the tower trial's hold on the team. The story subsystem
// installs it at start-up (InstallBattleTaskLink); unset, a battle counts nothing for tasks.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class BtlCtl;
class BtlInfo;
class BtlStoryTask;
class DialogBox;
class GameCtl;
class Task;
class UnitData;

struct BtlTaskLink {
  // An enemy the hero's side felled: the held tasks' kill counts at the place, then the
  // battle's task tests.
  std::function<void(BtlCtl& battle, const std::string& place, const UnitData* fallen)> onEnemyKilled;
  // The goal rows a kill counts for: an animal's hide found, the fallen person's kind.
  std::function<void(const std::string& unitId, bool hideFound)> countKillGoals;
  // What is left for the bag of an amount of a key found at the place once the held tasks
  // took theirs.
  std::function<int(const std::string& place, const std::string& key, int amount)> countTaskProgress;
  // The saved task of the id is done when it is about the place.
  std::function<void(GameCtl* main, std::string_view taskId, const std::string& place)> completePlaceTask;
  // Before the sides are formed: the enemy groups the held tasks add at the place.
  std::function<void(BtlInfo& info)> addTaskEnemyGroups;
  // The task items a battle map gets, once per piece.
  std::function<std::vector<std::string>()> taskItems;
  // The current task, and whether it is one to report at home.
  std::function<std::shared_ptr<Task>()> currentTask;
  std::function<bool()> homeTaskHeld;
  // The next id of the task chain; a task given up.
  std::function<std::optional<std::string>()> takeNextQueuedTaskId;
  std::function<void(const std::shared_ptr<Task>& task)> dropTask;
  // The battle's talk: shown in the chapter view, whether it is the event playing there,
  // its lines cleared.
  std::function<void(BtlStoryTask& talk)> showTalk;
  std::function<bool(const DialogBox& chapter, const BtlStoryTask& talk)> talkPlaying;
  std::function<void(BtlStoryTask& talk)> clearTalk;
  // A tower trial run is on: the team stays as it is.
  std::function<bool()> trialRunning;

  static BtlTaskLink& Get() {
    static BtlTaskLink link;
    return link;
  }
};

}  // namespace game
