/*
 * Builds a hidden two-button dialog, shows it with new text and callbacks, and hides it again.
 * Build makes the object tree, Awake hooks both buttons once, and Open fills the widgets and
 * stores the callbacks in onFirst and onSecond. The button listeners read those two members at
 * click time, so reopening the dialog needs no new listeners. Close only deactivates the object;
 * texts and callbacks stay until the next Open.
 */
#include "core/SelectDialog.h"

#include <utility>

#include "core/GameSound.h"
#include "engine/Button.h"
#include "engine/Text.h"

namespace game {

SelectDialog* SelectDialog::Build(engine::Object* parent, const std::string& name, const std::string& firstLabel,
                                  const std::string& secondLabel) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  root->SetCovers(true);
  auto* dlg = root->AddComponent<SelectDialog>();
  dlg->textTitle = root->CreateChild("textTitle")->AddComponent<engine::Text>();
  dlg->textContent = root->CreateChild("textContent")->AddComponent<engine::Text>();
  const std::string* labels[] = {&firstLabel, &secondLabel};
  int i = 0;
  for (const char* b : {"btn1", "btn2"}) {
    engine::Object* o = root->CreateChild(b);
    auto* button = o->AddComponent<engine::Button>();
    // The index moves on here, so the line below sees 1 for btn1 and 2 for btn2.
    o->CreateChild("Text")->AddComponent<engine::Text>(*labels[i++]);
    (i == 1 ? dlg->btn1 : dlg->btn2) = button;
  }
  return dlg;
}

void SelectDialog::RemapRefs(const engine::CloneMap& map) {
  textTitle = map.Map(textTitle);
  textContent = map.Map(textContent);
  btn1 = map.Map(btn1);
  btn2 = map.Map(btn2);
  // With the flag left true, Awake on a clone would return before adding listeners that capture
  // the clone and sit on its own buttons.
  bound_ = false;
}

void SelectDialog::Awake() {
  if (bound_) return;
  bound_ = true;
  if (btn1)
    btn1->onClick.Add([this] {
      GameSound::Click();
      if (onFirst) onFirst();
    });
  if (btn2)
    btn2->onClick.Add([this] {
      GameSound::Click();
      if (onSecond) onSecond();
    });
}

void SelectDialog::Open(const std::string& title, const std::string& text, const std::string& /*firstLabel*/,
                        const std::string& /*secondLabel*/, SelectDelegate first, SelectDelegate second) {
  if (GetObject() != nullptr) GetObject()->SetActive(true);
  SetTitle(title);
  if (textContent) textContent->text = text;
  onFirst = std::move(first);
  onSecond = std::move(second);
}

void SelectDialog::SetTitle(const std::string& title) {
  if (textTitle) textTitle->text = title;
}

void SelectDialog::Close() {
  if (GetObject() != nullptr) GetObject()->SetActive(false);
}

void SelectDialog::OnTap(const engine::Gesture& /*gesture*/) { Close(); }

}  // namespace game
