#pragma once

// The pieces the scene builders and templates make their trees of. Printed screens and
// tap paths read these trees, so each option keeps a shape some builder already makes:
// the order of components and children is part of it.
//
//   AddLabel(top, "textGold");                                     // a child with an empty Text
//   AddButton(bar, "btnMap", "地图");                               // caption on the button's object
//   AddButton(bar, "btnMore", "更多游戏", {.shown = false});
//   AddButton(dlg, "btnOk", "", {.background = "", .captionOnChild = true});
//   ctl->npLayout = AddPanel<BagPanel>(canvas, "npLayout", ctl);  // hidden, linked to ctl

#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace engine {
class Button;
}

namespace game {

class GameCtl;
class GameCtl2;
class PanelBase;

// A child holding a Text.
engine::Text* AddLabel(engine::Object* parent, const std::string& name, const std::string& text = "");
// The same, empty and aligned.
engine::Text* AddLabel(engine::Object* parent, const std::string& name, engine::TextAnchor align);

struct ButtonLook {
  // A background Image of this sprite, added before the button; none when unset.
  std::optional<std::string> background{};
  // Where the caption's Text goes: on the button's own object before the button, or on a
  // child "Text" made after it.
  bool captionOnChild = false;
  // With captionOnChild: no child at all for an empty caption.
  bool skipEmptyCaption = false;
  std::optional<engine::TextAnchor> captionAlign{};
  std::optional<engine::Color> captionColor{};
  bool shown = true;
};

// A child holding a Button and its caption.
engine::Button* AddButton(engine::Object* parent, const std::string& name, const std::string& caption = "",
                          const ButtonLook& look = {});

// Sets the panel's link to the controller of its mode.
void LinkPanel(PanelBase& panel, GameCtl* ctl);
void LinkPanel(PanelBase& panel, GameCtl2* ctl);

// A screen of a controller: a child holding P, linked to ctl and hidden until it opens.
template <class P, class Ctl>
P* AddPanel(engine::Object* parent, const std::string& name, Ctl* ctl) {
  engine::Object* obj = parent->CreateChild(name);
  auto* panel = obj->AddComponent<P>();
  LinkPanel(*panel, ctl);
  obj->SetActive(false);
  return panel;
}

}  // namespace game
