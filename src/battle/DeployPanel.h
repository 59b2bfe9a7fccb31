#pragma once

// The second mode's deployment panel (GameCtl2's battleSelectLayout): which members fight
// (at most three, the row above) and which wait (the row below), food healing at 5 HP a
// food, and the start of the battle it was opened for. Opened for a battle (Action_PreBattle,
// Action_PreTempBattle, Action_PreSingleBattle with the battle's object) or as the team
// screen (Team_Open); Team_Refresh makes the next opening rebuild its rows.
//
//   auto* deploy = DeployPanel::Build(canvas, "battleSelectLayout", ctl2);
//   MsgCenter::GetInstance().Post(MsgCenter::Type::Action_PreBattle, battle);
//
// The mode is read back from the start button's label. Hidden as the team screen it posts
// Chapter_Continue; hidden for a battle it posts nothing (the battle carries on).

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/PanelBase.h"

namespace engine {
class Object;
}

namespace game {

class Team;
class UnitData;

class DeployPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(DeployPanel)

  // ---- Fixed texts ----
  static constexpr std::string_view kRowTemplate = "DeployRow";
  static constexpr std::string_view kRowImage = "img";
  static constexpr std::string_view kRowName = "textName";
  static constexpr std::string_view kRowHp = "sliderHp";
  static constexpr std::string_view kRowToggle = "btnToggle";
  static constexpr std::string_view kRowHeal = "btnHeal";
  static constexpr std::string_view kStartLabel = "开始战斗";
  static constexpr std::string_view kTeamLabel = "确定";
  static constexpr std::string_view kDeployedLabel = "下阵";
  static constexpr std::string_view kReserveLabel = "出战";
  static constexpr std::string_view kFullTip = "最多只能三人出战";
  static constexpr std::string_view kSingleTip = "单挑只能派一人出战";
  static constexpr std::string_view kNoneTip = "请至少派一人出战";
  static constexpr std::string_view kNoFoodTip = "粮食不足";
  static constexpr std::string_view kTrialTip = "试炼之中不能用粮食疗伤";
  static constexpr std::string_view kHealOffTip = "此时不能用粮食疗伤";
  static constexpr std::string_view kHealHead = "消耗粮食";
  static constexpr std::string_view kHealTail = "，伤势好转了";
  static constexpr int kHpPerFood = 5;
  static constexpr int kDeployedMax = 3;

  // The panel's tree under parent (hidden), its buttons bound, linked to the controller.
  static DeployPanel* Build(engine::Object* parent, const std::string& name, GameCtl2* ctl);
  static void RegisterTemplates();

  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // ---- Operations ----
  void Rebuild();
  void FillUnitRow(const std::shared_ptr<UnitData>& unit, engine::Object* row);
  void ToggleDeploy(const std::shared_ptr<UnitData>& unit, engine::Object* row);
  void BindHealButton(const std::shared_ptr<UnitData>& unit, engine::Object* row);
  void OnStartClick();
  void OnOneKeyHeal();
  void OnUnitHeal(const std::shared_ptr<UnitData>& unit);
  bool IsTeamMode() const;
  // The row of a member, or null.
  engine::Object* RowOf(const std::shared_ptr<UnitData>& unit) const;

  // ---- Fields, as the scene holds them ----
  engine::Ref<engine::Object> chuZhanTr, teamTr, singleTr;
  engine::Ref<engine::Button> btnOnekey, btnStart, btnPack, btnProp;
  MsgCenter::Type mode = MsgCenter::Type::None;
  std::any payload;
  std::vector<std::pair<std::shared_ptr<UnitData>, engine::Ref<engine::Object>>> rows;
  bool needsRebuild = true;

 private:
  std::shared_ptr<Team> GetTeam() const;
  // A food heal is refused during a trial or while switched off: the tip, and false.
  bool HealAllowed() const;
  void TitledTip(const std::string& text) const;
};

}  // namespace game
