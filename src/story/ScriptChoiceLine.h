#pragma once

// A card step of the story task and the script events: a task offer or a guide card, shown
// by the dialogue box's task cards and the guide dialog.

#include <memory>
#include <string>
#include <vector>

#include "core/DialogRequestBase.h"
#include "core/NanduType.h"

namespace game {

class BtlStoryTask;

class ScriptChoiceLine : public DialogRequestBase {
 public:
  // An empty card that takes the tap (the story task fills it).
  static std::shared_ptr<ScriptChoiceLine> Construct() {
    auto line = std::make_shared<ScriptChoiceLine>();
    line->intercepts = true;
    return line;
  }

  std::string titleText;
  std::string text;
  std::vector<std::string> options;
  NanduType difficulty = NanduType::Normal;
  // The number shown beside the text.
  int level = 1;
  // The story task whose card list holds the line; none for a free card.
  std::weak_ptr<BtlStoryTask> owner;
};

}  // namespace game
