#pragma once

// The task log (the main controller's taskLayout): three tabs. Zhu lists the accepted
// tasks, newest first, and abandons them; Zi lists the task manager's keyed tasks; ZJ
// lists the pursuit records, whose persons can be located for YL, then defeated and
// finished elsewhere. The rules (abandoning, the locate price and payment, the rewards)
// are the task manager's and the player record's; the log builds rows and asks.
//
//   TaskLayout* log = TaskLayout::Build(canvas, "taskLayout");   // tabs, buttons, roots
//   MsgCenter::GetInstance().Post(MsgCenter::Type::Task_List_Open);

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "core/PanelBase.h"
#include "engine/Color.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class PlayerData;
class Task;

class TaskLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(TaskLayout)

  // ---- Fixed texts ----
  static constexpr std::string_view kAbandonLabel = "放弃";
  static constexpr std::string_view kRemoveLabel = "移除";
  static constexpr std::string_view kDescSeparator = "\n";
  static constexpr std::string_view kDescJoiner = "：";
  static constexpr std::string_view kDescLineEnd = " ";
  static constexpr std::string_view kCounterSuffix = "次";
  static constexpr std::string_view kRewardLead = "任务奖励：\n";
  static constexpr std::string_view kNoTasksTip = "暂无任务";
  static constexpr std::string_view kFinishedText = "此人已伏法";
  static constexpr std::string_view kDefeatedText = "已被击败";
  static constexpr std::string_view kDefeatedText2 = "，可查看线索";
  static constexpr std::string_view kAtLargeText = "在逃";
  static constexpr std::string_view kLevelLead = "（等级";
  static constexpr std::string_view kLevelTail = "）";
  static constexpr std::string_view kNoLevelText = "（行踪不明）";
  // Appended with the city to the located record's text; a row holding it is located.
  static constexpr std::string_view kTrackedMarker = " 现身于：";
  static constexpr std::string_view kNoteLabel = "线索";
  static constexpr std::string_view kLocateLabel = "打探";
  static constexpr std::string_view kRewardLabel = "悬赏";
  static constexpr std::string_view kLocateFormat = "花费{0}银两打探此人下落？";
  static constexpr std::string_view kLocateSwitchFormat = "花费{0}银两改为打探此人下落？原先打探的下落将作废。";
  static constexpr std::string_view kYlShortTip = "银两不足，无法打探";
  static constexpr std::string_view kEntryRewardFormat = "击败此人可得{0}银两，了结此人可得{1}银两";
  static constexpr std::string_view kNoteLead = "";
  // Colours of the chosen tab and of a defeated record's note button.
  static constexpr engine::Color kTabChosenColor{255 / 255.0f, 175 / 255.0f, 95 / 255.0f, 1.0f};
  static constexpr engine::Color kNoteButtonColor{104 / 255.0f, 76 / 255.0f, 166 / 255.0f, 1.0f};

  // Makes the log's object tree under parent (inactive): the tab buttons, the three
  // content roots with their row parents, the red dot and the close button.
  static TaskLayout* Build(engine::Object* parent, const std::string& name = "TaskLayout");

  // Task_List_Open opens the log; other types are ignored.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  // Binds the tab buttons (once).
  void Awake() override;
  // After the base: Update_Citys, then the save a row action asked for, outside battle.
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

  void ShowZhuTab();
  void ShowZiTab();
  void ShowZJTab();
  void RefreshTabs();
  void BuildZhuList();
  void BuildZiList();
  void BuildZJList();

  // ---- Row actions ----
  void AbandonTask(const std::shared_ptr<Task>& task, engine::Object* row);
  void RemoveKeyedTask(const std::string& key, engine::Object* row);
  void ShowTaskRewards(const std::shared_ptr<Task>& task);
  // The ZJ row's primary button for an at-large record.
  void LocateEntry(const std::string& key, int level, engine::Text* desc, engine::Button* button);
  void PayLocate(const std::string& key, int cost, const std::string& city, engine::Text* desc, engine::Button* button);
  void PayLocateSwitch(const std::string& key, int cost, const std::string& city, engine::Text* desc,
                       engine::Button* button);
  void ShowEntryNote(const std::string& key);
  void ShowEntryRewards(int level);

  // ---- Scene references ----
  engine::Ref<engine::Object> contentTrZhu, contentTrZi, contentTrZJ;
  engine::Ref<engine::Object> gbjZhu, gbjZi, gbjZJ;
  engine::Ref<engine::Button> btnZhu, btnZi, btnZJ;
  engine::Ref<engine::Object> redPoint;
  // The ZJ row of the located record, while it is shown.
  engine::Ref<engine::Text> trackedRowText;
  engine::Ref<engine::Button> trackedRowButton;

  // ---- State ----
  bool isUpdateZhu = false;
  bool isUpdateZi = false;
  // Set by the player record when an entry record changes; the ZJ list rebuilds anyway.
  bool isUpdateZJ = true;
  bool needSave = false;

 private:
  GameCtl* Ctl() const { return gameCtlN.Get(); }
  PlayerData* Player() const;
  void Tip(const std::string& text) const;
  void ChooseTab(engine::Button* chosen, engine::Object* root);
  void MarkTracked(const std::string& city, engine::Text* desc, engine::Button* button);
  bool tabsBound_ = false;
};

}  // namespace game
