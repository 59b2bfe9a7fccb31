#pragma once

// The JL record list (the main controller's jlLayout): the player's weapon slots with
// their level, progress and five bonus values; a slot below the level cap opens its gift
// screen. JL_Open opens it.

#include <any>
#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class JlListPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(JlListPanel)

  static constexpr std::string_view kTopLead = "经历等级上限：";
  static constexpr std::string_view kTopTail = "级";
  static constexpr std::string_view kLevelFormat = "{0}级（{1}%）";
  static constexpr std::string_view kCapLevelFormat = "{0}级（已满）";
  static constexpr std::string_view kGiftLabel = "赠礼";
  // Labels of the five bonus values in their kind order (atk, hit, crt, suck, pie).
  static constexpr std::string_view kBonusLabels[5] = {"攻击+", "命中+", "暴击+", "吸血+", "破甲+"};
  static constexpr std::string_view kBonusClose = "  ";

  // Makes the panel's object tree under parent (inactive): the top line, the row parent
  // and the close button.
  static JlListPanel* Build(engine::Object* parent, const std::string& name = "JlListPanel");

  // JL_Open shows the list; other types are ignored.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  void RemapRefs(const engine::CloneMap& map) override;
  void BuildRows();
  // The gift button of the record at index: JLSong_Open with the index.
  static void OpenGifts(int index);

  engine::Ref<engine::Object> contentTr;
  engine::Ref<engine::Text> textTop;
};

}  // namespace game
