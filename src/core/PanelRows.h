#pragma once

// Rows of the panels' lists, made from row templates that each screen registers with the
// engine under PanelRows::TemplateName, so a screen needs no scene set-up of its own.
//
//   engine::Object* row = PanelRows::Make("SkillRow", contentTr, &SkillLayout::RegisterTemplates);

#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace game {

class PanelRows {
 public:
  // The full resource name of a panel row template.
  static std::string TemplateName(std::string_view name);
  // A new copy of the named template put last under parent at scale 1 (through the resource
  // cache when it knows the template, after registering it when nobody has); null for a
  // name that no registration makes.
  static engine::Object* Make(std::string_view name, engine::Object* parent, void (*registerTemplates)());
};

}  // namespace game
