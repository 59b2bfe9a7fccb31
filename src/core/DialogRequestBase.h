#pragma once

// Base of the step records that plot events queue for the dialogue box (DialogBox):
// spoken lines, choices and silent actions. Steps are shared records (std::shared_ptr):
// the queue and the box's pending click may hold the same line.
//
//   auto line = std::make_shared<game::ConfirmDialogRequest>("旁白", "夜色已深。");
//   auto choice = std::make_shared<game::ChoiceDialogRequest>(std::vector<std::string>{"留下", "离开"});
//   choice->onChoice = [](int index, const game::ChoiceButtons& buttons) { ... };

#include <functional>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

// Run at the tap after the line it belongs to was shown.
using OnDailogClickDlg = std::function<void()>;
// The buttons of one choice; see DialogBox::ShowChoices for how they line up with the options.
using ChoiceButtons = std::vector<engine::Ref<engine::Button>>;
// The index of the chosen option (in the option list) and the choice's buttons.
using OnBtnClickPosDlg = std::function<void(int, const ChoiceButtons&)>;

class DialogRequestBase {
 public:
  virtual ~DialogRequestBase() = default;

  // Posted with Dialog_Interception when the step is shown.
  bool intercepts = true;

 protected:
  DialogRequestBase() = default;
  DialogRequestBase(const DialogRequestBase&) = default;
  DialogRequestBase& operator=(const DialogRequestBase&) = default;
};

}  // namespace game
