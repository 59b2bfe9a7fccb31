/*
 * Builds the task log's object tree and fills its three tabs with rows whose buttons act on tasks
 * and pursuit records. An opening message marks the Zhu and Zi lists stale, and RefreshTabs then
 * rebuilds a list when its root is active, so a hidden tab waits until ChooseTab activates it. Row
 * handlers hold a Ref to the log and call back into its action methods, which pass the change to
 * TaskManager or PlayerData and then patch the affected row in place. Those that change data set
 * needSave, and OnDisable turns that flag into one save request. The ZJ tab also remembers the row
 * of the tracked record, so that switching to another record can restore the old row.
 */
#include "panels/TaskLayout.h"

#include <optional>

#include "battle/BtlCtl.h"
#include "core/CoreKeys.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/EntryRecordText.h"
#include "data/PlayerData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "panels/ListRowTemplates.h"
#include "story/Task.h"
#include "story/TaskManager.h"
#include "world/CtyMgr.h"

namespace game {

namespace {

using Rows = ListRowTemplates;

// Field positions in an entry record. The tracked text is a different record: there, field 1 holds
// the city.
constexpr size_t kFieldState = 1, kFieldLevel = 2;

// Returns null for a null row, a missing child or a child without a Text, so callers need a single
// test.
engine::Text* ChildText(engine::Object* row, std::string_view name) {
  engine::Object* o = row != nullptr ? row->Find(name) : nullptr;
  return o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
}

engine::Button* ChildButton(engine::Object* row, std::string_view name) {
  engine::Object* o = row != nullptr ? row->Find(name) : nullptr;
  return o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
}

// Accepts the null that ChildButton may return, and a button without a label is left alone.
void SetLabel(engine::Button* button, std::string_view text) {
  if (engine::Text* label = button != nullptr ? button->Label() : nullptr) label->text = std::string(text);
}

void SetShown(engine::Button* button, bool shown) {
  if (button != nullptr) button->GetObject()->SetActive(shown);
}

// Starts one new line and puts all targets on it, so the caller must leave out empty maps or a
// bare line break would remain.
void AppendTargets(std::string& text, const Task::Targets& targets, bool stripPrefix) {
  text += TaskLayout::kDescSeparator;
  for (const auto& [key, count] : targets) {
    // The prefix is cut from the displayed name only; the key in the task's map stays as it is.
    const std::string shown =
        stripPrefix && key.starts_with(CoreKeys::kUnitNamePrefix) ? key.substr(CoreKeys::kUnitNamePrefix.size()) : key;
    text +=
        shown + std::string(TaskLayout::kDescJoiner) + std::to_string(count) + std::string(TaskLayout::kDescLineEnd);
  }
}

// A Zhu row's text: the description, then what is still to do.
std::string ZhuDescription(const Task& task) {
  // Description "X" with unit target A at 2 and a first counter of 3 gives "X", then "A：2 " on the
  // next line, then "3次" on a third. Key targets come last and keep their full key.
  std::string text = task.desc;
  if (task.unitTargets && !task.unitTargets->empty()) AppendTargets(text, *task.unitTargets, true);
  // A counter at zero or below adds no line, so counters 0, 3, 0 produce just "3次".
  for (int counter : {task.GetCounter1(), task.GetCounter2(), task.GetCounter3()}) {
    if (counter <= 0) continue;
    text += std::string(TaskLayout::kDescSeparator) + std::to_string(counter) + std::string(TaskLayout::kCounterSuffix);
  }
  if (task.keyTargets && !task.keyTargets->empty()) AppendTargets(text, *task.keyTargets, false);
  return text;
}

engine::Button* AddTab(engine::Object* bar, const char* name, const char* caption) {
  return AddButton(bar, name, caption, {.background = ""});
}

}  // namespace

// The root is switched off before the component is added, so the references are filled in while
// the log is inactive. The caller gets a hidden log, which OnPanelMessage later shows.
TaskLayout* TaskLayout::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* log = root->AddComponent<TaskLayout>();
  engine::Object* bar = root->CreateChild("tabs");
  log->btnZhu = AddTab(bar, "btnZhu", "任务");
  log->btnZi = AddTab(bar, "btnZi", "委托");
  log->btnZJ = AddTab(bar, "btnZJ", "追查");
  // Has to agree with the tab root that starts active below, gbjZhu. ChooseTab takes over both the
  // colour and the active root from the first click on.
  log->btnZhu->GetObject()->GetComponent<engine::Image>()->color = kTabChosenColor;
  engine::Object* dot = log->btnZJ->GetObject()->CreateChild("redPoint");
  dot->SetActive(false);
  log->redPoint = dot;
  // Makes one tab root with its row parent. The row parent goes out through the reference argument
  // and the root is the return value, so one call fills both fields of a tab.
  auto tab = [root](const char* rootName, engine::Ref<engine::Object>& content, bool shown) {
    engine::Object* gbj = root->CreateChild(rootName);
    content = gbj->CreateChild("contentTr");
    gbj->SetActive(shown);
    return gbj;
  };
  log->gbjZhu = tab("gbjZhu", log->contentTrZhu, true);
  log->gbjZi = tab("gbjZi", log->contentTrZi, false);
  log->gbjZJ = tab("gbjZJ", log->contentTrZJ, false);
  log->btnClose = AddButton(root, "btnClose", "关闭");
  return log;
}

// Points the references at the clone's own objects. A reference field added to the class has to be
// added here too, or the clone would go on using the source's object.
void TaskLayout::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  for (auto* ref : {&contentTrZhu, &contentTrZi, &contentTrZJ, &gbjZhu, &gbjZi, &gbjZJ, &redPoint})
    *ref = map.Map(*ref);
  for (auto* ref : {&btnZhu, &btnZi, &btnZJ, &trackedRowButton}) *ref = map.Map(*ref);
  trackedRowText = map.Map(trackedRowText);
  // Lets the next Awake bind the tab buttons that were just remapped.
  tabsBound_ = false;
}

// The flag stops a second Awake from adding the handlers again, which would run every tab change
// twice per click.
void TaskLayout::Awake() {
  PanelBase::Awake();
  if (tabsBound_) return;
  tabsBound_ = true;
  if (btnZhu) btnZhu->onClick.Add([this] { ShowZhuTab(); });
  if (btnZi) btnZi->onClick.Add([this] { ShowZiTab(); });
  if (btnZJ) btnZJ->onClick.Add([this] { ShowZJTab(); });
}

// Null without a controller or without a player record; callers test the result before using it.
PlayerData* TaskLayout::Player() const {
  GameCtl* ctl = Ctl();
  return ctl != nullptr ? ctl->playerData.get() : nullptr;
}

// Shows the text without a title. Without a controller or tip layout the message is dropped
// silently.
void TaskLayout::Tip(const std::string& text) const {
  GameCtl* ctl = Ctl();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTitledTip(std::nullopt, text, true);
}

// Both flags are set before RefreshTabs, which rebuilds the tab that is active now and clears its
// flag. The other tab keeps its flag and is rebuilt when it is chosen, so an opening costs no work
// for lists out of sight.
void TaskLayout::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::Task_List_Open) return;
  openType = type;
  Show();
  if (GameCtl* ctl = Ctl()) ctl->HideJcPanel();
  isUpdateZi = true;
  isUpdateZhu = true;
  RefreshTabs();
}

// The city update is posted on every disable, even when nothing needs saving. During a battle
// needSave stays set, so the request is put off to a later disable outside battle and not lost.
void TaskLayout::OnDisable() {
  PanelBase::OnDisable();
  MsgCenter::GetInstance().Post(MsgCenter::Type::Update_Citys);
  GameCtl* ctl = Ctl();
  if (ctl == nullptr || ctl->BattleRunning() || !needSave) return;
  needSave = false;
  ctl->RequestSave();
}

// ---- Tabs ----

void TaskLayout::ChooseTab(engine::Button* chosen, engine::Object* root) {
  // Goes through all three tabs, so the previously chosen one loses its colour and its root
  // without being remembered anywhere.
  for (engine::Button* b : {btnZhu.Get(), btnZi.Get(), btnZJ.Get()}) {
    engine::Image* image = b != nullptr ? b->GetObject()->GetComponent<engine::Image>() : nullptr;
    if (image != nullptr) image->color = b == chosen ? kTabChosenColor : engine::Color::White();
  }
  for (engine::Object* gbj : {gbjZhu.Get(), gbjZi.Get(), gbjZJ.Get()}) {
    if (gbj != nullptr) gbj->SetActive(gbj == root);
  }
  // Must follow the activation above, because RefreshTabs decides by the active roots which list
  // to build.
  RefreshTabs();
}

void TaskLayout::ShowZhuTab() { ChooseTab(btnZhu.Get(), gbjZhu.Get()); }

// The tip comes after the tab change, so the player sees the empty tab together with the reason
// for it.
void TaskLayout::ShowZiTab() {
  ChooseTab(btnZi.Get(), gbjZi.Get());
  if (TaskManager::GetTaskManager().GetSaveHashtable().empty()) Tip(std::string(kNoTasksTip));
}

// Opening the tab counts as having seen the news, so the red dot goes out here.
void TaskLayout::ShowZJTab() {
  if (redPoint) redPoint->SetActive(false);
  ChooseTab(btnZJ.Get(), gbjZJ.Get());
}

// Tests the root's own active state and not that of its parents, so the choice of tab holds
// whether or not the log is visible. A flag is cleared only after its list has been built.
void TaskLayout::RefreshTabs() {
  auto shown = [](const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); };
  if (shown(gbjZhu) && isUpdateZhu) {
    BuildZhuList();
    isUpdateZhu = false;
  }
  if (shown(gbjZi) && isUpdateZi) {
    BuildZiList();
    isUpdateZi = false;
  }
  // Has no flag test: the ZJ rows are refreshed whenever the tab is active, which also picks up a
  // changed tracked record.
  if (shown(gbjZJ)) BuildZJList();
}

// ---- Zhu and Zi ----

void TaskLayout::BuildZhuList() {
  // The rows are made anew each time, so no handler of an earlier list survives on them.
  Utils::DestroyChildren(contentTrZhu.Get());
  // A copy: abandoning changes the list.
  const std::vector<std::shared_ptr<Task>> tasks = TaskManager::GetTaskManager().GetSavedTasks();
  // Handlers go through this reference and test it, so a click does nothing if the log can no
  // longer be reached.
  engine::Ref<TaskLayout> self = this;
  // Saved tasks are walked from the back, which puts the last one in the list at the top.
  for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
    const std::shared_ptr<Task>& task = *it;
    if (!task) continue;
    engine::Object* row = Rows::Make(Rows::kTaskRow, contentTrZhu.Get());
    if (row == nullptr) return;
    if (engine::Text* t = ChildText(row, Rows::kNameLabel)) t->text = task->id;
    if (engine::Text* t = ChildText(row, Rows::kDescLabel)) t->text = ZhuDescription(*task);
    engine::Button* button = ChildButton(row, Rows::kButton);
    // A task whose id ends with the chain suffix offers no abandon button, but its row still shows
    // the rewards.
    SetShown(button, !task->id.ends_with(Task::kChainSuffix));
    SetLabel(button, kAbandonLabel);
    engine::Ref<engine::Object> rowRef = row;
    // The row does not keep the task alive. If the task is gone by the time of the click, lock()
    // gives null: AbandonTask then just removes the row, and ShowTaskRewards does nothing.
    std::weak_ptr<Task> weak = task;
    if (button != nullptr) {
      button->onClick.Add([self, weak, rowRef] {
        if (TaskLayout* log = self.Get()) log->AbandonTask(weak.lock(), rowRef.Get());
      });
    }
    // The button on the row object itself, separate from the abandon button inside it.
    row->GetComponent<engine::Button>()->onClick.Add([self, weak] {
      if (TaskLayout* log = self.Get()) log->ShowTaskRewards(weak.lock());
    });
  }
}

void TaskLayout::BuildZiList() {
  Utils::DestroyChildren(contentTrZi.Get());
  engine::Ref<TaskLayout> self = this;
  // Walks the manager's table directly. That works because removal happens in a click handler,
  // after this loop has ended.
  for (const auto& [key, task] : TaskManager::GetTaskManager().GetSaveHashtable()) {
    if (!task) continue;
    engine::Object* row = Rows::Make(Rows::kTaskRow, contentTrZi.Get());
    if (row == nullptr) return;
    if (engine::Text* t = ChildText(row, Rows::kNameLabel)) t->text = task->id;
    if (engine::Text* t = ChildText(row, Rows::kDescLabel)) t->text = task->desc;
    engine::Button* button = ChildButton(row, Rows::kButton);
    SetLabel(button, kRemoveLabel);
    engine::Ref<engine::Object> rowRef = row;
    std::weak_ptr<Task> weak = task;
    if (button != nullptr) {
      // Takes its own copy of the key, so the handler does not depend on the table entry that it
      // is about to remove.
      button->onClick.Add([self, key = key, rowRef] {
        if (TaskLayout* log = self.Get()) log->RemoveKeyedTask(key, rowRef.Get());
      });
    }
    row->GetComponent<engine::Button>()->onClick.Add([self, weak] {
      if (TaskLayout* log = self.Get()) log->ShowTaskRewards(weak.lock());
    });
  }
}

// Takes away the one row and leaves the rest of the list standing, so no rebuild is needed. A null
// task still removes the row and still asks for a save.
void TaskLayout::AbandonTask(const std::shared_ptr<Task>& task, engine::Object* row) {
  needSave = true;
  GameSound::Click();
  // Through the manager, so that a tracked task stops being the current one and can no
  // longer pay out.
  if (task) TaskManager::GetTaskManager().DropTask(task);
  if (row != nullptr) {
    // Detaching first takes the row out of the list's children at once, without depending on when
    // the destruction takes effect.
    row->SetParent(nullptr);
    engine::Object::Destroy(row);
  }
}

// Works by key where AbandonTask works by task, because the manager files these tasks under their
// keys. The row is again removed singly.
void TaskLayout::RemoveKeyedTask(const std::string& key, engine::Object* row) {
  needSave = true;
  GameSound::Click();
  TaskManager::GetTaskManager().RemoveKeyedTask(key);
  if (row != nullptr) {
    row->SetParent(nullptr);
    engine::Object::Destroy(row);
  }
}

void TaskLayout::ShowTaskRewards(const std::shared_ptr<Task>& task) {
  if (!task) return;
  Tip(std::string(kRewardLead) + task->GetRewardText());
}

// ---- ZJ ----

void TaskLayout::BuildZJList() {
  PlayerData* player = Player();
  engine::Object* content = contentTrZJ.Get();
  if (player == nullptr || content == nullptr) return;
  std::string trackedKey, trackedCity;
  // The tracked text holds the record's key and, in field 1, the city it was located in. Both stay
  // empty when nothing is tracked.
  if (!player->trackedTaskText.empty()) {
    const EntryRecordText tracked(player->trackedTaskText);
    trackedKey = tracked.Key();
    trackedCity = tracked.Field(1);
  }
  engine::Ref<TaskLayout> self = this;
  // A copy, so the loop's records stay fixed while rows are made and filled.
  const std::vector<std::string> records = player->entryRecords;
  for (size_t i = 0; i < records.size(); ++i) {
    // Row i belongs to record i. Existing rows are refilled and new ones are made only past the
    // current child count: with 3 rows and 5 records, rows 3 and 4 are new.
    engine::Object* row = i < content->ChildCount() ? content->Child(i) : Rows::Make(Rows::kEntryRow, content);
    if (row == nullptr) return;
    const EntryRecordText record(records[i]);
    const std::string key = record.Key();
    // The value -1 matches none of the states handled below, so such a row is left as it is.
    const int state = record.FieldInt(kFieldState, -1);
    const int level = record.FieldInt(kFieldLevel, 0);
    engine::Text* desc = ChildText(row, Rows::kDescLabel);
    engine::Button* primary = ChildButton(row, Rows::kButton);
    engine::Button* secondary = ChildButton(row, Rows::kSecondButton);
    if (desc == nullptr || primary == nullptr || secondary == nullptr) continue;
    // State 2 is a finished record: both buttons are hidden, so its row offers no action.
    if (state == 2) {
      desc->text = std::string(kFinishedText);
      SetShown(primary, false);
      SetShown(secondary, false);
      continue;
    }
    if (state != 0 && state != 1) continue;
    // A reused row keeps only the actions of its current record.
    primary->onClick.RemoveAll();
    secondary->onClick.RemoveAll();
    SetShown(primary, true);
    SetShown(secondary, true);
    SetLabel(secondary, kRewardLabel);
    secondary->onClick.Add([self, level] {
      if (TaskLayout* log = self.Get()) log->ShowEntryRewards(level);
    });
    // State 1 is a defeated record. Its primary button opens the note, and since there is nothing
    // left to pay for it is always enabled.
    if (state == 1) {
      desc->text = std::string(kDefeatedText) + std::string(kDefeatedText2);
      primary->interactable = true;
      if (auto* image = primary->GetObject()->GetComponent<engine::Image>()) image->color = kNoteButtonColor;
      SetLabel(primary, kNoteLabel);
      primary->onClick.Add([self, key] {
        if (TaskLayout* log = self.Get()) log->ShowEntryNote(key);
      });
      continue;
    }
    // State 0, still at large. Level 3 reads "在逃（等级3）", while level 0 reads "在逃（行踪不明）".
    desc->text = std::string(kAtLargeText);
    if (level != 0)
      desc->text += std::string(kLevelLead) + record.Field(kFieldLevel) + std::string(kLevelTail);
    else
      desc->text += std::string(kNoLevelText);
    SetLabel(primary, kLocateLabel);
    // The test for an empty key keeps a record with an empty key from counting as tracked when
    // nothing is.
    const bool tracked = !trackedKey.empty() && key == trackedKey;
    primary->interactable = !tracked;
    if (tracked) {
      desc->text += std::string(kTrackedMarker) + trackedCity;
      // Remembered for PayLocateSwitch, which has to undo the marker and the disabled button on
      // this row.
      trackedRowText = desc;
      trackedRowButton = primary;
    }
    engine::Ref<engine::Text> descRef = desc;
    engine::Ref<engine::Button> buttonRef = primary;
    primary->onClick.Add([self, key, level, descRef, buttonRef] {
      if (TaskLayout* log = self.Get()) log->LocateEntry(key, level, descRef.Get(), buttonRef.Get());
    });
  }
  isUpdateZJ = false;
}

// Asks before anything is paid. The city is picked here and carried through the confirmation, so
// the one that is paid for is the one the row shows.
void TaskLayout::LocateEntry(const std::string& key, int level, engine::Text* desc, engine::Button* button) {
  GameSound::Click();
  const std::string city = CtyMgr::PickListedPlaceName();
  // The marker in the text is the sign of a located row, so the same record is not charged twice.
  if (desc == nullptr || desc->text.find(kTrackedMarker) != std::string::npos) return;
  const int cost = PlayerData::GetLocateCost(level);
  GameCtl* ctl = Ctl();
  PlayerData* player = Player();
  if (ctl == nullptr || !ctl->tipLayout || player == nullptr) return;
  engine::Ref<TaskLayout> self = this;
  engine::Ref<engine::Text> descRef = desc;
  engine::Ref<engine::Button> buttonRef = button;
  // Any tracked record makes this a switch. The value is fixed when the question is asked, so the
  // wording and the payment method that follows belong together.
  const bool switching = !player->trackedTaskText.empty();
  const std::string text = Utils::FormatPlaces(switching ? kLocateSwitchFormat : kLocateFormat, {std::to_string(cost)});
  ctl->tipLayout->ShowConfirm(
      text,
      [self, switching, key, cost, city, descRef, buttonRef] {
        if (TaskLayout* log = self.Get()) {
          if (switching)
            log->PayLocateSwitch(key, cost, city, descRef.Get(), buttonRef.Get());
          else
            log->PayLocate(key, cost, city, descRef.Get(), buttonRef.Get());
        }
        return false;
      },
      [] { return false; }, false);
}

// Payment comes first: if the player record refuses it, the tip is shown and neither the row nor
// needSave changes.
void TaskLayout::PayLocate(const std::string& key, int cost, const std::string& city, engine::Text* desc,
                           engine::Button* button) {
  PlayerData* player = Player();
  if (player == nullptr) return;
  if (!player->PayLocate(key, city, cost)) return Tip(std::string(kYlShortTip));
  needSave = true;
  MarkTracked(city, desc, button);
}

// Like PayLocate, but a successful payment also returns the previously tracked row to its
// untracked look.
void TaskLayout::PayLocateSwitch(const std::string& key, int cost, const std::string& city, engine::Text* desc,
                                 engine::Button* button) {
  PlayerData* player = Player();
  if (player == nullptr) return;
  if (!player->PayLocate(key, city, cost)) return Tip(std::string(kYlShortTip));
  needSave = true;
  // Runs before MarkTracked, which overwrites both references. Cutting at the marker turns
  // "在逃（等级3） 现身于：X" back into "在逃（等级3）".
  if (engine::Text* old = trackedRowText.Get()) {
    const size_t at = old->text.find(kTrackedMarker);
    if (at != std::string::npos) old->text.resize(at);
    old->color = engine::Color::Black();
  }
  // The old record may be located again, for a new payment.
  if (engine::Button* old = trackedRowButton.Get()) old->interactable = true;
  MarkTracked(city, desc, button);
}

// Writes the same marker and city that BuildZJList writes for a tracked record, so the row looks
// alike after a rebuild. LocateEntry relies on this marker.
void TaskLayout::MarkTracked(const std::string& city, engine::Text* desc, engine::Button* button) {
  if (desc != nullptr) desc->text += std::string(kTrackedMarker) + city;
  if (button != nullptr) button->interactable = false;
  trackedRowText = desc;
  trackedRowButton = button;
}

// Looks the note up by key at the time of the click, so the row need not store the text.
void TaskLayout::ShowEntryNote(const std::string& key) {
  PlayerData* player = Player();
  if (player == nullptr) return;
  Tip(std::string(kNoteLead) + player->GetEntryText(key));
}

// Place {0} takes the reward for defeating and {1} the one for finishing; swapping the arguments
// would swap the amounts shown.
void TaskLayout::ShowEntryRewards(int level) {
  Tip(Utils::FormatPlaces(kEntryRewardFormat, {std::to_string(PlayerData::GetEntryDefeatReward(level)),
                                               std::to_string(PlayerData::GetEntryFinishReward(level))}));
}

}  // namespace game
