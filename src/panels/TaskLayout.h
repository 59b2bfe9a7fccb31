#pragma once

// The task log. So far only the flag the player record sets when an entry record
// changes, so that the pursuit tab rebuilds its list when next shown.

namespace game {

class TaskLayout {
 public:
  bool isUpdateZJ = false;
};

}  // namespace game
