#pragma once

// The server choice of the login screen: one row per entry of the server list, built on
// the first opening only; a row's click makes its entry the chosen server.

#include <nlohmann/json.hpp>

#include "core/PanelBase.h"
#include "engine/Ref.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

class LoginPanel;

class ServerListLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(ServerListLayout)

  // Names of the row template's children: the name text and the two markers.
  static constexpr const char* kRowName = "textName";
  static constexpr const char* kRowFirstMark = "tjObj";
  static constexpr const char* kRowOtherMark = "hbObj";

  // Shows the layout; the rows are made from svItem on the first call only.
  void ShowServerList(const nlohmann::ordered_json& list);
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Object> contentTr;
  engine::Ref<engine::Object> svItem;
  engine::Ref<LoginPanel> loginPanel;
};

}  // namespace game
