#pragma once

// Base of every scripted event. An event shows nothing itself: it queues steps (lines and
// choices) that the chapter view (DialogBox) plays one per tap, and reacts through the
// callbacks on those steps. A child event shares the step queue of its parent, so a chain
// of events plays as one conversation; steps always go in through the root's cursor.
//
//   auto ev = std::make_shared<game::PlotEvent>(ctl, nullptr);
//   ev->AddDialogueLine("旁白", "城门紧闭。", [ev] { ev->AddDialogueLine("主角", "只好绕路。"); });
//   ev->AddChoiceStep({"进城", "离开"})->onChoice = [](int i, const game::ChoiceButtons&) { ... };
//   ctl->chapterView->StartDialog(ev);

#include <any>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ChoiceDialogRequest.h"
#include "core/ConfirmDialogRequest.h"
#include "core/DialogRequestBase.h"
#include "core/MsgCenter.h"
#include "engine/Ref.h"

namespace game {

class DialogBox;
class GameCtl;

class PlotEvent : public std::enable_shared_from_this<PlotEvent> {
 public:
  using StepQueue = std::list<std::shared_ptr<DialogRequestBase>>;
  enum class BtlTypeTY : int { None = 0, CX = 1 };

  // An event of no controller yet (set gameCtl and chapterView before it plays).
  PlotEvent();
  // Takes the controller's chapter view; with a parent, shares the parent's queue.
  PlotEvent(GameCtl* ctl, std::shared_ptr<PlotEvent> parentEvent);
  virtual ~PlotEvent() = default;
  PlotEvent(const PlotEvent&) = delete;
  PlotEvent& operator=(const PlotEvent&) = delete;

  // ---- Virtual operations, in slot order (the ones the chapter view uses so far) ----
  // Queues a choice of three random lines of the line pools; nothing without a pool.
  virtual void ShowRandomChoices();
  // Asked when the queue ran dry: true when more steps were queued. The base queues its
  // random choices and answers false.
  virtual bool TryStart();
  // Every message the chapter view receives; empty in the base.
  virtual void OnGameMessage(MsgCenter::Type type, const std::any& payload);
  // A battle of this event ended (won: in the player's favour).
  virtual void FinishEvent(bool won);
  // A city action picked from the random choices; the city actions complete it.
  virtual void HandleCityAction(const std::string& action, int amount);

  // ---- Steps ----
  // On the root of the chain; the returned step takes callbacks.
  std::shared_ptr<ConfirmDialogRequest> AddDialogueLine(const std::string& speaker, const std::string& text,
                                                        OnDailogClickDlg onClick = nullptr);
  // On the root; a choice whose first option is the leave option posts no interception.
  std::shared_ptr<ChoiceDialogRequest> AddChoiceStep(const std::vector<std::string>& options);
  // After the cursor (at the front when there is none); the cursor moves to the new step.
  void InsertStep(std::shared_ptr<DialogRequestBase> step);
  // The head step, or null; changes nothing.
  std::shared_ptr<DialogRequestBase> GetFirstStep() const;
  // Removes the head step; the cursor moves to the new head (none when empty).
  void PopStep();
  // Shows a line in the chapter view at once, outside the queue.
  std::shared_ptr<ConfirmDialogRequest> ShowLineNow(const std::string& speaker, const std::string& text);
  // The story of the event's city begins.
  void AddCityIntro();

  // The event without a parent at the top of this one's chain.
  PlotEvent* Root();
  const std::shared_ptr<StepQueue>& GetStepQueue() const { return stepQueue; }
  size_t StepCount() const { return stepQueue->size(); }

  // Reads the pressed option ("action×3": action and amount) and runs the city action.
  void OnRandomChoicePicked(int index, const ChoiceButtons& buttons);

  // Between an action and its amount in a random option.
  static constexpr std::string_view kAmountSeparator = "×";
  static constexpr std::string_view kWonLine = "此战告捷，声名远扬。";
  static constexpr std::string_view kLostLine = "胜败乃兵家常事，来日再战。";

  // The fixed key the event was made for (PlotTrigger).
  std::string key;
  engine::Ref<GameCtl> gameCtl;
  engine::Ref<DialogBox> chapterView;
  // Weak: a parent may own its child (a travel task its wrapped event), and the queue is
  // shared on its own.
  std::weak_ptr<PlotEvent> parent;
  // One pool of option lines per stage.
  std::vector<std::vector<std::string>> linePools;
  // Set by a city battle, read and reset by FinishEvent.
  BtlTypeTY battleMark = BtlTypeTY::None;

 protected:
  std::shared_ptr<StepQueue> stepQueue;
  std::optional<StepQueue::iterator> cursor;
};

}  // namespace game
