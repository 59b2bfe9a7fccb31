#pragma once

// The second mode's unit screen (GameCtl2's unitInfoLayout): a strip of the run team's
// members and the stats of the selected one. The team's attribute points raise max HP,
// attack, defence or speed one step at a time or up to 500 steps at once; a step costs
// more as the stat grows, and each stat stops at a cap that rises with the playthrough.
// The same screen shows one unit alone, look only. Changed units are written to the
// settings store when the screen closes.
//
//   auto* stats = UnitStatsPanel::Build(canvas, "unitInfoLayout");
//   MsgCenter::GetInstance().Post(MsgCenter::Type::UnitInfo_Open);             // the strip
//   MsgCenter::GetInstance().Post(MsgCenter::Type::UnitInfo_Open_Look, unit);  // one unit
//
// Stats are numbered 0 max HP, 1 attack, 2 defence, 3 speed.

#include <any>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class Team;
class UnitData;

class UnitStatsPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(UnitStatsPanel)

  static constexpr int kStatCount = 4;
  static constexpr int kBulkMost = 500;
  static constexpr std::string_view kRowTemplate = "UnitStripRow";
  static constexpr std::string_view kRowImage = "img";
  static constexpr std::string_view kRowName = "textName";
  // ---- Fixed texts ----
  static constexpr std::string_view kNameLabel = "姓名：";
  static constexpr std::string_view kHpLabel = "生命：";
  static constexpr std::string_view kAtkLabel = "攻击：";
  static constexpr std::string_view kDefLabel = "防御：";
  static constexpr std::string_view kSpdLabel = "速度：";
  static constexpr std::string_view kWxLabel = "悟性：";
  static constexpr std::string_view kSexLabel = "性别：";
  static constexpr std::string_view kSectLabel = "门派：";
  static constexpr std::string_view kSxdLabel = "属性点：";
  static constexpr std::string_view kWxdLabel = "悟性点：";
  static constexpr std::string_view kPriceLabel = "消耗";
  static constexpr std::string_view kSexWords[2] = {"男", "女"};  // sex 0, sex non-zero
  static constexpr std::string_view kNoSect = "无";
  static constexpr std::string_view kNotEnoughTip = "属性点不足";
  static constexpr std::string_view kCapTip = "已达本周目上限：";
  static constexpr std::string_view kDefHelpTip = "防御越高，受到的伤害越少";
  static constexpr std::string_view kSpdHelpTip = "速度越高，出手越早";
  // The quantity dialog's text for a bulk raise: free (nothing is charged by the dialog).
  static constexpr std::string_view kBulkSpec = "免费_0";
  // The Skill_Open table's flag: true for the moves, false for the inner arts.
  static constexpr std::string_view kZsFlagKey = "zs";

  static UnitStatsPanel* Build(engine::Object* parent, const std::string& name);
  static void RegisterTemplates();

  // The price of one step of the stat at value v (any other stat costs 1).
  static int StepPrice(int stat, int v);
  // The cap of the stat in playthrough z (as stored, 0 in the first).
  static int StatCap(int stat, int z);

  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  // The close gesture: closed, then the run's pending values are written.
  void OnTap(const engine::Gesture& gesture) override;
  void OnClosed() override;
  std::string TapAction() const override { return "关闭"; }

  void BuildUnitStrip();
  void SelectRow(engine::Object* row, const std::shared_ptr<UnitData>& unit);
  void FillStats(const std::shared_ptr<UnitData>& unit);
  // The selected unit's step price of the stat, written on its one-step button.
  int GetStepCost(int stat);
  // One step paid with the team's points: false (nothing changed) when short or at the cap.
  bool RaiseStat(int stat, bool record);
  void AskBulkRaise(int stat);
  // Up to k steps, stopping at the first that cannot be made; the unit is recorded once.
  int BulkRaise(int stat, int k);

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // ---- Fields, as the scene holds them ----
  engine::Ref<engine::Text> textName, textHP, textATK, textDEF, textSPD, textWX, textSex, textMenPai, textSXD, textWXD;
  engine::Ref<engine::Image> img;
  engine::Ref<engine::Button> btnHP, btnATK, btnDEF, btnSPD;
  engine::Ref<engine::Button> btnHPMore, btnATKMore, btnDEFMore, btnSPDMore;
  engine::Ref<engine::Button> btnDEFTip, btnSPDTip, btnZS, btnSF;
  engine::Ref<engine::Object> unitTr;
  engine::Ref<engine::Object> sclv;
  std::shared_ptr<UnitData> selectedUnit;
  engine::Ref<engine::Object> selectedRow;

 private:
  std::shared_ptr<Team> RunTeam() const;
  engine::Button* StepButton(int stat) const;
  void ShowStepButtons(bool shown);
  void Tip(const std::string& text) const;
  void RecordUnit();
  void PostSkillOpen(bool moves);
  bool bound_ = false;
};

}  // namespace game
