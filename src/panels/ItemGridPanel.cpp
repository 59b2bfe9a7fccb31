/*
 * Builds one clickable row per item and answers a click with that item's description as a tip.
 * ShowItems replaces the rows but does not show the panel itself, so opening it is left to the
 * caller.
 */
#include "panels/ItemGridPanel.h"

#include "core/GameCtl2.h"
#include "core/GameSound.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/ItemData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "panels/PanelRows.h"

namespace game {

void ItemGridPanel::RegisterTemplates() {
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kRowTemplate), [](engine::Object& row) {
    row.AddComponent<engine::Button>();
    AddLabel(&row, std::string(kNameChild));
  });
}

ItemGridPanel* ItemGridPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<ItemGridPanel>();
  panel->contentTr = root->CreateChild("contentTr");
  panel->PassTapsToOnTap();
  return panel;
}

void ItemGridPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  contentTr = map.Map(contentTr);
}

// Null items get no row, so a row's position can differ from its list index: a list of A, null and
// B gives two rows, with B second.
void ItemGridPanel::ShowItems(const std::vector<std::shared_ptr<ItemData>>& items) {
  engine::Object* content = contentTr.Get();
  if (content == nullptr) return;
  Utils::DestroyChildren(content);
  engine::Ref<ItemGridPanel> self(this);
  for (const auto& item : items) {
    if (!item) continue;
    engine::Object* row = PanelRows::Make(kRowTemplate, content, &RegisterTemplates);
    if (row == nullptr) continue;
    if (engine::Object* name = row->Find(kNameChild)) name->GetComponent<engine::Text>()->text = item->id;
    // The listener shares ownership of the item, so the row works after the caller's list is gone.
    // The panel is held through a Ref and checked at the click, and GetDesc is read then too, not
    // when the row is built.
    row->GetComponent<engine::Button>()->onClick.Add([self, item] {
      GameSound::Click();
      ItemGridPanel* panel = self.Get();
      if (panel != nullptr && panel->gameCtl && panel->gameCtl->tipLayout)
        panel->gameCtl->tipLayout->ShowTip(item->GetDesc());
    });
  }
}

}  // namespace game
