#pragma once

// The chapter view: the scrolling box in which plot events play their dialogue. The box
// takes one step of its event's queue per tap (a line as a speech bubble, a choice as a row
// of buttons), runs a shown line's click callback at the next tap, and asks the event for
// more when the queue runs dry. While a screen is open (Chapter_Pause .. Chapter_Continue)
// new bubbles wait at scale 0. Task cards (offers with accept, details and decline) are
// shown in the same box outside the queue.
//
//   DialogTemplates::Register();
//   DialogBox* box = DialogBox::Build(canvas);           // the named tree, hidden
//   box->StartDialog(event);                              // first step one frame later
//   engine::Touch::TapPath("Canvas/DialogBox/imgBg");     // the next step
//
// Both controllers hold the box as chapterView and pass it every message (HandleMessage).

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ChoiceDialogRequest.h"
#include "core/ConfirmDialogRequest.h"
#include "core/DialogStepSource.h"
#include "core/MsgCenter.h"
#include "core/TaskCardOffer.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

namespace engine {
class Button;
class Scrollbar;
class Text;
}  // namespace engine

namespace game {

class GameCtl;

class DialogBox : public engine::Behaviour, public engine::TapHandler {
 public:
  ENGINE_CLONEABLE(DialogBox)

  // Children kept under contentRoot after each queued step.
  static constexpr size_t kMaxChildren = 10;
  // Longer lines are set upper-left.
  static constexpr int kNarrationWrap = 17;
  static constexpr int kSpeechWrap = 15;

  // Makes the box's tree under parent (inactive): imgBg, svDialog/{Viewport/Content,
  // Scrollbar}, tapObj, tapObjMap, dangBan. Taps anywhere on it that no button takes
  // arrive at OnTap.
  static DialogBox* Build(engine::Object* parent, const std::string& name = "DialogBox");

  // A tagged option ("#红_快走") is a coloured note: labels it with the text after the tag,
  // red or `blue` by tag, and gives the tag; an untagged option gives none and leaves the label.
  // The text a button of the option shows: a tagged option's label part, else the option.
  static std::string OptionLabel(const std::string& option);
  static std::optional<std::string> ApplyOptionTag(const std::string& option, engine::Text* label, engine::Color blue);

  // Finds ownerCtl, contentRoot and scrollbar.
  void Awake() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // ---- Playing ----
  void StartDialog(std::shared_ptr<DialogStepSource> event);
  void StartEvent(std::shared_ptr<DialogStepSource> event) { StartDialog(std::move(event)); }
  void OpenDialog();
  // Plays the battle's story task from now on; empties the box, shows nothing.
  void AttachStoryTask(std::shared_ptr<DialogStepSource> task);
  // Takes the next step (a tap on the box, or plot code).
  void OnTap();
  void OnTap(const engine::Gesture& gesture) override;
  // One line at once; events call it directly too (not trimmed).
  void ShowLine(const std::shared_ptr<ConfirmDialogRequest>& line);
  void ShowChoices(const std::shared_ptr<ChoiceDialogRequest>& choice);
  // ClearChoiceStep, then OnTap. Skip is the same entry under the events' name.
  void AdvanceAfterChoice();
  void Skip() { AdvanceAfterChoice(); }
  // Drops the head step, destroys the choice panel, lets taps through again.
  void ClearChoiceStep();
  // Ends the whole dialogue (the tidy-up after a battle): the shown choice and any waiting
  // line callback are dropped, the event is let go, the box hides and Dialog_Interception
  // false is posted, as when an event runs out of steps.
  void EndDialog();
  // Shows the box, lifts the pause, reveals.
  void Resume();
  void FinishDialog() { Resume(); }
  // The event first, then the box's own pause and resume.
  void HandleMessage(MsgCenter::Type type, const std::any& payload);
  void OnDialogMessage(MsgCenter::Type type, const std::any& payload) { HandleMessage(type, payload); }
  // The battle of the played event ended; a travel task finishes the event it wraps.
  void FinishCurrentEvent(bool won);
  // The battle of the played event ended without an outcome (the same event as above).
  void AbandonCurrentEvent();

  // ---- Choices ----
  // Labels the button (a tagged option shows its label in the tag's colour); the tag.
  std::string LabelChoiceButton(const std::string& option, engine::Button* button);
  void OnChoiceButton(const std::shared_ptr<ChoiceDialogRequest>& choice, int index, const ChoiceButtons& buttons,
                      const std::string& tag);
  // Grows the newest bubble and the choice panel in (not while paused).
  void RevealPending();

  // ---- Task cards (DialogBoxTaskCards.cpp) ----
  engine::Object* ShowTaskDialog(const TaskCardOffer& offer);
  void BindTaskOption(engine::Object* card, int index, const std::shared_ptr<const TaskCardOffer>& offer,
                      ChoiceButtons& buttons, engine::Button* button);
  void TaskOptionClicked(engine::Object* card, const std::string& option, const TaskCardOffer& offer);
  // Shrinks the card away; then destroys it and hides the box.
  void CloseTaskCard(engine::Object* card);
  engine::Object* GetContentRoot();

  // ---- State read by tests and the front-end ----
  bool IsShowing() const;
  // The name shown over a line's bubble: the hero's own for the hero's lines, the speaker
  // text for anyone else's; empty for narration and for anything that is not a shown line.
  std::string SpeakerName(const engine::Object& bubble) const;
  std::shared_ptr<DialogStepSource> PlayedEvent() const { return plotEvent; }

  // ---- Fields, as the scene holds them ----
  engine::Ref<engine::Object> contentRoot;
  bool keepScrolled = false;
  engine::Ref<engine::Object> svDialog;
  engine::Ref<engine::Scrollbar> scrollbar;
  engine::Ref<engine::Object> choicePanel;
  engine::Ref<engine::Object> pendingLine;
  engine::Ref<GameCtl> ownerCtl;
  std::shared_ptr<DialogStepSource> plotEvent;
  bool readyForNext = false;
  // The speaker of each line still shown (at most kMaxChildren live ones).
  std::vector<std::pair<engine::Ref<engine::Object>, std::string>> lineSpeakers;
  float scrollTimer = 0;
  bool paused = false;
  bool isNcl = false;
  std::shared_ptr<ConfirmDialogRequest> pendingClick;
  // Driven by the scene, not by the box.
  engine::Ref<engine::Object> tapObj;
  engine::Ref<engine::Object> tapObjMap;
  engine::Ref<engine::Object> dangBan;
  engine::Ref<engine::Object> imgBg;

 private:
  engine::Routine OpeningRoutine();
  void ShowBox();
  void HideBox();
  void ScrollToEnd();
  void TrimOldest();
};

}  // namespace game
