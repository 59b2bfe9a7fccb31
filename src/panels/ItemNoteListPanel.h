#pragma once

// An item list whose rows carry a note button: one row per item showing its id; a row
// shows the item's description as a titled tip without a title, a tap on the panel
// closes it. Filled by ShowItems.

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

class ItemNoteListPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(ItemNoteListPanel)

  static constexpr std::string_view kRowTemplate = "ItemNoteRow";
  static constexpr std::string_view kNameChild = "textName";
  static constexpr std::string_view kButtonChild = "btn";
  static constexpr std::string_view kButtonLabel = "查看";

  static ItemNoteListPanel* Build(engine::Object* parent, const std::string& name);
  static void RegisterTemplates();
  void ShowItems(const std::vector<std::shared_ptr<ItemData>>& items);
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Object> contentTr;
};

}  // namespace game
