/*
 * Builds an inactive screen object with a label child and a content child, and redirects both
 * references when the panel is cloned.
 */
#include "core/TitledPanel.h"

#include "engine/Object.h"
#include "engine/Text.h"

namespace game {

TitledPanel* TitledPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<TitledPanel>();
  panel->textTop = root->CreateChild("textTop")->AddComponent<engine::Text>();
  panel->contentTr = root->CreateChild("contentTr");
  return panel;
}

void TitledPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  // Until mapped, a copied reference still names the child of the source panel.
  contentTr = map.Map(contentTr);
  textTop = map.Map(textTop);
}

}  // namespace game
