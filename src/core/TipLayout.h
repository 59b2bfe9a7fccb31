#pragma once

// The one layer through which the game talks to the player in short tips and yes/no
// questions. Reached as GameCtl::tipLayout (and GameCtl2's).
//
//   ctl->tipLayout->ShowTip("银两不足", true);
//   ctl->tipLayout->ShowConfirm("确定花费100银两？", [&] { Buy(); return false; }, nullptr, false);
//   ctl->tipLayout->QueueTipCallback("获得新门客", [&] { Next(); return false; });
//
// Two parts on one layer: the tip part (a text with an optional title, dismissed by a
// tap) and the select part (a text with yes and no buttons). Tips that arrive while one is
// showing are appended to it. A tip text ending with CoreKeys::kTerrainMarker, or holding
// CoreKeys::kMarkMarker, shows a help button that opens the terrain or the marks layer.
//
// The layer is a scene object behaviour, shown and hidden by activating its object.
// TipLayout::Build makes the object tree with its named children (what the scene holds);
// the front-end draws it and taps the layer's object; tests read the accessors below.

#include <optional>
#include <string>
#include <vector>

#include "core/OnBtnSelectDlg.h"
#include "engine/Behaviour.h"
#include "engine/Touch.h"

namespace engine {
class Button;
class Image;
class LayoutGroup;
class Text;
}  // namespace engine

namespace game {

class TipLayout : public engine::Behaviour, public engine::TapHandler {
 public:
  enum class Align { MiddleCenter, MiddleLeft };

  // Makes the layer's object tree under parent (inactive) and returns its behaviour.
  // Children by name: imgBg, msgTipTr/{textTitle, textContent,
  // btnTip/textTip}, msgSelectTr/{<CoreKeys::kSelectTextName>, selectTip, btnY, btnN},
  // layoutYinji, layoutDixing. msgTipTr and msgSelectTr carry the vertical layout groups.
  static TipLayout* Build(engine::Object* parent, const std::string& name = "TipLayout");

  // Binds the help button to OpenTipHelp (once).
  void Awake() override;

  // ---- Tips ----
  void ShowTip(const std::string& text, bool playSound = true);
  // Shows a tip, or appends the text to the one showing (then title and sound are left alone).
  void ShowTitledTip(const std::optional<std::string>& title, const std::string& text, bool playSound);
  // Taps do not dismiss it until the layer is closed.
  void ShowStickyTip(const std::string& text);
  // Later tips leave the text unchanged until the layer is closed.
  void ShowTipKeep(const std::string& text, bool playSound = true);
  // The callback (when given) runs once when a tap closes the tip.
  void ShowTitledCallbackTip(const std::string& title, const std::string& text, OnBtnSelectDlg callback);
  // Adds the callback (when given); shows the text when the layer is hidden, else keeps it
  // to replace the tip text at the next tap.
  void QueueTipCallback(const std::string& text, OnBtnSelectDlg callback);

  // ---- Questions ----
  // Each callback may be none; one returning true keeps the layer visible after its button.
  void ShowConfirm(const std::string& text, OnBtnSelectDlg yes, OnBtnSelectDlg no, bool tapCancels);
  void ShowConfirmTexts(const std::string& text, const std::string& yesLabel, const std::string& noLabel,
                        OnBtnSelectDlg yes, OnBtnSelectDlg no, bool tapCancels);
  // What the yes and no buttons run: click sound, full close, then the answer.
  void OnYes(const OnBtnSelectDlg& answer);
  void OnNo(const OnBtnSelectDlg& answer);

  // Full: hide the whole layer. Not full: when both parts show, hide only the tip part.
  void Close(bool full);
  // The loading overlay's close: with false as Close(false); true leaves the layer as it is.
  void ShowHideLoading(bool show);
  // A tap on the layer; other screens call it to dismiss the current tip. Taps on any
  // part of the layer that no button takes arrive here through engine::Touch.
  void OnTap();
  void OnTap(const engine::Gesture& gesture) override;
  // What the next tap does, in the player's words (the text front-end shows it).
  std::string TapAction() const override;
  // The help button of the tip part.
  void OpenTipHelp();

  // ---- Lower-level steps, as the callers above use them ----
  void SetContent(const std::string& text, bool append);
  void SetTitle(const std::optional<std::string>& title);

  // ---- State read from the widgets (front-end, tests) ----
  bool IsShowing() const;
  bool IsTipShowing() const;
  bool IsSelectShowing() const;
  bool IsHelpButtonShowing() const;
  bool IsMarkHelpShowing() const;
  bool IsTerrainHelpShowing() const;
  bool IsTitleShowing() const;
  std::string TitleText() const;
  std::string ContentText() const;
  std::string SelectText() const;
  std::string HelpLabel() const;
  std::string YesLabel() const;
  std::string NoLabel() const;
  Align ContentAlign() const;
  Align SelectAlign() const;
  // Top margin of the tip part's and the select part's layout groups (the bottom is equal).
  int TipMargin() const;
  int SelectMargin() const;
  const std::optional<std::string>& PendingText() const { return pendingText; }
  size_t CloseCallbackCount() const { return closeCallbacks.size(); }

  // Margin and alignment rules by text length (characters).
  static Align AlignFor(int length);
  static int MarginFor(int length);

  // ---- Scene references (filled by Build, as the scene holds them) ----
  engine::Ref<engine::Text> textTitle;
  engine::Ref<engine::Text> textContent;
  engine::Ref<engine::Button> btnY;
  engine::Ref<engine::Button> btnN;
  engine::Ref<engine::Object> msgTipTr;
  engine::Ref<engine::Object> msgSelectTr;
  engine::Ref<engine::Image> imgBg;
  engine::Ref<engine::Text> selectTip;
  engine::Ref<engine::Button> btnTip;
  engine::Ref<engine::Text> textTip;
  engine::Ref<engine::Object> layoutYinji;
  engine::Ref<engine::Object> layoutDixing;
  engine::Ref<engine::LayoutGroup> verGroup;   // the select part's margins
  engine::Ref<engine::LayoutGroup> verGroup2;  // the tip part's margins

  // ---- Flags (as the layer keeps them) ----
  bool tapCancelsConfirm = false;
  bool tapCloses = true;
  bool contentEditable = true;

 private:
  void CoverWhileAsking();
  engine::Text* SelectLabel() const;
  void ShowLayer(bool show);

  std::vector<OnBtnSelectDlg> closeCallbacks;
  std::optional<std::string> pendingText;
  // Listener ids of this layer on btnY and btnN (0: none).
  int yesAction = 0;
  int noAction = 0;
  bool bound_ = false;
};

}  // namespace game
