#include "online/ListEntryItem.h"

#include "core/GameCtl.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace game {

void ListEntryItem::RemapRefs(const engine::CloneMap& map) {
  mNameText = map.Map(mNameText);
  img = map.Map(img);
  red = map.Map(red);
  btn = map.Map(btn);
  mContentRootObj = map.Map(mContentRootObj);
}

int ListEntryItem::RequiredClaims(int upgradeLevel) {
  switch (upgradeLevel) {
    case 1:
      return 1;
    case 2:
      return 3;
    case 3:
      return 6;
    default:
      return 0;
  }
}

void ListEntryItem::SetEntry(int index, int entryId, bool selected) {
  if (engine::Text* name = mNameText.Get()) {
    name->text = std::string(kNamePrefix) + std::to_string(index + 1);
    name->color = selected ? engine::Color::White() : engine::Color::Black();
  }
  if (engine::Image* back = img.Get())
    back->color = selected ? Utils::RgbColor(166, 68, 0, 1.0f) : Utils::RgbColor(250, 229, 199, 1.0f);
  engine::Object* marker = red.Get();
  if (marker != nullptr) marker->SetActive(false);
  const GameCtl* ctl = GameCtl::instance.Get();
  if (ctl == nullptr || !ctl->playerData) return;
  const PlayerData& player = *ctl->playerData;
  if (entryId >= player.GetRankFromPoints()) return;
  const auto claims = player.claimLists.find(std::to_string(entryId));
  if (claims != player.claimLists.end() &&
      static_cast<int>(claims->second.size()) >= RequiredClaims(player.GetStoredInt23()))
    return;
  if (marker != nullptr) marker->SetActive(true);
}

}  // namespace game
