// The main scene's screens reach each other: the time panels, the map, the bag and task
// screens, the quantity dialog, and the dialogue box's end after a battle.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameCtlTestSupport.h"
#include "core/DialogBox.h"
#include "core/HdslLayout.h"
#include "core/TitledPanel.h"
#include "data/ProgressCounters.h"
#include "data/UnitData.h"
#include "game/GameCtl2Scene.h"
#include "game/SettingsPanel.h"
#include "game/TimePassPanel.h"
#include "game/TimeProgressPanel2.h"
#include "panels/BagPanel.h"
#include "panels/TaskLayout.h"
#include "skills/Skill.h"
#include "skills/SkillCatalogue.h"
#include "skills/SkillFactory.h"
#include "story/PlotEvent.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"

namespace game::test {
namespace {

class GameWiring : public GameCtlFixture {
 protected:
  void SetUp() override {
    GameCtlFixture::SetUp();
    engine::Prefs::Get().SetString(std::string(GameCtl::kUsSetting), "tester");
    ctl = LoadGame();
    ASSERT_NE(ctl, nullptr);
    ASSERT_TRUE(ctl->running);
  }

  // Six city nodes on the main map, the player in the first.
  void AddCities() {
    CityMapPanel* map = ctl->bigMap.Get();
    map->CollectCityNodes();  // the scene's cities
    for (int i = static_cast<int>(map->cityNodes.size()); i < 6; ++i) {
      auto* city = map->GetObject()->CreateChild("city" + std::to_string(i))->AddComponent<CityItem>();
      city->index = i;
      city->id = 100 + i;
      map->cityNodes.push_back(city);
    }
    map->currentCity = map->cityNodes[0];
  }
  CityItem* City(int i) const { return ctl->bigMap->cityNodes[static_cast<size_t>(i)].Get(); }

  GameCtl* ctl = nullptr;
};

TEST_F(GameWiring, TheSceneBuildsEveryScreenLinkedToItsController) {
  ASSERT_TRUE(ctl->sdtLayout && ctl->timeLayout && ctl->pqLayout && ctl->hdslLayout && ctl->editLayout);
  ASSERT_NE(ctl->npLayout, nullptr);
  ASSERT_NE(ctl->taskLayout, nullptr);
  EXPECT_EQ(ctl->sdtLayout->gameCtlN.Get(), ctl);
  EXPECT_EQ(ctl->timeLayout->gameCtlN.Get(), ctl);
  EXPECT_EQ(ctl->pqLayout->gameCtlN.Get(), ctl);
  EXPECT_EQ(ctl->npLayout->gameCtlN.Get(), ctl);
  EXPECT_EQ(ctl->bigMap->gameCtlN.Get(), ctl);
  EXPECT_EQ(ctl->hdslLayout->gameCtl, ctl);
  EXPECT_TRUE(ctl->pqLayout->textTop && ctl->pqLayout->contentTr);
  for (PanelBase* hidden :
       {static_cast<PanelBase*>(ctl->sdtLayout.Get()), static_cast<PanelBase*>(ctl->timeLayout.Get()),
        static_cast<PanelBase*>(ctl->pqLayout.Get()), static_cast<PanelBase*>(ctl->npLayout.Get()),
        static_cast<PanelBase*>(ctl->taskLayout.Get())})
    EXPECT_FALSE(hidden->IsShown()) << hidden->GetObject()->Name();
  EXPECT_TRUE(engine::SceneManager::IsRegistered(std::string(kSecondSceneName)));
}

TEST_F(GameWiring, AJourneyEndsInItsCityThroughTheControllersMap) {
  AddCities();
  // Without the opening story scene's lines the start place's own event opens the visit.
  if (auto played = std::dynamic_pointer_cast<PlotEvent>(ctl->chapterView->PlayedEvent())) played->ClearSteps();
  const int day0 = ctl->playerData->day;
  ctl->timeLayout->ShowProgressFor(City(0), City(3), false);
  ASSERT_TRUE(engine::Engine::Get().RunUntil([this] { return !ctl->timeLayout->IsShown(); }, 10.0));
  EXPECT_EQ(ctl->bigMap->GetCurrentCity(), City(3));
  ASSERT_TRUE(ctl->playerData->progress);
  EXPECT_EQ(ctl->playerData->progress->value1, City(3)->id);
  // Three days on the road, and the first step of the visit to a city with an event.
  EXPECT_EQ(ctl->playerData->day, day0 + 3 + 1);
}

TEST_F(GameWiring, TheBagAndTaskScreensOpenFromTheirMessages) {
  MsgCenter::GetInstance().Post(MsgCenter::Type::Pack_Sell);
  EXPECT_TRUE(ctl->npLayout->IsShown());
  EXPECT_EQ(ctl->npLayout->openType, MsgCenter::Type::Pack_Sell);
  EXPECT_FALSE(ctl->taskLayout->IsShown());
  MsgCenter::GetInstance().Post(MsgCenter::Type::Task_List_Open);
  EXPECT_TRUE(ctl->taskLayout->IsShown());
  // Types they do not know leave them as they are.
  ctl->npLayout->Hide();
  MsgCenter::GetInstance().Post(MsgCenter::Type::Update_Citys);
  EXPECT_FALSE(ctl->npLayout->IsShown());
}

TEST_F(GameWiring, TheTidyUpAfterABattleShowsTheDialogueAgainAndKeepsItsEvent) {
  DialogBox* box = ctl->chapterView.Get();
  auto event = std::make_shared<PlotEvent>();
  event->chapterView = box;
  int chosen = -1;
  event->AddDialogueLine("旁白", "山贼拦路。");
  event->AddChoiceStep({"迎战", "绕行"})->onChoice = [&chosen](int i, const ChoiceButtons&) { chosen = i; };
  box->StartDialog(event);
  Frame();
  box->OnTap();
  ASSERT_TRUE(box->choicePanel);
  // The battle hides the view.
  box->GetObject()->SetActive(false);

  PostRecorder posts;
  ctl->OnChapterBack();
  EXPECT_TRUE(box->IsShowing());
  EXPECT_TRUE(box->choicePanel);
  EXPECT_EQ(box->PlayedEvent(), event) << "the event that started the battle plays on";
  EXPECT_EQ(posts.Count(MsgCenter::Type::Dialog_Interception), 0);
  EXPECT_EQ(chosen, -1);
}

// City_GetTo in each of its payload forms.
TEST_F(GameWiring, TheMapSelectsTheCityOfAnIndexOrAnItem) {
  AddCities();
  CityMapPanel* map = ctl->bigMap.Get();
  const auto arrive = [map](const std::any& payload) { map->OnPanelMessage(MsgCenter::Type::City_GetTo, payload); };
  arrive(City(2)->id);  // a city id
  EXPECT_EQ(map->GetCurrentCity(), City(2));
  EXPECT_EQ(ctl->playerData->progress->value1, City(2)->id);
  arrive(City(4));
  EXPECT_EQ(map->GetCurrentCity(), City(4));
  EXPECT_EQ(ctl->playerData->progress->value1, City(4)->id);
  // No city of that id, no item, another kind: the saved city stays the current one.
  arrive(-1);
  arrive(static_cast<CityItem*>(nullptr));
  arrive(std::string("2"));
  EXPECT_EQ(map->GetCurrentCity(), City(4));
  EXPECT_EQ(ctl->playerData->progress->value1, City(4)->id);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Building or loading the record at the start of a game is not the player learning an art.
class StartTips : public GameCtlFixture {
 protected:
  void SetUp() override {
    GameCtlFixture::SetUp();
    engine::Prefs::Get().SetString(std::string(GameCtl::kUsSetting), "tester");
  }
  static bool ArtTipShown(GameCtl& ctl) {
    const TipLayout& tips = *ctl.tipLayout;
    const bool shown = tips.IsTipShowing() && tips.ContentText().find("习得心法") != std::string::npos;
    const bool queued = tips.PendingText() && tips.PendingText()->find("习得心法") != std::string::npos;
    return shown || queued;
  }
};

TEST_F(StartTips, NeitherANewGameNorALoadedOneTellsOfLearningAnArt) {
  GameCtl* ctl = LoadGame();
  ASSERT_TRUE(ctl && ctl->running && ctl->GetPlayerUnit());
  ASSERT_FALSE(ctl->GetPlayerUnit()->zySkills.empty());
  EXPECT_FALSE(ArtTipShown(*ctl));

  // The same save again, as at the next start of the app.
  Restart();
  ctl = LoadGame();
  ASSERT_TRUE(ctl && ctl->running && ctl->GetPlayerUnit());
  EXPECT_FALSE(ArtTipShown(*ctl));

  // In play, learning a new art tells of it.
  auto art = SkillFactory::CreateSkillByText(SkillCatalogue::NameOf(TJEnum::ZY_FTZJ), 1);
  ASSERT_TRUE(art);
  ASSERT_FALSE(ctl->GetPlayerUnit()->HasSkill(art->GetName()));
  ctl->GetPlayerUnit()->LearnSkill(art);
  EXPECT_TRUE(ArtTipShown(*ctl));
}

}  // namespace
}  // namespace game::test
