/*
 * Builds labels and buttons as child objects and links panels to their controllers. AddButton
 * makes its parts in a fixed order that its look options vary, using AddLabel for a caption on a
 * child.
 */
#include "core/SceneBuild.h"

#include "core/GameCtl.h"
#include "core/GameCtl2.h"
#include "core/PanelBase.h"
#include "engine/Button.h"
#include "engine/Image.h"

namespace game {

engine::Text* AddLabel(engine::Object* parent, const std::string& name, const std::string& text) {
  return parent->CreateChild(name)->AddComponent<engine::Text>(text);
}

engine::Text* AddLabel(engine::Object* parent, const std::string& name, engine::TextAnchor align) {
  // With no text argument this picks the overload above, not itself.
  engine::Text* text = AddLabel(parent, name);
  text->alignment = align;
  return text;
}

engine::Button* AddButton(engine::Object* parent, const std::string& name, const std::string& caption,
                          const ButtonLook& look) {
  engine::Object* obj = parent->CreateChild(name);
  if (look.background) obj->AddComponent<engine::Image>(*look.background);
  engine::Text* text = nullptr;
  // An empty caption still gets a Text here; skipEmptyCaption matters only for a caption on a
  // child.
  if (!look.captionOnChild) text = obj->AddComponent<engine::Text>(caption);
  auto* button = obj->AddComponent<engine::Button>();
  if (look.captionOnChild && !(look.skipEmptyCaption && caption.empty())) text = AddLabel(obj, "Text", caption);
  // Still null when an empty child caption was skipped, leaving nothing to style.
  if (text != nullptr) {
    if (look.captionAlign) text->alignment = *look.captionAlign;
    if (look.captionColor) text->color = *look.captionColor;
  }
  obj->SetActive(look.shown);
  return button;
}

// The two modes use different fields, so the controller's type picks the link, also for AddPanel.
void LinkPanel(PanelBase& panel, GameCtl* ctl) { panel.gameCtlN = ctl; }
void LinkPanel(PanelBase& panel, GameCtl2* ctl) { panel.gameCtl = ctl; }

}  // namespace game
