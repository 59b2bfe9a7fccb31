#pragma once

// The sect browser of the second mode (GameCtl2's menPaiKeyLayout): one button per team the
// team factory offers, then the members of the chosen team; a member opens the unit
// attributes panel on a fresh person of that id. A tap closes the member layer first, the
// panel with the next one.
//
//   auto* list = UnitListPanel::Build(canvas, "menPaiKeyLayout");
//   MsgCenter::GetInstance().Post(MsgCenter::Type::MenPaiKeyOpen);

#include <any>
#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Object;
}

namespace game {

class UnitListPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(UnitListPanel)

  static constexpr std::string_view kRowTemplate = "UnitListRow";
  static constexpr std::string_view kRowText = "text";

  // Makes the screen's tree under parent (inactive), with a row for every team.
  static UnitListPanel* Build(engine::Object* parent, const std::string& name);
  static void RegisterTemplates();

  // MenPaiKeyOpen shows the screen; other types are ignored.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  // The click sound; the member layer closes when it shows, else the screen.
  void OnTap(const engine::Gesture& gesture) override;
  std::string TapAction() const override { return "返回"; }

  void BuildTeamRows();
  void ShowTeamMembers(const std::string& team);
  // Posts OtherUnitInfo_Open with a person made from the id.
  void OpenMember(const std::string& id);

  void RemapRefs(const engine::CloneMap& map) override;

  // ---- Fields, as the scene holds them ----
  engine::Ref<engine::Object> contentTr;
  engine::Ref<engine::Object> layoutUnitTr;
  engine::Ref<engine::Object> unitContentTr;
};

}  // namespace game
