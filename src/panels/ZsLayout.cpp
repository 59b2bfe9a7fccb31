/*
 * Shows the player record's stocks, levels and rates, and turns button clicks into questions,
 * purchases and tips. An upgrade runs from its button to AskUpgrade, which quotes the price, and
 * after a yes to Buy, which pays through the record, sets needSave, redraws and reports. Messages
 * open the screen or redraw it while it is shown. The save is put off until the screen is disabled
 * outside battle, so several upgrades share one. Build makes the whole tree, and Awake binds its
 * buttons once per object.
 */
#include "panels/ZsLayout.h"

#include <vector>

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/ResourceKeys.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "items/ZsShopLayout.h"
#include "panels/TaskListPanel.h"
#include "story/TaskManager.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"

namespace game {

namespace {

using U = PlayerData::Upgrade;

// Plays the click sound and then runs the action. An empty reference is skipped, so a screen that
// lacks some buttons can still bind the rest.
void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (engine::Button* b = button.Get()) {
    b->onClick.Add([action = std::move(action)] {
      GameSound::Click();
      action();
    });
  }
}

// The two shops: the equipment shop has a tab per category and a close tab (the second
// tab is highlighted first), the materials shop none.
void AddShops(ZsLayout& zs, GameCtl* ctl) {
  engine::Object* root = zs.GetObject();
  zs.zsShopZZ = AddPanel<ZsShopLayout>(root, "zsShopZZ", ctl);
  zs.zsShopZY = AddPanel<ZsShopLayout>(root, "zsShopZY", ctl);
  for (ZsShopLayout* shop : {zs.zsShopZZ.Get(), zs.zsShopZY.Get()})
    shop->contentTr = shop->GetObject()->CreateChild("contentTr");
  // Only the equipment shop gets a tab row; itemsTr of the materials shop is left unset.
  engine::Object* tabs = zs.zsShopZZ->GetObject()->CreateChild("itemsTr");
  auto tab = [tabs](const char* name, const std::string& caption) {
    engine::Object* t = tabs->CreateChild(name);
    t->AddComponent<engine::Image>();
    t->AddComponent<engine::Text>(caption);
    t->AddComponent<engine::Button>();
  };
  // The category tabs all carry the same name, so their position is what tells them apart: it
  // follows CategoryKeys, and the close tab comes after the last category.
  for (const std::string& key : ZsShopLayout::CategoryKeys()) tab("tab", key);
  tab("tabClose", std::string(ZsShopLayout::kCloseCaption));
  zs.zsShopZZ->itemsTr = tabs;
}

}  // namespace

ZsLayout* ZsLayout::Build(engine::Object* parent, const std::string& name, GameCtl* ctl) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* zs = root->AddComponent<ZsLayout>();
  LinkPanel(*zs, ctl);
  engine::Object* stocks = root->CreateChild("stocks");
  // This order, SW, YL, MC, YC, is shared by resTexts, resBtns, the arrays in Refresh and the
  // storages in Awake. A change here has to be made in all of them, or a button would upgrade a
  // different stock from the one beside it.
  const char* stockNames[4] = {"SW", "YL", "MC", "YC"};
  const char* stockCaptions[4] = {"扩建粮仓", "扩建银库", "扩建木场", "扩建药房"};
  for (size_t i = 0; i < 4; ++i) {
    zs->resTexts[i] = AddLabel(stocks, std::string("text") + stockNames[i]);
    zs->resBtns[i] = AddButton(stocks, std::string("btn") + stockNames[i], stockCaptions[i]);
  }
  engine::Object* levels = root->CreateChild("levels");
  // Made hidden and never bound; it fills index 0, so the three training upgrades sit at 1 to 3.
  zs->upBtns[0] = AddButton(levels, "upBtn0", "", {.shown = false});
  zs->zsText = AddLabel(levels, "zsText");
  zs->upBtns[1] = AddButton(levels, "upBtn1", "提升练武");
  zs->sfText = AddLabel(levels, "sfText");
  zs->upBtns[2] = AddButton(levels, "upBtn2", "提升练气");
  zs->ystText = AddLabel(levels, "ystText");
  zs->upBtns[3] = AddButton(levels, "upBtn3", "扩建养生堂");
  zs->gxText = AddLabel(levels, "gxText");
  zs->ystDes = AddLabel(levels, "ystDes");
  zs->lwDes = AddLabel(levels, "lwDes");
  zs->lqDes = AddLabel(levels, "lqDes");
  engine::Object* bar = root->CreateChild("buttons");
  zs->btnSY = AddButton(bar, "btnSY", "收益");
  zs->btnRelate = AddButton(bar, "btnRelate", "各派");
  zs->btnZZ = AddButton(bar, "btnZZ", "装备铺");
  zs->btnZY = AddButton(bar, "btnZY", "材料铺");
  zs->btnJL = AddButton(bar, "btnJL", "经历");
  zs->btnTK = AddButton(bar, "btnTK", "目标");
  zs->btnLWDe = AddButton(bar, "btnLWDe", "练武说明");
  zs->btnLQDe = AddButton(bar, "btnLQDe", "练气说明");
  zs->btnClose = AddButton(root, "btnClose", "关闭");
  AddShops(*zs, ctl);
  // The goal list is a panel of its own under this root and needs its own link to the controller.
  TaskListPanel* goals = TaskListPanel::Build(root, "atLyt");
  LinkPanel(*goals, ctl);
  zs->atLyt = goals;
  return zs;
}

void ZsLayout::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  for (auto& t : resTexts) t = map.Map(t);
  for (auto& b : resBtns) b = map.Map(b);
  for (auto& b : upBtns) b = map.Map(b);
  for (auto* t : {&zsText, &sfText, &ystText, &gxText, &ystDes, &lwDes, &lqDes}) *t = map.Map(*t);
  for (auto* b : {&btnSY, &btnRelate, &btnZZ, &btnZY, &btnJL, &btnTK, &btnLWDe, &btnLQDe}) *b = map.Map(*b);
  zsShopZZ = map.Map(zsShopZZ);
  zsShopZY = map.Map(zsShopZY);
  atLyt = map.Map(atLyt);
  // The handlers added in Awake capture the screen they were bound for, so this object must bind
  // again for itself.
  bound_ = false;
}

void ZsLayout::Awake() {
  PanelBase::Awake();
  if (bound_) return;
  bound_ = true;
  // Same order as resBtns: button i upgrades storages[i].
  const U storages[4] = {U::StorageSw, U::StorageYl, U::StorageMc, U::StorageYc};
  for (size_t i = 0; i < 4; ++i) Bind(resBtns[i], [this, s = storages[i]] { UpgradeStorage(s); });
  Bind(upBtns[1], [this] { UpgradeZs(); });
  Bind(upBtns[2], [this] { UpgradeSf(); });
  Bind(upBtns[3], [this] { UpgradeYst(); });
  Bind(btnSY, [this] { ShowIncome(); });
  Bind(btnRelate, [this] { ShowSectStandings(); });
  // The shop buttons do not go through Bind because OpenShopZZ and OpenShopZY play the click sound
  // themselves; with Bind it would sound twice.
  if (btnZZ) btnZZ->onClick.Add([this] { OpenShopZZ(); });
  if (btnZY) btnZY->onClick.Add([this] { OpenShopZY(); });
  // Needs nothing from this screen: it only posts the message.
  Bind(btnJL, [] { MsgCenter::GetInstance().Post(MsgCenter::Type::JL_Open); });
  Bind(btnTK, [this] {
    if (atLyt) atLyt->Open();
  });
  Bind(btnLWDe, [this] { ShowZsRate(); });
  Bind(btnLQDe, [this] { ShowSfRate(); });
}

// Gives a borrowed pointer that the controller owns, or null without a controller or record;
// callers fetch it anew for each action instead of keeping it.
PlayerData* ZsLayout::Player() const {
  GameCtl* ctl = gameCtlN.Get();
  return ctl != nullptr ? ctl->playerData.get() : nullptr;
}

// Without a controller or tip layout the text is dropped silently.
void ZsLayout::Tip(const std::string& text) const {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

void ZsLayout::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  // Opening always redraws, which is why an update that arrives while the screen is hidden can be
  // ignored.
  if (type == MsgCenter::Type::Zs_Open) {
    openType = type;
    Show();
    Refresh();
  } else if (type == MsgCenter::Type::Zs_Update && IsShown()) {
    Refresh();
  }
}

void ZsLayout::OnDisable() {
  PanelBase::OnDisable();
  GameCtl* ctl = gameCtlN.Get();
  // During a battle needSave stays set, so the save is not lost but left to a later disabling of
  // the screen outside battle.
  if (ctl == nullptr || ctl->BattleRunning() || !needSave) return;
  // Cleared before the request, so one batch of upgrades leads to one save and a visit without
  // upgrades to none.
  needSave = false;
  ctl->RequestSave();
}

void ZsLayout::Refresh() {
  const PlayerData* p = Player();
  if (p == nullptr) return;
  const std::string sep(kCapSeparator);
  // The record numbers the stocks differently from the screen: SW comes first here but is number 2
  // in the record, and YL is number 1. Amounts and caps must be swapped alike, or a stock would be
  // shown against another one's cap. With 120 stored and a cap of 500 the text is "120/500".
  const int amounts[4] = {p->GetStoredInt2(), p->GetStoredInt1(), p->GetStoredInt3(), p->GetStoredInt4()};
  const int caps[4] = {p->GetResource2Cap(), p->GetResource1Cap(), p->GetResource3Cap(), p->GetResource4Cap()};
  for (size_t i = 0; i < 4; ++i) {
    if (engine::Text* t = resTexts[i].Get()) t->text = std::to_string(amounts[i]) + sep + std::to_string(caps[i]);
  }
  const std::string lead(kLevelLead);
  if (zsText) zsText->text = lead + std::to_string(p->GetStoredInt12());
  if (sfText) sfText->text = lead + std::to_string(p->GetStoredInt13());
  if (ystText) ystText->text = lead + std::to_string(p->GetStoredInt11());
  if (gxText)
    gxText->text =
        std::string(kGxLead) + std::to_string(p->GetStoredInt17()) + sep + std::to_string(p->GetResource5Cap());
  if (ystDes) ystDes->text = Utils::FormatPlaces(kYstDesFormat, {std::to_string(p->GetTimedGainPerMinute())});
}

// Any key other than the three tested gets the YL text, so YL needs no test of its own.
std::string_view ZsLayout::ShortTipOf(std::string_view resource) {
  if (resource == ResourceKeys::kSw) return kSwShortTip;
  if (resource == ResourceKeys::kMc) return kMcShortTip;
  if (resource == ResourceKeys::kYc) return kYcShortTip;
  return kYlShortTip;
}

void ZsLayout::UpgradeStorage(PlayerData::Upgrade storage) { AskUpgrade(storage); }

// Only asks; nothing is paid until the yes handler calls Buy. All the upgrades come through here,
// storage and training alike.
void ZsLayout::AskUpgrade(PlayerData::Upgrade upgrade) {
  const PlayerData* p = Player();
  GameCtl* ctl = gameCtlN.Get();
  if (p == nullptr || ctl == nullptr || !ctl->tipLayout) return;
  const std::string cost = std::to_string(p->GetUpgradeCost(upgrade));
  const auto payers = PlayerData::UpgradePayers(upgrade);
  std::string text(kConfirmLead);
  // Each payer is charged the same amount, so the cost is repeated before every name: a cost of
  // 300 with payers A and B reads "升级需要300A、300B".
  for (size_t i = 0; i < payers.size(); ++i) {
    if (i > 0) text += kCostJoiner;
    text += cost + std::string(payers[i]);
  }
  // The question may still be open when the screen is gone, so the handler holds a Ref and does
  // nothing if it no longer resolves.
  engine::Ref<ZsLayout> self = this;
  ctl->tipLayout->ShowConfirmTexts(
      text, std::string(kYesLabel), std::string(kNoLabel),
      [self, upgrade] {
        if (ZsLayout* zs = self.Get()) zs->Buy(upgrade);
        return false;
      },
      [] { return false; }, false);
}

// BuyUpgrade returns the resource that ran short, or nothing when the purchase went through. A
// shortage ends in its tip, with needSave and the shown texts left alone.
void ZsLayout::Buy(PlayerData::Upgrade upgrade) {
  PlayerData* p = Player();
  if (p == nullptr) return;
  // The level and the price are read again now: they may have changed since the question.
  if (const auto shortOf = p->BuyUpgrade(upgrade)) return Tip(std::string(ShortTipOf(*shortOf)));
  // Reached only after a successful purchase. The texts are redrawn before the tip appears, so the
  // new level and stocks are already in place behind it.
  needSave = true;
  Refresh();
  Tip(std::string(kDoneTip));
}

void ZsLayout::OpenShopZZ() {
  GameSound::Click();
  if (zsShopZZ) zsShopZZ->RefreshZsShop();
}

void ZsLayout::OpenShopZY() {
  GameSound::Click();
  if (zsShopZY) zsShopZY->RefreshZsShop();
}

void ZsLayout::ShowIncome() {
  TaskManager& tasks = TaskManager::GetTaskManager();
  // The four rates read below are results of this call, so it must come first. They are listed in
  // the record's order, YL before SW, unlike the stock rows.
  tasks.RecomputeIncomeRates();
  Tip(Utils::FormatPlaces(kIncomeFormat,
                          {std::to_string(tasks.GetTickRewardRes1()), std::to_string(tasks.GetTickRewardRes2()),
                           std::to_string(tasks.GetTickRewardRes3()), std::to_string(tasks.GetTickRewardRes4())}));
}

void ZsLayout::ShowSectStandings() {
  std::string lines(kStandingsStart);
  SectMgr& sects = SectMgr::GetInstanceSect();
  // The lines follow the order of kSectKeys, and a sect the manager does not return is left out.
  for (std::string_view key : SectMgr::kSectKeys) {
    std::string name(key);
    const std::shared_ptr<SectInfo> sect = sects.GetSect(name);
    if (!sect) continue;
    // Counts characters, not bytes: a name of three Chinese characters takes nine bytes in UTF-8.
    // The filler is added only after the lookup, because the padded name is no longer the sect's
    // key.
    if (Utils::CharCount(name) == 3) name += kNameFiller;
    lines += Utils::FormatPlaces(kStandingsLine, {name, std::to_string(sect->GetSectPower()),
                                                  std::to_string(sect->points), std::to_string(sect->lifetimePoints)});
  }
  Tip(Utils::FormatPlaces(kStandingsFormat, {lines}));
}

// The first number already includes the second: level 5 with a bonus of 2 shows 7 and 2. Without a
// player record the level counts as 0 and the bonus alone is shown.
void ZsLayout::ShowZsRate() {
  const PlayerData* p = Player();
  const int bonus = TaskManager::GetTaskManager().GetTaskStat0();
  const int level = p != nullptr ? p->GetStoredInt12() : 0;
  Tip(Utils::FormatPlaces(kZsRateFormat, {std::to_string(level + bonus), std::to_string(bonus)}));
}

// Works like ShowZsRate, but from the other training level and the other task bonus.
void ZsLayout::ShowSfRate() {
  const PlayerData* p = Player();
  const int bonus = TaskManager::GetTaskManager().GetTaskStat1();
  const int level = p != nullptr ? p->GetStoredInt13() : 0;
  Tip(Utils::FormatPlaces(kSfRateFormat, {std::to_string(level + bonus), std::to_string(bonus)}));
}

}  // namespace game
