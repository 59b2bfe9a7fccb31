#pragma once

// The second mode's recovery panel (GameCtl2's recoveryLayout): the members with their HP,
// healed with food at 10 HP a food, one by one or all at once (Recovery_Open). Healed
// members join the run record's changed units, so the healing is saved.
//
//   auto* recovery = TeamPickPanel::Build(canvas, "recoveryLayout", ctl2);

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

class TeamPickPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(TeamPickPanel)

  static constexpr std::string_view kRowTemplate = "TeamPickRow";
  static constexpr std::string_view kRowImage = "img";
  static constexpr std::string_view kRowName = "textName";
  static constexpr std::string_view kRowHp = "sliderHp";
  static constexpr std::string_view kRowHeal = "btnHeal";
  static constexpr std::string_view kNoFoodTip = "粮食不足";
  static constexpr std::string_view kHealHead = "消耗粮食";
  static constexpr std::string_view kHealTail = "，众人恢复了元气";
  static constexpr int kHpPerFood = 10;

  static TeamPickPanel* Build(engine::Object* parent, const std::string& name, GameCtl2* ctl);
  static void RegisterTemplates();

  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  void RemapRefs(const engine::CloneMap& map) override;

  void Rebuild();
  void FillUnitRow(const std::shared_ptr<UnitData>& unit, engine::Object* row);
  void BindHealButton(const std::shared_ptr<UnitData>& unit, engine::Object* row);
  void OnOneKeyHeal();
  void OnUnitHeal(const std::shared_ptr<UnitData>& unit);
  void Hide();
  engine::Object* RowOf(const std::shared_ptr<UnitData>& unit) const;

  engine::Ref<engine::Object> teamTr;
  engine::Ref<engine::Button> btnOnekey;
  std::vector<std::pair<std::shared_ptr<UnitData>, engine::Ref<engine::Object>>> rows;

 private:
  std::shared_ptr<Team> GetTeam() const;
  void TitledTip(const std::string& text) const;
};

}  // namespace game
