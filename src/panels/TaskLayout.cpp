#include "panels/TaskLayout.h"

namespace game {

void TaskLayout::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::Task_List_Open) return;
  openType = type;
  Show();
}

}  // namespace game
