// The boot scene and the game scene: what the editor would hold (the objects, their
// names and the fields that link them), built in code.

#include "game/GameScene.h"

#include <initializer_list>
#include <string>

#include "battle/BtlCtl.h"
#include "battle/BtlScene.h"
#include "core/DialogBox.h"
#include "core/DialogTemplates.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/HdslLayout.h"
#include "core/MoreSelectDlg.h"
#include "core/PanelBase.h"
#include "core/RedPointCtl.h"
#include "core/SceneBuild.h"
#include "core/SelectDialog.h"
#include "core/TipLayout.h"
#include "core/TitledPanel.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "game/BootLoader.h"
#include "game/GameCtl2Scene.h"
#include "game/SettingsPanel.h"
#include "game/SubsystemLinks.h"
#include "game/TimePassPanel.h"
#include "game/TimeProgressPanel2.h"
#include "items/BattleItemRules.h"
#include "items/ChestCatalog.h"
#include "items/PointsExchangePanel.h"
#include "items/PointsExchangePanel2.h"
#include "items/ShopLayout.h"
#include "items/ShopStock.h"
#include "missions/BattleScenarioLink.h"
#include "online/AndroidBridge.h"
#include "online/DownloadListPanel.h"
#include "online/LoginPanel.h"
#include "online/RandomChallengePanel.h"
#include "online/RankPanel.h"
#include "online/RankTabsPanel.h"
#include "online/ServerListLayout.h"
#include "online/ServerSession.h"
#include "online/TreasureProfilePanel.h"
#include "online/WebReportSender.h"
#include "online/WebTextProbe.h"
#include "online/wb2.h"
#include "online/wb3.h"
#include "panels/BagPanel.h"
#include "panels/FeatRewardPanel.h"
#include "panels/FollowerListPanel.h"
#include "panels/JlListPanel.h"
#include "panels/RecipeListPanel.h"
#include "panels/ShopListPanel.h"
#include "panels/SkillLayout.h"
#include "panels/SongLayout.h"
#include "panels/TaskLayout.h"
#include "panels/UnitInfoPanel.h"
#include "panels/UnitInfoView.h"
#include "panels/XlLayout.h"
#include "panels/ZsLayout.h"
#include "panels/ZxLayout.h"
#include "plots/StoryScene.h"
#include "story/BattleTaskLink.h"
#include "world/CityMapPanel.h"
#include "world/CityNodeVariantA.h"
#include "world/CityNodeVariantB.h"
#include "world/CityNodeVariantC.h"
#include "world/CityNodeVariantD.h"
#include "world/CityNodeVariantE.h"
#include "world/CityNodeVariantF.h"
#include "world/MapFacilityStub.h"
#include "world/PlainMapNode.h"
#include "world/WorldMapLayout.h"

namespace game {

namespace {

// The map's nodes that are not cities: shops by type and level, the drug stall by its
// index, a post station (a facility whose counter runs its first hundred seconds) and a
// stone that only sits there. They follow the cities in the content, so the cities keep
// their places in the ring.
struct SideNodeRow {
  std::string_view name;
  // 'S' a shop by type and level, 'I' a shop by index, 'F' a facility, 'P' a plain node.
  char kind;
  ShopType type;
  int lv;
};

constexpr SideNodeRow kSideNodes[] = {
    {"刀剑铺", 'S', ShopType::Weapon, 1}, {"兵器铺", 'S', ShopType::Weapon, 4}, {"布庄", 'S', ShopType::Armor, 2},
    {"暗器铺", 'S', ShopType::Hidden, 1}, {"药铺", 'I', ShopType::Drug, 1},     {"驿站", 'F', ShopType::Weapon, 1},
    {"石碑", 'P', ShopType::Weapon, 1},
};

void AddSideNodes(engine::Object* content, int cityRows, float stepX, float stepY, float margin) {
  int column = 0;
  for (const SideNodeRow& row : kSideNodes) {
    engine::Object* node = content->CreateChild(std::string(row.name));
    node->AddComponent<engine::Image>("city");
    AddLabel(node, std::string(MapNodeBase::kNameLabel), std::string(row.name));
    // The facility shows its counter; the others keep theirs hidden.
    AddLabel(node, std::string(MapNodeBase::kCounterLabel))->GetObject()->SetActive(row.kind == 'F');
    node->SetAnchoredPosition(
        {margin + stepX * static_cast<float>(column++), -(margin + stepY * static_cast<float>(cityRows))});
    if (row.kind == 'P') {
      node->AddComponent<PlainMapNode>();
      continue;
    }
    node->AddComponent<engine::Button>();
    if (row.kind == 'S') {
      auto* shop = node->AddComponent<ShopStock>();
      shop->type = row.type;
      shop->lv = row.lv;
    } else if (row.kind == 'I') {
      node->AddComponent<ShopStockByIndex>()->index = row.lv;
    } else {
      node->AddComponent<MapFacilityStub>();
    }
  }
}

// The world map's content: one city node per row of the layout, in ring order, each of its
// kind, with its name label, a hidden level label and task mark; and the player marker.
void AddWorldMap(CityMapPanel* map) {
  engine::Object* panel = map->GetObject();
  engine::Object* content = panel->CreateChild("contentTr");
  map->contentTr = content;
  engine::Object* marker = panel->CreateChild("youbiao");
  marker->AddComponent<engine::Image>();
  marker->SetActive(false);
  map->youbiao = marker;
  map->btnSD = AddButton(panel, "btnSD", "扫荡说明", {.shown = false});
  constexpr int kColumns = 7;
  constexpr float kStepX = 300, kStepY = 260, kMargin = 120;
  const int rows = (static_cast<int>(kWorldMap.size()) + kColumns - 1) / kColumns;
  content->SetSize({kMargin * 2 + kStepX * (kColumns - 1), kMargin * 2 + kStepY * static_cast<float>(rows)});
  for (size_t i = 0; i < kWorldMap.size(); ++i) {
    const WorldMapRow& row = kWorldMap[i];
    engine::Object* node = content->CreateChild(std::string(row.name));
    node->AddComponent<engine::Image>("city");
    node->AddComponent<engine::Button>();
    AddLabel(node, std::string(MapNodeBase::kNameLabel), std::string(row.name));
    AddLabel(node, std::string(MapNodeBase::kCounterLabel))->GetObject()->SetActive(false);
    node->CreateChild(std::string(CityItem::kTaskMarkName))->SetActive(false);
    const int column = static_cast<int>(i) % kColumns, line = static_cast<int>(i) / kColumns;
    node->SetAnchoredPosition(
        {kMargin + kStepX * static_cast<float>(column), -(kMargin + kStepY * static_cast<float>(line))});
    CityItem* city = nullptr;
    switch (row.kind) {
      case 'A':
        city = node->AddComponent<CityNodeVariantA>();
        break;
      case 'B':
        city = node->AddComponent<CityNodeVariantB>();
        break;
      case 'C':
        city = node->AddComponent<CityNodeVariantC>();
        break;
      case 'D':
        city = node->AddComponent<CityNodeVariantD>();
        break;
      case 'E':
        city = node->AddComponent<CityNodeVariantE>();
        break;
      case 'F':
        city = node->AddComponent<CityNodeVariantF>();
        break;
      default:
        city = node->AddComponent<CityItem>();
        break;
    }
    city->id = row.id;
    city->lv = row.lv;
  }
  AddSideNodes(content, rows, kStepX, kStepY, kMargin);
}

}  // namespace

namespace {

constexpr const char* kMusicClip = "bgm_main";

// A screen of the main controller that builds its own children.
template <class P>
P* Linked(P* panel, GameCtl* ctl) {
  LinkPanel(*panel, ctl);
  return panel;
}

// The login screen over the main screen: the chosen server, its list and the login button.
// The top bar and the main buttons wait behind it until the game is entered.
void AddLoginScreen(engine::Object* canvas, GameCtl* ctl, std::initializer_list<engine::Object*> gameViews) {
  engine::Object* loginObj = canvas->CreateChild("loginLayout");
  auto* login = loginObj->AddComponent<LoginPanel>();
  login->gameCtl = ctl;
  engine::Object* main = loginObj->CreateChild("main");
  login->main = main;
  AddLabel(main, "textTitle", "江湖门派");
  login->tjObj = AddLabel(main, "tjObj", "推荐")->GetObject();
  login->hbObj = AddLabel(main, "hbObj", "火爆")->GetObject();
  login->textSv = AddLabel(main, "textSv", "");
  login->btnSv = AddButton(main, "btnSv", "选择服务器");
  login->btnLogin = AddButton(main, "btnLogin", "进入游戏");
  // The second mode needs no server: its way in is there from the start.
  AddButton(main, "btnGame2", "江湖游历")->onClick.Add([] {
    GameSound::Click();
    EnterSecondMode();
  });
  login->tjObj->SetActive(false);
  login->hbObj->SetActive(false);
  for (engine::Object* view : gameViews) {
    view->SetActive(false);
    login->gameViews.emplace_back(view);
  }

  auto* list = AddPanel<ServerListLayout>(main, "svLyt", ctl);
  list->loginPanel = login;
  list->contentTr = list->GetObject()->CreateChild("contentTr");
  engine::Object* row = AddButton(list->GetObject(), "svItem", "", {.background = ""})->GetObject();
  AddLabel(row, ServerListLayout::kRowName);
  AddLabel(row, ServerListLayout::kRowFirstMark, "推荐");
  AddLabel(row, ServerListLayout::kRowOtherMark, "火爆");
  row->SetActive(false);
  list->svItem = row;
  login->svLyt = list;
}

void BuildBootScene() { engine::Object::Create("Boot")->AddComponent<BootLoader>(); }

void BuildGameScene() {
  engine::Object* canvas = engine::Object::Create("Canvas");
  // The music starts as the scene comes up; the controller, created after it, stops it
  // when music is switched off.
  auto* music = canvas->CreateChild("BgMusic")->AddComponent<engine::AudioSource>();
  music->SetClip(kMusicClip);
  music->SetLoop(true);
  music->SetPlayOnEnable(true);
  engine::Object* ctlObj = canvas->CreateChild("GameCtl");
  auto* ctl = ctlObj->AddComponent<GameCtl>();
  ctlObj->CreateChild(std::string(GameCtl::kSfxChildName))->AddComponent<engine::AudioSource>();
  ctl->mBgAs = music;

  engine::Object* top = canvas->CreateChild("TopBar");
  ctl->textDay = AddLabel(top, "textDay", "");
  ctl->textSW = AddLabel(top, "textSW", "");
  ctl->textYL = AddLabel(top, "textYL", "");
  ctl->textMC = AddLabel(top, "textMC", "");
  ctl->textYC = AddLabel(top, "textYC", "");
  ctl->textSED = AddLabel(top, "textSED", "");

  engine::Object* buttons = canvas->CreateChild("MainButtons");
  ctl->btnBaoXiang = AddButton(buttons, "btnBaoXiang", "宝物");
  ctl->btnMapTip = AddButton(buttons, "btnMapTip", "地图说明");
  ctl->btnJP = AddButton(buttons, "btnJP", "江湖榜");
  ctl->btnHS = AddButton(buttons, "btnHS", "兑换");
  ctl->btnMap = AddButton(buttons, "btnMap", "地图");
  ctl->btnSet = AddButton(buttons, "btnSet", "设置");
  ctl->btnHD = AddButton(buttons, "btnHD", "活动");
  ctl->btnSuicong = AddButton(buttons, "btnSuicong", "随从");
  ctl->btnMHJT = AddButton(buttons, "btnMHJT", "秘境", {.shown = false});
  ctl->btnHF = AddButton(buttons, "btnHF", "疗伤", {.shown = false});
  ctl->btnMore = AddButton(buttons, "btnMore", "更多游戏", {.shown = false});

  // Red dots on the buttons they mark.
  auto dot = [](engine::Button* button, const char* name) {
    engine::Object* d = button->GetObject()->CreateChild(name);
    d->SetActive(false);
    return d;
  };
  auto* dots = buttons->AddComponent<RedPointCtl>();
  dots->redSuicong = dot(ctl->btnSuicong.Get(), "redSuicong");
  dots->redZhanling = dot(ctl->btnBaoXiang.Get(), "redZhanling");
  dots->redMail = dot(ctl->btnHD.Get(), "redMail");
  dots->redTask = dot(ctl->btnJP.Get(), "redTask");

  engine::Object* hint = canvas->CreateChild("jcTr");
  AddLabel(hint, std::string(GameCtl::kHintChildA), "点击宝物查看门派宝物");
  AddLabel(hint, std::string(GameCtl::kHintFlagKey), "宝物可以提升门派实力");
  hint->SetActive(false);
  ctl->jcTr = hint;
  engine::Object* mapTip = canvas->CreateChild("mapTipObj");
  AddLabel(mapTip, "Text", "点击城市前往，途中时日流逝");
  mapTip->SetActive(false);
  ctl->mapTipObj = mapTip;
  engine::Object* loading = canvas->CreateChild("jiazaiObj");
  AddLabel(loading, std::string(GameCtl::kLoadingTextName), "");
  loading->SetActive(false);
  ctl->jiazaiObj = loading;

  ctl->bigMap = AddPanel<CityMapPanel>(canvas, "bigMap", ctl);
  AddWorldMap(ctl->bigMap.Get());
  ctl->btlCtl = BuildBattleScreen(canvas);
  ctl->btlCtl->gameCtl = ctl;
  // The dialogue box is drawn over the map and the battle, and under every panel and dialog:
  // a panel opened over a city's lines takes the taps meant for them.
  ctl->chapterView = DialogBox::Build(canvas, "chapterView");
  ctl->cjgLayout = Linked(ShopListPanel::Build(canvas, "cjgLayout"), ctl);
  ctl->skillLayout = Linked(SkillLayout::Build(canvas, "skillLayout"), ctl);
  ctl->songLayout = Linked(SongLayout::Build(canvas, "songLayout"), ctl);
  ctl->zsLayout = ZsLayout::Build(canvas, "zsLayout", ctl);
  ctl->jlLayout = Linked(JlListPanel::Build(canvas, "jlLayout"), ctl);
  ctl->cmLayout = Linked(FollowerListPanel::Build(canvas, "cmLayout"), ctl);
  ctl->dwxxLayout = Linked(UnitInfoPanel::Build(canvas, "dwxxLayout"), ctl);
  ctl->dwxx2Layout = Linked(UnitInfoView::Build(canvas, "dwxx2Layout"), ctl);
  ctl->ktmLayout = Linked(RankPanel::Build(canvas, "ktmLayout"), ctl);
  ctl->jqLayout = Linked(TreasureProfilePanel::Build(canvas, "jqLayout"), ctl);
  // The save slot screen: the 活动 screen's 存档 opens it.
  DownloadListPanel* saveSlots = DownloadListPanel::Build(canvas, ctl);
  ctl->jpLayout = Linked(FeatRewardPanel::Build(canvas, "jpLayout"), ctl);
  ctl->exchangeLayout = AddPanel<PointsExchangePanel>(canvas, "exchangeLayout", ctl);
  ctl->exchangeLayout2 = AddPanel<PointsExchangePanel2>(canvas, "exchangeLayout2", ctl);
  for (ExchangePanelBase* desk : {static_cast<ExchangePanelBase*>(ctl->exchangeLayout.Get()),
                                  static_cast<ExchangePanelBase*>(ctl->exchangeLayout2.Get())}) {
    desk->contentTr = desk->GetObject()->CreateChild("contentTr");
    desk->text = AddLabel(desk->GetObject(), "text");
    // Hiding a desk is what saves its exchanges, so it needs a way to be hidden.
    engine::Ref<ExchangePanelBase> self(desk);
    AddButton(desk->GetObject(), "btnClose", "关闭")->onClick.Add([self] {
      if (ExchangePanelBase* d = self.Get()) d->Hide();
    });
  }
  // The pill recipes open from the first desk: crafting trades materials and silver for
  // goods as the desk trades points; the list stands over the desk.
  {
    engine::Ref<RecipeListPanel> recipes(Linked(RecipeListPanel::Build(canvas, "recipeLayout"), ctl));
    AddButton(ctl->exchangeLayout->GetObject(), "btnCraft", "炼丹")->onClick.Add([recipes] {
      GameSound::Click();
      if (RecipeListPanel* list = recipes.Get()) {
        list->Show();
        list->ShowRecipes(ChestCatalog::PillRecipeIds());
      }
    });
  }
  // The event points' desk opens from the first desk's tab.
  AddButton(ctl->exchangeLayout->GetObject(), "btnDesk2", "活动兑换")
      ->onClick.Add([first = ctl->exchangeLayout, second = ctl->exchangeLayout2] {
        GameSound::Click();
        if (PointsExchangePanel* d = first.Get()) d->Hide();
        if (PointsExchangePanel2* d = second.Get()) d->ShowExchange();
      });
  ctl->hdLayout = RankTabsPanel::Build(canvas, ctl, "hdLayout");
  ctl->mjLayout = Linked(RandomChallengePanel::Build(canvas, "mjLayout"), ctl);
  {
    // The arena's save copies: the 活动 screen's 存档 opens the save list.
    engine::Ref<RankTabsPanel> from(ctl->hdLayout);
    engine::Ref<DownloadListPanel> slots(saveSlots);
    AddButton(ctl->hdLayout->GetObject(), "btnSaves", "存档")->onClick.Add([from, slots] {
      GameSound::Click();
      if (RankTabsPanel* tabs = from.Get()) tabs->Hide();
      if (DownloadListPanel* list = slots.Get()) list->Open();
    });
  }
  ctl->shopLayout = AddPanel<ShopLayout>(canvas, "shopLayout", ctl);
  ctl->shopLayout->contentTr = ctl->shopLayout->GetObject()->CreateChild("contentTr");
  {
    // The map's shops open it over the map: its own close leads back there.
    engine::Ref<ShopLayout> shop(ctl->shopLayout);
    AddButton(ctl->shopLayout->GetObject(), "btnClose", "关闭")->onClick.Add([shop] {
      if (ShopLayout* open = shop.Get()) open->CloseByButton();
    });
  }
  ctl->xlLayout = Linked(XlLayout::Build(canvas, "xlLayout"), ctl);
  ctl->zxLayout = Linked(ZxLayout::Build(canvas, "zxLayout"), ctl);
  auto* settings = AddPanel<SettingsPanel>(canvas, "editLayout", ctl);
  engine::Object* settingsObj = settings->GetObject();
  settings->btnVoice = AddButton(settingsObj, "btnVoice", "");
  settings->btnBG = AddButton(settingsObj, "btnBG", "");
  settings->btnSpd = AddButton(settingsObj, "btnSpd", "");
  settings->btnCopy = AddButton(settingsObj, "btnCopy", "复制ID");
  settings->btnQQ = AddButton(settingsObj, "btnQQ", "玩家群");
  settings->textID = AddLabel(settingsObj, "textID", "");
  settings->btnClose = AddButton(settingsObj, "btnClose", "关闭");
  ctl->editLayout = settings;

  ctl->npLayout = Linked(BagPanel::Build(canvas, "npLayout"), ctl);
  ctl->taskLayout = Linked(TaskLayout::Build(canvas, "taskLayout"), ctl);
  ctl->sdtLayout = Linked(TimePassPanel::Build(canvas, "sdtLayout"), ctl);
  ctl->timeLayout = Linked(TimeProgressPanel2::Build(canvas, "timeLayout"), ctl);
  ctl->pqLayout = Linked(TitledPanel::Build(canvas, "pqLayout"), ctl);

  AddLoginScreen(canvas, ctl, {top, buttons});

  ctl->sltLayout = MoreSelectDlg::Build(canvas, "sltLayout");
  ctl->equipLayout = SelectDialog::Build(canvas, "equipLayout", "锻造", "关闭");
  ctl->tipLayout = TipLayout::Build(canvas, "tipLayout");
  // The quantity dialog stands above the other screens.
  HdslLayout* hdsl = HdslLayout::Build(canvas, "hdslLayout");
  hdsl->gameCtl = ctl;
  ctl->hdslLayout = hdsl;

  // The report senders the scene carries: the bridge's reports of the login and the story's
  // progress go to the report endpoint through them.
  engine::Object* reports = engine::Object::Create("webReport");
  AndroidBridge& bridge = AndroidBridge::GetInstance();
  bridge.reportSender = reports->AddComponent<WebReportSender>();
  bridge.reportSender2 = reports->AddComponent<wb2>();
  bridge.reportSender3 = reports->AddComponent<wb3>();
  // The diagnostic probe, when the settings ask for it: its label at the top left.
  if (engine::Prefs::Get().GetInt(std::string(WebTextProbe::kEnableKey), 0) == 1)
    canvas->CreateChild("webProbe")->AddComponent<WebTextProbe>();

  // The server session lives with the scene (a session made before it, as by a test, stays).
  if (ServerSession::instance == nullptr) engine::Object::Create("ServerSession")->AddComponent<ServerSession>();
}

}  // namespace

std::string_view RegisterGameScenes() {
  DialogTemplates::Register();
  RegisterBattleTemplates();
  InstallBattleItemRules();
  InstallBattleTaskLink();
  InstallBattleScenarioLink();
  InstallSubsystemLinks();
  engine::SceneManager::Register(std::string(kBootSceneName), BuildBootScene);
  engine::SceneManager::Register(std::string(kGameSceneName), BuildGameScene);
  RegisterSecondModeScene();
  // The story steps' scenes are built from their tables.
  StoryScene::Register();
  return kBootSceneName;
}

}  // namespace game
