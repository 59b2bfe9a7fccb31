/*
 * Shows the player's skillSlots as rows and posts a row's index when its gift button is pressed.
 * An opening message shows the panel, fills the rows and then writes the cap line. The rows are
 * made at the first filling and reused by position afterwards, so row i stands for record i
 * throughout.
 */
#include "panels/JlListPanel.h"

#include <memory>

#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/SceneBuild.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/SkillSlotData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "panels/ListRowTemplates.h"

namespace game {

namespace {

using Rows = ListRowTemplates;

// Unlike the child and its Text, the row itself is not checked, so callers must pass one that
// exists.
void SetText(engine::Object* row, std::string_view child, const std::string& text) {
  engine::Object* o = row->Find(child);
  if (auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr) t->text = text;
}

}  // namespace

JlListPanel* JlListPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<JlListPanel>();
  panel->textTop = AddLabel(root, "textTop");
  panel->contentTr = root->CreateChild("contentTr");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

void JlListPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  contentTr = map.Map(contentTr);
  textTop = map.Map(textTop);
}

void JlListPanel::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::JL_Open) return;
  openType = type;
  Show();
  BuildRows();
  GameCtl* ctl = gameCtlN.Get();
  // BuildRows compares against this same stored value, so the cap in the top line agrees with the
  // gift buttons. It shows 0 without a player record.
  const int cap = ctl != nullptr && ctl->playerData ? ctl->playerData->GetStoredInt19() : 0;
  if (textTop) textTop->text = std::string(kTopLead) + std::to_string(cap) + std::string(kTopTail);
}

void JlListPanel::OpenGifts(int index) {
  GameSound::Click();
  MsgCenter::GetInstance().Post(MsgCenter::Type::JLSong_Open, index);
}

void JlListPanel::BuildRows() {
  GameCtl* ctl = gameCtlN.Get();
  engine::Object* content = contentTr.Get();
  if (ctl == nullptr || !ctl->playerData || content == nullptr) return;
  const auto& records = ctl->playerData->skillSlots;
  // Nothing is made for an empty list, so the content stays childless and a later opening can
  // still make the rows.
  if (records.empty()) return;
  // Decided before the loop, since making the first row would change the answer for the second.
  const bool make = content->ChildCount() == 0;
  const int cap = ctl->playerData->GetStoredInt19();
  for (size_t i = 0; i < records.size(); ++i) {
    engine::Object* row = make ? Rows::Make(Rows::kJlRow, content) : content->Child(i);
    if (row == nullptr) continue;
    engine::Object* giftObj = row->Find(Rows::kButton);
    auto* gift = giftObj != nullptr ? giftObj->GetComponent<engine::Button>() : nullptr;
    // Wired at creation alone, because reused rows would collect a second listener. It comes
    // before the null record check so that a row without a record is wired too; there is no later
    // chance.
    if (make && gift != nullptr) {
      if (engine::Text* label = gift->Label()) label->text = std::string(kGiftLabel);
      gift->onClick.Add([index = static_cast<int>(i)] { OpenGifts(index); });
    }
    const std::shared_ptr<SkillSlotData>& record = records[i];
    if (!record) continue;
    const int level = record->GetSkillLevel();
    // Strictly below: with a cap of 10, level 9 shows the gift button and its progress, while
    // level 10 hides the button and reads "10级（已满）".
    const bool belowCap = level < cap;
    if (giftObj != nullptr) giftObj->SetActive(belowCap);
    SetText(row, Rows::kNameLabel, record->slotName);
    SetText(row, Rows::kDescLabel,
            belowCap ? Utils::FormatPlaces(kLevelFormat, {std::to_string(level), record->GetSkillProgressText()})
                     : Utils::FormatPlaces(kCapLevelFormat, {std::to_string(level)}));
    // The order follows kBonusLabels, which is why 7 comes before 6; sorting the getters by number
    // would put values under the wrong labels.
    const int values[5] = {record->GetStoredInt5(), record->GetStoredInt7(), record->GetStoredInt6(),
                           record->GetStoredInt8(), record->GetSkillValue()};
    std::string bonus;
    for (int k = 0; k < 5; ++k) {
      bonus += std::string(kBonusLabels[k]) + std::to_string(values[k]);
      // The gap goes between entries and not after the fifth, as in "攻击+3  命中+0  暴击+2  吸血+0
      // 破甲+1".
      if (k < 4) bonus += kBonusClose;
    }
    SetText(row, Rows::kThirdLabel, bonus);
  }
}

}  // namespace game
