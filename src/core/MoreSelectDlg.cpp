/*
 * Shows a list of options as buttons and passes the clicked one's index to the callback of the
 * latest opening. ShowChoices fills the dialog and adds a level to openCount; OnChoice runs the
 * callback, then takes a level off and hides the dialog when none is left. ShowMessage and Open
 * are thin forms of ShowChoices, so they share the same count, callback and canCancel flag.
 */
#include "core/MoreSelectDlg.h"

#include <utility>

#include "core/DialogTemplates.h"
#include "core/GameSound.h"
#include "core/Utils.h"
#include "engine/Button.h"
#include "engine/LayoutGroup.h"
#include "engine/Text.h"

namespace game {

MoreSelectDlg* MoreSelectDlg::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* dlg = root->AddComponent<MoreSelectDlg>();
  engine::Object* group = root->CreateChild("verGroup");
  group->AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Kind::Vertical);
  dlg->textTitle = group->CreateChild("textTitle")->AddComponent<engine::Text>();
  dlg->textContent = group->CreateChild("textContent")->AddComponent<engine::Text>();
  dlg->sltContent = group->CreateChild("sltContent");
  dlg->sltContent->AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Kind::Vertical);
  return dlg;
}

void MoreSelectDlg::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  sltContent = map.Map(sltContent);
  textContent = map.Map(textContent);
  textTitle = map.Map(textTitle);
  verGroup = map.Map(verGroup);
}

// The limits are exclusive: 40 characters give 40, 41 to 100 give 60, and 101 or more give 80.
int MoreSelectDlg::MarginFor(int length) {
  if (length > 100) return 80;
  if (length > 40) return 60;
  return 40;
}

void MoreSelectDlg::ShowChoices(const std::optional<std::string>& title, const std::string& text,
                                const std::vector<std::string>& options, OnMoreSelectDlg callback) {
  ++openCount;
  // Set on every opening, so a callback that clears canCancel and then opens a follow-up finds it
  // true again.
  canCancel = true;
  Show();
  if (textTitle) {
    if (engine::Object* o = textTitle->GetObject()) o->SetActive(title.has_value());
    if (title) textTitle->text = *title;
  }
  // Build leaves verGroup unset; the first opening looks it up and keeps it for later ones.
  if (!verGroup && GetObject() != nullptr) verGroup = GetObject()->GetComponentInChildren<engine::LayoutGroup>(true);
  const int length = Utils::CharCount(text);
  if (verGroup) {
    verGroup->padding.top = MarginFor(length);
    verGroup->padding.bottom = MarginFor(length);
  }
  if (textContent) {
    textContent->text = text;
    textContent->alignment = length < 12 ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft;
  }
  callback_ = std::move(callback);
  Utils::DestroyChildren(sltContent.Get());
  for (size_t i = 0; i < options.size(); ++i) {
    if (options[i].empty()) continue;
    engine::Object* row = DialogTemplates::Make(DialogTemplates::kSelectOption, sltContent.Get());
    if (row == nullptr) continue;
    row->SetLocalScale(1.0f);
    engine::Object* b = row->Find(DialogTemplates::kOptionButtonName);
    auto* button = b != nullptr ? b->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) continue;
    if (engine::Text* label = button->Label()) label->text = options[i];
    // The position in options, not the number of rows made, so a skipped option does not shift the
    // indices after it.
    const int index = static_cast<int>(i);
    button->onClick.Add([this, index] { OnChoice(index); });
  }
}

void MoreSelectDlg::ShowMessage(const std::optional<std::string>& title, const std::string& text,
                                const std::string& label) {
  // A function that does nothing, not an empty one: OnChoice returns before closing when the
  // callback is empty.
  static const OnMoreSelectDlg kNothing = [](int) {};
  ShowChoices(title, text, {label}, kNothing);
}

void MoreSelectDlg::Open(const std::string& title, const std::string& message, std::vector<std::string> choices,
                         OnMoreSelectDlg onChoice) {
  ShowChoices(title.empty() ? std::nullopt : std::optional<std::string>(title), message, choices, std::move(onChoice));
}

void MoreSelectDlg::OnChoice(int index) {
  GameSound::Click();
  if (!callback_) return;
  // A copy: the callback may open a follow-up choice with a callback of its own.
  const OnMoreSelectDlg run = callback_;
  run(index);
  // With one level open, a callback that opens a follow-up raises the count to 2; this lowers it
  // to 1 and the dialog stays. The follow-up's click lowers it to 0 and hides it.
  if (canCancel) {
    openCount = openCount > 0 ? openCount - 1 : 0;
    if (openCount < 1) Hide();
  }
  canCancel = true;
}

// Unlike OnChoice, this hides the dialog even when levels remain.
void MoreSelectDlg::CloseChoices() {
  openCount = openCount > 0 ? openCount - 1 : 0;
  Hide();
  canCancel = true;
}

void MoreSelectDlg::OnTap(const engine::Gesture& /*gesture*/) {}

}  // namespace game
