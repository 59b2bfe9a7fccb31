/*
 * Sets up the smallest world in which a challenge task can run and gives tests a way to see and
 * drive what it queues. SetUp wires controller, player data, hero and travel task together; a test
 * then places a city and creates an event with the travel task as parent. From there everything
 * goes through the travel task's queue: some helpers filter it by step type, others run the
 * callbacks stored in its steps.
 */
#pragma once

// A sect's city on the map, a travel task as the parent of its challenge task, a hero and
// the helpers that read and answer the shared step queue.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ChoiceDialogRequest.h"
#include "core/ConfirmDialogRequest.h"
#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "missions/BtlChallengeTask.h"
#include "story/PlaceTravelTask.h"
#include "support/GameReset.h"
#include "support/PostRecorder.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"

namespace game {

class ChallengeFixture : public test::ResetTest {
 protected:
  // The order matters: the player data needs the controller, and the travel task is built last,
  // when the controller already has its player data.
  void SetUp() override {
    engine::Object* root = engine::Object::Create("Game");
    ctl = root->AddComponent<GameCtl>();
    ctl->tipLayout = TipLayout::Build(root->CreateChild("Canvas"));
    data = std::make_shared<PlayerData>();
    ctl->playerData = data;
    data->gameCtl = ctl;
    data->progress = std::make_shared<ProgressCounters>();
    hero = std::make_shared<UnitData>();
    hero->bag = std::make_shared<Bag>();
    data->hero = hero;
    // Past the step 60 at which ChallengeKindsTest still gets the too-early line, so menus open
    // unless a test lowers it.
    data->storyStep = 70;
    SectMgr::GetInstanceSect().SetGameCtlSect(ctl);
    travel = std::make_shared<PlaceTravelTask>(ctl, nullptr);
    // The ring gets its size and texts from these callbacks: three entries, where index 2 reads
    // 城2.
    travel->ring.count = [] { return 3; };
    travel->ring.label = [](int i) { return "城" + std::to_string(i); };
  }

  // The map's current city, named by the label.
  CityItem* PlaceCity(const std::string& label) {
    // Each call builds a fresh map and makes it the controller's current one, so a later city
    // replaces the earlier one as the place the hero is at.
    engine::Object* mapObject = engine::Object::Create("bigMap");
    CityMapPanel* map = mapObject->AddComponent<CityMapPanel>();
    map->gameCtlN = ctl;
    ctl->bigMap = map;
    CityItem* node = mapObject->CreateChild(label)->AddComponent<CityItem>();
    node->id = 3;
    node->ctyInfo = CtyInfo::Construct(label);
    // The node has its id and ctyInfo and is listed on the map before it is selected, so the
    // selection never meets a half-built city.
    map->cityNodes.emplace_back(node);
    map->SelectCity(node);
    return node;
  }

  std::shared_ptr<SectInfo> Sect(const std::string& key) { return SectMgr::GetInstanceSect().GetSect(key); }

  std::vector<std::shared_ptr<ConfirmDialogRequest>> Lines() const {
    // Queue order is kept and other step types are left out, so an index here is not an index into
    // the queue. The pointers are shared with the queue: a change to a line changes the queued
    // step.
    std::vector<std::shared_ptr<ConfirmDialogRequest>> out;
    for (const auto& step : *travel->GetStepQueue())
      if (auto l = std::dynamic_pointer_cast<ConfirmDialogRequest>(step)) out.push_back(l);
    return out;
  }
  std::vector<std::string> LineTexts() const {
    std::vector<std::string> out;
    for (const auto& l : Lines()) out.push_back(l->text);
    return out;
  }
  std::shared_ptr<ChoiceDialogRequest> LastChoice() const {
    // Each match overwrites the one before, which leaves the newest; with no choice queued the
    // result is null.
    std::shared_ptr<ChoiceDialogRequest> last;
    for (const auto& step : *travel->GetStepQueue())
      if (auto c = std::dynamic_pointer_cast<ChoiceDialogRequest>(step)) last = c;
    return last;
  }
  // Answers the newest choice of the queue.
  void Answer(int index) {
    auto choice = LastChoice();
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(choice->onChoice);
    choice->onChoice(index, {});
  }
  static int Buttons(const ChoiceDialogRequest& choice) {
    int n = 0;
    // An empty text is a slot without a button: the options "a", "" and "b" count as 2.
    for (const auto& o : choice.options) n += o.empty() ? 0 : 1;
    return n;
  }
  // Runs the click of the newest line that has one.
  void ClickLastLine() {
    auto lines = Lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      if ((*it)->onClick) {
        // The callback is taken out and cleared before it runs, so a second call goes on to the
        // next older line instead of repeating this one. The click may also queue new steps, which
        // is harmless to the loop because it walks a copy of the list.
        auto click = (*it)->onClick;
        (*it)->onClick = nullptr;
        click();
        return;
      }
    }
    FAIL() << "no line with a click";
  }
  void ClearQueue() { travel->ClearSteps(); }

  GameCtl* ctl = nullptr;
  std::shared_ptr<PlayerData> data;
  std::shared_ptr<UnitData> hero;
  std::shared_ptr<PlaceTravelTask> travel;
  test::PostRecorder posts;
};

}  // namespace game
