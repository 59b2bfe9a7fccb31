/*
 * Fills one entry of a level list and decides whether its red marker shows. Build makes the parts,
 * and SetEntry can be called repeatedly on the same entry, setting its look anew from the
 * arguments and the player record.
 */
#include "online/ListEntryItem.h"

#include "core/GameCtl.h"
#include "core/SceneBuild.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/RewardTrack.h"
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

int ListEntryItem::RequiredClaims(int upgradeLevel) { return RewardTrack::ClaimsMarked(upgradeLevel); }

ListEntryItem* ListEntryItem::Build(engine::Object* parent, std::string_view name) {
  engine::Object* root = parent->CreateChild(std::string(name));
  auto* item = root->AddComponent<ListEntryItem>();
  item->img = root->AddComponent<engine::Image>();
  item->btn = root->AddComponent<engine::Button>();
  item->mContentRootObj = root;
  item->mNameText = AddLabel(root, "mNameText");
  engine::Object* red = root->CreateChild("red");
  red->AddComponent<engine::Image>("red");
  red->SetActive(false);
  item->red = red;
  return item;
}

void ListEntryItem::SetEntry(int index, int entryId, bool selected, const PlayerData* record) {
  index_ = index;
  if (engine::Text* name = mNameText.Get()) {
    // Index 0 is shown as "第1".
    name->text = std::string(kNamePrefix) + std::to_string(index + 1);
    name->color = selected ? engine::Color::White() : engine::Color::Black();
  }
  if (engine::Image* back = img.Get())
    back->color = selected ? Utils::RgbColor(166, 68, 0, 1.0f) : Utils::RgbColor(250, 229, 199, 1.0f);
  engine::Object* marker = red.Get();
  // Hidden before the early returns below, so a reused entry cannot keep the marker of its former
  // level.
  if (marker != nullptr) marker->SetActive(false);
  if (record == nullptr) {
    const GameCtl* ctl = GameCtl::instance.Get();
    record = ctl != nullptr ? ctl->playerData.get() : nullptr;
  }
  if (record == nullptr) return;
  const PlayerData& player = *record;
  // With a rank of 5, ids 0 to 4 are reached and 5 is not.
  if (entryId >= player.GetRankFromPoints()) return;
  const auto claims = player.claimLists.find(std::to_string(entryId));
  // At upgrade level 2 three claims are required: two keep the marker on, three remove it. A level
  // with no claims list at all always gets the marker, whatever the required count.
  if (claims != player.claimLists.end() &&
      static_cast<int>(claims->second.size()) >= RequiredClaims(player.GetStoredInt23()))
    return;
  if (marker != nullptr) marker->SetActive(true);
}

}  // namespace game
