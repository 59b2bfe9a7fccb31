#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DialogTemplates.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/MoreSelectDlg.h"
#include "core/MsgCenter.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "missions/WaveManager.h"
#include "story/PlotEvent.h"
#include "support/GameReset.h"
#include "support/PostRecorder.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"
#include "world/PlaceLabels.h"

namespace game {
namespace {

class CityMapTest : public test::ResetTest {
 protected:
  void SetUp() override {
    DialogTemplates::Register();
    root = engine::Object::Create("Game");
    ctl = root->AddComponent<GameCtl>();
    engine::Object* canvas = root->CreateChild("Canvas");
    ctl->tipLayout = TipLayout::Build(canvas);
    ctl->sltLayout = MoreSelectDlg::Build(canvas);
    ctl->playerData = std::make_shared<PlayerData>();
    player = ctl->playerData.get();
    player->gameCtl = ctl;
    player->progress = std::make_shared<ProgressCounters>();
    player->hero = std::make_shared<UnitData>();
    player->hero->menPai = std::string(place::kM1);
    engine::Object* mapObject = canvas->CreateChild("bigMap");
    map = mapObject->AddComponent<CityMapPanel>();
    map->gameCtlN = ctl;
    ctl->bigMap = map;
    map->contentTr = mapObject->CreateChild("content");
    map->youbiao = mapObject->CreateChild("youbiao");
    map->youbiao->AddComponent<engine::Image>();
  }

  // A city node under the map's content: object and label named name, id 100 + position.
  CityItem* AddCity(const std::string& name) {
    engine::Object* node = map->contentTr->CreateChild(name);
    node->AddComponent<engine::Button>();
    node->AddComponent<engine::Image>();
    node->CreateChild(std::string(MapNodeBase::kNameLabel))->AddComponent<engine::Text>()->text = name;
    CityItem* city = node->AddComponent<CityItem>();
    city->id = 100 + static_cast<int>(map->contentTr->ChildCount()) - 1;
    return city;
  }
  void AddCities(int n) {
    for (int i = 0; i < n; ++i) AddCity("城" + std::to_string(i));
    map->CollectCityNodes();
  }
  static engine::Text* AddLabelTo(CityItem* city, const std::string& name) {
    return city->GetObject()->CreateChild(name)->AddComponent<engine::Text>();
  }
  CityItem* City(int i) const { return map->cityNodes[static_cast<size_t>(i)].Get(); }

  // The labels of the options the walking menu shows.
  std::vector<std::string> MenuOptions() const {
    std::vector<std::string> shown;
    for (engine::Object* row : ctl->sltLayout->sltContent->Children()) {
      if (auto* button = row->GetComponentInChildren<engine::Button>(true); button && button->Label())
        shown.push_back(button->Label()->text);
    }
    return shown;
  }

  engine::Object* root = nullptr;
  GameCtl* ctl = nullptr;
  PlayerData* player = nullptr;
  CityMapPanel* map = nullptr;
};

TEST_F(CityMapTest, FaresGoAroundTheRingByTheTravelMode) {
  AddCities(20);
  map->SelectCity(City(2));
  struct Case {
    YunshuType mode;
    std::string fare;
  };
  for (const Case& c : {Case{YunshuType::None, "300"}, Case{YunshuType::Chuan, "30"}, Case{YunshuType::MaChe, "60"}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameGlobals::transport = c.mode;
    ctl->tipLayout->Close(true);
    ctl->sltLayout->CloseChoices();
    City(19)->OpenCityMenu();
    if (c.mode == YunshuType::None) {
      EXPECT_FALSE(ctl->tipLayout->IsSelectShowing());
      EXPECT_NE(ctl->sltLayout->textContent->text.find(c.fare), std::string::npos);
    } else {
      ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
      EXPECT_FALSE(ctl->sltLayout->IsShown());
      EXPECT_EQ(ctl->tipLayout->YesLabel(), c.fare + std::string(CityItem::kFareUnit));
    }
  }
}

TEST_F(CityMapTest, TheCurrentCityIsFreeAndAStorySceneRefusesEvenThat) {
  AddCities(5);
  map->SelectCity(City(3));
  test::PostRecorder posts;
  for (YunshuType mode : {YunshuType::None, YunshuType::Chuan, YunshuType::MaChe}) {
    GameGlobals::transport = mode;
    map->Show();
    City(3)->OpenCityMenu();
    EXPECT_FALSE(map->IsShown());
    EXPECT_FALSE(ctl->sltLayout->IsShown());
    EXPECT_FALSE(ctl->tipLayout->IsSelectShowing());
  }
  EXPECT_EQ(posts.Count(MsgCenter::Type::Map_Change), 3);
  GameGlobals::storySceneActive = true;
  City(3)->OpenCityMenu();
  EXPECT_EQ(posts.Count(MsgCenter::Type::Map_Change), 3);
  EXPECT_EQ(ctl->tipLayout->ContentText(), CityItem::kStoryBusyTip);
}

TEST_F(CityMapTest, OnlyOrdinaryCitiesOfferInformationSweepAndChallenge) {
  const std::string_view names[] = {place::kC10, place::kM1, place::kL2, place::kF6};
  for (std::string_view name : names) AddCity(std::string(name));
  AddCity("起点");
  map->CollectCityNodes();
  map->SelectCity(City(4));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(std::string(names[i]));
    City(i)->OpenCityMenu();
    std::vector<std::string> expected = {std::string(CityItem::kCancelOption), std::string(CityItem::kTravelOption)};
    if (i == 0) {
      expected.emplace_back(CityItem::kInfoOption);
      expected.emplace_back(CityItem::kSweepOption);
    }
    // The player's own home, at peace, is there to be visited.
    if (i == 1) expected.emplace_back(CityItem::kVisitOption);
    // The city's challenge comes last, after every other offer.
    if (i == 0) expected.emplace_back(PlotEvent::kActionChallenge);
    EXPECT_EQ(MenuOptions(), expected);
    ctl->sltLayout->CloseChoices();
    engine::Engine::Get().Step(0.02f);  // the old option rows go
  }
}

TEST_F(CityMapTest, WalkingPaysResourceTwoAndACityWithoutDescriptionSaysSo) {
  AddCities(4);
  map->SelectCity(City(0));
  player->AddStoredInt2Capped(200 - player->GetStoredInt2(), true);
  test::PostRecorder posts;
  City(2)->OnMenuChoice(1, 200);
  EXPECT_EQ(player->GetStoredInt2(), 0);
  EXPECT_EQ(posts.Count(MsgCenter::Type::Map_Change), 1);
  City(2)->OnMenuChoice(1, 200);
  EXPECT_EQ(posts.Count(MsgCenter::Type::Map_Change), 1);  // short: stays
  EXPECT_EQ(ctl->tipLayout->ContentText(), CityItem::kShortFareTip);

  ctl->tipLayout->Close(true);
  City(2)->OnMenuChoice(2, 0);  // 城2 has no description
  EXPECT_EQ(ctl->tipLayout->ContentText(), CityItem::kNoInfoTip);
}

TEST_F(CityMapTest, PendingOwnerFlagsAreBlueOnlyWhenThePlayersSectGivesUp) {
  AddCities(2);
  const std::string mine(place::kM1), other(place::kM3);
  struct Case {
    std::string owner;
    bool blue;
  };
  for (const Case& c :
       {Case{mine + "|" + other, true}, Case{other + "|" + mine, false}, Case{mine, true}, Case{other, false}}) {
    SCOPED_TRACE(c.owner);
    City(1)->ctyInfo->owner = c.owner;
    City(1)->RefreshOwnerFlag();
    ASSERT_TRUE(City(1)->ownerFlag);
    EXPECT_TRUE(City(1)->ownerFlag->ActiveSelf());
    const engine::Color color = City(1)->ownerFlag->GetComponent<engine::Image>()->color;
    EXPECT_EQ(color.b > 0.9f, c.blue);
    EXPECT_EQ(color.r > 0.9f, !c.blue);
  }
  City(1)->ctyInfo->owner.clear();
  City(1)->RefreshOwnerFlag();
  EXPECT_FALSE(City(1)->ownerFlag->ActiveSelf());
}

TEST_F(CityMapTest, ABattleArrivalFindsItsCityStartsTheBattleAndHidesTheMap) {
  AddCities(4);
  map->SelectCity(City(0));
  test::PostRecorder posts;
  auto byName = std::make_shared<BtlInfo>();
  byName->placeIndex = -1;
  byName->placeName = "城2";
  map->Show();
  map->OnPanelMessage(MsgCenter::Type::City_GetTo, byName);
  EXPECT_EQ(map->GetCurrentCity(), City(2));
  EXPECT_EQ(player->progress->value1, City(2)->id);
  EXPECT_EQ(posts.Count(MsgCenter::Type::Action_StartBattle), 1);
  EXPECT_FALSE(map->IsShown());

  auto unknown = std::make_shared<BtlInfo>();
  unknown->placeIndex = 999;
  map->Show();
  map->OnPanelMessage(MsgCenter::Type::City_GetTo, unknown);
  EXPECT_EQ(map->currentCity.Get(), nullptr);
  EXPECT_EQ(player->progress->value1, City(2)->id);  // kept
  EXPECT_EQ(posts.Count(MsgCenter::Type::Action_StartBattle), 2);
  EXPECT_FALSE(map->IsShown());

  // A city id moves the player only: no battle, the map as it was.
  for (bool shown : {true, false}) {
    shown ? map->Show() : map->Hide();
    map->OnPanelMessage(MsgCenter::Type::City_GetTo, City(3)->id);
    EXPECT_EQ(map->GetCurrentCity(), City(3));
    EXPECT_EQ(map->youbiao->Parent(), City(3)->GetObject());
    EXPECT_EQ(map->IsShown(), shown);
  }
  EXPECT_EQ(posts.Count(MsgCenter::Type::Action_StartBattle), 2);
}

TEST_F(CityMapTest, ANewGameStartsInTheFirstCity) {
  AddCities(3);
  player->progress->value1 = 12345;  // matches no city
  EXPECT_EQ(map->GetCurrentCity(), City(0));
  EXPECT_EQ(player->progress->value1, City(0)->id);
}

TEST_F(CityMapTest, TheScrollKeepsTheCityInView) {
  const engine::Vec2 size{100, 100}, content{1000, 1000};
  EXPECT_FLOAT_EQ(CityMapPanel::ScrollFor({700, 0}, size, content).x, 1.0f);
  EXPECT_FLOAT_EQ(CityMapPanel::ScrollFor({500, 0}, size, content).x, (500.0f - 360 + 50) / 280);
  EXPECT_FLOAT_EQ(CityMapPanel::ScrollFor({100, 0}, size, content).x, 0.0f);
  EXPECT_FLOAT_EQ(CityMapPanel::ScrollFor({0, -100}, size, content).y, 1.0f);
  EXPECT_FLOAT_EQ(CityMapPanel::ScrollFor({0, -700}, size, content).y, 0.0f);
  EXPECT_FLOAT_EQ(CityMapPanel::ScrollFor({0, -500}, size, content).y, 1 - (500.0f - 360 + 50) / 280);
}

TEST_F(CityMapTest, RefreshMarksTasksAndFetchesRecordsOnce) {
  AddCities(3);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(City(i)->ctyInfo) << i;  // the first refresh
  EXPECT_EQ(City(1)->ctyInfo->name, "城1");
  EXPECT_EQ(City(1)->ctyInfo, player->cities.at(std::to_string(City(1)->id)));
  auto mark = City(1)->GetObject()->CreateChild(std::string(CityItem::kTaskMarkName));
  City(1)->marksFound = false;
  player->deserterText = "someone|城1";
  map->RefreshCities();
  EXPECT_TRUE(mark->ActiveSelf());
  player->deserterText.clear();
  map->RefreshCities();
  EXPECT_FALSE(mark->ActiveSelf());
}

TEST_F(CityMapTest, TheThreatFlagAndLevelLabelFollowTheRecord) {
  CityItem* city = AddCity("城0");
  engine::Text* level = AddLabelTo(city, std::string(MapNodeBase::kCounterLabel));
  map->CollectCityNodes();
  struct Case {
    int state;
    bool shown;
    std::string_view picture;
  };
  for (const Case& c :
       {Case{1, true, CityItem::kPendingPicture}, Case{2, true, CityItem::kSiegePicture}, Case{0, false, ""}}) {
    SCOPED_TRACE(c.state);
    city->ctyInfo->battleState = c.state;
    city->RefreshThreatFlag();
    ASSERT_TRUE(city->threatFlag);
    EXPECT_EQ(city->threatFlag->ActiveSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(city->threatFlag->GetComponent<engine::Image>()->sprite, c.picture);
    }
  }
  EXPECT_EQ(ctl->ktmCtyInfo, city->ctyInfo);  // the threatened city is the controller's
  EXPECT_EQ(level->color, (engine::Color{1, 0, 0, 1}));
  city->ShowLevelLabel();
  EXPECT_TRUE(level->text.empty());  // level 0 shows nothing
  city->ctyInfo->level = 2;
  city->ShowLevelLabel();
  EXPECT_EQ(level->text, std::string(CityItem::kLevelPrefix) + "3");
}

// The battle a city offers follows its record: a threatened city its rescue (the player's
// home its defence), a fallen one its retaking, the home the approaching attack, another
// sect's home its siege, a city held or contested by others its stronghold battle. A sect's
// home at peace (no threat, not fallen, no attack on its way) is also offered for a visit.
TEST_F(CityMapTest, ACitysStateNamesTheBattleItOffers) {
  using K = BtlInfo::Type;
  const std::string mine(place::kM1), other(place::kM3);
  struct Case {
    std::string name;
    int state;
    std::string owner;
    bool wave;
    K kind;
    std::string_view text;
    bool stronghold;
    bool visit;
  };
  const Case cases[] = {
      {"城a", 1, "", false, K::JiuYuan, CityItem::kRescueOption, false, false},
      {mine, 1, "", false, K::GongDa, CityItem::kDefendHomeOption, false, false},
      {"城b", 2, other, false, K::GongDa, CityItem::kRetakeOption, false, false},
      {other, 2, "", false, K::GongDa, CityItem::kRetakeOption, false, false},
      {mine, 0, "", true, K::Fangshou, "", false, false},
      {other, 0, "", false, K::GongDa, CityItem::kSiegeOption, false, true},
      {"城c", 0, other, false, K::Normal, CityItem::kStrongholdOption, true, false},
      {"城d", 0, mine + "|" + other, false, K::Normal, CityItem::kStrongholdOption, true, false},
      {"城e", 0, mine, false, K::Normal, "", false, false},
      {mine, 0, "", false, K::Normal, "", false, true},
      {"城f", 0, "", false, K::Normal, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.state) + " " + c.owner);
    CityItem* city = AddCity(c.name);
    city->ctyInfo = CtyInfo::Construct(c.name);
    city->ctyInfo->battleState = c.state;
    city->ctyInfo->owner = c.owner;
    if (c.state == 1) ctl->ktmCtyInfo = city->ctyInfo;
    if (c.wave) WaveManager::GetWaveManager().StartWave(other, 30);
    const CityItem::BattleOffer offer = city->GetBattleOffer();
    EXPECT_EQ(city->GetVisitOffer(), c.visit ? CityItem::kVisitOption : "");
    WaveManager::GetWaveManager().ClearWave();
    EXPECT_EQ(offer.kind, c.kind);
    EXPECT_EQ(offer.stronghold, c.stronghold);
    if (c.kind == K::Fangshou) {
      EXPECT_EQ(offer.text, Utils::FormatPlaces(CityItem::kRepelFormat, {other}));
    } else {
      EXPECT_EQ(offer.text, c.text);
    }
  }
}

// Another sect's standing home can also be entered by stealth: the sixth choice starts the
// infiltration with the sect's disciples and members at home.
TEST_F(CityMapTest, AnotherSectsHomeCanBeInfiltrated) {
  AddCity("起点");
  AddCity(std::string(place::kM3));
  AddCity(std::string(place::kM1));  // the player's own
  map->CollectCityNodes();
  map->SelectCity(City(0));
  EXPECT_EQ(City(2)->GetInfiltrationOffer(), "");
  EXPECT_EQ(City(1)->GetInfiltrationOffer(), CityItem::kInfiltrateOption);
  City(1)->OpenCityMenu();
  const std::vector<std::string> options = MenuOptions();
  ASSERT_GE(options.size(), 2u);
  EXPECT_EQ(options[options.size() - 2], CityItem::kInfiltrateOption);
  EXPECT_EQ(options.back(), CityItem::kVisitOption);
  test::PostRecorder posts;
  City(1)->OnMenuChoice(5, 0);
  std::shared_ptr<BtlInfo> info;
  for (const auto& p : posts.posts)
    if (p.type == MsgCenter::Type::Action_StartBattle) info = *PayloadAs<std::shared_ptr<BtlInfo>>(p.payload);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->kind, BtlInfo::Type::QianRu);
  EXPECT_EQ(info->placeIndex, City(1)->id);
  ASSERT_GE(info->placeUnits->size(), 6u);
  City(1)->ctyInfo->battleState = 2;  // fallen: retaken, not entered by stealth
  EXPECT_EQ(City(1)->GetInfiltrationOffer(), "");
}

// The visit, the seventh choice, walks the home alone: the hero's group and nothing to fight.
TEST_F(CityMapTest, ASectsHomeAtPeaceIsVisitedAlone) {
  AddCity("起点");
  AddCity(std::string(place::kM3));
  map->CollectCityNodes();
  map->SelectCity(City(0));
  test::PostRecorder posts;
  City(1)->OnMenuChoice(6, 0);
  std::shared_ptr<BtlInfo> info;
  for (const auto& p : posts.posts)
    if (p.type == MsgCenter::Type::Action_StartBattle) info = *PayloadAs<std::shared_ptr<BtlInfo>>(p.payload);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->kind, BtlInfo::Type::Normal);
  EXPECT_EQ(info->placeName, place::kM3);
  EXPECT_EQ(info->placeIndex, City(1)->id);
  EXPECT_TRUE(info->placeUnits->empty());
  ASSERT_EQ(info->groups.size(), 1u);
  EXPECT_EQ(info->groups[0]->size(), 1u);
}

// The offer is the menu's fifth choice; taken, the fare is paid and the rescue starts at the
// city, now the current one.
TEST_F(CityMapTest, TheOfferedRescueIsPaidLikeTheJourneyAndStartsAtTheCity) {
  AddCities(3);
  map->SelectCity(City(0));
  City(2)->ctyInfo->battleState = 1;
  ctl->ktmCtyInfo = City(2)->ctyInfo;
  City(2)->OpenCityMenu();
  const std::vector<std::string> options = MenuOptions();
  ASSERT_GE(options.size(), 2u);
  EXPECT_EQ(options[options.size() - 2], CityItem::kRescueOption);
  EXPECT_EQ(options.back(), PlotEvent::kActionChallenge);
  player->resSw = 500;
  test::PostRecorder posts;
  City(2)->OnMenuChoice(4, 100);
  EXPECT_EQ(player->resSw, 400);
  std::shared_ptr<BtlInfo> info;
  for (const auto& p : posts.posts)
    if (p.type == MsgCenter::Type::Action_StartBattle) info = *PayloadAs<std::shared_ptr<BtlInfo>>(p.payload);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->kind, BtlInfo::Type::JiuYuan);
  EXPECT_EQ(info->placeName, "城2");
  EXPECT_EQ(info->placeIndex, City(2)->id);
  EXPECT_EQ(map->GetCurrentCity(), City(2));
}

TEST_F(CityMapTest, ATapHidesTheMap) {
  AddCities(1);
  map->Show();
  map->TapPanel();
  EXPECT_FALSE(map->IsShown());
}

}  // namespace
}  // namespace game
