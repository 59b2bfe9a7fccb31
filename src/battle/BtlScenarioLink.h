#pragma once

// The battle's scenario handlers as the controller meets them: the moments BtlCtl asks the
// handler of the battle's kind (made, set up, a unit fielded or killed, a round, leaving,
// the end) and the floor challenge's and defence waves' rules it applies. The missions
// subsystem installs its link at start-up (InstallBattleScenarioLink); this base, used
// until then, is a battle with no handler.

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "core/MsgCenter.h"

namespace game {

class BtlCtl;
class BtlInfo;
class BtlUnit;
class GameCtl;
class ItemData;
class MpHandler;
class UnitData;

class BtlScenarioLink {
 public:
  // A floor resource's sign: raises or lowers a stat of the hero; None for any other item.
  enum class FloorSign { None, Raise, Loss };
  // The guided battle's hint anchor and its three hints, which the battle scene builds at
  // the training place for its handler.
  static constexpr std::string_view kGuideAnchorChild = "guideAnchor";
  static constexpr std::string_view kGuideMarkerChildren[3] = {"marker1", "marker2", "marker3"};

  virtual ~BtlScenarioLink() = default;

  // The link in use; Install replaces it (null: back to this base).
  static BtlScenarioLink& Get();
  static void Install(std::unique_ptr<BtlScenarioLink> link);

  // ---- Messages ----
  // A duel or an exam inside the battle begins (its handler is made).
  virtual void StartDuel(BtlCtl& /*battle*/, MsgCenter::Type /*type*/, const std::any& /*payload*/) {}
  // A duel under way keeps the player on the map.
  virtual bool LeaveBlocked(const BtlCtl& /*battle*/) { return false; }
  // A message the assault family's handler hears.
  virtual void BattleMessage(BtlCtl& /*battle*/, MsgCenter::Type /*type*/) {}
  // A floor's resource taken by the hero: true when it had an effect.
  virtual bool ApplyFloorResource(const ItemData& /*item*/, BtlUnit& /*hero*/) { return false; }
  // The sign of an item id among the floor's resources, and the effect it names.
  virtual FloorSign FloorSignOf(std::string_view /*id*/) { return FloorSign::None; }
  virtual std::string_view FloorEffectOf(std::string_view /*id*/) { return {}; }
  // A tapped unit of a scaled battle: the siege's or the champion challenge's tip.
  virtual void ShowSpecialUnitTip(BtlCtl& /*battle*/) {}
  // The champion challenge's hero fights on his own record; the top tiers refuse more.
  virtual bool EventHero(const BtlCtl& /*battle*/) { return false; }
  virtual bool TopTierEvent(const BtlCtl& /*battle*/) { return false; }
  // The contest's kills so far.
  virtual int ContestKills(const BtlCtl& /*battle*/) { return 0; }
  // A handler keeps the player in the battle.
  virtual bool HoldsLeave(const BtlCtl& /*battle*/) { return false; }
  // A foreign city's guards still stand (a stronghold's handler knows).
  virtual bool GuardsPresent(const BtlCtl& /*battle*/) { return true; }

  // ---- Set-up ----
  // The handler of the battle's kind, made and prepared.
  virtual void MakeHandler(BtlCtl& /*battle*/, BtlInfo& /*info*/) {}
  // The floor challenge's enemies.
  virtual void AddFloorEnemies(BtlInfo& /*info*/) {}
  virtual void ShowWaveTexts() {}
  // The handlers' take-over tests: true when one runs the start itself.
  virtual bool TakeOver(BtlCtl& /*battle*/, BtlInfo& /*info*/) { return false; }
  // The home description the sect's leader holds: the battle's own when it is a home.
  virtual std::shared_ptr<BtlInfo> LeaderHome(GameCtl* /*main*/, const std::shared_ptr<BtlInfo>& /*info*/) {
    return nullptr;
  }
  // The home of the sect at the place, to go on inside.
  virtual std::shared_ptr<BtlInfo> InsideHome(GameCtl* /*main*/, const std::string& /*place*/) { return nullptr; }
  virtual void UnitFielded(BtlCtl& /*battle*/, BtlUnit* /*unit*/) {}
  // The floor's buff on a record: true when it changed the record.
  virtual bool ApplyFloorBuff(const std::string& /*buff*/, UnitData& /*record*/, bool /*first*/) { return false; }

  // ---- Rounds ----
  virtual void NewRound(BtlCtl& /*battle*/) {}
  virtual void HeroFielded(BtlCtl& /*battle*/, bool /*heroOnly*/) {}
  // A handler's own round deployment: true when one deployed.
  virtual bool DeployRound(BtlCtl& /*battle*/) { return false; }

  // ---- Kills ----
  // An emptied side leaves the battle (a siege keeps its sides when its handler says so).
  virtual bool RemovesEmptySides(const BtlCtl& /*battle*/) { return true; }
  // The handlers hear of a death: true when one of them takes it over.
  virtual bool UnitKilled(BtlCtl& /*battle*/, BtlUnit* /*unit*/) { return false; }
  // A duel's exam side: every death is the duel's.
  virtual bool ExamSide(const BtlCtl& /*battle*/) { return false; }
  virtual void DuelUnitKilled(BtlCtl& /*battle*/, BtlUnit* /*unit*/) {}
  // The duel's opponent gives less experience.
  virtual bool SoloOpponent(const BtlCtl& /*battle*/, const BtlUnit& /*unit*/) { return false; }

  // ---- End ----
  // A duel inside the battle ends: true when the battle goes on.
  virtual bool DuelEnded(const std::shared_ptr<MpHandler>& /*duel*/) { return false; }
  // The contest, challenge and assault handlers end, in that order, and are let go.
  virtual void EndHandlers(BtlCtl& /*battle*/) {}
  // The stronghold handler ends and is let go.
  virtual void EndStronghold(BtlCtl& /*battle*/) {}
  // A defence at home won: the wave and the defence slot go.
  virtual void WaveRepelled() {}
};

}  // namespace game
