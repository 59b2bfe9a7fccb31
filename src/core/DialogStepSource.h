#pragma once

// What the dialogue box asks of the conversation it plays: the head step, taking it off,
// more steps when the queue runs dry, the messages it receives and the end of a battle the
// conversation started. Plot events implement it; the box knows no event.

#include <any>
#include <memory>

#include "core/DialogRequestBase.h"
#include "core/MsgCenter.h"

namespace game {

class DialogStepSource {
 public:
  virtual ~DialogStepSource() = default;

  // The head step, or null; changes nothing.
  virtual std::shared_ptr<DialogRequestBase> GetFirstStep() const = 0;
  // Removes the head step.
  virtual void PopStep() = 0;
  // Asked when the queue ran dry: true when more steps were queued.
  virtual bool TryStart() = 0;
  // Every message the box receives.
  virtual void OnGameMessage(MsgCenter::Type type, const std::any& payload) = 0;
  // A battle of this conversation ended (won: in the player's favour).
  virtual void FinishEvent(bool won) = 0;
  // A battle of this conversation ended without an outcome.
  virtual void OnBattleAbandoned() = 0;
  // The conversation a battle's end goes to when this one only wraps it (a travel task and
  // its city's event); none when the end is this one's own.
  virtual std::shared_ptr<DialogStepSource> BattleEndTarget() const { return nullptr; }

 protected:
  DialogStepSource() = default;
  DialogStepSource(const DialogStepSource&) = default;
  DialogStepSource& operator=(const DialogStepSource&) = default;
};

}  // namespace game
