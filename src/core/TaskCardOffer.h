#pragma once

// What a task card of the dialogue box shows and does: the offer's text, level and options,
// the giver's portrait, and for a task's offer the details and the accept the story side
// sets (the task manager's rules). A card without accept closes on any option.

#include <functional>
#include <string>
#include <vector>

namespace game {

struct TaskCardOffer {
  // An accept's outcome: the tip to show, and whether the task was taken (the card closes)
  // or refused (the card stays open).
  struct Answer {
    std::string tip;
    bool taken = false;
  };

  std::string text;
  int level = 1;
  std::vector<std::string> options;
  std::string giverImage;
  std::function<Answer()> accept;
  // Read when the details option is clicked.
  std::function<std::string()> details;
};

}  // namespace game
