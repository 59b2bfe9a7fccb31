/*
 * Builds an inactive panel whose only child is the empty container contenTr; it reacts to no panel
 * message.
 */
#include "core/ContentPanel.h"

#include "engine/Object.h"

namespace game {

ContentPanel* ContentPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<ContentPanel>();
  panel->contenTr = root->CreateChild("contenTr");
  return panel;
}

// Keeps a cloned panel's contenTr on the copy's own child.
void ContentPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  contenTr = map.Map(contenTr);
}

void ContentPanel::OnPanelMessage(MsgCenter::Type /*type*/, const std::any& /*payload*/) {}

}  // namespace game
