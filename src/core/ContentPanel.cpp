#include "core/ContentPanel.h"

namespace game {

void ContentPanel::OnPanelMessage(MsgCenter::Type /*type*/, const std::any& /*payload*/) {}

}  // namespace game
