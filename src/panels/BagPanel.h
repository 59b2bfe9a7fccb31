#pragma once

// The bag screen (the main controller's npLayout). So far its opening and its fourth tab
// (other items), which chest items refresh after they take from the hero's bag; the rows
// and the other tabs come with the screen.

#include <any>
#include <string>
#include <vector>

#include "core/PanelBase.h"

namespace game {

class GameCtl;

class BagPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(BagPanel)

  // Pack_Open and Pack_Sell open the screen (the type is kept in openType); other types
  // are ignored.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;

  // The main controller whose hero's bag is shown; when empty, gameCtlN is used. (It
  // hides the base's second-mode controller, which the main mode's bag never has.)
  engine::Ref<GameCtl> gameCtl;
  bool otherTabShown = false;
  // The other tab's rows: item ids, newest first.
  std::vector<std::string> otherRows;

  // Shows the other tab and, when the hero's other list changed, rebuilds its rows.
  void RefreshOtherTab();

 private:
  GameCtl* Controller() const;
};

}  // namespace game
