#pragma once

// The list of the task definitions' goals with their requirement, progress and rewards
// (the resource panel's atLyt). Its rows are made once and refreshed in place: the list
// has a fixed length.

#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Object;
}

namespace game {

class TaskListPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(TaskListPanel)

  static constexpr std::string_view kNeedLead = "要求：";
  static constexpr std::string_view kProgressJoiner = "  进度：";
  static constexpr std::string_view kRewardLead = "收益：";
  static constexpr std::string_view kClaimedLabel = "已领取";
  static constexpr std::string_view kClaimLabel = "领取";

  // Makes the panel's object tree under parent (inactive): the row parent and the close
  // button.
  static TaskListPanel* Build(engine::Object* parent, const std::string& name = "TaskListPanel");

  void Open();
  void Refresh();
  // Every visit ends with a save.
  void OnClosed() override;
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Object> contentTr;
};

}  // namespace game
