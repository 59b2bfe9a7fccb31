#pragma once

// A numbered entry of the reward track's level list: its name, a background whose colour
// marks the selected entry, and a red marker while a reached level has claims left.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class PlayerData;

class ListEntryItem : public engine::Component {
 public:
  ENGINE_CLONEABLE(ListEntryItem)
  static constexpr std::string_view kNamePrefix = "第";

  // Builds an entry under parent: the background, the name, the red mark and its button.
  static ListEntryItem* Build(engine::Object* parent, std::string_view name = "ListEntryItem");

  void RemapRefs(const engine::CloneMap& map) override;
  // Name, colours, and the red marker: shown for a reached entry (id below the rank) whose
  // claims list is missing or holds fewer than the count the upgrade level asks. The
  // record is the main controller's unless one is given.
  void SetEntry(int index, int entryId, bool selected, const PlayerData* player = nullptr);
  // The index of the last SetEntry (-1 before any).
  int Index() const { return index_; }
  // The claims a level must hold before the marker goes: 1, 3, 6 at upgrade level 1, 2, 3;
  // none asked at any other level.
  static int RequiredClaims(int upgradeLevel);

  engine::Ref<engine::Text> mNameText;
  engine::Ref<engine::Image> img;
  engine::Ref<engine::Object> red;
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Object> mContentRootObj;

 private:
  int index_ = -1;
};

}  // namespace game
