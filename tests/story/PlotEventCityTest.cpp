#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "core/ConfirmDialogRequest.h"
#include "core/DialogKeys.h"
#include "core/GameGlobals.h"
#include "core/Utils.h"
#include "data/ItemData.h"
#include "data/ProgressCounters.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "items/ItemDb.h"
#include "story/PlotEvent.h"
#include "story/StoryManager.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"
#include "world/PlaceLabels.h"

namespace game {
namespace {

class PlotEventCityTest : public StoryFixture {
 protected:
  // Progress holds the visit count the intro reads, and the story manager decides which city
  // belongs to the current story step. The fixed seed keeps drawn amounts the same from run to
  // run.
  void SetUp() override {
    StoryFixture::SetUp();
    data->progress = std::make_shared<ProgressCounters>();
    data->hero = std::make_shared<UnitData>();
    ctl->storyManager = std::make_shared<StoryManager>();
    Utils::ResetSharedRandom(11);
  }

  // A city node named by its label child, over a fresh record.
  CityItem* AddCity(std::string_view name) {
    // The node's own name carries a prefix, so a label text equal to the plain name can only come
    // from the label child.
    engine::Object* node = engine::Object::Create("node_" + std::string(name));
    node->CreateChild(std::string(MapNodeBase::kNameLabel))->AddComponent<engine::Text>()->text = std::string(name);
    CityItem* city = node->AddComponent<CityItem>();
    city->ctyInfo = CtyInfo::Construct(std::string(name));
    return city;
  }

  static std::vector<std::string> Lines(const PlotEvent& event) {
    std::vector<std::string> out;
    // Steps that are not spoken lines are left out, so the result shows the order of lines, not
    // the length of the queue.
    for (const auto& step : *event.GetStepQueue()) {
      if (auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(step)) out.push_back(line->text);
    }
    return out;
  }
};

TEST_F(PlotEventCityTest, ACityDescriptionGivesKeysTiersAndItems) {
  // 洛阳: enemies tpl_山贼_dizi、tpl_流寇_dizi; common finds 馒头、金疮药.
  auto event = std::make_shared<PlotEvent>(ctl, AddCity(place::kC3), nullptr);
  EXPECT_EQ(event->GetCity()->GetLabelText(), place::kC3);
  EXPECT_EQ(event->cityOptionKeys, (std::vector<std::string>{"山贼", "流寇"}));
  ASSERT_EQ(event->cityOptionTiers.size(), 3u);
  // Lowest and highest amount for each tier, both included: the middle tier may give 3, 4 or 5.
  const int bounds[3][2] = {{1, 2}, {3, 5}, {5, 9}};
  for (size_t tier = 0; tier < 3; ++tier) {
    SCOPED_TRACE(tier);
    ASSERT_EQ(event->cityOptionTiers[tier].size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
      // An option reads as prefix, key, separator, amount. Cutting off this head leaves the digits
      // for stoi.
      const std::string head =
          std::string(PlotEvent::kOptionPrefix) + event->cityOptionKeys[k] + std::string(PlotEvent::kAmountSeparator);
      const std::string& text = event->cityOptionTiers[tier][k];
      ASSERT_TRUE(text.starts_with(head)) << text;
      const int amount = std::stoi(text.substr(head.size()));
      EXPECT_GE(amount, bounds[tier][0]);
      EXPECT_LE(amount, bounds[tier][1]);
    }
  }
  const ItemDb& db = ItemDb::GetInstanceItemDb();
  for (const char* id : {"馒头", "金疮药"}) {
    // The expected category is asked of the item database rather than written here, so the test
    // holds if an item is filed under another category.
    const std::string category = db.CreateItem(id)->category;
    const auto& filed = event->cityItemTable.at(category);
    EXPECT_NE(std::find(filed.begin(), filed.end(), id), filed.end()) << id;
    // The pick may be another item of the same category, so only membership in the list is
    // checked.
    const std::optional<std::string> picked = event->PickCityItem(category);
    ASSERT_TRUE(picked);
    EXPECT_NE(std::find(filed.begin(), filed.end(), *picked), filed.end());
  }
  // An unknown category gives an empty optional, which callers must test before use.
  EXPECT_FALSE(event->PickCityItem("no such category"));
}

TEST_F(PlotEventCityTest, ACityWithoutDescriptionHasNoCityData) {
  auto event = std::make_shared<PlotEvent>(ctl, AddCity(place::kC32), nullptr);
  EXPECT_TRUE(event->cityOptionKeys.empty());
  EXPECT_TRUE(event->cityOptionTiers.empty());
  EXPECT_TRUE(event->cityItemTable.empty());
  // With an empty table the pick still returns no value instead of failing.
  EXPECT_FALSE(event->PickCityItem("x"));
}

TEST_F(PlotEventCityTest, TheTitleAndPersonsComeFromTheCity) {
  CityItem* city = AddCity(place::kC3);
  // Levels count from 0 but are shown from 1, so a stored 2 reads as 3 in the title.
  city->ctyInfo->level = 2;
  auto event = std::make_shared<PlotEvent>(ctl, city, nullptr);
  EXPECT_EQ(event->GetCityTitle(), std::string(place::kC3) + std::string(PlotEvent::kTitleLevel) + "3" +
                                       std::string(PlotEvent::kTitleLevelTail));
  // Without a map there is no current city; the person is still made.
  auto person = event->MakePersonHere("gb01");
  ASSERT_NE(person, nullptr);
  EXPECT_EQ(event->GetHeroUnit(), data->hero);
}

TEST_F(PlotEventCityTest, TheIntroOpensTheStorySceneOnlyAtTheStoryCity) {
  std::vector<int> scenes;
  StoryManager::SetSceneMaker([&scenes](int number, GameCtl* c, CityItem* city,
                                        std::shared_ptr<PlotEvent> parent) -> std::shared_ptr<PlotEvent> {
    scenes.push_back(number);
    // Passing the parent on makes the scene write into the opening event's queue, which is why its
    // line appears in Lines(*event).
    auto scene = std::make_shared<PlotEvent>(c, city, parent);
    scene->AddDialogueLine(std::string(DialogKeys::kNarrator), "scene");
    return scene;
  });
  const std::string intro = "intro";
  struct Case {
    std::string_view city;
    int visit;
    std::vector<std::string> lines;
    bool scene;
  };
  const std::string back(PlotEvent::kRevisitLine);
  // On a first visit to the story city the scene replaces the intro; on a later one the revisit
  // line comes first and the scene follows. Elsewhere one line is queued and no scene is made.
  const Case cases[] = {
      {place::kC1, 0, {"scene"}, true},        // step 0's city, first visit
      {place::kC3, 0, {intro}, false},         // another city
      {place::kC3, 1, {back}, false},          // a later visit elsewhere
      {place::kC1, 2, {back, "scene"}, true},  // a later visit to the story city
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.city) + " " + std::to_string(c.visit));
    // The scene flag set by one row would otherwise carry over into the next.
    GameGlobals::ResetFlags();
    scenes.clear();
    // The visit count is set before the intro is added, since it chooses between the intro and the
    // revisit line.
    data->progress->value3 = c.visit;
    auto event = std::make_shared<PlotEvent>(ctl, AddCity(c.city), nullptr);
    event->AddCityIntro(std::string(DialogKeys::kNarrator), intro);
    EXPECT_EQ(Lines(*event), c.lines);
    EXPECT_EQ(GameGlobals::storySceneActive, c.scene);
    // Story step 0 asks for scene number 11, and asks once; the other rows must not call the
    // maker.
    EXPECT_EQ(scenes, c.scene ? std::vector<int>{11} : std::vector<int>{});
  }
}

}  // namespace
}  // namespace game
