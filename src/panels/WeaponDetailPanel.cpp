/*
 * Builds the forging screen's object tree and carries its references over to a clone. Build fills
 * the Ref fields while it creates the children, and RemapRefs passes the fields this class
 * declares through the clone map, so a new child reference needs a line in both.
 */
#include "panels/WeaponDetailPanel.h"

#include "core/SceneBuild.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace game {

WeaponDetailPanel* WeaponDetailPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* p = root->AddComponent<WeaponDetailPanel>();
  // Each pair ties a field to a child of the same name; the loop makes all eleven labels directly
  // under the root.
  for (auto [field, child] : {std::pair{&p->textType, "textType"},
                              {&p->textName, "textName"},
                              {&p->textAtk, "textAtk"},
                              {&p->textDur, "textDur"},
                              {&p->textPer, "textPer"},
                              {&p->textSuck, "textSuck"},
                              {&p->textCrt, "textCrt"},
                              {&p->textBz, "textBz"},
                              {&p->textDu, "textDu"},
                              {&p->textShang, "textShang"},
                              {&p->textHuo, "textHuo"}})
    *field = AddLabel(root, child);
  p->layoutTip = root->CreateChild("layoutTip");
  p->layoutDz = root->CreateChild("layoutDz");
  p->contentTr = p->layoutDz->CreateChild("contentTr");
  p->layoutEdit = root->CreateChild("layoutEdit");
  p->inputName = p->layoutEdit->CreateChild("inputName")->AddComponent<engine::InputField>();
  // The save button hangs under layoutEdit beside the name field, so switching that object off
  // hides both.
  p->btnSave = AddButton(p->layoutEdit.Get(), "btnSave", "确定");
  p->btnBaoShi = AddButton(root, "btnBaoShi", "宝石");
  p->btnSuCai = AddButton(root, "btnSuCai", "素材");
  p->btnEdit = AddButton(root, "btnEdit", "改名");
  p->btnClose = AddButton(root, "btnClose", "关闭");
  return p;
}

// btnClose is set in Build but inherited, which is why the button list here leaves it out.
void WeaponDetailPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  for (auto* t : {&textType, &textName, &textAtk, &textDur, &textPer, &textSuck, &textCrt, &textBz, &textDu, &textShang,
                  &textHuo})
    *t = map.Map(*t);
  for (auto* o : {&layoutTip, &layoutDz, &contentTr, &layoutEdit}) *o = map.Map(*o);
  for (auto* b : {&btnBaoShi, &btnSuCai, &btnEdit, &btnSave}) *b = map.Map(*b);
  inputName = map.Map(inputName);
}

}  // namespace game
