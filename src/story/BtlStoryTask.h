#pragma once

// The battle's story task: a plot event with its own step queue, kept by the battle
// controller. Battle handlers and NPCs queue lines and choices into it; it also runs the
// offer conversation of a task (accept, decline, details) and keeps the task cards.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/NanduType.h"
#include "core/TaskCardOffer.h"
#include "story/PlotEvent.h"

namespace game {

class ScriptChoiceLine;
class Task;

class BtlStoryTask : public PlotEvent {
 public:
  // ---- Fixed texts ----
  static constexpr std::string_view kAcceptLine = "这件事就交给我吧。";
  static constexpr std::string_view kObjectivePrefix = "目标：";
  static constexpr std::string_view kObjectiveSuffix = "。";
  // A definition task's objective is cut from its description at the first marker.
  static constexpr std::string_view kMarkerM1 = "前往";
  static constexpr std::string_view kMarkerM2 = "击败";
  // With the title of the required rank in the hero's sect.
  static constexpr std::string_view kTierTipFormat = "身份不足，需要达到{0}";
  static constexpr std::string_view kLevelTipFormat = "等级不足，需要{0}级";
  static constexpr std::string_view kFavourTipFormat = "好感不足，需要{0}";
  static constexpr std::string_view kCapacityTipStart = "最多同时接受";
  static constexpr std::string_view kCapacityTipEnd = "个任务";
  static constexpr std::string_view kCapacityTipEndKeyed = "个目标";

  static std::shared_ptr<BtlStoryTask> Create(GameCtl* ctl);

  // ---- Steps ----
  std::shared_ptr<ConfirmDialogRequest> ShowDialogue(const std::string& speaker, const std::string& text,
                                                     OnDailogClickDlg onClick = nullptr);
  std::shared_ptr<ConfirmDialogRequest> ShowDialogueLine(const std::string& speaker, const std::string& text,
                                                         bool highlight, OnDailogClickDlg onClick = nullptr);
  std::shared_ptr<ChoiceDialogRequest> ShowChoice(const std::vector<std::string>& texts);
  DialogBox* GetChapterView() const { return chapterView.Get(); }
  const std::vector<std::shared_ptr<ScriptChoiceLine>>& GetChoiceLines() const { return cardLines; }

  // Plays the queued lines in the chapter view, which takes this task as its conversation.
  void ShowInChapterView();
  void CloseChapterView();

  // The offer of a task by its giver; a restored task (mode 1) queues nothing.
  void ShowDialogueSequence(const std::shared_ptr<Task>& task, const std::vector<std::string>& texts = {});

  // ---- Task cards ----
  // What the dialogue box's card shows of the line; with a task, its giver, details and the
  // task manager's accept.
  static TaskCardOffer CardOffer(const ScriptChoiceLine& line, const std::shared_ptr<Task>& task);
  std::shared_ptr<ScriptChoiceLine> AddTaskChoiceLine(NanduType difficulty, const std::shared_ptr<Task>& task,
                                                      const std::vector<std::string>& texts = {});
  std::shared_ptr<ScriptChoiceLine> AddBattleChoiceLine(NanduType difficulty, int number, const std::string& title,
                                                        const std::string& text,
                                                        const std::vector<std::string>& options);
  void AddSubTaskNames(const std::vector<std::string>& names);
  void PickSubTask();
  // Picks sub-tasks until three cards are held; stops when a pick adds no card.
  void FillSubTasks();

  // ---- Hooks: the story task reacts to nothing by itself ----
  bool TryStart() override { return false; }
  void OnEntryValue(int /*value*/) override {}
  void OnGameMessage(MsgCenter::Type /*type*/, const std::any& /*payload*/) override {}
  std::string FilterText(const std::string& text) override { return text; }
  void OnIndexValue(int /*value*/) override {}
  void HandleCityAction(const std::string& /*action*/, int /*amount*/) override {}
  virtual void OnEntryList(int /*value*/, const std::vector<std::string>& /*texts*/) {}

  // The task cards the story task offers.
  std::vector<std::shared_ptr<ScriptChoiceLine>> cardLines;
  std::vector<std::string> subTaskNames;
};

// One offer conversation: the story task and the offered task.
class TaskOfferState {
 public:
  // The first failing check shows its tip; details show the objective, decline nothing.
  void OnOfferChoice(int index, const ChoiceButtons& buttons);
  // The hero's line of a chain task.
  void AcceptChainTask();

  std::weak_ptr<BtlStoryTask> storyTask;
  std::shared_ptr<Task> task;
};

}  // namespace game
