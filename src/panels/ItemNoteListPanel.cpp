/*
 * Builds item rows that carry an extra captioned button and shows an item's description through
 * the titled tip. Each ShowItems call discards the previous rows, so no row state outlasts a
 * refill.
 */
#include "panels/ItemNoteListPanel.h"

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

// ShowItems reads the Button on the row, the Text on the name child and the Button on the second
// child without testing the components, so the template must go on supplying them.
void ItemNoteListPanel::RegisterTemplates() {
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kRowTemplate), [](engine::Object& row) {
    row.AddComponent<engine::Button>();
    AddLabel(&row, std::string(kNameChild));
    AddButton(&row, std::string(kButtonChild), "", {.captionOnChild = true});
  });
}

ItemNoteListPanel* ItemNoteListPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<ItemNoteListPanel>();
  panel->contentTr = root->CreateChild("contentTr");
  panel->PassTapsToOnTap();
  return panel;
}

void ItemNoteListPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  contentTr = map.Map(contentTr);
}

void ItemNoteListPanel::ShowItems(const std::vector<std::shared_ptr<ItemData>>& items) {
  engine::Object* content = contentTr.Get();
  if (content == nullptr) return;
  // Clearing comes after the content check and before the loop, so an empty list leaves an empty
  // panel rather than the old rows.
  Utils::DestroyChildren(content);
  engine::Ref<ItemNoteListPanel> self(this);
  for (const auto& item : items) {
    if (!item) continue;
    engine::Object* row = PanelRows::Make(kRowTemplate, content, &RegisterTemplates);
    if (row == nullptr) continue;
    if (engine::Object* name = row->Find(kNameChild)) name->GetComponent<engine::Text>()->text = item->id;
    if (engine::Object* b = row->Find(kButtonChild)) {
      if (engine::Text* label = b->GetComponent<engine::Button>()->Label()) label->text = std::string(kButtonLabel);
    }
    // The item is captured by shared pointer and stays valid for the row's listener. The panel
    // goes through a Ref, which is tested at the click along with the controller and its tip
    // layout.
    row->GetComponent<engine::Button>()->onClick.Add([self, item] {
      GameSound::Click();
      ItemNoteListPanel* panel = self.Get();
      if (panel != nullptr && panel->gameCtl && panel->gameCtl->tipLayout)
        panel->gameCtl->tipLayout->ShowTitledTip(std::nullopt, item->GetDesc(), true);
    });
  }
}

}  // namespace game
