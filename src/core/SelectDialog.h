#pragma once

// A small two-button dialog with a title, a text and a callback per button. The buttons
// do not close it; the callbacks close it when they wish, and a tap on it closes it.

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Touch.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

using SelectDelegate = std::function<void()>;

class SelectDialog : public engine::Behaviour, public engine::TapHandler {
 public:
  ENGINE_CLONEABLE(SelectDialog)

  // textTitle, textContent, btn1, btn2 under parent (inactive), the buttons with the
  // scene's labels; it covers what is drawn before it while shown.
  static SelectDialog* Build(engine::Object* parent, const std::string& name = "SelectDialog",
                             const std::string& firstLabel = "确定", const std::string& secondLabel = "取消");

  // The two labels are accepted and not shown: the buttons keep the scene's labels.
  void Open(const std::string& title, const std::string& text, const std::string& firstLabel,
            const std::string& secondLabel, SelectDelegate first, SelectDelegate second);
  void SetTitle(const std::string& title);
  void Close();
  void OnTap(const engine::Gesture& gesture) override;
  std::string TapAction() const override { return "关闭"; }
  // Binds the buttons (once).
  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> textTitle;
  engine::Ref<engine::Text> textContent;
  engine::Ref<engine::Button> btn1;
  engine::Ref<engine::Button> btn2;
  SelectDelegate onFirst;
  SelectDelegate onSecond;

 private:
  bool bound_ = false;
};

}  // namespace game
