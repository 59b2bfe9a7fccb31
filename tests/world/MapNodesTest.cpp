/*
 * Clicks places on a small map and checks what each click leads to: a travel message, a question
 * with a fare or a reset, or nothing. The outcome depends on three pieces of shared state: the
 * global transport mode, the team's current place and the map's canClickCity flag. Travel is
 * observed through a recorder that counts City_GetTo posts, so it must exist before the click it
 * is to count. Questions and tips are read from the controller's tip layout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameCtl2.h"
#include "core/GameGlobals.h"
#include "core/TipLayout.h"
#include "data/Bag.h"
#include "data/Team.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "support/GameReset.h"
#include "support/PostRecorder.h"
#include "world/CityMapPanel.h"
#include "world/MapPlaceItem.h"

namespace game {
namespace {

class PlaceClickTest : public test::ResetTest {
 protected:
  // Builds a controller with eight places and the team standing at place 0, on a map that accepts
  // clicks. Tests change only the state they are about.
  void SetUp() override {
    engine::Object* root = engine::Object::Create("GameCtl2");
    ctl = root->AddComponent<GameCtl2>();
    ctl->tipLayout = TipLayout::Build(root->CreateChild("Canvas"));
    ctl->bigMap = root->CreateChild("bigMap")->AddComponent<CityMapPanel>();
    ctl->bigMap->canClickCity = true;
    ctl->team = std::make_shared<Team>();
    for (int i = 0; i < 8; ++i) {
      auto* place = root->CreateChild("place" + std::to_string(i))->AddComponent<MapPlaceItem>();
      place->index = i;
      place->gameCtl2 = ctl;
      // Places are added in index order, so position i in the list holds the place whose index is
      // i.
      ctl->places.emplace_back(place);
    }
    ctl->team->placeIndex = 0;
  }
  // Expects i from 0 to 7; the cast would turn a negative number into a huge position.
  MapPlaceItem* Place(int i) const { return ctl->places[static_cast<size_t>(i)].Get(); }

  GameCtl2* ctl = nullptr;
};

TEST_F(PlaceClickTest, TheCurrentPlaceIsFreeAndWalkingGoesNowhere) {
  test::PostRecorder posts;
  // The team is already at place 0, so each of the three modes posts at once without asking for a
  // fare.
  for (YunshuType mode : {YunshuType::None, YunshuType::Chuan, YunshuType::MaChe}) {
    GameGlobals::transport = mode;
    Place(0)->OnPlaceClick();
  }
  EXPECT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 3);
  EXPECT_FALSE(ctl->tipLayout->IsSelectShowing());
  GameGlobals::transport = YunshuType::None;
  Place(3)->OnPlaceClick();
  EXPECT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 3);
  EXPECT_FALSE(ctl->tipLayout->IsSelectShowing());
}

TEST_F(PlaceClickTest, FaresArePaidFromTheTeamsGold) {
  // The fare grows by 45 a place with true and by 30 with false: 3 * 45 = 135, 3 * 30 = 90. The
  // carriage click below asks for the 135.
  EXPECT_EQ(MapPlaceItem::FareFor(3, true), 135);
  EXPECT_EQ(MapPlaceItem::FareFor(1, true), 45);
  EXPECT_EQ(MapPlaceItem::FareFor(3, false), 90);
  GameGlobals::transport = YunshuType::MaChe;
  Place(3)->OnPlaceClick();
  ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
  EXPECT_EQ(ctl->tipLayout->NoLabel(), "135" + std::string(MapPlaceItem::kFareUnit));

  test::PostRecorder posts;
  // Adds the difference, so the team holds exactly 135 whatever it began with: from 200 it would
  // add -65.
  ctl->team->AddGold(135 - ctl->team->GetNumberText10());
  Place(3)->PayFare(135);
  EXPECT_EQ(ctl->team->GetNumberText10(), 0);
  EXPECT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 1);
  // With no gold left the second payment posts nothing, so the count stays at 1.
  Place(3)->PayFare(135);
  EXPECT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 1);
}

TEST_F(PlaceClickTest, AViewedMapOffersTheResetAtTheCurrentPlaceOnly) {
  ctl->bigMap->canClickCity = false;
  GameGlobals::transport = YunshuType::Chuan;
  Place(3)->OnPlaceClick();  // not the team's place
  EXPECT_FALSE(ctl->tipLayout->IsSelectShowing());
  Place(0)->OnPlaceClick();
  ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
  EXPECT_EQ(ctl->tipLayout->YesLabel(), MapPlaceItem::kCancelText);
  // Closes the reset question first, so that the text checked below is the tip and not this
  // question.
  ctl->tipLayout->Close(true);

  test::PostRecorder posts;
  ctl->team->teamBag = std::make_shared<Bag>();
  Place(0)->UseResetItem();  // no reset item: a tip, no travel
  EXPECT_EQ(ctl->tipLayout->ContentText(), MapPlaceItem::kNoResetItemTip);
  EXPECT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 0);
}

TEST_F(PlaceClickTest, TheSecondModesMapTakesThePlaceIndexForTheTeam) {
  test::PostRecorder posts;
  Place(5)->GoToPlace();
  ASSERT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 1);
  // The recorded payload is handed to the panel by hand, which needs its controller set first.
  // Index 5 becomes the team's place name, and no current city is set.
  ctl->bigMap->gameCtl = ctl;
  ctl->bigMap->OnPanelMessage(MsgCenter::Type::City_GetTo, posts.posts.back().payload);
  EXPECT_EQ(ctl->team->placeName, "place5");
  EXPECT_EQ(ctl->bigMap->GetCurrentCity(), nullptr);
}

}  // namespace
}  // namespace game
