#pragma once

// The floor challenge's board screen (the main controller's ktmLayout, opened by btnMHJT):
// the title names the next floor; the board of cleared floors, the coin tip, the team
// button and the nickname edit. The controller passes it every message; it ignores them.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Button;
class InputField;
class ListView;
class Object;
class Text;
}  // namespace engine

namespace game {

class RankRow;

class RankPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(RankPanel)
  using Json = nlohmann::ordered_json;

  static constexpr std::string_view kTitleLead = "秘境·第";
  static constexpr std::string_view kTitleTail = "层";
  static constexpr std::string_view kScorePrefix = "层数";
  static constexpr std::string_view kValueTipLead = "当前真气：";
  static constexpr std::string_view kInvalidNameTip = "昵称须为七个以内的汉字";
  static constexpr std::string_view kNameSavedTip = "昵称已保存";
  static constexpr int kNameMaxChars = 7;

  static RankPanel* Build(engine::Object* parent, const std::string& name = "RankPanel");
  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  // The close gesture: the board view first, then the panel.
  void OnTap(const engine::Gesture& gesture) override;
  void CloseGesture();

  void Refresh();
  void OpenTeam();
  void ShowBoard();
  void ShowValueTip();
  void ConfirmName();
  // A nickname is Chinese characters only, at most seven; the empty name passes.
  static bool IsValidName(const std::string& text);
  void OnRankList(const Json* data);
  void ShowOwnRow();
  void MakeRow(engine::Object* cell, int index);

  engine::Ref<engine::Text> title;
  engine::Ref<engine::ListView> listView;
  engine::Ref<RankRow> selfRk;
  engine::Ref<engine::Object> phObj;
  engine::Ref<engine::Button> btnChange, btnPaiXing, btnLB, btnGX, btnEdit, btnBack;
  engine::Ref<engine::InputField> inputName;
  engine::Ref<engine::Object> layoutEdit;
  Json boardData = Json::object();
  std::string nickname;

 private:
  bool bound_ = false;
};

}  // namespace game
