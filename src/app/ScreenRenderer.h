#pragma once

// Draws the active interface as text: a pure function of the scene.
//
//   app::Screen s = app::ScreenRenderer::Render();
//   std::cout << s.text;
//   s.At(1);          // the control shown as [1], or null
//
// What is drawn:
// - Every scene root is a canvas. Each active child of a root whose active subtree draws
//   anything is a panel, one block titled "== Root/Child ==". Widgets on a root object itself
//   form a block titled "== Root ==" before its panels. Roots and panels come in scene order.
// - Inside a panel, active objects depth first, each object's components in the order added:
//   texts (not empty and not fully transparent; rich-text tags dropped, their words kept),
//   images of registered sprites ("image NAME", with the fill when not full), buttons,
//   toggles, sliders (one the player cannot move reads as its value, "600/1000"), input
//   fields, and tap areas (an enabled tap handler, such as a layer tapped anywhere to go on,
//   on an object without a button or toggle, shown by what a tap does: "继续").
// - Object names appear only in block titles: a control without a label reads as its kind.
// - Buttons, toggles, sliders, inputs and tap areas that take input share one numbering, [1],
//   [2], ... in that order. Those that take no input show [-] and get no number.
// - A button's label text (or, when it is empty, its first shown text; a toggle's first text)
//   is drawn on the control's line, not again on its own; without one a button reads "按钮",
//   followed by its own image ("按钮 image NAME") when it has one, and a toggle reads "开关";
//   a toggle's state leads its line ("（开）", "（关）"). Other images on a
//   button's or toggle's own object are its background and not drawn. The images of a slider and the texts and images
//   inside an input field are their parts: the control's line shows the value instead.

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace app {

struct Control {
  enum class Kind { Button, Toggle, Slider, Input, TapArea };
  Kind kind = Kind::Button;
  engine::Ref<engine::Component> widget;
};

struct Screen {
  std::string text;
  // controls[i] is shown as [i + 1].
  std::vector<Control> controls;

  const Control* At(int number) const {
    return number >= 1 && static_cast<size_t>(number) <= controls.size() ? &controls[number - 1] : nullptr;
  }
};

class ScreenRenderer {
 public:
  // The current scene's roots.
  static Screen Render();
  static Screen Render(const std::vector<engine::Object*>& roots);
  // A float as the screen shows it: whole numbers without decimals, else up to 6 digits.
  static std::string FormatNumber(float value);
};

}  // namespace app
