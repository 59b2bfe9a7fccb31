#pragma once

// One spoken line of the dialogue queue.

#include <string>
#include <utility>

#include "core/DialogRequestBase.h"

namespace game {

class ConfirmDialogRequest : public DialogRequestBase {
 public:
  ConfirmDialogRequest() = default;
  ConfirmDialogRequest(std::string speakerKind, std::string lineText, OnDailogClickDlg click = nullptr)
      : speaker(std::move(speakerKind)), text(std::move(lineText)), onClick(std::move(click)) {}

  // The narration kind, one of the two side kinds (DialogBox), or a portrait's sprite name.
  std::string speaker;
  std::string text;
  OnDailogClickDlg onClick;
  // Drawn in the highlight colour.
  bool highlight = false;
};

}  // namespace game
