#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ChoiceDialogRequest.h"
#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "game/GameScene.h"
#include "story/PlaceTravelTask.h"
#include "story/PlotEvent.h"
#include "story/TowerTrialScript.h"
#include "story/WrappedTask.h"
#include "support/GameReset.h"
#include "world/CityMapPanel.h"
#include "world/CityNodeVariantA.h"
#include "world/CityNodeVariantB.h"
#include "world/CityNodeVariantC.h"
#include "world/CityNodeVariantD.h"
#include "world/CityNodeVariantE.h"
#include "world/CityNodeVariantF.h"
#include "world/PlaceLabels.h"

namespace game {
namespace {

class CityKindsTest : public test::ResetTest {
 protected:
  void SetUp() override {
    root = engine::Object::Create("Game");
    ctl = root->AddComponent<GameCtl>();
    ctl->tipLayout = TipLayout::Build(root->CreateChild("Canvas"));
    ctl->playerData = std::make_shared<PlayerData>();
    ctl->playerData->gameCtl = ctl;
    ctl->playerData->progress = std::make_shared<ProgressCounters>();
    ctl->playerData->hero = std::make_shared<UnitData>();
    map = root->CreateChild("bigMap")->AddComponent<CityMapPanel>();
    map->gameCtlN = ctl;
    ctl->bigMap = map;
    map->contentTr = map->GetObject()->CreateChild("content");
    map->Hide();
  }
  template <class Kind>
  Kind* AddCity(std::string_view name) {
    return map->contentTr->CreateChild(std::string(name))->AddComponent<Kind>();
  }

  engine::Object* root = nullptr;
  GameCtl* ctl = nullptr;
  CityMapPanel* map = nullptr;
};

TEST_F(CityKindsTest, EachKindOfCityOpensItsOwnEvent) {
  auto* plain = AddCity<CityItem>(place::kC10);
  auto* harbour = AddCity<CityNodeVariantA>(place::kC32);
  auto* scene = AddCity<CityNodeVariantC>(place::kC3);
  auto* tower = AddCity<CityNodeVariantE>(place::kC34);
  auto* special = AddCity<CityNodeVariantF>(place::kC13);
  map->CollectCityNodes();
  auto parent = std::make_shared<PlotEvent>(ctl, nullptr);
  EXPECT_EQ(plain->PickEvent(parent), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<WrappedTask>(harbour->PickEvent(parent)), nullptr);
  auto opened = scene->PickEvent(parent);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetCity(), scene);
  EXPECT_EQ(opened->linePools.size(), 3u);  // one pool per option tier of the city
  EXPECT_NE(std::dynamic_pointer_cast<TowerTrialScript>(tower->PickEvent(parent)), nullptr);
  auto plot = special->PickEvent(parent);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->key, "BattlePlotEvent03");
  EXPECT_EQ(plot->GetStepQueue(), parent->GetStepQueue());
}

// The kinds' events come from the subsystems that own them, linked by the start-up.
TEST_F(CityKindsTest, TheStartUpGivesEveryKindOfCityItsEvent) {
  const std::vector<CityItem*> kinds = {AddCity<CityNodeVariantA>(place::kC32), AddCity<CityNodeVariantB>(place::kC5),
                                        AddCity<CityNodeVariantC>(place::kC3),  AddCity<CityNodeVariantD>(place::kC7),
                                        AddCity<CityNodeVariantE>(place::kC34), AddCity<CityNodeVariantF>(place::kC13)};
  map->CollectCityNodes();
  for (char kind = 'A'; kind <= 'F'; ++kind) CityItem::SetKindEventMaker(kind, nullptr);
  auto parent = std::make_shared<PlotEvent>(ctl, nullptr);
  for (CityItem* city : kinds) EXPECT_EQ(city->PickEvent(parent), nullptr);
  RegisterGameScenes();
  for (CityItem* city : kinds) EXPECT_NE(city->PickEvent(parent), nullptr) << city->GetLabelText();
}

TEST_F(CityKindsTest, TheHarbourGoesBackToTheTravelOfferOrLeavesByBoat) {
  auto* harbour = AddCity<CityNodeVariantA>(place::kC32);
  map->CollectCityNodes();
  auto travel = std::make_shared<PlaceTravelTask>(ctl, nullptr);
  travel->ring = map->MakeTravelRing();
  auto task = WrappedTask::Create(ctl, harbour, travel);
  auto choice = std::dynamic_pointer_cast<ChoiceDialogRequest>(travel->GetStepQueue()->back());
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->options.front(), DialogKeys::kLeaveOption);
  EXPECT_TRUE(task->TryStart());

  const size_t before = travel->StepCount();
  task->OnOfferChoice(0);
  EXPECT_GT(travel->StepCount(), before);  // the travel offer again
  EXPECT_FALSE(map->IsShown());

  task->OnOfferChoice(1);
  EXPECT_EQ(GameGlobals::transport, YunshuType::Chuan);
  EXPECT_TRUE(map->IsShown());
  EXPECT_TRUE(map->canClickCity);
}

TEST_F(CityKindsTest, LeavingACityOpensTheMapForViewing) {
  AddCity<CityItem>(place::kC10);
  map->OnPanelMessage(MsgCenter::Type::City_Leave, {});
  EXPECT_TRUE(map->IsShown());
  EXPECT_FALSE(map->canClickCity);
  EXPECT_EQ(map->cityNodes.size(), 1u);
}

}  // namespace
}  // namespace game
