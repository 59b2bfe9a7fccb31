#pragma once

// The second mode's member figures (GameCtl2's otherUnitInfoLayout): picture, name, HP,
// attack, defence, speed and sex of the member of OtherUnitInfo_Open.

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class UnitData;

class UnitAttrPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(UnitAttrPanel)

  static constexpr std::string_view kHpLabel = "气血：";
  static constexpr std::string_view kAtkLabel = "攻击：";
  static constexpr std::string_view kDefLabel = "防御：";
  static constexpr std::string_view kSpdLabel = "速度：";
  static constexpr std::string_view kSexLabel = "性别：";
  static constexpr std::string_view kSexTexts[2] = {"男", "女"};

  static UnitAttrPanel* Build(engine::Object* parent, const std::string& name, GameCtl2* ctl);

  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ShowUnit(const std::shared_ptr<UnitData>& unit);

  engine::Ref<engine::Image> img;
  engine::Ref<engine::Text> textName, textHP, textATK, textDEF, textSPD, textSex;
  std::shared_ptr<UnitData> unit;
};

}  // namespace game
