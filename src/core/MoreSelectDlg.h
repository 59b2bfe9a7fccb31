#pragma once

// The shared multiple-choice dialog (the main controller's sltLayout): a title, a text and
// one button per option; the chosen option's index goes to the opening's callback. Openings
// nest: a callback may open a follow-up choice, which stays on screen, and a callback that
// clears canCancel keeps the dialog open after its click.
//
//   dlg->ShowChoices("客栈", "要住一晚吗？", {"住店", "", "离开"}, [](int i) { ... });  // 0 or 2
//   dlg->ShowMessage(std::nullopt, "银两不足。", "知道了");

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/PanelBase.h"

namespace engine {
class LayoutGroup;
class Text;
}  // namespace engine

namespace game {

// The index of the chosen option in the list given.
using OnMoreSelectDlg = std::function<void(int)>;

class MoreSelectDlg : public PanelBase {
 public:
  ENGINE_CLONEABLE(MoreSelectDlg)

  // Makes the dialog's tree under parent (inactive): verGroup/{textTitle, textContent,
  // sltContent}. The option buttons are copies of DialogTemplates::kSelectOption.
  static MoreSelectDlg* Build(engine::Object* parent, const std::string& name = "MoreSelectDlg");

  void ShowChoices(const std::optional<std::string>& title, const std::string& text,
                   const std::vector<std::string>& options, OnMoreSelectDlg callback);
  // One button with the label that only closes the dialog.
  void ShowMessage(const std::optional<std::string>& title, const std::string& text, const std::string& label);
  // One level less (not below 0); hidden; canCancel set.
  void CloseChoices();
  // What an option's button runs.
  void OnChoice(int index);
  // A tap on the dialog does not close it.
  void OnTap(const engine::Gesture& gesture) override;
  std::string TapAction() const override { return "请选择"; }

  // Earlier names of the same operations: an empty title is none.
  void Open(const std::string& title, const std::string& message, std::vector<std::string> choices,
            OnMoreSelectDlg onChoice);
  void Choose(int index) { OnChoice(index); }
  void SetCancellable(bool cancellable) { canCancel = cancellable; }
  void Close() { CloseChoices(); }

  // Top and bottom margin of verGroup for a text of that many characters.
  static int MarginFor(int length);
  void RemapRefs(const engine::CloneMap& map) override;

  // ---- Fields, as the scene holds them ----
  engine::Ref<engine::Object> sltContent;
  engine::Ref<engine::Text> textContent;
  engine::Ref<engine::Text> textTitle;
  engine::Ref<engine::LayoutGroup> verGroup;
  bool canCancel = true;
  int openCount = 0;

 private:
  OnMoreSelectDlg callback_;
};

}  // namespace game
