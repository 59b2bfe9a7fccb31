#pragma once

// The battle's story task: a plot event with its own step queue, kept by the battle
// controller. So far its making and showing its queued lines.

#include <memory>
#include <vector>

#include "story/PlotEvent.h"

namespace game {

class ScriptChoiceLine;

class BtlStoryTask : public PlotEvent {
 public:
  static std::shared_ptr<BtlStoryTask> Create(GameCtl* ctl);

  // Plays the queued lines in the chapter view.
  void ShowInChapterView();
  // Runs after a guide card of the task was removed; empty here.
  virtual void RefreshOffers() {}
  // Drops the line from cardLines (nothing when it is not there).
  void RemoveCardLine(const ScriptChoiceLine* line);

  // The card lines the task offers.
  std::vector<std::shared_ptr<ScriptChoiceLine>> cardLines;
};

}  // namespace game
