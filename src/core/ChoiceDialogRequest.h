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
  // What an option's button reads where it is not the option itself (a person's name for
  // the key an answer matches); an empty or missing entry: the option.
  std::vector<std::string> captions;
  OnBtnClickPosDlg onChoice;
};

}  // namespace game
