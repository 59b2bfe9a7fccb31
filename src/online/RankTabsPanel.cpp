/*
 * Leads from one menu of buttons to the online contests. Build makes the duel board and the arena
 * screen as children of this panel, while the floor challenge belongs to the main controller and
 * is looked up when its button is tapped. Awake ties the buttons to the Open methods, and the shop
 * button only shows a tip.
 */
#include "online/RankTabsPanel.h"

#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "online/ArenaChampionPanel.h"
#include "online/CumulativeRankPanel.h"
#include "online/RandomChallengePanel.h"

namespace game {

// The duel board is linked to the controller here after it is built; the arena's Build is given
// the controller directly.
RankTabsPanel* RankTabsPanel::Build(engine::Object* parent, GameCtl* ctl, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<RankTabsPanel>();
  LinkPanel(*panel, ctl);
  panel->btnLJ = AddButton(root, "btnLJ", "论剑榜");
  panel->btnLZTZ = AddButton(root, "btnLZTZ", "擂主挑战");
  panel->btnHZ = AddButton(root, "btnHZ", "华山论战");
  panel->btnSHD = AddButton(root, "btnSHD", "商店");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  CumulativeRankPanel* board = CumulativeRankPanel::Build(root, "ljLayout");
  LinkPanel(*board, ctl);
  panel->ljLayout = board;
  panel->lzLayout = ArenaChampionPanel::Build(root, ctl, "lzLayout");
  return panel;
}

void RankTabsPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  ljLayout = map.Map(ljLayout);
  lzLayout = map.Map(lzLayout);
  btnLJ = map.Map(btnLJ);
  btnLZTZ = map.Map(btnLZTZ);
  btnHZ = map.Map(btnHZ);
  btnSHD = map.Map(btnSHD);
}

void RankTabsPanel::Awake() {
  PanelBase::Awake();
  // Keeps a second Awake from adding the handlers again, which would open a screen twice for one
  // tap.
  if (bound_) return;
  bound_ = true;
  auto tip = [this](std::string_view text) {
    GameSound::Click();
    if (GameCtl* ctl = gameCtlN.Get(); ctl != nullptr && ctl->tipLayout)
      ctl->tipLayout->ShowTip(std::string(text), true);
  };
  if (btnLJ) btnLJ->onClick.Add([this] { OpenCumulative(); });
  if (btnLZTZ) btnLZTZ->onClick.Add([this] { OpenArena(); });
  if (btnHZ) btnHZ->onClick.Add([this] { OpenFloorChallenge(); });
  // The handler takes a copy of tip, since the local lambda is gone when Awake returns.
  if (btnSHD) btnSHD->onClick.Add([tip] { tip(kShopTip); });
}

void RankTabsPanel::OpenArena() {
  GameSound::Click();
  if (ArenaChampionPanel* arena = lzLayout.Get()) arena->ShowInit();
}

void RankTabsPanel::OpenFloorChallenge() {
  GameSound::Click();
  GameCtl* ctl = gameCtlN.Get();
  RandomChallengePanel* floors = ctl != nullptr ? ctl->mjLayout.Get() : nullptr;
  // Checked before Hide, so that without a floor panel the tabs stay open and the player is not
  // left with no screen.
  if (floors == nullptr) return;
  Hide();
  floors->Show();
}

void RankTabsPanel::OpenCumulative() {
  GameSound::Click();
  if (CumulativeRankPanel* board = ljLayout.Get()) board->Refresh();
}

}  // namespace game
