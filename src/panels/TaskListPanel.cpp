/*
 * Shows the goals from TaskDefs as rows with requirement, progress, rewards and a claim button.
 * Open shows the panel and calls Refresh, which makes the rows on the first run and afterwards
 * rewrites them by index, and closing asks the controller for a save.
 */
#include "panels/TaskListPanel.h"

#include <memory>
#include <string>

#include "core/GameCtl.h"
#include "core/SceneBuild.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "panels/ListRowTemplates.h"
#include "story/Task.h"
#include "story/TaskDefs.h"

namespace game {

namespace {

// A missing child or Text is skipped, but the row itself must not be null.
void SetText(engine::Object* row, std::string_view child, const std::string& text) {
  engine::Object* o = row->Find(child);
  if (auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr) t->text = text;
}

}  // namespace

TaskListPanel* TaskListPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<TaskListPanel>();
  panel->contentTr = root->CreateChild("contentTr");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

void TaskListPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  contentTr = map.Map(contentTr);
}

void TaskListPanel::Open() {
  Show();
  Refresh();
}

void TaskListPanel::Refresh() {
  engine::Object* content = contentTr.Get();
  if (content == nullptr) return;
  // Read once before the loop, because the loop adds children itself: tested per row, the first
  // new row would already look like a list to reuse.
  const bool reuse = content->ChildCount() > 0;
  const auto& rows = TaskDefs::GetTaskDefs().GetTaskList();
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::shared_ptr<Task>& def = rows[i];
    engine::Object* row = reuse ? content->Child(i) : ListRowTemplates::Make(ListRowTemplates::kGoalRow, content);
    // A null definition still leaves its row in place, so row i goes on matching goal i at the
    // next refresh.
    if (row == nullptr || !def) continue;
    SetText(row, ListRowTemplates::kNameLabel, def->id);
    SetText(row, ListRowTemplates::kDescLabel,
            std::string(kNeedLead) + def->desc + std::string(kProgressJoiner) + std::to_string(def->progress));
    SetText(row, ListRowTemplates::kThirdLabel, std::string(kRewardLead) + def->GetRewardSummary());
    engine::Object* b = row->Find(ListRowTemplates::kButton);
    if (auto* button = b != nullptr ? b->GetComponent<engine::Button>() : nullptr) {
      // The selection state is 0 on every goal: the button has no action yet.
      button->interactable = def->mode != 0;
      if (engine::Text* label = button->Label())
        label->text = std::string(def->mode == 2 ? kClaimedLabel : kClaimLabel);
    }
  }
}

void TaskListPanel::OnClosed() {
  if (GameCtl* ctl = gameCtlN.Get()) ctl->RequestSave();
}

}  // namespace game
