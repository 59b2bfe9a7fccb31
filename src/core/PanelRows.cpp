/*
 * Builds a list row by asking the shared cache first and then the engine's template store under
 * the "panels" folder, registering templates in between when needed.
 */
#include "core/PanelRows.h"

#include "core/ResCache.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace game {

std::string PanelRows::TemplateName(std::string_view name) {
  // "SkillRow" becomes "prefabs/panels/SkillRow".
  return std::string(ResCache::kTemplateFolder) + "/panels/" + std::string(name);
}

engine::Object* PanelRows::Make(std::string_view name, engine::Object* parent, void (*registerTemplates)()) {
  engine::Object* row = ResCache::GetInstanceRes().MakeFromTemplate(std::string(name), parent);
  if (row == nullptr) {
    const std::string full = TemplateName(name);
    // The cache's table is filled once, so templates registered later keep coming through this
    // branch; the HasTemplate check stops each new row from registering them again.
    if (!engine::Resources::HasTemplate(full) && registerTemplates != nullptr) registerTemplates();
    row = engine::Resources::Instantiate(full, parent);
  }
  if (row != nullptr) row->SetLocalScale(1.0f);
  return row;
}

}  // namespace game
