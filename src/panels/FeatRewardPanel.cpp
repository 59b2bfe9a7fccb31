/*
 * Turns nine fixed reward texts into rows and pays them out on a click. Open fills rewardTable
 * while it is still empty, then RefreshRows ties row i to featKeys[i] and asks FeatRecord whether
 * its button can be pressed. Claim splits the same table text that the row was drawn from, so the
 * amount shown and the amount granted come from one string. Claim also sets claimedSome, which
 * OnDisable reads to decide whether a save is requested.
 */
#include "panels/FeatRewardPanel.h"

#include <vector>

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/FeatRecord.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "panels/ListRowTemplates.h"

namespace game {

namespace {

using Rows = ListRowTemplates;

// Keeps empty pieces and returns at least one element, so an empty text gives one empty string and
// front() has something to read. "A|coin_30" gives "A" and "coin_30".
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

// The kind's index, or -1 for a kind the panel does not know.
int KindIndex(std::string_view kind) {
  // The index found here also picks the entry in kRewardLabels and kGrantTips and the case in
  // Claim, so all of them must keep the order of kRewardKinds.
  for (size_t i = 0; i < FeatRewardPanel::kRewardKinds.size(); ++i)
    if (FeatRewardPanel::kRewardKinds[i] == kind) return static_cast<int>(i);
  return -1;
}

struct RewardPart {
  int kind = -1;
  std::string amount;
};

// "hp_40" gives kind 1 and amount "40". A part without an underscore gives kind -1 and an empty
// amount.
RewardPart ReadPart(const std::string& part) {
  const size_t at = part.find('_');
  if (at == std::string::npos) return {};
  return {KindIndex(std::string_view(part).substr(0, at)), part.substr(at + 1)};
}

// A missing row, child or Text component is skipped silently, so callers may pass what they found
// without checking it.
void SetText(engine::Object* row, std::string_view child, const std::string& text) {
  engine::Object* o = row != nullptr ? row->Find(child) : nullptr;
  if (auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr) t->text = text;
}

void SetButton(engine::Button* button, std::string_view label, bool pressable) {
  if (button == nullptr) return;
  if (engine::Text* t = button->Label()) t->text = std::string(label);
  button->interactable = pressable;
}

}  // namespace

// The keys are matched by position with kRewardFormats and kRewardTiers, so a change of order in
// one needs the same change in the other two.
FeatRewardPanel::FeatRewardPanel() : featKeys(FeatRecord::kFeatKeys) {}

FeatRewardPanel* FeatRewardPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<FeatRewardPanel>();
  panel->contentTr = root->CreateChild("contentTr");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

void FeatRewardPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  contentTr = map.Map(contentTr);
}

// With v = 2 the tiers give 40, 80 and 110; a tier outside 1 to 3 gives 0.
int FeatRewardPanel::TierAmount(int tier, int v) {
  switch (tier) {
    case 1:
      return 10 * v + 20;
    case 2:
      return 20 * v + 40;
    case 3:
      return 30 * v + 50;
    default:
      return 0;
  }
}

void FeatRewardPanel::Open() {
  Show();
  // Once the table has entries it is kept, so a later change of the player's value does not alter
  // the amounts.
  if (rewardTable.empty()) BuildRewardTable();
  RefreshRows();
}

void FeatRewardPanel::BuildRewardTable() {
  GameCtl* ctl = gameCtlN.Get();
  // Without a player record v is 1, which gives 30, 60 and 80 for the three tiers. The third feat
  // then reads "围剿·功成|coin_80|atk_80".
  const int v = ctl != nullptr && ctl->playerData ? ctl->playerData->GetStoredInt27() : 1;
  for (size_t i = 0; i < featKeys.size(); ++i) {
    rewardTable[std::string(featKeys[i])] =
        Utils::FormatPlaces(kRewardFormats[i], {std::to_string(TierAmount(kRewardTiers[i], v))});
  }
}

std::string FeatRewardPanel::RewardLine(const std::string& rewardText) {
  const std::vector<std::string> parts = Split(rewardText, '|');
  std::string line(kRewardPrefix);
  // Part 0 is the title, so the rewards start at 1. "围剿·功成|coin_80|atk_80" becomes "奖励：金币80 攻击80
  // ", with a space left at the end.
  for (size_t i = 1; i < parts.size(); ++i) {
    const RewardPart part = ReadPart(parts[i]);
    if (part.kind < 0) continue;
    line += std::string(kRewardLabels[static_cast<size_t>(part.kind)]) + part.amount + " ";
  }
  return line;
}

void FeatRewardPanel::RefreshRows() {
  GameCtl* ctl = gameCtlN.Get();
  engine::Object* content = contentTr.Get();
  if (ctl == nullptr || !ctl->playerData || content == nullptr) return;
  // Read once before the loop, because the first row made would already change the count. Later
  // refreshes reuse the rows by position.
  const bool make = content->ChildCount() == 0;
  for (size_t i = 0; i < featKeys.size(); ++i) {
    engine::Object* row = make ? Rows::Make(Rows::kFeatRow, content) : content->Child(i);
    if (row == nullptr) continue;
    const std::string key(featKeys[i]);
    const std::string& reward = rewardTable[key];
    SetText(row, Rows::kNameLabel, Split(reward, '|').front());
    SetText(row, Rows::kDescLabel, RewardLine(reward));
    engine::Object* buttonObj = row->Find(Rows::kButton);
    auto* button = buttonObj != nullptr ? buttonObj->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) continue;
    switch (FeatRecord::StateToday(*ctl->playerData, key)) {
      case FeatRecord::State::None:
      case FeatRecord::State::Locked:
        SetButton(button, kClaimLabel, false);
        break;
      case FeatRecord::State::Claimable:
        SetButton(button, kClaimLabel, true);
        break;
      case FeatRecord::State::Claimed:
        SetButton(button, kClaimedLabel, false);
        break;
      // The label and the pressable state stay as they were.
      case FeatRecord::State::Other:
        break;
    }
    // The rows are reused, so without this a second opening would leave two listeners and one
    // click would run Claim twice.
    button->onClick.RemoveAll();
    button->onClick.Add([this, position = static_cast<int>(i)] { Claim(position); });
  }
}

void FeatRewardPanel::Claim(int position) {
  GameSound::Click();
  claimedSome = true;
  GameCtl* ctl = gameCtlN.Get();
  engine::Object* content = contentTr.Get();
  if (ctl == nullptr || !ctl->playerData || position < 0 || position >= static_cast<int>(featKeys.size())) return;
  PlayerData& player = *ctl->playerData;
  const std::string key(featKeys[static_cast<size_t>(position)]);
  engine::Object* row = content != nullptr ? content->Child(static_cast<size_t>(position)) : nullptr;
  engine::Object* buttonObj = row != nullptr ? row->Find(Rows::kButton) : nullptr;
  auto* button = buttonObj != nullptr ? buttonObj->GetComponent<engine::Button>() : nullptr;
  const std::vector<std::string> parts = Split(rewardTable[key], '|');
  const std::shared_ptr<UnitData> hero = ctl->GetPlayerUnit();
  // Each part is granted in its own pass: "coin_60|hp_60" first goes through AddStoredInt5Logged
  // with 60, then through AddMaxHpPoints on the player's unit, with one tip per pass.
  for (size_t i = 1; i < parts.size(); ++i) {
    FeatRecord::MarkClaimed(player, key);
    const RewardPart part = ReadPart(parts[i]);
    const int amount = Utils::ParseIntText(part.amount);
    switch (part.kind) {
      case 0:
        player.AddStoredInt5Logged(amount);
        break;
      case 1:
        if (hero) hero->AddMaxHpPoints(amount, true);
        break;
      case 2:
        if (hero) hero->AddBaseStatPoints1(amount);
        break;
      case 3:
        if (hero) hero->AddBaseStatPoints2(amount);
        break;
      case 4:
        if (hero) hero->AddBaseStatPoints3(amount);
        break;
      case 5:
        if (hero) hero->AddBaseStatPoints4(amount);
        break;
      default:
        break;
    }
    SetButton(button, kClaimedLabel, false);
    const std::string tip =
        part.kind < 0 ? std::string() : std::string(kGrantTips[static_cast<size_t>(part.kind)]) + part.amount;
    if (ctl->tipLayout) ctl->tipLayout->ShowTip(tip, true);
  }
}

void FeatRewardPanel::OnDisable() {
  PanelBase::OnDisable();
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr) return;
  const bool inBattle = ctl->BattleRunning();
  // When a battle is running claimedSome stays set, so the save request waits for a later hide
  // outside battle.
  if (inBattle || !claimedSome) return;
  // Cleared so that the next hide without a new claim does not request another save.
  claimedSome = false;
  ctl->RequestSave();
}

}  // namespace game
