#include "app/ScreenRenderer.h"

#include <cmath>
#include <set>
#include <sstream>

#include "app/CommandParser.h"
#include "app/StyledText.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Touch.h"

namespace app {

namespace {

using engine::Object;

bool Visible(const engine::Color& color, const Object* o) {
  return color.a * engine::CanvasGroup::EffectiveAlpha(o) > 0;
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// A taken tap needs a way through the canvas groups as well as the control's own flag, and
// no covering screen drawn over the control.
bool TakesInput(bool interactable, const Object* o, const engine::CoverState& cover) {
  return interactable && o->ActiveInHierarchy() && engine::CanvasGroup::AllowsInteraction(o) &&
         engine::CanvasGroup::AllowsRaycasts(o) && !cover.Covers(o);
}

// The first active, visible, non-blank text on o or below it.
engine::Text* FirstText(const Object* o) {
  for (engine::Text* t : o->GetComponentsInChildren<engine::Text>())
    if (!Blank(t->text) && Visible(t->color, t->GetObject())) return t;
  return nullptr;
}

class Drawer {
 public:
  explicit Drawer(Screen& screen) : screen_(screen) {}

  // Draws the widgets of o alone; returns the lines.
  std::string Own(const Object& o) {
    out_.clear();
    DrawComponents(o);
    return out_;
  }

  // Draws o and its active descendants.
  std::string Tree(const Object& o) {
    out_.clear();
    Walk(o);
    return out_;
  }

 private:
  void Walk(const Object& o) {
    if (!o.IsAlive() || !o.ActiveSelf()) return;
    DrawComponents(o);
    for (size_t i = 0; i < o.ChildCount(); ++i) Walk(*o.Child(i));
  }

  void DrawComponents(const Object& o) {
    if (!o.IsAlive() || !o.ActiveInHierarchy()) return;
    bool isTapControl = o.GetComponent<engine::Button>() || o.GetComponent<engine::Toggle>();
    // Labels first: a label on the control's own object may come before the control.
    for (engine::Button* b : o.GetComponents<engine::Button>())
      if (engine::Text* label = ButtonLabel(*b)) consumed_.insert(label);
    for (engine::Toggle* tg : o.GetComponents<engine::Toggle>())
      if (engine::Text* label = FirstText(&o); label && tg) consumed_.insert(label);
    for (const auto& c : o.Components()) {
      if (!c->IsAlive()) continue;
      engine::Component* comp = c.get();
      if (auto* t = dynamic_cast<engine::Text*>(comp)) {
        if (consumed_.count(t) || InsideInput(o) || Blank(t->text) || !Visible(t->color, &o)) continue;
        Line(StyledText::Plain(t->text));
      } else if (auto* img = dynamic_cast<engine::Image*>(comp)) {
        if (isTapControl || InsideInput(o) || InsideSlider(o)) continue;
        if (img->sprite.empty() || !engine::Resources::LoadSprite(img->sprite) || !Visible(img->color, &o)) continue;
        std::string line = "image " + img->sprite;
        if (img->FillAmount() < 1.0f)
          line += " (fill " + std::to_string(static_cast<int>(img->FillAmount() * 100)) + "%)";
        Line(line);
      } else if (auto* b = dynamic_cast<engine::Button*>(comp)) {
        engine::Text* label = ButtonLabel(*b);
        std::string name = label ? StyledText::Plain(label->text) : "按钮" + OwnImage(o);
        AddControl(app::Control::Kind::Button, comp, TakesInput(b->interactable, &o, cover_), name);
      } else if (auto* tg = dynamic_cast<engine::Toggle*>(comp)) {
        engine::Text* label = FirstText(&o);
        std::string name = label ? StyledText::Plain(label->text) : "开关";
        AddControl(app::Control::Kind::Toggle, comp, TakesInput(tg->interactable, &o, cover_),
                   std::string(tg->IsOn() ? "（开）" : "（关）") + name);
      } else if (auto* s = dynamic_cast<engine::Slider*>(comp)) {
        // A bar the player cannot move (HP, progress) is a value to read, not a control.
        if (!s->interactable) {
          Line(ScreenRenderer::FormatNumber(s->Value()) + "/" + ScreenRenderer::FormatNumber(s->MaxValue()));
          continue;
        }
        AddControl(app::Control::Kind::Slider, comp, TakesInput(s->interactable, &o, cover_),
                   "slider: " + ScreenRenderer::FormatNumber(s->Value()) + " (" +
                       ScreenRenderer::FormatNumber(s->MinValue()) + " to " +
                       ScreenRenderer::FormatNumber(s->MaxValue()) + ")");
      } else if (auto* in = dynamic_cast<engine::InputField*>(comp)) {
        AddControl(app::Control::Kind::Input, comp, TakesInput(in->interactable, &o, cover_),
                   "input: \"" + in->Text() + "\"");
      } else if (dynamic_cast<engine::TapHandler*>(comp) && !isTapControl) {
        // A button or toggle on the same object takes the tap first.
        auto* behaviour = dynamic_cast<engine::Behaviour*>(comp);
        if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
        AddControl(app::Control::Kind::TapArea, comp, TakesInput(true, &o, cover_),
                   dynamic_cast<engine::TapHandler*>(comp)->TapAction());
      }
    }
  }

  // The button's label when it shows.
  // A row whose own caption is empty reads by its first shown text (a server row's name).
  static engine::Text* ButtonLabel(const engine::Button& b) {
    engine::Text* label = b.Label();
    if (!label || !label->GetObject() || !label->GetObject()->ActiveInHierarchy() || Blank(label->text))
      return b.GetObject() != nullptr ? FirstText(b.GetObject()) : nullptr;
    return label;
  }

  // An unlabelled button shows its picture, when it has a registered one.
  static std::string OwnImage(const Object& o) {
    for (engine::Image* img : o.GetComponents<engine::Image>())
      if (!img->sprite.empty() && engine::Resources::LoadSprite(img->sprite) && Visible(img->color, &o))
        return " image " + img->sprite;
    return "";
  }

  static bool InsideInput(const Object& o) { return o.GetComponentInParent<engine::InputField>() != nullptr; }
  static bool InsideSlider(const Object& o) { return o.GetComponentInParent<engine::Slider>() != nullptr; }

  void AddControl(app::Control::Kind kind, engine::Component* widget, bool takesInput, const std::string& label) {
    std::string mark = "[-]";
    if (takesInput) {
      screen_.controls.push_back({kind, engine::Ref<engine::Component>(widget)});
      mark = "[" + std::to_string(screen_.controls.size()) + "]";
    }
    Line(mark + " " + label);
  }

  // One entry; lines after the first of a multi-line text are indented under it.
  void Line(const std::string& text) {
    std::istringstream lines(text);
    std::string part;
    bool first = true;
    while (std::getline(lines, part)) {
      if (!part.empty() && part.back() == '\r') part.pop_back();
      out_ += first ? "  " : "    ";
      // Texts can come from the server (names, notices): no control byte reaches the terminal.
      out_ += CommandParser::Printable(part);
      out_ += '\n';
      first = false;
    }
  }

  Screen& screen_;
  const engine::CoverState cover_;
  std::string out_;
  std::set<const engine::Text*> consumed_;
};

}  // namespace

std::string ScreenRenderer::FormatNumber(float value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e9f)
    return std::to_string(static_cast<long long>(value));
  std::ostringstream s;
  s.precision(6);
  s << value;
  return s.str();
}

Screen ScreenRenderer::Render() { return Render(Object::Roots()); }

Screen ScreenRenderer::Render(const std::vector<Object*>& roots) {
  Screen screen;
  Drawer drawer(screen);
  for (Object* root : roots) {
    if (!root || !root->IsAlive() || !root->ActiveInHierarchy()) continue;
    std::string own = drawer.Own(*root);
    if (!own.empty()) screen.text += "== " + CommandParser::Printable(root->Name()) + " ==\n" + own;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
      Object* panel = root->Child(i);
      std::string body = drawer.Tree(*panel);
      if (!body.empty())
        screen.text += "== " + CommandParser::Printable(root->Name() + "/" + panel->Name()) + " ==\n" + body;
    }
  }
  if (screen.text.empty()) screen.text = "(nothing is on the screen)\n";
  return screen;
}

}  // namespace app
