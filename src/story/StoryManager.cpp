/*
 * Maps the save's story step to a city text and to a numbered scene. The texts are expanded once
 * from a table of runs, while scene numbers are computed on demand. The step itself is kept in the
 * running controller's player data, and reads and writes both clamp it, so the manager holds
 * nothing but the texts. CreateStoryScene joins the parts: step to number, then number to a scene
 * from the installed maker or a plain PlotEvent.
 */
#include "story/StoryManager.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/GameCtl.h"
#include "data/PlayerData.h"
#include "story/PlotEvent.h"
#include "world/PlaceLabels.h"

namespace game {

namespace {

// A run begins one past the previous run's lastStep, so the rows must stay in ascending order.
struct StepRun {
  int lastStep;
  std::string_view city;
};

// Runs of steps that share a city, by their last step.
constexpr StepRun kRuns[] = {
    {0, place::kC1},   {1, place::kC2},   {2, place::kC3},   {3, place::kC4},   {5, place::kC1},   {8, place::kC5},
    {9, place::kC6},   {10, place::kC5},  {11, place::kC1},  {14, place::kC7},  {15, place::kC8},  {16, place::kC9},
    {17, place::kC10}, {19, place::kC9},  {20, place::kC11}, {21, place::kC12}, {24, place::kC13}, {25, place::kC14},
    {27, place::kC15}, {28, place::kC5},  {29, place::kC16}, {30, place::kC13}, {31, place::kC17}, {33, place::kC13},
    {40, place::kC18}, {43, place::kC19}, {44, place::kC15}, {45, place::kC20}, {46, place::kC21}, {47, place::kC22},
    {48, place::kC23}, {49, place::kC5},  {50, place::kC22}, {51, place::kC24}, {52, place::kC25}, {53, place::kC22},
    {54, place::kC6},  {55, place::kC4},  {56, place::kC26}, {57, place::kC27}, {59, place::kC26}, {60, place::kC28},
    {62, place::kC29}, {64, place::kC24}, {65, place::kC22}, {66, place::kC29}, {68, place::kC2},  {74, place::kC19},
    {75, place::kC30},
};

// The opening steps take the scenes numbered by elevens and the last three; the rest take
// the remaining numbers in order.
constexpr int kOpeningScenes[] = {11, 22, 33, 44, 55, 66, 73, 74, 75};

StoryManager::SceneMaker& Maker() {
  static StoryManager::SceneMaker maker;
  return maker;
}

int Clamped(int step) { return std::clamp(step, 0, StoryManager::kLastStep); }

}  // namespace

void StoryManager::BuildStoryTexts() {
  if (!texts_.empty()) return;
  int step = 0;
  for (const StepRun& run : kRuns) {
    // The step carries over between runs: after {3, kC4}, the run {5, kC1} adds steps 4 and 5. The
    // last run ends at 75, which gives 76 texts.
    for (; step <= run.lastStep; ++step) texts_.emplace_back(run.city);
  }
}

std::string StoryManager::GetStoryText() { return GetStoryText(GetStoryStep()); }

std::string StoryManager::GetStoryText(int step) {
  BuildStoryTexts();
  const size_t at = static_cast<size_t>(Clamped(step));
  // RemoveStoryText can leave fewer than 76 entries, and a step past the end then reads as empty
  // text.
  return at < texts_.size() ? texts_[at] : std::string();
}

void StoryManager::RemoveStoryText(const std::string& text) {
  auto it = std::find(texts_.begin(), texts_.end(), text);
  if (it != texts_.end()) texts_.erase(it);
}

int StoryManager::GetStoryStep() const {
  const GameCtl* ctl = GameCtl::instance.Get();
  // Without a running controller or a save the story reads as step 0. An out-of-range step is
  // clamped for the caller but not written back.
  return ctl != nullptr && ctl->playerData ? Clamped(ctl->playerData->storyStep) : 0;
}

void StoryManager::SetStoryStep(int step) {
  GameCtl* ctl = GameCtl::instance.Get();
  if (ctl != nullptr && ctl->playerData) ctl->playerData->storyStep = Clamped(step);
}

// At step 75 the sum 76 is clamped back, so the story stays at its end.
void StoryManager::AdvanceStory() { SetStoryStep(GetStoryStep() + 1); }

int StoryManager::SceneNumberOfStep(int step) {
  if (step < 0 || step >= kLastStep) return 0;
  if (step < static_cast<int>(std::size(kOpeningScenes))) return kOpeningScenes[step];
  int number = 0;
  // Counts up through the numbers, and only those not divisible by 11 use up a step. Step 9 gives
  // 1, step 18 gives 10, step 19 skips 11 and gives 12, and step 74 gives 72, just below the
  // opening scenes' 73.
  for (int s = static_cast<int>(std::size(kOpeningScenes)) - 1; s < step;) {
    ++number;
    if (number % 11 != 0) ++s;
  }
  return number;
}

std::string StoryManager::SceneName(int number) {
  std::string digits = std::to_string(number);
  // Pads to two digits, so 1 becomes "PlotScene01".
  if (digits.size() < 2) digits = "0" + digits;
  return "PlotScene" + digits;
}

std::shared_ptr<PlotEvent> StoryManager::CreateStoryScene(GameCtl* ctl, CityItem* city,
                                                          std::shared_ptr<PlotEvent> parent) {
  // The step comes from the running controller, not from the ctl argument, which is only handed on
  // to the scene.
  const int number = SceneNumberOfStep(GetStoryStep());
  if (number == 0) return nullptr;
  if (Maker()) return Maker()(number, ctl, city, std::move(parent));
  auto scene = std::make_shared<PlotEvent>(ctl, city, std::move(parent));
  scene->key = SceneName(number);
  return scene;
}

// Shared by all managers; an empty maker brings the plain scenes back.
void StoryManager::SetSceneMaker(SceneMaker maker) { Maker() = std::move(maker); }

}  // namespace game
