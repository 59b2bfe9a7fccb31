#pragma once

// The story scenes: one scene runner over a table per story step. A table lists the
// steps a scene queues at its creation, in order: lines (speaker, text, an optional tap
// effect) and, once in the whole story, a choice with its option effect. The effects are
// small functions of the scene's handler object, which reaches the controller, the scene
// and the delegates it makes on first use.
//
//   StoryScene::Register();   // StoryManager::CreateStoryScene then builds these scenes
//   auto scene = StoryScene::Create(ctl, city, parent, *StoryScene::TableOfStep(3));
//
// A scene overrides nothing of PlotEvent and keeps no state (step 73's subclass aside); its
// steps play one per tap in the root event's queue, and its last line closes the step
// (AdvanceStory, Story_End).

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/DialogRequestBase.h"
#include "core/MoreSelectDlg.h"
#include "engine/Ref.h"
#include "story/PlotEvent.h"

namespace game {

class GameCtl;
class StoryScene;

// The handler object of one scene: what its effects use.
class StorySceneHandlers {
 public:
  explicit StorySceneHandlers(GameCtl* ctl) : gameCtl(ctl) {}

  // The standard close: the story counter moves on and Story_End goes out.
  void CloseStep();
  void ShowTip(std::string_view text);
  void StartBattle(int count, std::vector<std::string> ids);
  // The story's first fight, the game's first battle (GameFirst).
  void StartFirstBattle(int count, std::vector<std::string> ids);
  void StartBattleWithIds(int count, bool withTeam, std::vector<std::string> allies, std::vector<std::string> enemies);
  void StartBattleFromLists(int count, bool withTeam, std::vector<std::string> allies,
                            std::vector<std::string> enemies);
  void StartBattleGroups(std::vector<std::vector<std::string>> groups);
  // Queues a line after the cursor (a choice's lines play right after it).
  void AddLine(std::string_view speaker, std::string_view text, void (*effect)(StorySceneHandlers&) = nullptr);
  // The shared one-button message dialog; its answer shows the dialogue box again.
  void ShowMessageDialog(std::string_view title, std::string_view content, std::string_view option);
  void ResumeDialogue();

  engine::Ref<GameCtl> gameCtl;
  // The scene, for the effects that call it (a weak link: the queued steps own the scene).
  std::weak_ptr<StoryScene> scene;
  // Made on first use, then reused.
  OnMoreSelectDlg dialogAnswer;
};

using StoryLineEffect = void (*)(StorySceneHandlers&);
using StoryChoiceEffect = void (*)(StorySceneHandlers&, int option);

// One queued step of a scene table.
struct StoryStep {
  std::string_view speaker{};
  std::string_view text{};
  StoryLineEffect onTap = nullptr;
  // Set for the choice step: its options (an empty one hides its button).
  StoryChoiceEffect onChoice = nullptr;
  std::span<const std::string_view> options = {};
  // The line's text is the step's story key (the city's key) instead of text.
  bool storyKey = false;
};

struct StorySceneTable {
  int step = 0;
  std::span<const StoryStep> steps;
  // Runs once the steps are queued (a scene that sets a flag while it is open).
  StoryLineEffect onCreate = nullptr;
  // Builds the scene object of a step with state of its own (a subclass); none for the
  // plain runner.
  std::shared_ptr<StoryScene> (*make)(GameCtl*, CityItem*, std::shared_ptr<PlotEvent>) = nullptr;
};

// The tables of a range of steps, in step order (one function per range under steps/).
std::span<const StorySceneTable> StoryTablesSteps0To12();
std::span<const StorySceneTable> StoryTablesSteps13To25();
std::span<const StorySceneTable> StoryTablesSteps26To37();
std::span<const StorySceneTable> StoryTablesSteps38To49();
std::span<const StorySceneTable> StoryTablesSteps50To61();
std::span<const StorySceneTable> StoryTablesSteps62To74();

class StoryScene : public PlotEvent {
 public:
  StoryScene(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent);

  // The scene of a table: built, then its steps queued in table order.
  static std::shared_ptr<StoryScene> Create(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent,
                                            const StorySceneTable& table);
  // The table of a story step, or none (no scene is built for it).
  static const StorySceneTable* TableOfStep(int step);
  // Makes StoryManager::CreateStoryScene build the scene of the running step from its table.
  static void Register();

  StorySceneHandlers& Handlers() { return *handlers_; }
  // Queues one step of a table (the effects run on this scene's handler object).
  void QueueStep(const StoryStep& step);

 private:
  std::unique_ptr<StorySceneHandlers> handlers_;
};

}  // namespace game
