/*
 * Shows one unit's picture and figures on a panel that stays inactive until an OtherUnitInfo_Open
 * message brings a unit. Build makes the widgets and keeps references to them; OnPanelMessage
 * checks the payload, shows the panel and hands the unit to ShowUnit, which fills the widgets.
 */
#include "battle/UnitAttrPanel.h"

#include "core/GameGlobals.h"
#include "core/ResCache.h"
#include "core/SceneBuild.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace game {

UnitAttrPanel* UnitAttrPanel::Build(engine::Object* parent, const std::string& name, GameCtl2* ctl) {
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<UnitAttrPanel>();
  LinkPanel(*panel, ctl);
  panel->img = root->CreateChild("img")->AddComponent<engine::Image>();
  panel->textName = AddLabel(root, "textName");
  panel->textHP = AddLabel(root, "textHP");
  panel->textATK = AddLabel(root, "textATK");
  panel->textDEF = AddLabel(root, "textDEF");
  panel->textSPD = AddLabel(root, "textSPD");
  panel->textSex = AddLabel(root, "textSex");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

// Without this a cloned panel would go on writing into the widgets of the panel it was copied
// from. A widget reference added to the class needs a line here too.
void UnitAttrPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  img = map.Map(img);
  textName = map.Map(textName);
  textHP = map.Map(textHP);
  textATK = map.Map(textATK);
  textDEF = map.Map(textDEF);
  textSPD = map.Map(textSPD);
  textSex = map.Map(textSex);
}

void UnitAttrPanel::OnPanelMessage(MsgCenter::Type type, const std::any& payload) {
  if (type != MsgCenter::Type::OtherUnitInfo_Open) return;
  const auto* member = PayloadAs<std::shared_ptr<UnitData>>(payload);
  // Without a unit in the payload, or with a null one, the panel is left as it was.
  if (member == nullptr || !*member) return;
  Show();
  ShowUnit(*member);
}

void UnitAttrPanel::ShowUnit(const std::shared_ptr<UnitData>& member) {
  unit = member;
  if (!unit) return;
  if (img) {
    const engine::Sprite* sprite = ResCache::GetInstanceRes().LoadSprite(unit->avatarName);
    // A picture that cannot be loaded clears the sprite name, so the previous unit's picture does
    // not stay behind.
    img->sprite = sprite != nullptr ? sprite->name : std::string();
  }
  auto set = [](const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
  };
  set(textHP, std::string(kHpLabel) + std::to_string(unit->GetMaxHp()));
  set(textATK, std::string(kAtkLabel) + std::to_string(unit->GetStat1()));
  set(textDEF, std::string(kDefLabel) + std::to_string(unit->GetStat2()));
  set(textSPD, std::string(kSpdLabel) + std::to_string(unit->GetStat3()));
  set(textName, GameGlobals::ShownName(*unit));
  set(textSex, std::string(kSexLabel) + std::string(kSexTexts[unit->sex == 1 ? 1 : 0]));
}

}  // namespace game
