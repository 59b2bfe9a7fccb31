/*
 * Builds the talks and choice cards of a story task and passes them to the chapter view. A task
 * offer is queued as a description followed by an accept line or a choice, whose callbacks share a
 * TaskOfferState that checks the conditions and accepts the task through TaskManager. Cards take
 * another path: they are kept in cardLines and shown at once as a TaskCardOffer. FillSubTasks uses
 * the length of that list to decide how many sub tasks to draw. Tasks must be owned by a
 * shared_ptr, because several methods call shared_from_this.
 */
#include "story/BtlStoryTask.h"

#include <algorithm>

#include "battle/BtlNpc.h"
#include "battle/BtlUnit.h"
#include "core/DialogBox.h"
#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "story/ScriptChoiceLine.h"
#include "story/Task.h"
#include "story/TaskManager.h"
#include "world/SectMgr.h"

namespace game {

namespace {

void Tip(GameCtl* ctl, const std::string& text) {
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

// The definition task's goal: from the first marker up to, not including, the last character.
void RebuildObjective(Task& task) {
  // The first marker is preferred even if the second stands earlier in the text; the second is
  // only a fallback.
  size_t from = task.desc.find(BtlStoryTask::kMarkerM1);
  if (from == std::string::npos) from = task.desc.find(BtlStoryTask::kMarkerM2);
  // Without a marker there is nothing to cut: the objective stays as it is.
  if (from == std::string::npos) return;
  size_t end = task.desc.size();
  // The last character may be several bytes long.
  while (end > from && (static_cast<unsigned char>(task.desc[end - 1]) & 0xC0) == 0x80) --end;
  // The loop stops at the first byte of the last character, and this step removes that byte too. A
  // three-byte full stop takes two steps in the loop and one here.
  if (end > from) --end;
  task.objectiveText = std::string(BtlStoryTask::kObjectivePrefix) + task.desc.substr(from, end - from) +
                       std::string(BtlStoryTask::kObjectiveSuffix);
}

}  // namespace

// Copies the controller's chapter view at creation; without a controller the task has no view of
// its own.
std::shared_ptr<BtlStoryTask> BtlStoryTask::Create(GameCtl* ctl) {
  auto task = std::make_shared<BtlStoryTask>();
  task->gameCtl = ctl;
  if (ctl != nullptr) task->chapterView = ctl->chapterView;
  return task;
}

std::shared_ptr<ConfirmDialogRequest> BtlStoryTask::ShowDialogue(const std::string& speaker, const std::string& text,
                                                                 OnDailogClickDlg onClick) {
  return AddDialogueLine(speaker, text, std::move(onClick));
}

std::shared_ptr<ConfirmDialogRequest> BtlStoryTask::ShowDialogueLine(const std::string& speaker,
                                                                     const std::string& text, bool highlight,
                                                                     OnDailogClickDlg onClick) {
  auto line = AddDialogueLine(speaker, text, std::move(onClick));
  line->highlight = highlight;
  return line;
}

std::shared_ptr<ChoiceDialogRequest> BtlStoryTask::ShowChoice(const std::vector<std::string>& texts) {
  return AddChoiceStep(texts);
}

void BtlStoryTask::ShowInChapterView() {
  // The task's own view comes first and the controller's is the fallback. With neither, nothing is
  // shown.
  DialogBox* view = chapterView ? chapterView.Get() : (gameCtl ? gameCtl->chapterView.Get() : nullptr);
  if (view == nullptr) return;
  // Attached before opening, so the box already has this conversation when it opens.
  view->AttachStoryTask(std::static_pointer_cast<BtlStoryTask>(shared_from_this()));
  view->OpenDialog();
}

void BtlStoryTask::CloseChapterView() {
  DialogBox* view = chapterView ? chapterView.Get() : (gameCtl ? gameCtl->chapterView.Get() : nullptr);
  // Ends the shown step and goes on with the queue (the box hides when it runs dry).
  if (view != nullptr) view->AdvanceAfterChoice();
}

void BtlStoryTask::ShowDialogueSequence(const std::shared_ptr<Task>& task, const std::vector<std::string>& /*texts*/) {
  // A task whose mode is 1 gets no offer at all.
  if (!task || task->mode == 1) return;
  // Must precede the choice, as its details option shows the objective text.
  if (task->isDefinition) RebuildObjective(*task);
  ShowDialogueLine(task->giverImage, task->desc, true);
  // Kept alive by the callbacks that capture it. It refers to the story task weakly, so a callback
  // stored in that task's own steps does not keep the task alive in a circle.
  auto state = std::make_shared<TaskOfferState>();
  state->storyTask = std::static_pointer_cast<BtlStoryTask>(shared_from_this());
  state->task = task;
  // Chain tasks offer no refusal: clicking the hero's line accepts directly, without the tier,
  // level, favour and capacity checks of OnOfferChoice.
  if (task->id.ends_with(Task::kChainSuffix)) {
    ShowDialogue(std::string(DialogKeys::kSideHero), std::string(kAcceptLine), [state] { state->AcceptChainTask(); });
    return;
  }
  auto choice = ShowChoice({std::string(DialogKeys::kAcceptOption), std::string(DialogKeys::kDeclineOption),
                            std::string(DialogKeys::kDetailsOption)});
  choice->onChoice = [state](int index, const ChoiceButtons& buttons) { state->OnOfferChoice(index, buttons); };
}

void TaskOfferState::AcceptChainTask() { TaskManager::GetTaskManager().AcceptTask(task); }

// Option 2 shows the details, 1 changes nothing, and 0 tries to accept. The conditions are tested
// in turn and the first that fails shows its tip and ends the attempt, so a player who misses
// several sees one at a time.
void TaskOfferState::OnOfferChoice(int index, const ChoiceButtons& /*buttons*/) {
  auto story = storyTask.lock();
  GameCtl* ctl = story ? story->gameCtl.Get() : nullptr;
  if (!task || ctl == nullptr) return;
  if (index == 2) {
    std::string text = task->objectiveText;
    if (!task->isDefinition) text += std::string(Task::kLineSeparator) + task->GetRewardText();
    Tip(ctl, text);
    return;
  }
  if (index != 0) return;
  std::shared_ptr<UnitData> hero = ctl->GetPlayerUnit();
  // A missing hero counts as tier 0 and level 0, which passes only tasks that ask for no more.
  const int tier = hero ? hero->GetStoredInt47() : 0;
  const int level = hero ? hero->GetLevel() : 0;
  if (tier < task->requiredTier) {
    const std::string sect = hero ? hero->menPai : std::string();
    Tip(ctl, Utils::FormatPlaces(BtlStoryTask::kTierTipFormat, {SectMgr::GetSectRank(sect, task->requiredTier)}));
    return;
  }
  if (level < task->requiredLevel) {
    Tip(ctl, Utils::FormatStyled(BtlStoryTask::kLevelTipFormat, {task->requiredLevel}));
    return;
  }
  BtlUnit* npcUnit = task->GetBtlUnit();
  const UnitData* npcData = npcUnit != nullptr ? npcUnit->GetUnitData() : nullptr;
  // Scaled by 100 to compare with the required value: a ratio of 0.45 becomes 45. Without NPC data
  // it is 0, so a positive requirement fails.
  const float favour = npcData != nullptr ? npcData->GetMeterRatio() * 100.0f : 0.0f;
  if (favour < static_cast<float>(task->requiredFavour)) {
    Tip(ctl, Utils::FormatStyled(BtlStoryTask::kFavourTipFormat, {task->requiredFavour}));
    return;
  }
  TaskManager& manager = TaskManager::GetTaskManager();
  PlayerData* player = ctl->playerData.get();
  const int capacity = player != nullptr ? player->GetStoredInt24() : 0;
  // Definition tasks count against the keyed table, which is empty unless filled.
  const size_t held =
      task->isDefinition ? manager.GetSaveHashtable().size() : (player != nullptr ? player->tasks.size() : 0);
  // With a capacity of 5, the fifth task still fits and a sixth is refused. An empty keyed table
  // lets a definition task through even at capacity 0, whereas other tasks are refused then.
  if ((!task->isDefinition || held > 0) && static_cast<int>(held) >= capacity) {
    Tip(ctl, std::string(BtlStoryTask::kCapacityTipStart) + std::to_string(capacity) +
                 std::string(task->isDefinition ? BtlStoryTask::kCapacityTipEndKeyed : BtlStoryTask::kCapacityTipEnd));
    return;
  }
  // Comes after the capacity test, so with a full list the capacity tip appears even for a task
  // already held.
  if (manager.HasTask(task->id)) {
    Tip(ctl, std::string(DialogKeys::kSameTaskTip));
    return;
  }
  manager.AcceptTask(task);
  // The NPC goes only after the task is accepted; the refusals above leave it in place to be asked
  // again.
  if (BtlNpc* npc = task->GetNpc(); npc != nullptr) npc->RemoveNpc();
}

// The callbacks hold the task by shared pointer, so it lives as long as the card may need it.
// Without a task they stay unset and the giver image is left at its default.
TaskCardOffer BtlStoryTask::CardOffer(const ScriptChoiceLine& line, const std::shared_ptr<Task>& task) {
  TaskCardOffer offer;
  offer.text = line.text;
  offer.level = line.level;
  offer.options = line.options;
  if (task) {
    offer.giverImage = task->giverImage;
    offer.accept = [task] { return TaskManager::GetTaskManager().AcceptOffer(task); };
    offer.details = [task] { return task->desc + std::string(DialogKeys::kDetailsSeparator) + task->GetRewardText(); };
  }
  return offer;
}

std::shared_ptr<ScriptChoiceLine> BtlStoryTask::AddTaskChoiceLine(NanduType difficulty,
                                                                  const std::shared_ptr<Task>& task,
                                                                  const std::vector<std::string>& /*texts*/) {
  auto line = ScriptChoiceLine::Construct();
  if (task) {
    line->titleText = task->id;
    line->text = task->desc;
  }
  line->owner = std::static_pointer_cast<BtlStoryTask>(shared_from_this());
  // Details comes second and decline third here, the reverse of the offer in ShowDialogueSequence,
  // so an index from one must not be read as the other.
  line->options = {std::string(DialogKeys::kAcceptOption), std::string(DialogKeys::kDetailsOption),
                   std::string(DialogKeys::kDeclineOption)};
  line->difficulty = difficulty;
  // Stored even if there is no view to show it, so FillSubTasks still counts this card.
  cardLines.push_back(line);
  if (DialogBox* view = GetChapterView(); view != nullptr) {
    if (engine::Object* obj = view->GetObject(); obj != nullptr) obj->SetActive(true);
    // Takes this task as the conversation without playing it: the card stays shown.
    view->AttachStoryTask(std::static_pointer_cast<BtlStoryTask>(shared_from_this()));
    view->ShowTaskDialog(CardOffer(*line, task));
  }
  return line;
}

std::shared_ptr<ScriptChoiceLine> BtlStoryTask::AddBattleChoiceLine(NanduType difficulty, int number,
                                                                    const std::string& title, const std::string& text,
                                                                    const std::vector<std::string>& options) {
  auto line = ScriptChoiceLine::Construct();
  line->titleText = title;
  line->text = text;
  line->owner = std::static_pointer_cast<BtlStoryTask>(shared_from_this());
  line->options = options;
  // The leave option always follows the caller's own, so its index equals their number: 2 after
  // two options, 0 after none.
  line->options.emplace_back(DialogKeys::kLeaveOption);
  line->difficulty = difficulty;
  line->level = number;
  cardLines.push_back(line);
  if (DialogBox* view = GetChapterView(); view != nullptr) view->ShowTaskDialog(CardOffer(*line, nullptr));
  return line;
}

void BtlStoryTask::AddSubTaskNames(const std::vector<std::string>& names) {
  // Repeated names are kept, and a name listed twice is drawn twice as often.
  subTaskNames.insert(subTaskNames.end(), names.begin(), names.end());
}

void BtlStoryTask::PickSubTask() {
  if (subTaskNames.empty()) return;
  // The upper bound is exclusive, so the index stays inside the list; the test for an empty list
  // above is what makes the range valid.
  const int at = Utils::RandomInt(0, static_cast<int>(subTaskNames.size()));
  HandleCityAction(subTaskNames[static_cast<size_t>(at)], 1);
}

void BtlStoryTask::FillSubTasks() {
  if (subTaskNames.empty()) return;
  // Cards already present count towards the three: with one there and one added per pick, two
  // picks follow. Names are not removed once drawn, so the same sub task can come up again.
  while (cardLines.size() < 3) {
    const size_t before = cardLines.size();
    PickSubTask();
    // A pick that adds no card would loop for ever.
    if (cardLines.size() == before) return;
  }
}

}  // namespace game
