// GameCtl: the routing of every message, the rewards of a finished story step and the
// defence waves that reach a running battle.

#include <string>
#include <utility>
#include <vector>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlNpc.h"
#include "battle/BtlUIHandle.h"
#include "battle/BtlUnit.h"
#include "battle/NpcTaskTemplates.h"
#include "core/DialogBox.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/MoreSelectDlg.h"
#include "core/PanelBase.h"
#include "core/RedPointCtl.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "items/ShopLayout.h"
#include "missions/BaoweiWave.h"
#include "missions/BtlInfo.h"
#include "missions/WaveManager.h"
#include "online/AndroidBridge.h"
#include "online/NativeCallBridge.h"
#include "online/RandomChallengePanel.h"
#include "online/RankPanel.h"
#include "panels/BagPanel.h"
#include "panels/JlListPanel.h"
#include "panels/TaskLayout.h"
#include "story/TaskManager.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/SectMgr.h"

namespace game {

namespace {

using Type = MsgCenter::Type;

constexpr std::string_view kStoryEndTip = "本章完结，获得声望与物资奖励";
// Places where no wave joins the battle.
constexpr std::string_view kWaveFreePlaces[] = {"擂台", "比武场", "试炼塔", "黑市", "客栈"};
// {0}: the attacking sect, {1}: the cost, {2}: a third value (empty).
constexpr std::string_view kWaveOfferText = "{0}前来助战敌方！可花费{1}坛女儿红劝退{2}";
constexpr std::string_view kWaveChoiceFight = "迎战";
constexpr std::string_view kWaveChoicePay = "劝退";
constexpr std::string_view kWaveShortTip = "女儿红不足，只得迎战";
constexpr std::string_view kWaveAdQuestion = "观看视频即可劝退援军，是否观看？";
constexpr std::string_view kWaveAdDoneTip = "援军已被劝退";

// Panels held by raw pointer may not be panels yet; they get the message once they are.
template <class P>
void PassTo(P* panel, Type type, const std::any& payload) {
  if constexpr (requires { panel->OnPanelMessage(type, payload); }) {
    if (panel != nullptr) panel->OnPanelMessage(type, payload);
  }
}

template <class P>
void PassTo(const engine::Ref<P>& panel, Type type, const std::any& payload) {
  if (P* p = panel.Get()) p->OnPanelMessage(type, payload);
}

std::string PlaceName(const BtlCtl& battle) { return battle.mInfo ? battle.mInfo->placeName : std::string(); }

}  // namespace

void GameCtl::OnCtlMessage(Type type, const std::any& payload) {
  switch (type) {
    case Type::Wave_Baowei:
      if (const auto* wave = PayloadAs<std::shared_ptr<BaoweiWave>>(payload)) OnWaveArrived(*wave);
      return;
    case Type::Story_End:
      OnStoryEnd();
      break;
    case Type::Skill_Open:
      PassTo(skillLayout, type, payload);
      break;
    case Type::Song_Open:
    case Type::JLSong_Open:
      PassTo(songLayout, type, payload);
      return;
    case Type::Zs_Open:
    case Type::Zs_Update:
      PassTo(zsLayout, type, payload);
      RefreshStatusTexts();
      return;
    case Type::Shop_Open:
      PassTo(shopLayout, type, payload);
      return;
    case Type::JL_Open:
      PassTo(jlLayout, type, payload);
      return;
    case Type::Task_List_Open:
      PassTo(taskLayout, type, payload);
      return;
    case Type::SuiCong_Open:
      PassTo(cmLayout, type, payload);
      return;
    case Type::UnitInfo_Open:
    case Type::UnitInfo_Refresh:
      PassTo(dwxxLayout, type, payload);
      return;
    case Type::Status_XDZ:
      if (BtlCtl* b = btlCtl.Get()) b->OnCtlMessage(type, payload);
      break;
    case Type::JuQing_TX:
      return;
    case Type::MHJT_XT:
      PassTo(mjLayout, type, payload);
      return;
    case Type::Action_PreBattle:
      // Only a trial stage asks the main mode for a battle this way; the second mode's
      // deployment panel answers it there.
      if (GameGlobals::battleType == BattleType::TTT) {
        if (const auto* team = PayloadAs<std::shared_ptr<Team>>(payload)) StartTrialStage(*team);
      }
      break;
    default:
      break;
  }
  // The fan-out: every receiver, whatever the earlier ones did.
  PassTo(cjgLayout, type, payload);
  PassTo(npLayout, type, payload);
  PassTo(bigMap, type, payload);
  if (BtlCtl* b = btlCtl.Get()) b->OnCtlMessage(type, payload);
  if (DialogBox* d = chapterView.Get()) d->OnDialogMessage(type, payload);
  PassTo(ktmLayout, type, payload);
}

void GameCtl::StartTrialStage(const std::shared_ptr<Team>& team) {
  if (!team) return;
  CityMapPanel* map = bigMap.Get();
  const CityItem* city = map != nullptr ? map->GetCurrentCity() : nullptr;
  const std::string place = city != nullptr && city->GetObject() != nullptr ? city->GetObject()->Name() : "";
  auto info = BtlInfo::MakeBtlInfo(this, place, city != nullptr ? city->id : -1, BtlInfo::Type::Normal);
  if (playerData) {
    info->ApplySaveFlags(*playerData);
  } else {
    info->BuildEnemyLists();
  }
  BtlInfo::KeyList ids;
  for (const auto& member : team->members) {
    if (member) ids.push_back(member->unitId);
  }
  info->AddEnemyGroup(ids);
  MsgCenter::GetInstance().Post(Type::City_GetTo, info);
}

void GameCtl::OnStoryEnd() {
  GameGlobals::storyRunning = false;
  if (playerData) {
    playerData->AddRankPoints(300);
    playerData->AddStoredInt17Capped(500, true);
    playerData->AddStoredInt2Capped(800, true);
    playerData->AddStoredInt1Capped(800, true);
    playerData->AddStoredInt3Capped(800, true);
    playerData->AddStoredInt4Capped(800, true);
  }
  if (tipLayout) tipLayout->ShowTip(std::string(kStoryEndTip), true);
  AndroidBridge::GetInstance().ReportProgress(UpType::UpType_GK, playerData ? playerData->storyStep : 0);
  TaskManager& tasks = TaskManager::GetTaskManager();
  if (auto current = tasks.GetCurrentTask()) tasks.DropTask(current);
  // The way to the city whose story just ended is done: each step's travel task gives way
  // to the next one's (else they pile up, and a reload names the new city in all of them).
  std::vector<std::shared_ptr<Task>> ways;
  for (const auto& task : tasks.GetSavedTasks())
    if (task && task->id == NpcTaskTemplates::kNextStoryCity) ways.push_back(task);
  for (const auto& task : ways) tasks.DropTask(task);
  BtlNpc::BuildTask(btlCtl.Get(), std::string(NpcTaskTemplates::kNextStoryCity), nullptr, nullptr, 1, 0);
  if (playerData) playerData->taskRedFlag = 1;
  if (RedPointCtl::instance != nullptr) RedPointCtl::instance->RefreshTaskRed();
  RequestSave();
}

void GameCtl::OnWaveArrived(const std::shared_ptr<BaoweiWave>& wave) {
  if (!wave || !BattleRunning()) return;
  BtlCtl& battle = *btlCtl;
  const bool special = wave->sectName == kSpecialWaveSect;
  if (battle.round <= (special ? 2 : 0)) return;
  const std::string place = PlaceName(battle);
  if (SectMgr::GetInstanceSect().IsSectName(place)) return;
  for (std::string_view free : kWaveFreePlaces)
    if (place == free) return;
  for (const auto& group : battle.allGroup) {
    if (group && (group->label == wave->sectName || group->label == kSpecialWaveSect)) return;
  }
  auto hero = GetPlayerUnit();
  const int cost = (hero ? hero->GetStoredInt47() : 0) / 2 + 1;
  BtlUnit* heroUnit = battle.mHero.Get();
  if (!special && (heroUnit == nullptr || !heroUnit->isZhanDian)) {
    // The wave is posted at every step until it is answered: its open offer is not asked again.
    if (offeredWave == wave && sltLayout && sltLayout->IsShown()) return;
    if (battle.btlUIHandle) battle.btlUIHandle->StopAutoBattle();
    offeredWave = wave;
    offeredCost = cost;
    const auto& current = WaveManager::GetWaveManager().currWave;
    const std::string sect = current ? current->sectName : wave->sectName;
    if (sltLayout) {
      sltLayout->Open("", Utils::FormatPlaces(kWaveOfferText, {sect, std::to_string(cost), ""}),
                      {std::string(kWaveChoiceFight), std::string(kWaveChoicePay), ""},
                      [this](int choice) { OnWaveChoice(choice); });
    }
    return;
  }
  JoinWaveBattle(wave);
}

void GameCtl::OnWaveChoice(int choice) {
  // Fighting or paying answers the offer once; a second tap on the still open dialog brings
  // no second side. The advertisement may be declined and the offer answered again.
  auto wave = choice == 2 ? offeredWave : std::exchange(offeredWave, nullptr);
  if (!wave && choice != 2) return;
  const int cost = offeredCost;
  WaveManager& waves = WaveManager::GetWaveManager();
  switch (choice) {
    case 0:
      JoinWaveBattle(wave);
      break;
    case 1: {
      // Take the item from the list it was found in, not from the other-items list only.
      const std::string item(kWavePayItem);
      auto bag = GetHeroBag();
      const bool paid = bag && bag->TakeFoundItem(item, cost);
      if (paid) {
        waves.ClearWave();
      } else {
        if (tipLayout) tipLayout->ShowTip(std::string(kWaveShortTip), true);
        JoinWaveBattle(wave);
        if (sltLayout) sltLayout->SetCancellable(false);
      }
      break;
    }
    case 2:
      if (sltLayout) sltLayout->SetCancellable(false);
      if (tipLayout) {
        tipLayout->ShowConfirm(
            std::string(kWaveAdQuestion),
            [this]() {
              // The advertisement reports later; the controller may be gone by then.
              engine::Ref<GameCtl> self(this);
              NativeCallBridge::GetInstanceBridge().ShowRewardAd([self]() {
                WaveManager::GetWaveManager().ClearWave();
                GameCtl* ctl = self.Get();
                if (ctl == nullptr) return;
                if (ctl->sltLayout) ctl->sltLayout->CloseChoices();
                if (ctl->tipLayout) ctl->tipLayout->ShowTipKeep(std::string(kWaveAdDoneTip), true);
              });
              return false;
            },
            nullptr, false);
      }
      break;
    default:
      break;
  }
}

void GameCtl::JoinWaveBattle(const std::shared_ptr<BaoweiWave>& wave) {
  if (btlCtl && SectMgr::GetInstanceSect().IsSectName(PlaceName(*btlCtl))) return;
  WaveManager::GetWaveManager().MarkWaveAnnounced();
  std::vector<std::string> sects;
  if (wave) {
    if (wave->sectName == kSpecialWaveSect) sects.emplace_back(kSpecialWaveSect);
    sects.insert(sects.end(), wave->opponentIds.begin(), wave->opponentIds.end());
  }
  MsgCenter::GetInstance().Post(Type::Battle_GRBeAtk, sects);
}

}  // namespace game
