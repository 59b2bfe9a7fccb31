#pragma once

// The second mode's forging screen (GameCtl2's duanZaoLayout): a weapon's type, name and
// values, gem and material buttons and a rename field. So far its fields only: what the
// forging does is not settled, and DuanZao_Open reaches the base's empty handler.

#include <memory>
#include <string>

#include "core/PanelBase.h"

namespace engine {
class Button;
class InputField;
class Object;
class Text;
}  // namespace engine

namespace game {

class EquipItem;

class WeaponDetailPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(WeaponDetailPanel)

  static WeaponDetailPanel* Build(engine::Object* parent, const std::string& name);
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> textType, textName, textAtk, textDur, textPer, textSuck, textCrt, textBz, textDu, textShang,
      textHuo;
  engine::Ref<engine::Object> layoutTip, layoutDz, contentTr, layoutEdit;
  engine::Ref<engine::Button> btnBaoShi, btnSuCai, btnEdit, btnSave;
  engine::Ref<engine::InputField> inputName;
  std::shared_ptr<EquipItem> equip;
  bool editing = false;
};

}  // namespace game
