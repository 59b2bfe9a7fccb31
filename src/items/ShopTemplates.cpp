/*
 * Defines the row layouts in code and makes copies of them for the panels. Make asks the resource
 * cache first and falls back to the engine's own templates, registering them when the name is
 * missing. The panels find the parts of a row by the child names used here, so the two must agree.
 */
#include "items/ShopTemplates.h"

#include <string>

#include "core/ResCache.h"
#include "core/SceneBuild.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"

namespace game {

namespace {

std::string FullName(std::string_view name) {
  return std::string(ResCache::kTemplateFolder) + "/shop/" + std::string(name);
}

void RowBase(engine::Object& root) {
  root.AddComponent<engine::Image>();
  root.AddComponent<engine::Button>();
  AddLabel(&root, std::string(ShopTemplates::kNameLabel), engine::TextAnchor::MiddleLeft);
}

}  // namespace

void ShopTemplates::Register() {
  engine::Resources::RegisterTemplate(FullName(kShopRow), [](engine::Object& root) {
    RowBase(root);
    AddButton(&root, std::string(kBuyButton), "", {.captionOnChild = true});
  });
  engine::Resources::RegisterTemplate(FullName(kZsShopRow), [](engine::Object& root) {
    RowBase(root);
    AddLabel(&root, std::string(kCostLabel), engine::TextAnchor::MiddleLeft);
    // The source button hangs under the buy button, not the row root, and ZsShopLayout looks for
    // it there.
    engine::Button* buy = AddButton(&root, std::string(kBuyButton), "", {.captionOnChild = true});
    AddButton(buy->GetObject(), std::string(kSourceButton), "产地");
  });
  engine::Resources::RegisterTemplate(FullName(kExchangeRow), [](engine::Object& root) {
    RowBase(root);
    AddLabel(&root, std::string(kStockLabel), engine::TextAnchor::MiddleRight);
    AddButton(&root, std::string(kExchangeButton), "", {.captionOnChild = true});
  });
}

engine::Object* ShopTemplates::Make(std::string_view name, engine::Object* parent) {
  engine::Object* row = ResCache::GetInstanceRes().MakeFromTemplate(std::string(name), parent);
  if (row == nullptr) {
    // One call enters all three templates. An unknown name is still missing afterwards, so
    // Register runs again each time such a name falls through to here.
    if (!engine::Resources::HasTemplate(FullName(name))) Register();
    row = engine::Resources::Instantiate(FullName(name), parent);
  }
  if (row != nullptr) row->SetLocalScale(1.0f);
  return row;
}

}  // namespace game
