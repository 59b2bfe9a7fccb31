/*
 * Draws one selected node of the CultivationTable and hands its upgrade to that table, which keeps
 * the levels and takes the payment. A click in either button row stores the key in selectedName
 * and redraws; the raise button pays first and redraws only when the table reports a raise. The
 * children must exist before the buttons are bound: Build makes them, or else Awake does, and
 * binding then happens once per object. Apart from that path, Update rewrites the zhenqi line
 * every frame, and closing the screen requests a save.
 */
#include "panels/XtLayout.h"

#include <optional>

#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "items/CultivationTable.h"
#include "story/PlotCostTable.h"

namespace game {

namespace {

using Table = CultivationTable;

std::string LevelText(const std::string& key, int level) {
  return key + std::string(XtLayout::kSeparator) + std::to_string(level);
}

// Level -1 marks a locked node and gets the suffix instead of a number; any other level, 0
// included, is written out, so level 3 gives the key followed by " 等级3".
std::string ListText(const std::string& key, int level) {
  return level == -1 ? key + std::string(XtLayout::kLockedSuffix) : LevelText(key, level);
}

// A null button or one without a label is skipped, so callers can pass the result of a lookup
// unchecked.
void SetButtonText(engine::Button* button, const std::string& text) {
  if (engine::Text* label = button != nullptr ? button->Label() : nullptr) label->text = text;
}

}  // namespace

// MakeChildren does not check for an earlier run, so the children are made here, and Awake makes
// them only when jmTr is still empty.
XtLayout* XtLayout::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* xt = root->AddComponent<XtLayout>();
  xt->MakeChildren();
  return xt;
}

void XtLayout::MakeChildren() {
  engine::Object* root = GetObject();
  if (root == nullptr) return;
  engine::Object* jm = root->CreateChild("jmTr");
  engine::Object* xw = root->CreateChild("xwTr");
  // The position in the row is the link between a button and its key: child i stands for keys[i],
  // both when Awake labels it and when ListButton looks it up. Another child put before these
  // would shift them all. The captions stay empty until Awake.
  for (int i = 0; i < 6; ++i) {
    AddButton(jm, "jm" + std::to_string(i), "");
    AddButton(xw, "xw" + std::to_string(i), "");
  }
  jmTr = jm;
  xwTr = xw;
  textTitle = AddLabel(root, "textTitle");
  textContent = AddLabel(root, "textContent");
  textCus = AddLabel(root, "textCus");
  textZQ = AddLabel(root, "textZQ");
  btnUp = AddButton(root, "btnUp", std::string(kRaiseLabel), {.captionOnChild = true});
  btnAll = AddButton(root, "btnAll", "总属性");
  // The close button is kept if one is already set; the other children are made regardless.
  if (!btnClose) btnClose = AddButton(root, "btnClose", "关闭");
}

void XtLayout::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  jmTr = map.Map(jmTr);
  xwTr = map.Map(xwTr);
  for (auto* t : {&textTitle, &textContent, &textCus, &textZQ}) *t = map.Map(*t);
  btnUp = map.Map(btnUp);
  btnAll = map.Map(btnAll);
  // The click handlers hold the screen they were added for, so this object has to bind its own
  // buttons in its next Awake.
  bound_ = false;
}

void XtLayout::Awake() {
  // A screen added to an object of its own (no Build) makes its children now.
  if (!jmTr) MakeChildren();
  PanelBase::Awake();
  if (bound_) return;
  bound_ = true;
  Table& table = Table::GetInstance();
  // Only an empty selection is filled in, so a node chosen before this point is kept.
  if (selectedName.empty()) selectedName = table.jmKeys[0];
  engine::Ref<XtLayout> self = this;
  // Shared by both rows. A missing row, child or button is passed over, and a key the table does
  // not know is labelled with level 0.
  auto label = [&](engine::Object* row, const std::array<std::string, 6>& keys) {
    for (size_t i = 0; i < keys.size() && row != nullptr; ++i) {
      engine::Object* child = row->Child(i);
      auto* button = child != nullptr ? child->GetComponent<engine::Button>() : nullptr;
      if (button == nullptr) continue;
      const CultivationNode* node = table.GetNode(keys[i]);
      SetButtonText(button, ListText(keys[i], node != nullptr ? node->level : 0));
      // The key is copied into the handler because the click comes long after this loop has ended;
      // the screen is looked up through its Ref at that moment.
      button->onClick.Add([self, key = keys[i]] {
        if (XtLayout* xt = self.Get()) xt->Select(key);
      });
    }
  };
  label(jmTr.Get(), table.jmKeys);
  label(xwTr.Get(), table.xwKeys);
  if (btnUp) {
    btnUp->onClick.Add([this] {
      GameSound::Click();
      UpgradeSelected();
    });
  }
  if (btnAll) {
    btnAll->onClick.Add([this] {
      GameSound::Click();
      ShowAllStats();
    });
  }
}

void XtLayout::Update() {
  // Without a controller or a player record the line keeps its last text.
  const GameCtl* ctl = gameCtlN.Get();
  if (textZQ && ctl != nullptr && ctl->playerData)
    textZQ->text = std::string(PlotCostTable::kZhenqiKey) + std::to_string(ctl->playerData->GetNumberText77());
}

void XtLayout::OnClosed() {
  PanelBase::OnClosed();
  if (GameCtl* ctl = gameCtlN.Get()) ctl->RequestSave();
}

void XtLayout::ShowXt(bool /*flag*/) {
  Show();
  Refresh();
}

// The key is not checked here: for one the table does not know, Refresh returns early and the
// texts stay as they were.
void XtLayout::Select(const std::string& key) {
  selectedName = key;
  Refresh();
}

engine::Button* XtLayout::ListButton(const std::string& key) const {
  Table& table = Table::GetInstance();
  const CultivationNode* node = table.GetNode(key);
  if (node == nullptr) return nullptr;
  // Both rows number their nodes from 0, so the index alone does not tell which row is meant. A
  // node with index 2 is the third meridian if jmKeys[2] is its key, otherwise the third button of
  // xwTr. The index must stay within the six keys.
  const bool meridian = table.jmKeys[static_cast<size_t>(node->index)] == key;
  engine::Object* row = meridian ? jmTr.Get() : xwTr.Get();
  engine::Object* child = row != nullptr ? row->Child(static_cast<size_t>(node->index)) : nullptr;
  return child != nullptr ? child->GetComponent<engine::Button>() : nullptr;
}

void XtLayout::SetUpLabel(std::string_view text) { SetButtonText(btnUp.Get(), std::string(text)); }

void XtLayout::Refresh() {
  Table& table = Table::GetInstance();
  if (selectedName.empty()) selectedName = table.jmKeys[0];
  const CultivationNode* node = table.GetNode(selectedName);
  if (node == nullptr) return;
  const int level = node->level;
  engine::Button* listButton = ListButton(selectedName);
  // A locked node has no price to show. Its text names the meridian with the same index and the
  // level that one must reach, so for index 2 it names jmKeys[2].
  if (level == -1) {
    if (btnUp) btnUp->interactable = false;
    if (textTitle) textTitle->text = selectedName + std::string(kLockedSuffix);
    SetUpLabel(kLockedLabel);
    if (textContent) {
      textContent->text = Utils::FormatPlaces(kUnlockFormat, {table.jmKeys[static_cast<size_t>(node->index)],
                                                              std::to_string(PlotCostTable::GetUnlockLevel())});
    }
    SetButtonText(listButton, ListText(selectedName, level));
    return;  // the price line keeps what it showed
  }
  // Switched on again because the node shown before may have been locked or at the top level.
  if (btnUp) btnUp->interactable = true;
  if (textTitle) textTitle->text = LevelText(selectedName, level);
  // An item count of 0 means a plain raise paid in zhenqi; any other count selects the
  // breakthrough text and label, with the item and its amount.
  const Table::UpgradeCost cost = Table::GetUpgradeCost(level);
  if (textCus) {
    textCus->text = cost.items == 0 ? Utils::FormatPlaces(kZhenqiFormat, {std::to_string(cost.zhenqi)})
                                    : Utils::FormatPlaces(kBreakFormat, {std::to_string(cost.zhenqi), node->itemId,
                                                                         std::to_string(cost.items)});
  }
  SetUpLabel(cost.items == 0 ? kRaiseLabel : kBreakLabel);
  if (textContent) {
    textContent->text =
        std::string(kEffectLead) + node->effectText + std::string(kTotalLead) + table.GetScaledEffectText(selectedName);
  }
  SetButtonText(listButton, ListText(selectedName, level));
  // This check has to come last: it overrides the button state and the label set above.
  if (level >= Table::kMaxLevel) {
    if (btnUp) btnUp->interactable = false;
    SetUpLabel(kMaxLabel);
  }
}

void XtLayout::UpgradeSelected() {
  GameCtl* ctl = gameCtlN.Get();
  const CultivationNode* node = Table::GetInstance().GetNode(selectedName);
  if (node == nullptr) return;
  // Copied before the payment, so the tip below names the material this attempt asked for.
  const std::string itemId = node->itemId;
  const auto result =
      Table::GetInstance().PayAndUpgrade(selectedName, ctl != nullptr ? ctl->GetHeroBag().get() : nullptr);
  if (result == Table::UpgradeResult::ShortOfItems && ctl != nullptr && ctl->tipLayout)
    ctl->tipLayout->ShowTitledTip(std::string(kShortItemsTitle), itemId, true);
  // Only a raise changes what is shown; a shortage of items has had its tip by now, and other
  // results end without one.
  if (result != Table::UpgradeResult::Raised) return;
  Refresh();
}

void XtLayout::ShowAllStats() {
  GameCtl* ctl = gameCtlN.Get();
  std::shared_ptr<UnitData> hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  // A missing controller leaves hero null, so the first test also guards the access to ctl in the
  // second.
  if (!hero || !ctl->tipLayout) return;
  const std::shared_ptr<BWItem>& table = hero->GetBaoWu();
  ctl->tipLayout->ShowTip(table ? table->GetStatsText() : std::string(), true);
}

}  // namespace game
