#pragma once

// Base of the screens. A screen is a scene object shown and hidden by activating it; it
// posts Chapter_Pause whenever it becomes active and Chapter_Continue whenever it becomes
// inactive (the dialogue box waits meanwhile). The controllers hand every message to the
// screens they hold through OnPanelMessage; a screen opens itself from there.
//
//   class ShopPanel : public game::PanelBase {
//    public:
//     ENGINE_CLONEABLE(ShopPanel)
//     void OnPanelMessage(game::MsgCenter::Type type, const std::any& payload) override;
//     void OnClosed() override;   // after the close button closed it
//   };
//
// Subclasses that override Awake, OnEnable or OnDisable call the base version. Which screens
// take taps on their object is the scene's choice: PassTapsToOnTap adds the tap area.

#include <any>
#include <string>

#include "core/MsgCenter.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class GameCtl;
class GameCtl2;

class PanelBase : public engine::Behaviour {
 public:
  PanelBase() = default;
  ENGINE_CLONEABLE(PanelBase)

  // ---- Virtual operations, in slot order ----
  // The screen's message handler; a screen ignores the types it does not know.
  virtual void OnPanelMessage(MsgCenter::Type type, const std::any& payload);
  // A tap on the screen's object: the click sound, then hidden (OnClosed does not run).
  virtual void OnTap(const engine::Gesture& gesture);
  // Runs after the close button closed the screen.
  virtual void OnClosed();
  // What OnTap does, in the player's words: the tap area's text on the text front-end.
  virtual std::string TapAction() const;
  // Whether the open screen covers what is drawn beneath it and holds its taps: a screen of
  // its own (a child of a canvas) does; a panel inside another screen (a tab, a part) does not.
  virtual bool CoversScreen() const;

  // Shows the screen's object.
  void Show();
  // Hides the screen's object; runs no hook.
  void Hide();
  // Hidden, then OnClosed: a screen closed for the player, its changes written as its close
  // button writes them.
  void Close();
  // What btnClose runs: the click sound, then Close.
  void CloseByButton();
  // A tap with no gesture record (the front-end, plot code).
  void TapPanel();
  // Makes taps on the screen's object (where no button takes them) reach OnTap.
  void PassTapsToOnTap();
  bool IsShown() const;

  // Binds btnClose (once).
  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  // Posts Chapter_Pause, and declares whether the screen covers (CoversScreen).
  void OnEnable() override;
  void OnDisable() override;

  // ---- Fields, as the scene sets them ----
  // The second mode's controller; empty in the main mode.
  engine::Ref<GameCtl2> gameCtl;
  // The main controller; empty in the second mode.
  engine::Ref<GameCtl> gameCtlN;
  // The type the screen was last opened with; kept by subclasses that open on several.
  MsgCenter::Type openType = MsgCenter::Type::None;
  // Optional.
  engine::Ref<engine::Button> btnClose;

 private:
  bool closeBound_ = false;
};

}  // namespace game
