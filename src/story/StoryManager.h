#pragma once

// The story of a run: a fixed chain of steps, each tied to a city, over the save's story
// step (0 in a new game, 75 at the end). Entering the current step's city opens the
// step's scene, and the scene's last line advances the step.
//
//   ctl->storyManager->BuildStoryTexts();
//   if (city == ctl->storyManager->GetStoryText()) scene = ctl->storyManager->CreateStoryScene(ctl, node, event);

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class CityItem;
class GameCtl;
class PlotEvent;

class StoryManager {
 public:
  // Steps 0 to 74 have a city and a scene; step 75 is the end.
  static constexpr int kLastStep = 75;

  // Fills the 76 step texts once (the city of each step, then the end text); later calls
  // keep them.
  void BuildStoryTexts();
  // The text of the save's story step.
  std::string GetStoryText();
  // The text of that step (the second mode keeps its own), held to 0..75.
  std::string GetStoryText(int step);
  const std::vector<std::string>& StoryTexts() const { return texts_; }
  // Removes the first entry equal to the text.
  void RemoveStoryText(const std::string& text);

  // The running controller's story step, read as 0 or 75 when a save holds one outside.
  int GetStoryStep() const;
  void SetStoryStep(int step);
  void AdvanceStory();

  // The number of the scene of a step (11 for step 0, then 22, 33, ...); 0 from step 75 on.
  static int SceneNumberOfStep(int step);
  // "PlotScene11" and the like.
  static std::string SceneName(int number);
  // The scene of the running save's step, a child of parent; none from step 75 on.
  std::shared_ptr<PlotEvent> CreateStoryScene(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent);

  // How the scenes are made: by their number, with the arguments of CreateStoryScene. Without
  // a maker a scene is a plain event of the parent's chain that carries the scene's name.
  using SceneMaker =
      std::function<std::shared_ptr<PlotEvent>(int number, GameCtl*, CityItem*, std::shared_ptr<PlotEvent>)>;
  static void SetSceneMaker(SceneMaker maker);

 private:
  std::vector<std::string> texts_;
};

}  // namespace game
