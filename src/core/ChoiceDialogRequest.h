#pragma once

// One choice of the dialogue queue. Empty option texts keep their index but get no button.

#include <string>
#include <utility>
#include <vector>

#include "core/DialogRequestBase.h"

namespace game {

class ChoiceDialogRequest : public DialogRequestBase {
 public:
  ChoiceDialogRequest() = default;
  explicit ChoiceDialogRequest(std::vector<std::string> optionTexts) : options(std::move(optionTexts)) {}

  std::vector<std::string> options;
  OnBtnClickPosDlg onChoice;
};

}  // namespace game
