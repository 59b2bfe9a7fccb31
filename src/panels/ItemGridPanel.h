#pragma once

// A plain item list: one row per item showing its id; a row shows the item's description
// as a tip, a tap on the panel closes it. Filled by ShowItems (the battle's item grid).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/PanelBase.h"

namespace engine {
class Object;
}

namespace game {

class ItemData;

class ItemGridPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(ItemGridPanel)

  static constexpr std::string_view kRowTemplate = "ItemGridRow";
  static constexpr std::string_view kNameChild = "textName";

  static ItemGridPanel* Build(engine::Object* parent, const std::string& name);
  static void RegisterTemplates();
  // Rebuilds the rows from the list, in order.
  void ShowItems(const std::vector<std::shared_ptr<ItemData>>& items);
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Object> contentTr;
};

}  // namespace game
