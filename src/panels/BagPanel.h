#pragma once

// The bag screen. So far only its fourth tab (other items), which chest items refresh
// after they take from the hero's bag; the rows and the other tabs come with the screen.

#include <string>
#include <vector>

namespace game {

class GameCtl;

class BagPanel {
 public:
  GameCtl* gameCtl = nullptr;  // set with the scene
  bool otherTabShown = false;
  // The other tab's rows: item ids, newest first.
  std::vector<std::string> otherRows;

  // Shows the other tab and, when the hero's other list changed, rebuilds its rows.
  void RefreshOtherTab();
};

}  // namespace game
