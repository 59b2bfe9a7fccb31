#pragma once

// The second mode's marked team list (GameCtl2's xmLayout): every team of the team
// factory, in its order, each marked when the run record keeps its name in the marked
// list (the mark text and a gold colour) and white otherwise. tongGuan opens it.

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "core/PanelBase.h"

namespace engine {
class Object;
}

namespace game {

class XmLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(XmLayout)

  static constexpr std::string_view kRowTemplate = "XmRow";
  static constexpr std::string_view kRowText = "text";
  static constexpr std::string_view kMarkedText = "（已通关）";
  static constexpr std::string_view kUnmarkedText = "（未通关）";
  static constexpr int kMarkedRgb[3] = {255, 206, 4};

  static XmLayout* Build(engine::Object* parent, const std::string& name);
  static void RegisterTemplates();

  // tongGuan shows the list; other types are ignored.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  void Refresh();
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Object> contentTr;
  // Taken once from the team factory.
  std::vector<std::string> teamNames;
};

}  // namespace game
