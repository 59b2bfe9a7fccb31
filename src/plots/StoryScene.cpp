/*
 * Turns a story step's table into a playable scene and runs the effects its lines and choices
 * carry. Register installs a maker that goes from scene number to step to table, and Create then
 * builds the scene, links its handler object and queues the steps. On a tap or an answer, the
 * queued callback calls the table's plain function with the handler object, which reaches back to
 * the scene for battles and extra lines. The scene owns the handlers and the handlers only hold it
 * weakly, so the pair does not keep itself alive.
 */
#include "plots/StoryScene.h"

#include <utility>

#include "core/GameCtl.h"
#include "core/MsgCenter.h"
#include "core/TipLayout.h"
#include "story/StoryManager.h"
#include "world/PersonTable.h"

namespace game {

// ---- The handler object ----

void StorySceneHandlers::CloseStep() {
  // The counter moves before the message goes out, so a listener to Story_End that reads the story
  // step finds the next one. With no controller or story manager the counter stays, but the
  // message is still posted.
  if (GameCtl* ctl = gameCtl.Get(); ctl != nullptr && ctl->storyManager) ctl->storyManager->AdvanceStory();
  MsgCenter::GetInstance().Post(MsgCenter::Type::Story_End);
}

void StorySceneHandlers::ShowTip(std::string_view text) {
  if (GameCtl* ctl = gameCtl.Get(); ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(text), true);
}

// If the scene is already gone the lock fails and no battle starts; the other battle calls behave
// the same way.
void StorySceneHandlers::StartBattle(int count, std::vector<std::string> ids) {
  if (auto s = scene.lock()) s->StartCityBattle(count, ids);
}

void StorySceneHandlers::StartFirstBattle(int count, std::vector<std::string> ids) {
  if (auto s = scene.lock()) s->StartCityBattleAs(BtlInfo::Type::GameFirst, count, ids);
}

void StorySceneHandlers::StartBattleWithIds(int count, bool withTeam, std::vector<std::string> allies,
                                            std::vector<std::string> enemies) {
  if (auto s = scene.lock()) s->StartCityBattleWithIds(count, withTeam, allies, enemies);
}

void StorySceneHandlers::StartBattleFromLists(int count, bool withTeam, std::vector<std::string> allies,
                                              std::vector<std::string> enemies) {
  if (auto s = scene.lock()) s->StartCityBattleFromLists(count, withTeam, allies, enemies);
}

void StorySceneHandlers::StartBattleGroups(std::vector<std::vector<std::string>> groups) {
  if (auto s = scene.lock()) s->StartCityBattleGroups(groups);
}

// Goes through QueueStep like a table's own steps, so a person id as text becomes a name here too.
// The views need to last only for this call, since QueueStep copies them.
void StorySceneHandlers::AddLine(std::string_view speaker, std::string_view text, StoryLineEffect effect) {
  if (auto s = scene.lock()) s->QueueStep(StoryStep{.speaker = speaker, .text = text, .onTap = effect});
}

void StorySceneHandlers::ShowMessageDialog(std::string_view title, std::string_view content, std::string_view option) {
  GameCtl* ctl = gameCtl.Get();
  if (ctl == nullptr || !ctl->sltLayout) return;
  // Captures the weak link and not a shared pointer: the scene owns the handlers, which own this
  // callback, so a strong capture would close a cycle and the scene would never be freed. The
  // answer's index is ignored because there is one button.
  if (!dialogAnswer) {
    dialogAnswer = [weak = scene](int) {
      if (auto s = weak.lock()) s->Handlers().ResumeDialogue();
    };
  }
  ctl->sltLayout->ShowChoices(std::string(title), std::string(content), {std::string(option)}, dialogAnswer);
}

void StorySceneHandlers::ResumeDialogue() {
  if (auto s = scene.lock()) s->ResumeChapterView();
}

// ---- The scene ----

StoryScene::StoryScene(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent)
    : PlotEvent(ctl, city, std::move(parent)), handlers_(std::make_unique<StorySceneHandlers>(ctl)) {}

std::shared_ptr<StoryScene> StoryScene::Create(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent,
                                               const StorySceneTable& table) {
  std::shared_ptr<StoryScene> scene = table.make != nullptr
                                          ? table.make(ctl, city, std::move(parent))
                                          : std::make_shared<StoryScene>(ctl, city, std::move(parent));
  scene->key = StoryManager::SceneName(StoryManager::SceneNumberOfStep(table.step));
  // The link is set here because the constructor runs before any shared_ptr owns the scene. It
  // must come before onCreate: with an empty link, an AddLine or battle call made there would do
  // nothing.
  scene->handlers_->scene = scene;
  for (const StoryStep& step : table.steps) scene->QueueStep(step);
  if (table.onCreate != nullptr) table.onCreate(scene->Handlers());
  return scene;
}

void StoryScene::QueueStep(const StoryStep& step) {
  // The queued steps own the scene; a running effect holds it on its own, since a close
  // empties the queue (and so drops the step) while the effect is still at work.
  std::shared_ptr<StoryScene> self = std::static_pointer_cast<StoryScene>(shared_from_this());
  // A choice step returns early, so its speaker, text, onTap and storyKey are ignored.
  if (step.onChoice != nullptr) {
    std::vector<std::string> options(step.options.begin(), step.options.end());
    AddChoiceStep(options)->onChoice = [self, effect = step.onChoice](int index, const ChoiceButtons&) {
      const std::shared_ptr<StoryScene> scene = self;
      // Handlers() is a reference into an object the scene owns, so the local scene pointer has to
      // outlive the call to run.
      const StoryChoiceEffect run = effect;
      run(scene->Handlers(), index);
    };
    return;
  }
  std::string text(step.text);
  // A line whose text is a person's id speaks that person's name, never the raw key.
  if (const PersonRow* person = PersonTable::Find(text)) text = std::string(person->name);
  // Comes after the name lookup, so the story text replaces whatever was found and is not itself
  // looked up. It is read when the step is queued, not when it is tapped; without a story manager
  // the line is queued empty.
  if (step.storyKey) {
    GameCtl* ctl = gameCtl.Get();
    text = ctl != nullptr && ctl->storyManager ? ctl->storyManager->GetStoryText() : std::string();
  }
  OnDailogClickDlg onTap;
  if (step.onTap != nullptr) {
    onTap = [self, effect = step.onTap] {
      const std::shared_ptr<StoryScene> scene = self;
      const StoryLineEffect run = effect;
      run(scene->Handlers());
    };
  }
  AddDialogueLine(std::string(step.speaker), text, std::move(onTap));
}

// Searches the ranges in turn, so step 30 passes the first two and is found in the third. The
// pointer leads into a range's own tables, not into the temporary list of spans, and the caller
// does not own it.
const StorySceneTable* StoryScene::TableOfStep(int step) {
  for (const auto& range : {StoryTablesSteps0To12(), StoryTablesSteps13To25(), StoryTablesSteps26To37(),
                            StoryTablesSteps38To49(), StoryTablesSteps50To61(), StoryTablesSteps62To74()}) {
    for (const StorySceneTable& table : range)
      if (table.step == step) return &table;
  }
  return nullptr;
}

void StoryScene::Register() {
  StoryManager::SetSceneMaker(
      [](int number, GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent) -> std::shared_ptr<PlotEvent> {
        for (int step = 0; step < StoryManager::kLastStep; ++step) {
          // The maker is given a scene number but tables are found by step, so it searches for the
          // first step below kLastStep that maps to that number. With no such step, or no table
          // for it, parent has not been moved yet and the plain event below still receives it.
          if (StoryManager::SceneNumberOfStep(step) != number) continue;
          const StorySceneTable* table = TableOfStep(step);
          if (table == nullptr) break;
          return Create(ctl, city, std::move(parent), *table);
        }
        // A step without its table yet: a plain event of the chain named after its scene.
        auto scene = std::make_shared<PlotEvent>(ctl, city, std::move(parent));
        scene->key = StoryManager::SceneName(number);
        return scene;
      });
}

}  // namespace game
