/*
 * Plays the steps queued in plotEvent into a scrolling list of bubbles and choice panels. OnTap is
 * the driver: it runs a waiting click, shows the first step or asks the event for more, and hides
 * the box when nothing is left. A choice stays first in the queue until its button is handled,
 * while other steps leave it once taken. readyForNext gates the taps, paused holds back the
 * reveal, and pendingLine and choicePanel name what RevealPending has to grow into view.
 */
#include "core/DialogBox.h"

#include <utility>

#include "core/DialogKeys.h"
#include "core/DialogTemplates.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/GameSound.h"
#include "core/ResCache.h"
#include "core/Utils.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace game {

namespace {

constexpr const char* kViewportName = "Viewport";
constexpr const char* kContentName = "Content";
constexpr const char* kScrollbarName = "Scrollbar";
constexpr float kLineGrow = 0.3f;
constexpr float kPanelGrow = 0.4f;
constexpr float kPlacedScale = 0.7f;
constexpr float kScrollHold = 0.3f;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

DialogBox* DialogBox::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* box = root->AddComponent<DialogBox>();
  box->imgBg = root->CreateChild("imgBg");
  box->imgBg->AddComponent<engine::Image>();
  engine::Object* sv = root->CreateChild("svDialog");
  box->svDialog = sv;
  auto* rect = sv->AddComponent<engine::ScrollRect>();
  engine::Object* content = sv->CreateChild(kViewportName)->CreateChild(kContentName);
  rect->content = content;
  auto* bar = sv->CreateChild(kScrollbarName)->AddComponent<engine::Scrollbar>();
  rect->SetVerticalScrollbar(bar);
  for (const char* marker : {"tapObj", "tapObjMap", "dangBan"}) root->CreateChild(marker)->SetActive(false);
  box->tapObj = root->Find("tapObj");
  box->tapObjMap = root->Find("tapObjMap");
  box->dangBan = root->Find("dangBan");
  return box;
}

void DialogBox::RemapRefs(const engine::CloneMap& map) {
  contentRoot = map.Map(contentRoot);
  svDialog = map.Map(svDialog);
  scrollbar = map.Map(scrollbar);
  choicePanel = map.Map(choicePanel);
  pendingLine = map.Map(pendingLine);
  tapObj = map.Map(tapObj);
  tapObjMap = map.Map(tapObjMap);
  dangBan = map.Map(dangBan);
  imgBg = map.Map(imgBg);
  // The keys are bubbles and SpeakerName matches them by address, so a copy of the box needs its
  // own.
  for (auto& entry : lineSpeakers) entry.first = map.Map(entry.first);
}

void DialogBox::Awake() {
  if (ownerCtl == nullptr) ownerCtl = GameCtl::instance.Get();
  GetContentRoot();
  // Build sets no scrollbar, so it is found here by name; RevealPending does nothing until it is
  // known.
  if (!scrollbar && svDialog) {
    if (engine::Object* bar = svDialog->Find(kScrollbarName)) scrollbar = bar->GetComponent<engine::Scrollbar>();
  }
}

engine::Object* DialogBox::GetContentRoot() {
  if (!contentRoot && svDialog) {
    contentRoot = svDialog->Find(std::string(kViewportName) + "/" + kContentName);
  }
  return contentRoot.Get();
}

bool DialogBox::IsShowing() const { return GetObject() != nullptr && GetObject()->ActiveSelf(); }

void DialogBox::ShowBox() {
  if (GetObject() != nullptr) GetObject()->SetActive(true);
}

void DialogBox::HideBox() {
  // The box is its controller's chapter view; hiding the view is hiding this object.
  if (GetObject() != nullptr) GetObject()->SetActive(false);
}

void DialogBox::ScrollToEnd() {
  if (scrollbar) scrollbar->SetValue(0);
}

// A tap sets keepScrolled, and each frame then pins the view to the end, so a bubble still growing
// stays visible. With frames of 0.125 s the timer reads 0.125, 0.25 and 0.375, and the third
// frame, past 0.3, is the last to scroll.
void DialogBox::Update() {
  if (!keepScrolled) return;
  scrollTimer += engine::Time::DeltaTime();
  ScrollToEnd();
  if (scrollTimer > kScrollHold) {
    scrollTimer = 0;
    keepScrolled = false;
  }
}

// ---- Starting -------------------------------------------------------------------------

void DialogBox::StartDialog(std::shared_ptr<DialogStepSource> event) {
  pendingClick.reset();
  plotEvent = std::move(event);
  ShowBox();
  StartRoutine(OpeningRoutine());
}

// Reopens the box on the event it already has; unlike StartDialog it keeps a waiting click.
void DialogBox::OpenDialog() {
  ShowBox();
  StartRoutine(OpeningRoutine());
}

// The one-frame wait separates clearing the old bubbles from showing the first step. Both flags
// are reset because an earlier choice or pause may have left them set against it: OnTap would
// return at once, or the line would stay hidden.
engine::Routine DialogBox::OpeningRoutine() {
  Utils::DestroyChildren(GetContentRoot());
  co_await engine::NextFrame();
  paused = false;
  readyForNext = true;
  OnTap();
}

// Swaps the event without showing the box or taking a step; OpenDialog then plays it.
void DialogBox::AttachStoryTask(std::shared_ptr<DialogStepSource> task) {
  pendingClick.reset();
  plotEvent = std::move(task);
  Utils::DestroyChildren(GetContentRoot());
}

// ---- Taking steps ---------------------------------------------------------------------

void DialogBox::OnTap(const engine::Gesture& /*gesture*/) { OnTap(); }

// The loop goes round again after a click callback or a successful TryStart and leaves after one
// step, so a tap shows at most one. Take a line with onClick followed by a plain line: the first
// tap shows line one; the second runs its callback and, if that changes nothing here, shows line
// two in the same call.
void DialogBox::OnTap() {
  while (true) {
    if (ownerCtl != nullptr) ownerCtl->HideJcPanel();
    // False while a choice waits and after EndDialog. It is tested on each round because a click
    // callback may have ended the dialogue.
    if (!readyForNext) return;
    keepScrolled = true;
    if (pendingClick) {
      // Taken out before it runs: the callback may tap the box again.
      const auto line = std::exchange(pendingClick, nullptr);
      if (line->onClick) line->onClick();
      continue;
    }
    const std::shared_ptr<DialogRequestBase> step = plotEvent ? plotEvent->GetFirstStep() : nullptr;
    if (step) {
      bool remove = true;
      if (auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(step)) {
        MsgCenter::GetInstance().Post(MsgCenter::Type::Dialog_Interception, true);
        ShowLine(line);
        if (line->onClick) pendingClick = line;
      } else if (auto choice = std::dynamic_pointer_cast<ChoiceDialogRequest>(step)) {
        // Set before ShowChoices, so taps are already refused while the panel is made. The step
        // stays queued until ClearChoiceStep pops it.
        readyForNext = false;
        remove = false;
        ShowChoices(choice);
      }
      TrimOldest();
      // A listener of the interception message may have changed the queue meanwhile.
      if (remove && plotEvent && plotEvent->GetFirstStep() == step) plotEvent->PopStep();
      GameSound::Play(DialogKeys::kPageSound);
      return;
    }
    // An event that answers true must have queued something (or set a click to run);
    // one that did not would be asked forever, so it ends the dialogue instead.
    if (plotEvent && plotEvent->TryStart() && (plotEvent->GetFirstStep() || pendingClick)) continue;
    HideBox();
    MsgCenter::GetInstance().Post(MsgCenter::Type::Dialog_Interception, false);
    return;
  }
}

// Removes at most one child for each step, which keeps pace with steps that add one each.
// Detaching it first takes it out of ChildCount at once, whenever the destruction itself happens.
void DialogBox::TrimOldest() {
  engine::Object* content = GetContentRoot();
  if (content == nullptr || content->ChildCount() <= kMaxChildren) return;
  engine::Object* oldest = content->Child(0);
  oldest->SetParent(nullptr);
  engine::Object::Destroy(oldest);
}

// ---- Lines ----------------------------------------------------------------------------

void DialogBox::ShowLine(const std::shared_ptr<ConfirmDialogRequest>& line) {
  if (!line) return;
  readyForNext = true;
  const bool narration = line->speaker == DialogKeys::kNarrator;
  const bool side = line->speaker == DialogKeys::kSideHero || line->speaker == DialogKeys::kSideOther;
  const std::string_view templateName = narration ? DialogTemplates::kBubbleNarration
                                        : side    ? DialogTemplates::kBubbleSide
                                                  : DialogTemplates::kBubbleCharacter;
  engine::Object* bubble = DialogTemplates::Make(templateName, GetContentRoot());
  if (bubble == nullptr) return;
  pendingLine = bubble;
  // Drops entries whose bubble has been destroyed, as by TrimOldest, so the list does not grow
  // with the conversation.
  std::erase_if(lineSpeakers, [](const auto& entry) { return !entry.first; });
  if (!narration) lineSpeakers.emplace_back(engine::Ref<engine::Object>(bubble), line->speaker);
  if (!narration) {
    if (engine::Object* head = bubble->Find(DialogTemplates::kPortraitName)) {
      if (auto* image = head->GetComponent<engine::Image>()) {
        const engine::Sprite* sprite = ResCache::GetInstanceRes().LoadSprite(line->speaker);
        image->sprite = sprite != nullptr ? sprite->name : std::string();
      }
    }
  }
  if (auto* label = bubble->GetComponentInChildren<engine::Text>(true)) {
    label->text = line->text;
    const int length = Utils::CharCount(line->text);
    // Text within the wrap limit keeps the template's alignment. In narration the centre marker
    // wins over the length, and a kSideHero line keeps its alignment at any length.
    if (narration) {
      if (Contains(line->text, DialogKeys::kCentreMarker)) {
        label->alignment = engine::TextAnchor::MiddleCenter;
      } else if (length > kNarrationWrap) {
        label->alignment = engine::TextAnchor::UpperLeft;
      }
    } else if (line->speaker != DialogKeys::kSideHero && length > kSpeechWrap) {
      label->alignment = engine::TextAnchor::UpperLeft;
    }
    if (line->highlight) label->color = Utils::RgbColor(0, 237, 255, 1);
  }
  // While paused the bubble is parked at scale 0, since RevealPending returns without touching it.
  // Otherwise it starts at 0.7 and grows to 1.
  bubble->SetLocalScale(paused ? 0.0f : kPlacedScale);
  RevealPending();
  MsgCenter::GetInstance().Post(MsgCenter::Type::Dialog_Interception, line->intercepts);
}

// The hero's side lines give the hero's shown name when the controller has one; without it, and
// for other speakers, the raw speaker text comes back. Narration has no entry and gives an empty
// text.
std::string DialogBox::SpeakerName(const engine::Object& bubble) const {
  for (const auto& [shown, speaker] : lineSpeakers) {
    if (shown.Get() != &bubble) continue;
    if (speaker == DialogKeys::kSideHero) {
      const GameCtl* ctl = ownerCtl.Get();
      if (std::optional<std::string> hero = ctl ? ctl->HeroShownName() : std::nullopt) return *hero;
    }
    return speaker;
  }
  return {};
}

// ---- Choices --------------------------------------------------------------------------

namespace {

// What the option's button shows: its caption when it has one, else the option.
const std::string& CaptionOf(const ChoiceDialogRequest& choice, int i) {
  const size_t at = static_cast<size_t>(i);
  // The size test comes first, so captions may be shorter than options: with three options and one
  // caption, indexes 1 and 2 show the option itself.
  return at < choice.captions.size() && !choice.captions[at].empty() ? choice.captions[at] : choice.options[at];
}

}  // namespace

void DialogBox::ShowChoices(const std::shared_ptr<ChoiceDialogRequest>& choice) {
  if (!choice) return;
  int filled = 0;
  // Empty options do not count: "a", "", "b", "c" gives 3 and so the three-slot panel, whose slots
  // take options 0, 2 and 3 in turn.
  for (const std::string& option : choice->options) filled += option.empty() ? 0 : 1;
  auto buttons = std::make_shared<ChoiceButtons>();
  const int count = static_cast<int>(choice->options.size());
  // One choice at a time: a step shown again (the box woken while it waits, as after a lost
  // battle) replaces its panel instead of leaving a second one on screen.
  if (choicePanel) {
    engine::Object::Destroy(choicePanel.Get());
    choicePanel.Reset();
  }
  engine::Object* panel = DialogTemplates::Make(
      filled == 3 ? DialogTemplates::kChoicePanel3 : DialogTemplates::kChoiceList, GetContentRoot());
  if (panel == nullptr) return;
  choicePanel = panel;
  panel->SetLocalScale(0.0f);
  // A choice blocks the box's taps until chosen: from its reveal on, only its buttons take
  // them there. The screen around the box stays open (the map, the bag: a city's menu waits).
  panel->SetCovers(true, GetObject());
  if (filled == 3) {
    size_t next = 0;
    for (int i = 0; i < count; ++i) {
      const std::string& option = choice->options[static_cast<size_t>(i)];
      if (option.empty()) continue;
      engine::Object* slot = panel->Child(next++);
      auto* button = slot != nullptr ? slot->GetComponent<engine::Button>() : nullptr;
      if (button == nullptr) continue;
      buttons->push_back(button);
      const std::string tag = LabelChoiceButton(CaptionOf(*choice, i), button);
      if (choice->onChoice) {
        // i is the place in options, empty ones included, so onChoice gets the same index
        // whichever panel was used.
        button->onClick.Add([this, choice, i, buttons, tag] { OnChoiceButton(choice, i, *buttons, tag); });
      }
    }
  } else {
    for (int i = 0; i < count; ++i) {
      const std::string& option = choice->options[static_cast<size_t>(i)];
      if (option.empty()) {
        buttons->push_back(nullptr);
        continue;
      }
      engine::Object* made = DialogTemplates::Make(DialogTemplates::kChoiceButton, panel);
      auto* button = made != nullptr ? made->GetComponent<engine::Button>() : nullptr;
      if (button == nullptr) continue;
      made->SetLocalScale(1.0f);
      buttons->push_back(button);
      const std::string tag = LabelChoiceButton(CaptionOf(*choice, i), button);
      button->onClick.Add([this, choice, i, buttons, tag] { OnChoiceButton(choice, i, *buttons, tag); });
    }
  }
  RevealPending();
  MsgCenter::GetInstance().Post(MsgCenter::Type::Dialog_Interception, choice->intercepts);
}

std::string DialogBox::OptionLabel(const std::string& option) {
  if (!Contains(option, DialogKeys::kTagMarker)) return option;
  // Split at "_": the first part is the tag, the second the label (any further part is dropped).
  const size_t cut = option.find('_');
  // For a marked option shaped like a_b_c, cut is 1 and end is 3, so the label is the one
  // character at position 2, b. With no underscore at all the label is empty.
  const size_t end = cut == std::string::npos ? cut : option.find('_', cut + 1);
  return cut == std::string::npos   ? std::string()
         : end == std::string::npos ? option.substr(cut + 1)
                                    : option.substr(cut + 1, end - cut - 1);
}

// Returns nullopt for an unmarked option and leaves the label alone, which tells LabelChoiceButton
// to set the text itself. A marked one returns its tag even without a label, as the tag also
// steers OnChoiceButton.
std::optional<std::string> DialogBox::ApplyOptionTag(const std::string& option, engine::Text* label,
                                                     engine::Color blue) {
  if (!Contains(option, DialogKeys::kTagMarker)) return std::nullopt;
  const size_t cut = option.find('_');
  std::string tag = option.substr(0, cut);
  if (label != nullptr) {
    label->text = OptionLabel(option);
    if (tag == DialogKeys::kTagRed) {
      label->color = Utils::RgbColor(255, 0, 0, 1);
    } else if (tag == DialogKeys::kTagBlue) {
      label->color = blue;
    }
  }
  return tag;
}

std::string DialogBox::LabelChoiceButton(const std::string& option, engine::Button* button) {
  engine::Text* label = button != nullptr ? button->Label() : nullptr;
  if (auto tag = ApplyOptionTag(option, label, Utils::RgbColor(37, 102, 118, 1))) return *tag;
  if (label != nullptr) {
    // The label widget's nearest knob to a largest best-fit size.
    if (Contains(option, "\n")) {
      label->bestFit = true;
      label->fontSize = 28;
    }
    label->text = option;
  }
  return std::string(DialogKeys::kNoTag);
}

void DialogBox::OnChoiceButton(const std::shared_ptr<ChoiceDialogRequest>& choice, int index,
                               const ChoiceButtons& buttons, const std::string& tag) {
  GameSound::Click();
  if (!choice || !choice->onChoice) return;
  // A copy: the callback may start a new dialogue that drops the buttons' owner.
  const ChoiceButtons shown = buttons;
  const OnBtnClickPosDlg run = choice->onChoice;
  run(index, shown);
  // The choice stays open when its tag is kTagStay or isNcl is set; isNcl counts for one click
  // only.
  if (tag != DialogKeys::kTagStay && !isNcl) AdvanceAfterChoice();
  isNcl = false;
}

void DialogBox::AdvanceAfterChoice() {
  ClearChoiceStep();
  OnTap();
}

// Pops the step that OnTap left at the front and lets taps through again. This must come before
// the next OnTap, or the same choice would be shown once more.
void DialogBox::ClearChoiceStep() {
  if (plotEvent && plotEvent->GetFirstStep()) plotEvent->PopStep();
  if (choicePanel) {
    engine::Object::Destroy(choicePanel.Get());
    choicePanel.Reset();
  }
  readyForNext = true;
}

// Drops the event with the steps it still holds, without running the waiting click. Bubbles
// already shown stay in the content until the next opening clears them.
void DialogBox::EndDialog() {
  pendingClick.reset();
  if (choicePanel) {
    engine::Object::Destroy(choicePanel.Get());
    choicePanel.Reset();
  }
  plotEvent.reset();
  readyForNext = false;
  HideBox();
  MsgCenter::GetInstance().Post(MsgCenter::Type::Dialog_Interception, false);
}

// ---- Revealing, pausing and messages --------------------------------------------------

void DialogBox::RevealPending() {
  // Resume and Chapter_Continue call again once the pause is over.
  if (paused || !scrollbar) return;
  ScrollToEnd();
  if (engine::Object* line = pendingLine.Get()) {
    line->SetActive(true);
    engine::Tween::ScaleTo(line, 1.0f, kLineGrow).OnComplete([this] { ScrollToEnd(); });
    // Forgotten once its tween starts, so a later reveal does not animate it again. choicePanel
    // stays set, because ClearChoiceStep needs it to destroy the panel.
    pendingLine.Reset();
  }
  if (engine::Object* panel = choicePanel.Get()) {
    panel->SetActive(true);
    engine::Tween::ScaleTo(panel, 1.0f, kPanelGrow).OnComplete([this] { ScrollToEnd(); });
  }
}

void DialogBox::Resume() {
  // A box with no conversation left has nothing to show again.
  if (plotEvent) ShowBox();
  paused = false;
  RevealPending();
}

void DialogBox::HandleMessage(MsgCenter::Type type, const std::any& payload) {
  // The event hears every message first, whether or not the box reacts. Chapter_Continue below,
  // unlike Resume, does not show the box.
  if (plotEvent) plotEvent->OnGameMessage(type, payload);
  if (type == MsgCenter::Type::Chapter_Continue) {
    paused = false;
    RevealPending();
  } else if (type == MsgCenter::Type::Chapter_Pause) {
    paused = true;
  }
}

namespace {

// A travel task stands for the event it wraps.
std::shared_ptr<DialogStepSource> BattleEvent(const std::shared_ptr<DialogStepSource>& played) {
  // A null event or one without a target falls back to what was given, so callers need only test
  // the result.
  if (auto wrapped = played ? played->BattleEndTarget() : nullptr) return wrapped;
  return played;
}

}  // namespace

// Passes on the outcome only; the box itself neither pops a step nor closes.
void DialogBox::FinishCurrentEvent(bool won) {
  if (auto event = BattleEvent(plotEvent)) event->FinishEvent(won);
}

void DialogBox::AbandonCurrentEvent() {
  if (auto event = BattleEvent(plotEvent)) event->OnBattleAbandoned();
}

}  // namespace game
