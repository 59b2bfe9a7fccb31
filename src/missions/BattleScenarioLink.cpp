/*
 * Routes the battle controller's calls to whichever scenario handler the battle holds. MakeHandler
 * fills the cg, cmp, hd or jd slot from the battle's kind, while StartDuel fills the mp slot. The
 * other calls test a slot before using it, so a battle without a handler gets a plain default
 * answer. EndHandlers and EndStronghold finish the handlers and empty their slots.
 */
#include "missions/BattleScenarioLink.h"

#include <memory>

#include "battle/BtlCtl.h"
#include "battle/BtlScenarioLink.h"
#include "missions/BtlInfo.h"
#include "missions/CgHandler.h"
#include "missions/CgHandlerGongDa.h"
#include "missions/CgHandlerGuide.h"
#include "missions/ChallengeKindRows.h"
#include "missions/CmpHandler.h"
#include "missions/FloorBattle.h"
#include "missions/HdHandler.h"
#include "missions/HdHandlerLJ.h"
#include "missions/HdHandlerTZLZ.h"
#include "missions/JdHandler.h"
#include "missions/MissionTplBase.h"
#include "missions/MpHandler.h"
#include "missions/WaveManager.h"
#include "world/HeroRecord.h"

namespace game {
namespace {

// Has no fields of its own: the state lives in the handler slots of the BtlCtl passed in, so one
// installed object can serve one battle after another.
class ScenarioLink : public BtlScenarioLink {
 public:
  void StartDuel(BtlCtl& battle, MsgCenter::Type type, const std::any& payload) override {
    // The handler goes into its slot before it gets the message, and replaces any earlier duel
    // handler.
    battle.mpHandler = std::make_shared<MpHandler>(&battle);
    battle.mpHandler->MpOnDuelMessage(type, payload);
  }
  bool LeaveBlocked(const BtlCtl& battle) override { return battle.mpHandler && battle.mpHandler->MpBlocksLeave(); }
  void BattleMessage(BtlCtl& battle, MsgCenter::Type type) override {
    if (battle.cgHandler) battle.cgHandler->OnCgBattleMessage(type);
  }
  bool ApplyFloorResource(const ItemData& item, BtlUnit& hero) override {
    return FloorBattle::ApplyResource(item, hero);
  }
  FloorSign FloorSignOf(std::string_view id) override { return FloorBattle::SignOf(id); }
  std::string_view FloorEffectOf(std::string_view id) override { return FloorBattle::EffectOf(id); }
  void ShowSpecialUnitTip(BtlCtl& battle) override {
    // dynamic_cast gives null both for an empty slot and for a handler of another class, so no
    // separate null test is needed.
    if (auto* siege = dynamic_cast<CgHandlerGongDa*>(battle.cgHandler.get())) siege->ShowSpecialUnitTip();
    if (auto* champion = dynamic_cast<HdHandlerTZLZ*>(battle.hdHandle.get());
        champion != nullptr && battle.mInfo && battle.mInfo->heroRecord) {
      champion->ShowSpecialUnitTip();
    }
  }
  bool EventHero(const BtlCtl& battle) override {
    return battle.hdHandle && battle.hdHandle->info && battle.hdHandle->info->heroRecord;
  }
  // EventHero runs first because it proves that hdHandle, info and heroRecord are set before they
  // are followed. Tier 2 answers false, tier 3 true.
  bool TopTierEvent(const BtlCtl& battle) override {
    return EventHero(battle) && battle.hdHandle->info->heroRecord->GetHeroChallengeTier() > 2;
  }
  int ContestKills(const BtlCtl& battle) override { return battle.cmpHandler ? battle.cmpHandler->CmpGetCounter() : 0; }
  // Wider than LeaveBlocked, which asks the duel handler alone: any one of these four can hold the
  // player. The hd handler is not asked.
  bool HoldsLeave(const BtlCtl& battle) override {
    return (battle.cmpHandler && battle.cmpHandler->CmpBlocksLeave()) ||
           (battle.mpHandler && battle.mpHandler->MpBlocksLeave()) ||
           (battle.jdHandler && battle.jdHandler->JdBlocksLeave()) ||
           (battle.cgHandler && battle.cgHandler->CgBlocksLeave());
  }
  // Without a stronghold handler the guards count as present.
  bool GuardsPresent(const BtlCtl& battle) override { return !battle.jdHandler || battle.jdHandler->guardsPresent; }

  // Several kinds share one handler class, and a kind not listed leaves the slots as they are. The
  // handler is stored before it is prepared. The hd handlers are given battle.mInfo, not info, so
  // mInfo must be set before this call.
  void MakeHandler(BtlCtl& battle, BtlInfo& info) override {
    using K = BtlInfo::Type;
    switch (info.kind) {
      case K::GongDa:
      case K::JiuYuan:
        battle.cgHandler = std::make_shared<CgHandlerGongDa>(&battle);
        battle.cgHandler->PrepareBattle(info);
        break;
      case K::LeiTai:
      case K::BiWu:
      case K::WeiBu:
        battle.cmpHandler = std::make_shared<CmpHandler>(&battle);
        battle.cmpHandler->CmpPrepareBattle(info);
        break;
      case K::TZLZ:
        battle.hdHandle = std::make_shared<HdHandlerTZLZ>(&battle);
        battle.hdHandle->SetupBattleInfo(battle.mInfo);
        break;
      case K::ChuangGuan:
        battle.cgHandler = std::make_shared<CgHandlerGuide>(&battle);
        battle.cgHandler->PrepareBattle(info);
        break;
      case K::LJ:
        battle.hdHandle = std::make_shared<HdHandlerLJ>(&battle);
        battle.hdHandle->SetupBattleInfo(battle.mInfo);
        break;
      case K::DiJudian:
      case K::ZDJD:
        battle.jdHandler = std::make_shared<JdHandler>(&battle);
        battle.jdHandler->JdPrepareBattle(info);
        break;
      default:
        break;
    }
  }
  void AddFloorEnemies(BtlInfo& info) override { FloorBattle::AddEnemies(info); }
  void ShowWaveTexts() override { WaveManager::GetWaveManager().ShowWaveTexts(); }
  // The handlers are asked in the order cmp, hd, cg, jd, and the first to answer true ends the
  // search, so the later ones never see the start. False means that none took the battle over.
  bool TakeOver(BtlCtl& battle, BtlInfo& info) override {
    if (battle.cmpHandler && battle.cmpHandler->CmpOnBattleStart(info)) return true;
    if (battle.hdHandle && battle.hdHandle->OnHdBattleStart(info)) return true;
    if (battle.cgHandler && battle.cgHandler->OnCgBattleStart(info)) return true;
    if (battle.jdHandler && battle.jdHandler->JdStartStory(info)) return true;
    return false;
  }
  std::shared_ptr<BtlInfo> LeaderHome(GameCtl* main, const std::shared_ptr<BtlInfo>& info) override;
  std::shared_ptr<BtlInfo> InsideHome(GameCtl* main, const std::string& place) override;
  // Unlike DeployRound this is no either-or: every one of the three handlers that is present is
  // told.
  void UnitFielded(BtlCtl& battle, BtlUnit* unit) override {
    if (battle.cmpHandler) battle.cmpHandler->CmpOnUnitFielded(unit);
    if (battle.cgHandler) battle.cgHandler->OnCgUnitFielded(unit);
    if (battle.hdHandle) battle.hdHandle->OnHdUnitFielded(unit);
  }
  bool ApplyFloorBuff(const std::string& buff, UnitData& record, bool first) override {
    return FloorBattle::ApplyBuff(buff, record, first);
  }

  void NewRound(BtlCtl& battle) override {
    if (battle.cmpHandler) battle.cmpHandler->CmpNewRound();
    if (battle.cgHandler) battle.cgHandler->OnCgNewRound();
    if (battle.hdHandle) battle.hdHandle->OnHdRoundStart();
  }
  void HeroFielded(BtlCtl& battle, bool heroOnly) override {
    if (battle.jdHandler) battle.jdHandler->JdOnHeroFielded(heroOnly);
  }
  // Only the first handler found deploys, in the order cg, cmp, hd, mp. False tells the caller
  // that no handler did it.
  bool DeployRound(BtlCtl& battle) override {
    if (battle.cgHandler) {
      battle.cgHandler->DeployCgRound(false);
      return true;
    }
    if (battle.cmpHandler) {
      battle.cmpHandler->CmpDeployRound(false);
      return true;
    }
    if (battle.hdHandle) {
      battle.hdHandle->DeployHdRound(false);
      return true;
    }
    if (battle.mpHandler) {
      battle.mpHandler->MpDeployRound(false);
      return true;
    }
    return false;
  }

  // Empty sides are removed unless a cg handler has turned that off.
  bool RemovesEmptySides(const BtlCtl& battle) override {
    return !battle.cgHandler || battle.cgHandler->removeEmptySides;
  }
  // The stronghold handler is told first, but it does not count as having handled the kill: with
  // it alone the answer is still false. Of the other three only the first present is told, in the
  // order cmp, hd, cg.
  bool UnitKilled(BtlCtl& battle, BtlUnit* unit) override {
    if (battle.jdHandler) battle.jdHandler->JdOnUnitKilled(unit);
    if (battle.cmpHandler) {
      battle.cmpHandler->CmpOnUnitKilled(unit);
      return true;
    }
    if (battle.hdHandle) {
      battle.hdHandle->OnHdUnitKilled(unit);
      return true;
    }
    if (battle.cgHandler) {
      battle.cgHandler->OnCgUnitKilled(unit);
      return true;
    }
    return false;
  }
  bool ExamSide(const BtlCtl& battle) override { return battle.mpHandler && battle.mpHandler->examSide; }
  void DuelUnitKilled(BtlCtl& battle, BtlUnit* unit) override {
    if (battle.mpHandler) battle.mpHandler->MpOnUnitKilled(unit);
  }
  // Compares addresses, so only the very same unit object matches, not another with equal data.
  // With no opponent set the answer is false.
  bool SoloOpponent(const BtlCtl& battle, const BtlUnit& unit) override {
    return battle.mpHandler && battle.mpHandler->soloOpponent.Get() == &unit;
  }

  bool DuelEnded(const std::shared_ptr<MpHandler>& duel) override { return duel && duel->MpOnBattleEnd(0); }
  // Each handler ends its battle while still in its slot and is dropped after that, so a second
  // call does nothing. The jd handler is left to EndStronghold, and the mp handler is not touched
  // here.
  void EndHandlers(BtlCtl& battle) override {
    if (battle.cmpHandler) {
      battle.cmpHandler->CmpEndBattle();
      battle.cmpHandler.reset();
    }
    if (battle.hdHandle) {
      battle.hdHandle->OnHdBattleEnd();
      battle.hdHandle.reset();
    }
    if (battle.cgHandler) {
      battle.cgHandler->OnCgBattleEnd();
      battle.cgHandler.reset();
    }
  }
  void EndStronghold(BtlCtl& battle) override {
    if (battle.jdHandler) {
      battle.jdHandler->JdEndBattle();
      battle.jdHandler.reset();
    }
  }
  // The current wave is cleared before the defence slot is started anew.
  void WaveRepelled() override {
    WaveManager::GetWaveManager().ClearWave();
    WaveManager::GetWaveManager().StartDefenceWave(std::string(), 0, 0);
  }
};

// An info that already is a MissionTplBase is handed back as the same shared object. Otherwise a
// home is made from its place name, so info must not be null.
std::shared_ptr<BtlInfo> ScenarioLink::LeaderHome(GameCtl* main, const std::shared_ptr<BtlInfo>& info) {
  auto home = std::dynamic_pointer_cast<MissionTplBase>(info);
  return home ? std::shared_ptr<BtlInfo>(home)
              : std::shared_ptr<BtlInfo>(ChallengeKindRows::MakeSectHome(main, info->placeName, BtlInfo::Type::Normal));
}

// Always makes a new record, of type JinRu where LeaderHome uses Normal.
std::shared_ptr<BtlInfo> ScenarioLink::InsideHome(GameCtl* main, const std::string& place) {
  return ChallengeKindRows::MakeSectHome(main, place, BtlInfo::Type::JinRu);
}

}  // namespace

void InstallBattleScenarioLink() { BtlScenarioLink::Install(std::make_unique<ScenarioLink>()); }

}  // namespace game
