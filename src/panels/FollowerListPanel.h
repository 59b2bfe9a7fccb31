#pragma once

// The player's followers (GameCtl's cmLayout): one row per follower id, whose name button
// opens the unit view of a fresh person of that id, and a toggle that decides whether
// the followers fight at the player's side. SuiCong_Open opens it.
//
//   auto* list = FollowerListPanel::Build(canvas, "cmLayout");
//   MsgCenter::GetInstance().Post(MsgCenter::Type::SuiCong_Open);

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "core/PanelBase.h"

namespace engine {
class Object;
class Toggle;
}  // namespace engine

namespace game {

class FollowerListPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(FollowerListPanel)

  static constexpr std::string_view kRowTemplate = "FollowerRow";
  static constexpr std::string_view kNameChild = "textName";
  static constexpr std::string_view kNameButton = "btn";

  static FollowerListPanel* Build(engine::Object* parent, const std::string& name);
  static void RegisterTemplates();

  // SuiCong_Open: the follower ids, the follower dot cleared, the rows. Others are ignored.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  void BuildRows();
  // The toggle: the player record's followersFight.
  void SetFollowersFight(bool on);

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Object> tzTr;
  engine::Ref<engine::Toggle> allToggle;
  std::vector<std::string> followerIds;

 private:
  bool bound_ = false;
};

}  // namespace game
