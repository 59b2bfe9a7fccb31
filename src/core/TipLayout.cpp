/*
 * Shows tips and yes/no questions on one layer by switching its parts on and off and rewriting
 * their texts. The tip methods end in ShowTitledTip, which starts a fresh tip on a hidden layer
 * and appends on a visible one; both question methods go through ShowConfirm. OnTap works off what
 * is waiting one step at a time: help layer, pending text, then closing and the stored callbacks.
 * Close also restores tapCloses and contentEditable, which the sticky and keep variants turn off.
 * What is showing is read back from the objects' active flags, not kept separately.
 */
#include "core/TipLayout.h"

#include <type_traits>
#include <utility>

#include "core/CoreKeys.h"
#include "core/GameSound.h"
#include "core/SceneBuild.h"
#include "core/Utils.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Text.h"

namespace game {

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The size test must come first: for a text shorter than the suffix the unsigned subtraction
  // would wrap and substr would throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

engine::TextAnchor AnchorOf(TipLayout::Align a) {
  return a == TipLayout::Align::MiddleCenter ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft;
}

TipLayout::Align AlignOf(const engine::Text* t) {
  // A missing label and any anchor other than MiddleLeft both read as MiddleCenter.
  return t != nullptr && t->alignment == engine::TextAnchor::MiddleLeft ? TipLayout::Align::MiddleLeft
                                                                        : TipLayout::Align::MiddleCenter;
}

void SetMargins(engine::LayoutGroup* group, int margin) {
  if (group == nullptr) return;
  group->padding.top = margin;
  group->padding.bottom = margin;
}

template <class T>
bool Showing(const engine::Ref<T>& ref) {
  // A null reference, or a component without an object, counts as not showing. The branch is
  // chosen at compile time, so engine::Object itself needs no GetObject.
  const T* p = ref.Get();
  if (p == nullptr) return false;
  if constexpr (std::is_same_v<T, engine::Object>) {
    return p->ActiveSelf();
  } else {
    return p->GetObject() != nullptr && p->GetObject()->ActiveSelf();
  }
}

template <class T>
void Show(const engine::Ref<T>& ref, bool show) {
  T* p = ref.Get();
  if (p == nullptr) return;
  if constexpr (std::is_same_v<T, engine::Object>) {
    p->SetActive(show);
  } else if (p->GetObject() != nullptr) {
    p->GetObject()->SetActive(show);
  }
}

}  // namespace

TipLayout* TipLayout::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* tip = root->AddComponent<TipLayout>();

  tip->imgBg = root->CreateChild("imgBg")->AddComponent<engine::Image>();

  engine::Object* tipPart = root->CreateChild("msgTipTr");
  tip->msgTipTr = tipPart;
  tip->verGroup2 = tipPart->AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Kind::Vertical);
  tip->textTitle = AddLabel(tipPart, "textTitle");
  tip->textContent = AddLabel(tipPart, "textContent");
  engine::Object* help = tipPart->CreateChild("btnTip");
  tip->btnTip = help->AddComponent<engine::Button>();
  tip->textTip = AddLabel(help, "textTip");

  engine::Object* selectPart = root->CreateChild("msgSelectTr");
  tip->msgSelectTr = selectPart;
  tip->verGroup = selectPart->AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Kind::Vertical);
  // No member keeps this label; SelectLabel finds it by name, so both places must use the same
  // constant.
  AddLabel(selectPart, std::string(CoreKeys::kSelectTextName));
  tip->selectTip = AddLabel(selectPart, "selectTip");
  tip->btnY = AddButton(selectPart, "btnY", "", {.captionOnChild = true});
  tip->btnN = AddButton(selectPart, "btnN", "", {.captionOnChild = true});

  tip->layoutYinji = root->CreateChild("layoutYinji");
  tip->layoutDixing = root->CreateChild("layoutDixing");
  // Each part has its own active flag besides the root's. The show methods do not hide the two
  // help layers, so one left active here would appear with the first tip and take its first tap.
  for (engine::Object* part :
       {tipPart, selectPart, tip->selectTip->GetObject(), help, tip->layoutYinji.Get(), tip->layoutDixing.Get()}) {
    part->SetActive(false);
  }
  return tip;
}

void TipLayout::Awake() {
  if (bound_) return;
  bound_ = true;
  if (btnTip) btnTip->onClick.Add([this] { OpenTipHelp(); });
}

void TipLayout::OnTap(const engine::Gesture& /*gesture*/) { OnTap(); }

// Follows the steps of OnTap, so the text front-end tells what the next tap will do.
std::string TipLayout::TapAction() const {
  if (IsMarkHelpShowing() || IsTerrainHelpShowing()) return "关闭说明";
  if (pendingText) return "继续";
  if (!tapCloses) return "请稍候";
  if (IsTipShowing()) return "关闭提示";
  if (tapCancelsConfirm) return "关闭";
  return "请选择";
}

// ---- Rules ----------------------------------------------------------------------------

TipLayout::Align TipLayout::AlignFor(int length) { return length < 12 ? Align::MiddleCenter : Align::MiddleLeft; }

// Longer texts get wider margins, and the limits are exclusive: 60 characters give 40, 61 to 100
// give 60, and 101 give 80.
int TipLayout::MarginFor(int length) {
  if (length > 100) return 80;
  if (length > 60) return 60;
  return 40;
}

// ---- State ----------------------------------------------------------------------------

engine::Text* TipLayout::SelectLabel() const {
  if (!msgSelectTr) return nullptr;
  engine::Object* o = msgSelectTr->Find(CoreKeys::kSelectTextName);
  return o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
}

void TipLayout::ShowLayer(bool show) {
  if (GetObject() != nullptr) GetObject()->SetActive(show);
}

bool TipLayout::IsShowing() const { return GetObject() != nullptr && GetObject()->ActiveSelf(); }
bool TipLayout::IsTipShowing() const { return Showing(msgTipTr); }
bool TipLayout::IsSelectShowing() const { return Showing(msgSelectTr); }
bool TipLayout::IsHelpButtonShowing() const { return Showing(btnTip); }
bool TipLayout::IsMarkHelpShowing() const { return Showing(layoutYinji); }
bool TipLayout::IsTerrainHelpShowing() const { return Showing(layoutDixing); }
bool TipLayout::IsTitleShowing() const { return Showing(textTitle); }
std::string TipLayout::TitleText() const { return textTitle ? textTitle->text : std::string(); }
std::string TipLayout::ContentText() const { return textContent ? textContent->text : std::string(); }
std::string TipLayout::SelectText() const {
  const engine::Text* t = SelectLabel();
  return t != nullptr ? t->text : std::string();
}
std::string TipLayout::HelpLabel() const { return textTip ? textTip->text : std::string(); }
std::string TipLayout::YesLabel() const {
  const engine::Text* t = btnY ? btnY->Label() : nullptr;
  return t != nullptr ? t->text : std::string();
}
std::string TipLayout::NoLabel() const {
  const engine::Text* t = btnN ? btnN->Label() : nullptr;
  return t != nullptr ? t->text : std::string();
}
TipLayout::Align TipLayout::ContentAlign() const { return AlignOf(textContent.Get()); }
TipLayout::Align TipLayout::SelectAlign() const { return AlignOf(SelectLabel()); }
int TipLayout::TipMargin() const { return verGroup2 ? verGroup2->padding.top : 0; }
int TipLayout::SelectMargin() const { return verGroup ? verGroup->padding.top : 0; }

// ---- Tips -----------------------------------------------------------------------------

// A question on the layer's backdrop: answered (or tapped away) before anything beneath the
// layer takes a tap. A tip alone covers nothing.
void TipLayout::CoverWhileAsking() {
  // Reads the select part's current state, so callers switch msgSelectTr first and call this
  // afterwards.
  if (engine::Object* o = GetObject()) o->SetCovers(IsSelectShowing());
}

void TipLayout::ShowTip(const std::string& text, bool playSound) { ShowTitledTip(std::nullopt, text, playSound); }

void TipLayout::ShowTitledTip(const std::optional<std::string>& title, const std::string& text, bool playSound) {
  std::string shown = text;
  // The terrain marker counts only at the very end and is cut off before display; the mark marker
  // counts anywhere and stays in the text. A text with both gets the terrain help. This runs for
  // appended texts too, so the help button follows the latest one.
  if (EndsWith(shown, CoreKeys::kTerrainMarker)) {
    shown.resize(shown.size() - CoreKeys::kTerrainMarker.size());
    Show(btnTip, true);
    if (textTip) textTip->text = std::string(CoreKeys::kTerrainHelpLabel);
  } else if (shown.find(CoreKeys::kMarkMarker) != std::string::npos) {
    Show(btnTip, true);
    if (textTip) textTip->text = std::string(CoreKeys::kMarkHelpLabel);
  } else {
    Show(btnTip, false);
  }

  if (!IsShowing()) {
    if (playSound) GameSound::Play(CoreKeys::kTipSound);
    Show(msgSelectTr, false);
    CoverWhileAsking();
    Show(msgTipTr, true);
    ShowLayer(true);
    SetTitle(title);
    SetContent(shown, false);
  } else {
    SetContent(shown, true);
  }
}

void TipLayout::ShowStickyTip(const std::string& text) {
  // Close sets the flag back. When the text is appended to a tip already showing, that whole tip
  // becomes sticky.
  tapCloses = false;
  ShowTitledTip(std::nullopt, text, false);
}

void TipLayout::ShowTipKeep(const std::string& text, bool playSound) {
  ShowTitledTip(std::nullopt, text, playSound);
  // Must follow the call above: SetContent checks this flag, so clearing it earlier would keep
  // this tip's own text out.
  contentEditable = false;
}

void TipLayout::ShowTitledCallbackTip(const std::string& title, const std::string& text, OnBtnSelectDlg callback) {
  // Stored even when the text is only appended to a showing tip; the callback then runs at the tap
  // that closes the combined tip.
  if (callback) closeCallbacks.push_back(std::move(callback));
  ShowTitledTip(title, text, true);
}

void TipLayout::QueueTipCallback(const std::string& text, OnBtnSelectDlg callback) {
  // Callbacks pile up while only the last pending text survives. Queue A on a hidden layer, then B
  // and C: the first tap replaces A's text with C's, the second closes the tip and runs the
  // callbacks of A, B and C in that order.
  if (callback) closeCallbacks.push_back(std::move(callback));
  if (!IsShowing()) {
    ShowTip(text, true);
  } else {
    pendingText = text;  // a later call replaces an earlier pending text
  }
}

void TipLayout::SetContent(const std::string& text, bool append) {
  if (!textContent) return;
  if (contentEditable) {
    if (append) {
      textContent->text += std::string(CoreKeys::kTipSeparator) + text;
    } else {
      textContent->text = text;
    }
  }
  // Measures the whole label after the change, not just the new part. Two 8-character tips are
  // centred one by one, but joined they reach at least 16 and turn left-aligned, since centring
  // stops at 12.
  const int length = Utils::CharCount(textContent->text);
  textContent->alignment = AnchorOf(AlignFor(length));
  SetMargins(verGroup2.Get(), MarginFor(length));
}

void TipLayout::SetTitle(const std::optional<std::string>& title) {
  // Without a title the label is only hidden; its old text stays and TitleText still returns it.
  if (title && textTitle) textTitle->text = *title;
  Show(textTitle, title.has_value());
}

// ---- Questions ------------------------------------------------------------------------

void TipLayout::ShowConfirm(const std::string& text, OnBtnSelectDlg yes, OnBtnSelectDlg no, bool tapCancels) {
  // Stays in force until the next question sets it; Close does not reset it.
  tapCancelsConfirm = tapCancels;
  ShowLayer(true);
  Show(msgTipTr, false);
  Show(msgSelectTr, true);
  CoverWhileAsking();
  // Default captions are written each time because ShowConfirmTexts may have left others on the
  // same buttons.
  if (btnY && btnY->Label() != nullptr) btnY->Label()->text = std::string(CoreKeys::kYesLabel);
  if (btnN && btnN->Label() != nullptr) btnN->Label()->text = std::string(CoreKeys::kNoLabel);
  const int length = Utils::CharCount(text);
  SetMargins(verGroup.Get(), MarginFor(length));
  if (engine::Text* label = SelectLabel()) {
    label->text = text;
    label->alignment = AnchorOf(AlignFor(length));
  }
  // Exactly one listener of this layer per button: the new answers replace the old.
  if (btnY) {
    if (yesAction != 0) btnY->onClick.Remove(yesAction);
    yesAction = btnY->onClick.Add([this, yes = std::move(yes)] { OnYes(yes); });
  }
  if (btnN) {
    if (noAction != 0) btnN->onClick.Remove(noAction);
    noAction = btnN->onClick.Add([this, no = std::move(no)] { OnNo(no); });
  }
}

void TipLayout::ShowConfirmTexts(const std::string& text, const std::string& yesLabel, const std::string& noLabel,
                                 OnBtnSelectDlg yes, OnBtnSelectDlg no, bool tapCancels) {
  ShowConfirm(text, std::move(yes), std::move(no), tapCancels);
  // Has to come after ShowConfirm, which writes the default captions.
  if (btnY && btnY->Label() != nullptr) btnY->Label()->text = yesLabel;
  if (btnN && btnN->Label() != nullptr) btnN->Label()->text = noLabel;
}

void TipLayout::OnYes(const OnBtnSelectDlg& answer) {
  // A copy: the answer may open a new question, which replaces the listener holding it.
  const OnBtnSelectDlg run = answer;
  GameSound::Click();
  // Closing before the answer runs lets the answer open a new tip or question; closing afterwards
  // would hide it again.
  Close(true);
  // Close has hidden both parts, so a true result brings back the layer with just what the answer
  // itself has shown.
  if (run && run()) ShowLayer(true);
}

void TipLayout::OnNo(const OnBtnSelectDlg& answer) {
  // Copied for the same reason as in OnYes: btnN's listener owns the answer, and a new ShowConfirm
  // removes that listener.
  const OnBtnSelectDlg run = answer;
  GameSound::Click();
  Close(true);
  if (run && run()) ShowLayer(true);
}

// ---- Closing and taps -----------------------------------------------------------------

void TipLayout::Close(bool full) {
  // Reset on a partial close as well, so a sticky or locked tip loses that state even if the
  // question stays.
  tapCloses = true;
  contentEditable = true;
  if (!full && IsTipShowing() && IsSelectShowing()) {
    // The question remains, so the layer goes on covering what lies beneath and CoverWhileAsking
    // is not needed.
    Show(msgTipTr, false);
    return;
  }
  ShowLayer(false);
  Show(msgTipTr, false);
  Show(msgSelectTr, false);
  CoverWhileAsking();
  Show(selectTip, false);
}

void TipLayout::ShowHideLoading(bool show) {
  if (!show) Close(false);
}

void TipLayout::OnTap() {
  // The order of these steps is mirrored in TapAction; change both together or the announced
  // action will differ from the real one. The help layers come first, so closing one leaves the
  // tip, its pending text and its callbacks untouched.
  if (IsMarkHelpShowing()) {
    Show(layoutYinji, false);
    return;
  }
  if (IsTerrainHelpShowing()) {
    Show(layoutDixing, false);
    return;
  }
  // Checked before tapCloses, so a pending text replaces even a sticky tip.
  if (pendingText) {
    // As it stands: no separator, no new layout, contentEditable not consulted.
    if (textContent) textContent->text = *pendingText;
    pendingText.reset();
    return;
  }
  // Returning here also holds back the callbacks: they wait until a tap finds tapCloses true
  // again.
  if (!tapCloses) return;
  // Closes before the callbacks run, so a tip shown by a callback on the hidden layer starts fresh
  // instead of being appended to the old text.
  if (IsTipShowing() || tapCancelsConfirm) Close(false);
  if (!closeCallbacks.empty()) {
    // Taken out first: a callback that queues another one keeps it for the next tip.
    std::vector<OnBtnSelectDlg> run;
    run.swap(closeCallbacks);
    // The results are ignored, unlike those of the yes and no answers. No entry is empty, as both
    // places that add one test it first.
    for (auto& callback : run) callback();
  }
}

void TipLayout::OpenTipHelp() {
  // The button's caption doubles as the record of which help applies. ShowTitledTip must write
  // exactly these constants; with any other caption the click does nothing.
  const std::string label = HelpLabel();
  if (label == CoreKeys::kMarkHelpLabel) {
    Show(layoutYinji, true);
  } else if (label == CoreKeys::kTerrainHelpLabel) {
    Show(layoutDixing, true);
  }
}

}  // namespace game
