/*
 * Checks the story's step counter: every step gives a city text, and each step before the last
 * gives a plot scene. The step lives in the player record, so tests write data->storyStep and then
 * ask the manager, which clamps it to 0 through 75. The scene maker is shared by all managers,
 * while the text list belongs to one manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "StoryTestSupport.h"
#include "story/PlotEvent.h"
#include "story/StoryManager.h"
#include "world/PlaceLabels.h"

namespace game {
namespace {

class StoryManagerTest : public StoryFixture {
 protected:
  // The maker is static and outlives the test. The lambda installed below captures a local by
  // reference, so leaving it set would let a later test call into a dead stack frame.
  void TearDown() override {
    StoryManager::SetSceneMaker(nullptr);
    StoryFixture::TearDown();
  }
  StoryManager story;
};

TEST_F(StoryManagerTest, EachStepNamesItsCityAndOpensItsScene) {
  struct Case {
    int step;
    std::string_view city;
    const char* scene;  // null: none
  };
  const Case cases[] = {
      {0, place::kC1, "PlotScene11"},   {4, place::kC1, "PlotScene55"},   {5, place::kC1, "PlotScene66"},
      {8, place::kC5, "PlotScene75"},   {9, place::kC6, "PlotScene01"},   {11, place::kC1, "PlotScene03"},
      {19, place::kC9, "PlotScene12"},  {40, place::kC18, "PlotScene35"}, {68, place::kC2, "PlotScene65"},
      {74, place::kC19, "PlotScene72"}, {75, place::kC30, nullptr},
  };
  story.BuildStoryTexts();
  ASSERT_EQ(story.StoryTexts().size(), 76u);
  auto city = std::make_shared<PlotEvent>(ctl, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    data->storyStep = c.step;
    EXPECT_EQ(story.GetStoryText(), c.city);
    auto scene = story.CreateStoryScene(ctl, nullptr, city);
    if (c.scene == nullptr) {
      EXPECT_EQ(scene, nullptr);
      continue;
    }
    // Asserted, not expected, because the next lines dereference the scene.
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->key, c.scene);
    EXPECT_EQ(scene->GetStepQueue(), city->GetStepQueue());  // it plays in the city's conversation
  }
}

TEST_F(StoryManagerTest, EveryStepHasItsOwnSceneAndOnlyTheCityScenesAreLeftOver) {
  std::set<int> used;
  for (int step = 0; step < StoryManager::kLastStep; ++step) used.insert(StoryManager::SceneNumberOfStep(step));
  // Seventy-five distinct numbers with least 1 and greatest 75 leave no gap; 0 then stands for no
  // scene.
  EXPECT_EQ(used.size(), 75u);
  EXPECT_EQ(*used.begin(), 1);
  EXPECT_EQ(*used.rbegin(), 75);
  EXPECT_EQ(StoryManager::SceneNumberOfStep(75), 0);
}

TEST_F(StoryManagerTest, ASavedStepOutsideTheStoryIsReadAtItsNearestEnd) {
  data->storyStep = -4;
  EXPECT_EQ(story.GetStoryStep(), 0);
  EXPECT_EQ(story.GetStoryText(), place::kC1);
  data->storyStep = 120;
  EXPECT_EQ(story.GetStoryStep(), 75);
  EXPECT_EQ(story.GetStoryText(), place::kC30);
  EXPECT_EQ(story.CreateStoryScene(ctl, nullptr, nullptr), nullptr);
  story.AdvanceStory();  // nothing moves past the end
  // The record held 120 before; finding 75 shows that the clamp reaches the saved value too.
  EXPECT_EQ(data->storyStep, 75);

  data->storyStep = 74;
  story.AdvanceStory();
  EXPECT_EQ(story.GetStoryStep(), 75);
}

TEST_F(StoryManagerTest, TheStepIsTheRunningSavesAndTheSceneMakerGetsItsNumber) {
  data->storyStep = 16;
  int asked = 0;
  StoryManager::SetSceneMaker([&asked](int number, GameCtl* c, CityItem*, std::shared_ptr<PlotEvent> parent) {
    asked = number;
    return std::make_shared<PlotEvent>(c, std::move(parent));
  });
  // The controller passed in is null, yet step 16 still yields scene 8, so the step does not come
  // from that argument.
  EXPECT_NE(story.CreateStoryScene(nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(asked, 8);
}

TEST_F(StoryManagerTest, RemoveStoryTextTakesOutTheFirstEqualEntryOnly) {
  story.BuildStoryTexts();
  story.RemoveStoryText(std::string(place::kC1));
  ASSERT_EQ(story.StoryTexts().size(), 75u);
  // Removing entry 0 shifts the rest down by one, so index i now holds the text of step i + 1.
  EXPECT_EQ(story.StoryTexts()[0], place::kC2);
  EXPECT_EQ(story.StoryTexts()[3], place::kC1);  // once steps 4 and 5
  story.RemoveStoryText("nowhere");
  EXPECT_EQ(story.StoryTexts().size(), 75u);
  story.BuildStoryTexts();  // built once: a second call keeps the list
  EXPECT_EQ(story.StoryTexts().size(), 75u);
}

}  // namespace
}  // namespace game
