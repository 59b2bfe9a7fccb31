#pragma once

// A step that shows nothing: the dialogue box drops it from the queue when it comes up.

#include <functional>
#include <string>
#include <utility>

#include "core/DialogRequestBase.h"

namespace game {

class ActionDialogRequest : public DialogRequestBase {
 public:
  ActionDialogRequest() = default;
  ActionDialogRequest(std::string actionText, std::function<void()> run)
      : text(std::move(actionText)), action(std::move(run)) {}

  std::string text;
  std::function<void()> action;
};

}  // namespace game
