#include "core/TipLayout.h"

#include <utility>

#include "core/CoreKeys.h"
#include "core/GameSound.h"
#include "core/Utils.h"

namespace game {

namespace {
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
}  // namespace

TipLayout* TipLayout::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* tip = root->AddComponent<TipLayout>();
  tip->imgBg = root->CreateChild("imgBg");
  engine::Object* tipPart = root->CreateChild("msgTipTr");
  tip->msgTipTr = tipPart;
  tip->textTitle = tipPart->CreateChild("textTitle");
  tip->textContent = tipPart->CreateChild("textContent");
  engine::Object* help = tipPart->CreateChild("btnTip");
  tip->btnTip = help;
  tip->textTip = help->CreateChild("textTip");
  engine::Object* selectPart = root->CreateChild("msgSelectTr");
  tip->msgSelectTr = selectPart;
  selectPart->CreateChild(std::string(CoreKeys::kSelectTextName));
  tip->selectTip = selectPart->CreateChild("selectTip");
  tip->btnY = selectPart->CreateChild("btnY");
  tip->btnN = selectPart->CreateChild("btnN");
  tip->layoutYinji = root->CreateChild("layoutYinji");
  tip->layoutDixing = root->CreateChild("layoutDixing");
  for (auto* part : {tipPart, selectPart, tip->selectTip.Get(), help, tip->layoutYinji.Get(),
                     tip->layoutDixing.Get()}) {
    part->SetActive(false);
  }
  return tip;
}

// ---- Rules ----------------------------------------------------------------------------

TipLayout::Align TipLayout::AlignFor(int length) { return length < 12 ? Align::MiddleCenter : Align::MiddleLeft; }

int TipLayout::MarginFor(int length) {
  if (length > 100) return 80;
  if (length > 60) return 60;
  return 40;
}

// ---- Parts ----------------------------------------------------------------------------

bool TipLayout::Showing(const engine::Ref<engine::Object>& part) { return part && part->ActiveSelf(); }

void TipLayout::ShowPart(const engine::Ref<engine::Object>& part, bool show) {
  if (part) part->SetActive(show);
}

bool TipLayout::IsShowing() const {
  const engine::Object* o = GetObject();
  return o != nullptr && o->ActiveSelf();
}
bool TipLayout::IsTipShowing() const { return Showing(msgTipTr); }
bool TipLayout::IsSelectShowing() const { return Showing(msgSelectTr); }
bool TipLayout::IsHelpButtonShowing() const { return Showing(btnTip); }
bool TipLayout::IsMarkHelpShowing() const { return Showing(layoutYinji); }
bool TipLayout::IsTerrainHelpShowing() const { return Showing(layoutDixing); }
bool TipLayout::IsTitleShowing() const { return Showing(textTitle); }

// ---- Tips -----------------------------------------------------------------------------

void TipLayout::ShowTip(const std::string& text, bool playSound) { ShowTitledTip(std::nullopt, text, playSound); }

void TipLayout::ShowTitledTip(const std::optional<std::string>& title, const std::string& text, bool playSound) {
  std::string shown = text;
  if (EndsWith(shown, CoreKeys::kTerrainMarker)) {
    shown.resize(shown.size() - CoreKeys::kTerrainMarker.size());
    ShowPart(btnTip, true);
    helpLabel_ = std::string(CoreKeys::kTerrainHelpLabel);
  } else if (shown.find(CoreKeys::kMarkMarker) != std::string::npos) {
    ShowPart(btnTip, true);
    helpLabel_ = std::string(CoreKeys::kMarkHelpLabel);
  } else {
    ShowPart(btnTip, false);
  }

  if (!IsShowing()) {
    if (playSound) GameSound::Play(CoreKeys::kTipSound);
    ShowPart(msgSelectTr, false);
    ShowPart(msgTipTr, true);
    if (GetObject() != nullptr) GetObject()->SetActive(true);
    SetTitle(title);
    SetContent(shown, false);
  } else {
    SetContent(shown, true);
  }
}

void TipLayout::ShowStickyTip(const std::string& text) {
  tapCloses = false;
  ShowTitledTip(std::nullopt, text, false);
}

void TipLayout::ShowTipKeep(const std::string& text, bool playSound) {
  ShowTitledTip(std::nullopt, text, playSound);
  contentEditable = false;
}

void TipLayout::ShowTitledCallbackTip(const std::string& title, const std::string& text, OnBtnSelectDlg callback) {
  if (callback) closeCallbacks.push_back(std::move(callback));
  ShowTitledTip(title, text, true);
}

void TipLayout::QueueTipCallback(const std::string& text, OnBtnSelectDlg callback) {
  if (callback) closeCallbacks.push_back(std::move(callback));
  if (!IsShowing()) {
    ShowTip(text, true);
  } else {
    pendingText = text;
  }
}

void TipLayout::SetContent(const std::string& text, bool append) {
  if (contentEditable) {
    if (append) {
      contentText_ += std::string(CoreKeys::kTipSeparator) + text;
    } else {
      contentText_ = text;
    }
  }
  const int length = Utils::CharCount(contentText_);
  contentAlign_ = AlignFor(length);
  tipMargin_ = MarginFor(length);
  Relayout();
}

void TipLayout::SetTitle(const std::optional<std::string>& title) {
  if (title) titleText_ = *title;
  ShowPart(textTitle, title.has_value());
}

// ---- Questions ------------------------------------------------------------------------

void TipLayout::ShowConfirm(const std::string& text, OnBtnSelectDlg yes, OnBtnSelectDlg no, bool tapCancels) {
  tapCancelsConfirm = tapCancels;
  if (GetObject() != nullptr) GetObject()->SetActive(true);
  ShowPart(msgTipTr, false);
  ShowPart(msgSelectTr, true);
  yesLabel_ = std::string(CoreKeys::kYesLabel);
  noLabel_ = std::string(CoreKeys::kNoLabel);
  const int length = Utils::CharCount(text);
  selectMargin_ = MarginFor(length);
  selectText_ = text;
  selectAlign_ = AlignFor(length);
  // One listener per button: the new answers replace the previous ones.
  yesAction = std::move(yes);
  noAction = std::move(no);
  Relayout();
}

void TipLayout::ShowConfirmTexts(const std::string& text, const std::string& yesLabel, const std::string& noLabel,
                                 OnBtnSelectDlg yes, OnBtnSelectDlg no, bool tapCancels) {
  ShowConfirm(text, std::move(yes), std::move(no), tapCancels);
  yesLabel_ = yesLabel;
  noLabel_ = noLabel;
  Relayout();
}

void TipLayout::PressYes() {
  // A copy: the answer may open a new question, which replaces yesAction.
  OnBtnSelectDlg answer = yesAction;
  GameSound::Click();
  Close(true);
  if (answer && answer() && GetObject() != nullptr) GetObject()->SetActive(true);
}

void TipLayout::PressNo() {
  OnBtnSelectDlg answer = noAction;
  GameSound::Click();
  Close(true);
  if (answer && answer() && GetObject() != nullptr) GetObject()->SetActive(true);
}

// ---- Closing and taps -----------------------------------------------------------------

void TipLayout::Close(bool full) {
  tapCloses = true;
  contentEditable = true;
  if (!full && IsTipShowing() && IsSelectShowing()) {
    ShowPart(msgTipTr, false);
    return;
  }
  if (GetObject() != nullptr) GetObject()->SetActive(false);
  ShowPart(msgTipTr, false);
  ShowPart(msgSelectTr, false);
  ShowPart(selectTip, false);
}

void TipLayout::OnTap() {
  if (IsMarkHelpShowing()) {
    ShowPart(layoutYinji, false);
    return;
  }
  if (IsTerrainHelpShowing()) {
    ShowPart(layoutDixing, false);
    return;
  }
  if (pendingText) {
    // Shown as it stands: no separator, no new layout, contentEditable not consulted.
    contentText_ = *pendingText;
    pendingText.reset();
    Relayout();
    return;
  }
  if (!tapCloses) return;
  if (IsTipShowing() || tapCancelsConfirm) Close(false);
  if (!closeCallbacks.empty()) {
    // Taken out first: a callback that queues another one keeps it for the next tip.
    std::vector<OnBtnSelectDlg> run;
    run.swap(closeCallbacks);
    for (auto& callback : run) callback();
  }
}

void TipLayout::OpenTipHelp() {
  if (helpLabel_ == CoreKeys::kMarkHelpLabel) {
    ShowPart(layoutYinji, true);
  } else if (helpLabel_ == CoreKeys::kTerrainHelpLabel) {
    ShowPart(layoutDixing, true);
  }
}

void TipLayout::Relayout() {
  // The widgets follow the state here once the scene's labels and layout groups exist.
}

}  // namespace game
