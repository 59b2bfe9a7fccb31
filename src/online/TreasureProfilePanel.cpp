/*
 * Shows the reward track and turns taps into claims and ad-paid upgrades, while PlayerData and
 * RewardTrack hold the state and the rules. Build makes the hidden tree, Awake wires the buttons
 * and list callbacks once, and Refresh fills the screen and picks a level. From then on
 * selectedLevel ties the two halves together: the level list highlights it and BuildRewardRows
 * draws its options. A claim runs from OnOptionClaim, for choice kinds by way of the select list,
 * to ClaimOption, which records it, requests a save and redraws. Callbacks hold a Ref to the panel
 * and test it first, since they can run after the panel is gone.
 */
#include "online/TreasureProfilePanel.h"

#include <algorithm>

#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/GameSound.h"
#include "core/MoreSelectDlg.h"
#include "core/OnlineServices.h"
#include "core/RedPointCtl.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
#include "data/RewardTrack.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/ListView.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "items/EquipCatalog.h"
#include "online/ListEntryItem.h"
#include "panels/ZxLayout.h"
#include "world/SectMgr.h"

namespace game {

namespace {

constexpr float kLevelCellSize = 60;
constexpr float kLevelViewport = 360;

engine::Button* ButtonOf(engine::Object* o) { return o != nullptr ? o->GetComponent<engine::Button>() : nullptr; }

// The count is the number before the first underscore: "3_0" gives 3. Without an underscore the
// whole text is read, and an empty text gives 0.
int UpgradeAdsLeft(const PlayerData& player) {
  const std::string& text = player.treasureUsesText;
  return std::atoi(text.substr(0, text.find('_')).c_str());
}

}  // namespace

TreasureProfilePanel* TreasureProfilePanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<TreasureProfilePanel>();
  panel->idText = AddLabel(root, "idText");
  panel->btnCopy = AddButton(root, "btnCopy", "复制ID");
  panel->btnQQ = AddButton(root, "btnQQ", "玩家群");
  panel->ylText = AddLabel(root, "ylText");
  panel->topText = AddLabel(root, "topText");
  panel->btnUp = AddButton(root, "btnUp", "进阶");
  panel->btnDetail = AddButton(root, "btnDetail", "规则");
  engine::Object* levels = root->CreateChild("levelList");
  auto* list = levels->AddComponent<engine::ListView>();
  list->cellSize = kLevelCellSize;
  list->viewportSize = kLevelViewport;
  panel->levelList = list;
  engine::Object* item = root->CreateChild("rewardItem");
  // The row is a button itself and also holds one: a tap on the row describes the reward, the
  // inner button claims it.
  item->AddComponent<engine::Button>();
  AddLabel(item, std::string(kRowName));
  AddButton(item, std::string(kRowClaim), std::string(kClaimText), {.captionOnChild = true});
  // The template stays hidden; BuildRewardRows clones it and activates each clone.
  item->SetActive(false);
  panel->rewardItem = item;
  panel->contentTr = root->CreateChild("contentTr");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

// Points each reference at the clone's own objects, so that a copied panel does not drive the
// widgets of its source. A new Ref field to something in the tree needs a line here too.
void TreasureProfilePanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  topText = map.Map(topText);
  ylText = map.Map(ylText);
  idText = map.Map(idText);
  contentTr = map.Map(contentTr);
  rewardItem = map.Map(rewardItem);
  levelList = map.Map(levelList);
  btnCopy = map.Map(btnCopy);
  btnQQ = map.Map(btnQQ);
  btnDetail = map.Map(btnDetail);
  btnUp = map.Map(btnUp);
  btnClose = map.Map(btnClose);
  // The clone has to add its own handlers in Awake and go through the first-opening branch of
  // Refresh, so neither flag may carry over.
  bound_ = false;
  opened_ = false;
}

void TreasureProfilePanel::Awake() {
  PanelBase::Awake();
  // onClick.Add appends, so a second pass would make one tap run its action twice.
  if (bound_) return;
  bound_ = true;
  engine::Ref<TreasureProfilePanel> self = this;
  // The click flag decides whether the handler plays the click sound before the action. The
  // handler copies self, because the local Ref ends with Awake while the handler lives on.
  auto bind = [&self](const engine::Ref<engine::Button>& button, bool click, void (TreasureProfilePanel::*action)()) {
    if (engine::Button* b = button.Get()) {
      b->onClick.Add([self, click, action] {
        if (click) GameSound::Click();
        if (TreasureProfilePanel* panel = self.Get()) (panel->*action)();
      });
    }
  };
  bind(btnCopy, true, &TreasureProfilePanel::CopyUserId);
  bind(btnQQ, true, &TreasureProfilePanel::OpenGroupLink);
  bind(btnDetail, false, &TreasureProfilePanel::ShowRules);
  bind(btnUp, false, &TreasureProfilePanel::AskUpgrade);
  bind(btnClose, true, &TreasureProfilePanel::ClosePanel);
  if (engine::ListView* list = levelList.Get()) {
    list->makeCell = [self](engine::Object* parent) -> engine::Object* {
      ListEntryItem* item = ListEntryItem::Build(parent);
      engine::Ref<ListEntryItem> entry = item;
      if (engine::Button* b = item->btn.Get()) {
        // The index is read at tap time and not captured, because the cell gets it later from
        // FillLevel and may be filled again for another level. A negative index is ignored.
        b->onClick.Add([self, entry] {
          GameSound::Click();
          TreasureProfilePanel* panel = self.Get();
          ListEntryItem* e = entry.Get();
          if (panel != nullptr && e != nullptr && e->Index() >= 0) panel->SelectLevel(e->Index());
        });
      }
      return item->GetObject();
    };
    list->fillCell = [self](engine::Object* cell, int index) {
      if (TreasureProfilePanel* panel = self.Get()) panel->FillLevel(cell, index);
    };
  }
}

// Null while there is no controller or no player data. The pointer is borrowed from the
// controller, so methods fetch it again on each call and do not store it.
PlayerData* TreasureProfilePanel::Player() const {
  GameCtl* ctl = gameCtlN.Get();
  return ctl != nullptr ? ctl->playerData.get() : nullptr;
}

void TreasureProfilePanel::Tip(const std::string& text) const {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

// The highlight is worked out only when a cell is filled, so a change of selectedLevel shows after
// the list is refreshed.
void TreasureProfilePanel::FillLevel(engine::Object* cell, int index) {
  if (auto* item = cell != nullptr ? cell->GetComponent<ListEntryItem>() : nullptr)
    item->SetEntry(index, index, index == selectedLevel, Player());
}

// The id the settings show too: the server's account id once logged in; the local owner id
// is a built-in key, read only without an account.
namespace {
std::string ShownUserId(const GameCtl& ctl) {
  std::string account = OnlineServices::AccountId();
  if (!account.empty()) return account;
  return ctl.us;
}
}  // namespace

void TreasureProfilePanel::Refresh() {
  GameCtl* ctl = gameCtlN.Get();
  PlayerData* player = Player();
  if (engine::Text* t = idText.Get()) {
    t->text = GameGlobals::profileIdShown && ctl != nullptr ? std::string(kIdLead) + ShownUserId(*ctl)
                                                            : std::string(kIdHidden);
  }
  RefreshUpgradeLine();
  Show();
  // Ranks count from 1 and level indexes from 0: rank 5 starts at index 4. Without player data
  // rank 1 gives index 0, and the clamp keeps a rank beyond the track on its last level.
  const int rank = player != nullptr ? player->GetRankFromPoints() : 1;
  // Only the first opening starts from the player's rank; later ones start from the level that was
  // left selected.
  if (!opened_) {
    opened_ = true;
    if (engine::ListView* list = levelList.Get()) list->SetItemCount(RewardTrack::kLevels);
    selectedLevel = std::clamp(rank - 1, 0, RewardTrack::kLevels - 1);
  }
  if (engine::Text* t = ylText.Get()) {
    t->text = "等级" + std::to_string(rank) + "（" + (player != nullptr ? player->GetRankProgressText() : "") + "）";
  }
  // This can move the selection, so it has to come before the scroll, the list refresh and the
  // reward rows, which all use selectedLevel.
  if (player != nullptr) selectedLevel = RewardTrack::FindOpenLevel(*player, selectedLevel);
  if (engine::ListView* list = levelList.Get()) {
    list->ScrollToIndex(selectedLevel);
    list->Refresh();
  }
  BuildRewardRows();
}

void TreasureProfilePanel::RefreshUpgradeLine() {
  const PlayerData* player = Player();
  // The stored value is both the upgrade level and the number of rewards that may be taken per
  // level, which is why the line below prints it twice. Without player data it counts as 1.
  const int u = player != nullptr ? player->GetStoredInt23() : 1;
  const int b = RewardTrack::UpgradeCost(u);
  std::string line;
  // The top-level text has its 8s written out and shows no progress, so a change to kTopUpgrade
  // also needs an edit here and in kRulesTip.
  if (u >= RewardTrack::kTopUpgrade) {
    line = "进阶等级8（" + std::string(kTopTitle) + "），每级可领取8项，累计进阶" + std::to_string(b);
  } else {
    line = "进阶等级" + std::to_string(u) + "，每级可领取" + std::to_string(u) + "项，累计进阶" + std::to_string(b);
    if (GameGlobals::treasureUpgradeOn && player != nullptr) line += "，进度" + player->GetPercentText();
  }
  if (engine::Text* t = topText.Get()) t->text = line;
  if (engine::Button* up = btnUp.Get())
    up->GetObject()->SetActive(u < RewardTrack::kTopUpgrade && GameGlobals::treasureUpgradeOn);
}

// Redraws the list to move the highlight but does not scroll it, unlike Refresh, so the list stays
// where the player put it.
void TreasureProfilePanel::SelectLevel(int levelIndex) {
  selectedLevel = std::clamp(levelIndex, 0, RewardTrack::kLevels - 1);
  if (engine::ListView* list = levelList.Get()) list->Refresh();
  BuildRewardRows();
}

// Rows are reused by position and cloned only when there are too few: with six options the first
// build makes six rows and the next one makes none.
void TreasureProfilePanel::BuildRewardRows() {
  PlayerData* player = Player();
  engine::Object* content = contentTr.Get();
  if (player == nullptr || content == nullptr) return;
  const int s = selectedLevel;
  // Claim lists are keyed by the level index as decimal text, so index 4 is "4". A level with
  // claims is pruned once per panel, before IsClaimed reads the list below.
  const auto claims = player->claimLists.find(std::to_string(s));
  if (claims != player->claimLists.end() && !claims->second.empty() && !pruned_.count(s)) {
    RewardTrack::PruneClaims(*player, s);
    pruned_.insert(s);
  }
  const int rank = player->GetRankFromPoints();
  const std::vector<int> options = RewardTrack::LevelOptions(s);
  engine::Ref<TreasureProfilePanel> self = this;
  for (size_t i = 0; i < options.size(); ++i) {
    const int kind = options[i];
    engine::Object* row = i < content->ChildCount() ? content->Child(i) : nullptr;
    if (row == nullptr) {
      if (!rewardItem) return;
      row = engine::Object::Instantiate(rewardItem.Get(), content);
      row->SetLocalScale({1, 1, 0});
    }
    row->SetActive(true);
    if (engine::Object* name = row->Find(kRowName))
      if (auto* t = name->GetComponent<engine::Text>()) t->text = std::string(RewardTrack::kKindNames[kind]);
    engine::Button* claim = ButtonOf(row->Find(kRowClaim));
    if (claim != nullptr) {
      // Index s needs rank s + 1: with rank 4, index 3 can be claimed and index 4 is still above
      // the player.
      const bool above = rank < s + 1;
      const bool claimed = RewardTrack::IsClaimed(*player, s, kind);
      if (engine::Text* label = claim->Label()) label->text = std::string(claimed ? kClaimedText : kClaimText);
      claim->interactable = !above && !claimed;
      // A reused row still carries the handlers of the level it showed before; without this, one
      // tap would also claim for that level.
      claim->onClick.RemoveAll();
      claim->onClick.Add([self, kind, s] {
        if (TreasureProfilePanel* panel = self.Get()) panel->OnOptionClaim(kind, s);
      });
    }
    if (engine::Button* tap = ButtonOf(row)) {
      tap->onClick.RemoveAll();
      tap->onClick.Add([self, kind, s] {
        if (TreasureProfilePanel* panel = self.Get()) panel->OnOptionTap(kind, s);
      });
    }
  }
}

void TreasureProfilePanel::OnOptionClaim(int kind, int levelIndex) {
  GameSound::Click();
  PlayerData* player = Player();
  GameCtl* ctl = gameCtlN.Get();
  if (player == nullptr) return;
  int amount = RewardTrack::RewardAmount(kind, levelIndex);
  // An amount of -1 becomes one piece here, before it reaches the select list, the claim or its
  // tip.
  if (amount == -1) amount = 1;
  // Gives the level an empty list if it has none, before CanPickMore runs; an existing list is
  // left as it is.
  player->claimLists.try_emplace(std::to_string(levelIndex));
  if (!RewardTrack::CanPickMore(*player, levelIndex)) {
    Tip(std::string(kPickTipLead) + std::to_string(player->GetStoredInt23()) + std::string(kPickTipTail));
    return;
  }
  // The sect is checked before anything is claimed, so a hero without one gets the tip and does
  // not use up a pick.
  if (kind == RewardTrack::kSectPoints) {
    const std::shared_ptr<UnitData> hero = player->GetHero();
    if (!hero || !SectMgr::GetInstanceSect().GetSect(hero->menPai)) return Tip(std::string(kNoSectTip));
    return ClaimOption(kind, levelIndex, amount);
  }
  if (RewardTrack::IsChoice(kind)) {
    ZxLayout* list = ctl != nullptr ? ctl->zxLayout.Get() : nullptr;
    if (list == nullptr) return;
    engine::Ref<TreasureProfilePanel> self = this;
    // Nothing is claimed yet: the pick counts only when the list calls back. The level is
    // captured, since selectedLevel may have changed by then.
    list->OpenSelectList(RewardTrack::ChoiceIds(kind, levelIndex), amount, [self, kind, levelIndex, amount] {
      if (TreasureProfilePanel* panel = self.Get()) panel->ClaimOption(kind, levelIndex, amount);
    });
    return;
  }
  ClaimOption(kind, levelIndex, amount);
}

// The pick limit and the sect check are not repeated here, so a new caller must go through
// OnOptionClaim or make them itself. The claim is recorded before the save request and the redraw,
// which depend on it.
void TreasureProfilePanel::ClaimOption(int kind, int levelIndex, int amount) {
  PlayerData* player = Player();
  GameCtl* ctl = gameCtlN.Get();
  if (player == nullptr) return;
  RewardTrack::Claim(*player, levelIndex, kind, amount);
  if (ctl != nullptr) ctl->RequestSave();
  if (!RewardTrack::IsChoice(kind) && ctl != nullptr && ctl->tipLayout) {
    ctl->tipLayout->ShowTitledTip(
        std::string(kClaimTitle),
        std::string(RewardTrack::kKindNames[kind]) + std::string(kJoiner) + std::to_string(amount), true);
  }
  // After a choice the player may be looking at another level, whose rows this claim does not
  // touch; the level list is refreshed either way.
  if (levelIndex == selectedLevel) BuildRewardRows();
  if (engine::ListView* list = levelList.Get()) list->Refresh();
}

std::string TreasureProfilePanel::DescribeReward(int kind, int levelIndex) {
  const std::string n = std::to_string(RewardTrack::RewardAmount(kind, levelIndex));
  // The grade is a catalogue key; the player reads its rank.
  const std::string_view key = RewardTrack::GradeText(levelIndex);
  // Any key other than the two named ones reads as the lowest rank.
  const std::string grade = key == EquipCatalog::kTier3 ? "三阶" : key == EquipCatalog::kTier2 ? "二阶" : "一阶";
  switch (kind) {
    case 2:
      return "可获得功勋" + n + "点";
    case RewardTrack::kSectPoints:
      return "所在门派可获得门派贡献" + n + "点";
    case 5:
      return "可获得元宝" + n + "个";
    case 8:
      return "可获得真气" + n + "点";
    case RewardTrack::kItemChoice:
      return "可从四种珍稀药材中任选" + n + "份";
    case RewardTrack::kRemedyChoice:
      // The index counts from 0, so 14 (level 15) still offers the plain remedies and 15 (level
      // 16) the better ones.
      return levelIndex < 15 ? "可从五种灵药中任选" + n + "份" : "可从五种上品灵药中任选" + n + "份";
    case RewardTrack::kArmourChoice:
      return "可从当日" + grade + "防具中任选" + n + "件";
    case RewardTrack::kWeaponChoice:
      return "可从当日" + grade + "兵器中任选" + n + "件";
    default:
      // The clamp keeps an unknown kind inside the name table: -1 reads entry 0.
      return std::string(RewardTrack::kKindNames[static_cast<size_t>(std::clamp(kind, 0, RewardTrack::kKinds - 1))]) +
             std::string(kJoiner) + n;
  }
}

void TreasureProfilePanel::OnOptionTap(int kind, int levelIndex) {
  GameSound::Click();
  Tip(DescribeReward(kind, levelIndex));
}

void TreasureProfilePanel::AskUpgrade() {
  GameCtl* ctl = gameCtlN.Get();
  MoreSelectDlg* dlg = ctl != nullptr ? ctl->sltLayout.Get() : nullptr;
  if (dlg == nullptr) return;
  engine::Ref<TreasureProfilePanel> self = this;
  // The order of the captions matters: cancel is choice 0 and watch is choice 1, the one
  // OnUpgradeChoice acts on.
  dlg->ShowChoices(std::nullopt, std::string(kUpgradeText), {std::string(kUpgradeCancel), std::string(kUpgradeWatch)},
                   [self](int choice) {
                     if (TreasureProfilePanel* panel = self.Get()) panel->OnUpgradeChoice(choice);
                   });
}

void TreasureProfilePanel::OnUpgradeChoice(int choice) {
  if (choice != 1) return;
  PlayerData* player = Player();
  GameCtl* ctl = gameCtlN.Get();
  if (player == nullptr) return;
  // Checked before the ad starts, so that the player does not watch one that earns nothing.
  if (UpgradeAdsLeft(*player) <= 0) return Tip(std::string(kNoAdsTip));
  // The dialog stays up while the ad runs, and OnUpgradeAdDone closes it.
  if (ctl != nullptr && ctl->sltLayout) ctl->sltLayout->SetCancellable(false);
  engine::Ref<TreasureProfilePanel> self = this;
  OnlineServices::ShowRewardAd([self] {
    if (TreasureProfilePanel* panel = self.Get()) panel->OnUpgradeAdDone();
  });
}

void TreasureProfilePanel::OnUpgradeAdDone() {
  PlayerData* player = Player();
  GameCtl* ctl = gameCtlN.Get();
  // Closed before the player check, so the dialog goes away even without player data.
  if (ctl != nullptr && ctl->sltLayout) ctl->sltLayout->CloseChoices();
  if (player == nullptr) return;
  // The same number stands in kUpgradeText; change both together.
  player->AddStoredIntLimited(36);
  // Takes one use off and writes the text anew: "3_0" becomes "2_0".
  player->treasureUsesText = std::to_string(UpgradeAdsLeft(*player) - 1) + "_0";
  if (ctl != nullptr) ctl->RequestSave();
  // The reward rows need no rebuild: their buttons depend on rank and claims, and the pick limit
  // is read when one is tapped.
  RefreshUpgradeLine();
}

void TreasureProfilePanel::CopyUserId() {
  GameCtl* ctl = gameCtlN.Get();
  // Copies the bare id, without the kIdLead that the label puts in front.
  engine::Device::Get().SetClipboard(ctl != nullptr ? ShownUserId(*ctl) : std::string());
  Tip(std::string(kCopiedTip));
}

void TreasureProfilePanel::OpenGroupLink() { OnlineServices::OpenGroupLink(std::string(kGroupKey)); }

void TreasureProfilePanel::ShowRules() { Tip(std::string(kRulesTip)); }

void TreasureProfilePanel::ClosePanel() {
  Hide();
  // The red point is brought up to date on closing, as ClaimOption makes no such call itself.
  if (RedPointCtl::instance) RedPointCtl::instance->RefreshZhanlingRed();
}

}  // namespace game
