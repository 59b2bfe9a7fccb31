/*
 * Builds the second mode's object tree in code and makes it loadable by name. BuildSecondModeScene
 * creates one canvas, puts a GameCtl2 on it, then hangs the main screen, the map and the panels
 * below that canvas and writes their pointers into the controller's fields. Taps travel back the
 * other way, through click handlers that hold the controller or panel pointer.
 * RegisterSecondModeScene has to run before EnterSecondMode, because the latter asks the scene
 * manager for the name that the former registers.
 */
#include "game/GameCtl2Scene.h"

#include <string>

#include "battle/BtlCtl.h"
#include "battle/BtlScene.h"
#include "battle/DeployPanel.h"
#include "battle/TeamPickPanel.h"
#include "battle/UnitAttrPanel.h"
#include "battle/UnitPickGrid.h"
#include "core/ContentPanel.h"
#include "core/DialogBox.h"
#include "core/GameCtl2.h"
#include "core/HdslLayout.h"
#include "core/PanelBase.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "game/AwardSelectPanel.h"
#include "game/EventCountdownPanel.h"
#include "game/IdleRewardPanel.h"
#include "game/SettingsPanelB.h"
#include "items/ShopLayout.h"
#include "online/AdRewardPanel.h"
#include "online/RecordSummaryPanel.h"
#include "panels/BlackMarketPanel.h"
#include "panels/BookPanel.h"
#include "panels/ShopListPanel.h"
#include "panels/SkillLayout.h"
#include "panels/UnitListPanel.h"
#include "panels/UnitStatsPanel.h"
#include "panels/WeaponDetailPanel.h"
#include "panels/XmLayout.h"
#include "world/CityMapPanel.h"
#include "world/MapPlaceItem.h"

namespace game {

namespace {

// The controller comes first because the handlers and panels below take its pointer. After that
// the order of creation is also the stacking order on the canvas: main screen, map, panels, battle
// screen, dialogs, opening pictures. Moving a block changes what covers what.
void BuildSecondModeScene() {
  engine::Object* canvas = engine::Object::Create("Canvas");
  engine::Object* ctlObj = canvas->CreateChild("GameCtl2");
  // The child is named from the controller's own constant, so a lookup by that constant finds it,
  // and it exists before the GameCtl2 component is added.
  ctlObj->CreateChild(std::string(GameCtl2::kSoundPlayerName))->AddComponent<engine::AudioSource>();
  auto* ctl = ctlObj->AddComponent<GameCtl2>();
  ctl->mCanvas = canvas;

  // The top bar, the red point and the main buttons share this parent, while the screens further
  // down hang from the canvas itself. Switching this object therefore leaves those screens alone.
  engine::Object* main = canvas->CreateChild("layoutMain");
  ctl->layoutMain = main;
  engine::Object* top = main->CreateChild("TopBar");
  ctl->textGold = AddLabel(top, "textGold");
  ctl->textFood = AddLabel(top, "textFood");
  ctl->textTime = AddLabel(top, "textTime");
  ctl->textScore = AddLabel(top, "textScore");
  ctl->textSED = AddLabel(top, "textSED");
  ctl->textZM = AddLabel(top, "textZM");
  ctl->textBaoShi = AddLabel(top, "textBaoShi");
  ctl->textVersion = AddLabel(top, "textVersion");
  ctl->redPoint = main->CreateChild("redPoint");

  engine::Object* buttons = main->CreateChild("MainButtons");
  // A button that the controller has a field for is stored there; the others are created and wired
  // in a single statement. btnExit and btnZhouMu get their field here but no handler in this
  // function.
  ctl->btnExit = AddButton(buttons, "btnExit", "设置");
  ctl->btnStory = AddButton(buttons, "btnStory", "剧情");
  ctl->btnTeam = AddButton(buttons, "btnTeam", "队伍");
  ctl->btnFuben = AddButton(buttons, "btnFuben", "副本");
  // The handlers capture the pointer by value. Capturing by reference would leave them with a dead
  // local once this function returns.
  ctl->btnFuben->onClick.Add([ctl] { ctl->OnFubenClick(); });
  AddButton(buttons, "btnDanTiao", "单挑")->onClick.Add([ctl] { ctl->OnSingleClick(); });
  ctl->btnZhouMu = AddButton(buttons, "btnZhouMu", "通关");
  ctl->btnStory->onClick.Add([ctl] { ctl->OnStoryClick(); });
  ctl->btnTeam->onClick.Add([ctl] { ctl->OnTeamClick(); });
  AddButton(buttons, "btnEquip", "装备")->onClick.Add([ctl] { ctl->OnEquipClick(); });
  AddButton(buttons, "btnPack", "背包")->onClick.Add([ctl] { ctl->OnPackClick(); });
  AddButton(buttons, "btnMap", "地图")->onClick.Add([ctl] { ctl->OnMapClick(); });
  AddButton(buttons, "btnReward", "奖励")->onClick.Add([ctl] { ctl->OnRewardClick(); });
  AddButton(buttons, "btnRestart", "重新开始")->onClick.Add([ctl] { ctl->OnRestartClick(); });
  AddButton(buttons, "btnXiuxing", "修行")->onClick.Add([ctl] { ctl->onXiuxing(); });
  AddButton(buttons, "btnDuanZao", "锻造")->onClick.Add([ctl] { ctl->OnForgeClick(); });
  AddButton(buttons, "btnBang", "战绩")->onClick.Add([ctl] { ctl->OnRecordsClick(); });
  AddButton(buttons, "btnHeiShi", "黑市")->onClick.Add([ctl] { ctl->OnBlackMarketClick(); });
  AddButton(buttons, "btnMenPai", "门派")->onClick.Add([ctl] { ctl->OnMembersClick(); });
  AddButton(buttons, "btnRecovery", "疗伤")->onClick.Add([ctl] { ctl->OnRecoveryClick(); });
  AddButton(buttons, "btnEvent", "活动")->onClick.Add([ctl] { ctl->OnEventClick(); });
  AddButton(buttons, "btnMainMode", "返回江湖")->onClick.Add([ctl] { ctl->OnMainModeClick(); });

  // The big map and its ring of places.
  ctl->bigMap = AddPanel<CityMapPanel>(canvas, "bigMap", ctl);
  // Opened only to look (its places do not travel), the map closes on a tap.
  ctl->bigMap->PassTapsToOnTap();
  // The places hang from this child, not from the map panel itself. It takes its name from
  // GameCtl2's constant, so rename it there and not here.
  engine::Object* content = ctl->bigMap->GetObject()->CreateChild(std::string(GameCtl2::kMapContentName));
  // Each place is tapped by its name: a journey there, or at the current place a restart.
  for (std::string_view place : kSecondModePlaces) {
    // The place string serves twice, as the object's name and as the label's text. Nodes are
    // created in array order, which is the ring order: 洛阳 is the first child and 长安 the sixth.
    engine::Object* node = content->CreateChild(std::string(place));
    node->AddComponent<engine::Button>();
    AddLabel(node, std::string(MapNodeBase::kNameLabel), std::string(place));
    // The counter starts hidden, so a fresh map shows just the names.
    AddLabel(node, std::string(MapNodeBase::kCounterLabel))->GetObject()->SetActive(false);
    // Added last, so the Button and both labels are already on the node when the item is attached.
    node->AddComponent<MapPlaceItem>();
  }

  // Panels reach their controller in one of two ways. AddPanel, and a Build that takes ctl,
  // receive it as an argument; a Build without that argument is followed by LinkPanel. A new panel
  // of the second sort needs its LinkPanel line too.
  auto* shop = AddPanel<ShopLayout>(canvas, "shopLayout", ctl);
  shop->contentTr = shop->GetObject()->CreateChild("contentTr");
  ctl->shopLayout = shop;
  ctl->heiShiLayout = BlackMarketPanel::Build(canvas, "heiShiLayout");
  LinkPanel(*ctl->heiShiLayout, ctl);
  auto* reward = AddPanel<AdRewardPanel>(canvas, "rewardLayout", ctl);
  reward->textContent = AddLabel(reward->GetObject(), "textContent");
  reward->btnGold = AddButton(reward->GetObject(), "btnGold", "银两");
  reward->btnProp = AddButton(reward->GetObject(), "btnProp", "粮食");
  reward->btnClose = AddButton(reward->GetObject(), "btnClose", "关闭");
  ctl->rewardLayout = reward;
  ctl->packLayout = BookPanel::Build(canvas, "packLayout");
  LinkPanel(*ctl->packLayout, ctl);
  ctl->recoveryLayout = TeamPickPanel::Build(canvas, "recoveryLayout", ctl);
  ctl->battleSelectLayout = DeployPanel::Build(canvas, "battleSelectLayout", ctl);
  ctl->unitInfoLayout = UnitStatsPanel::Build(canvas, "unitInfoLayout");
  LinkPanel(*ctl->unitInfoLayout, ctl);
  ctl->otherUnitInfoLayout = UnitAttrPanel::Build(canvas, "otherUnitInfoLayout", ctl);
  ctl->menPaiKeyLayout = UnitListPanel::Build(canvas, "menPaiKeyLayout");
  LinkPanel(*ctl->menPaiKeyLayout, ctl);
  ctl->xmLayout = XmLayout::Build(canvas, "xmLayout");
  LinkPanel(*ctl->xmLayout, ctl);
  ctl->skillLayout = SkillLayout::Build(canvas, "skillLayout");
  LinkPanel(*ctl->skillLayout, ctl);
  ctl->learnLayout = UnitPickGrid::Build(canvas, "learnLayout", ctl);
  ctl->cjgLayout = ShopListPanel::Build(canvas, "cjgLayout");
  LinkPanel(*ctl->cjgLayout, ctl);
  ctl->gcLayout = RecordSummaryPanel::Build(canvas, "gcLayout");
  LinkPanel(*ctl->gcLayout, ctl);
  ctl->duanZaoLayout = WeaponDetailPanel::Build(canvas, "duanZaoLayout");
  LinkPanel(*ctl->duanZaoLayout, ctl);
  ctl->smallMap = ContentPanel::Build(canvas, "smallMap");
  LinkPanel(*ctl->smallMap, ctl);
  // The questions screen: its title and a way back (nothing else is given for it).
  ctl->wtLayout = AddPanel<PanelBase>(canvas, "wtLayout", ctl);
  AddLabel(ctl->wtLayout->GetObject(), "textTitle", "常见问题");
  ctl->wtLayout->btnClose = AddButton(ctl->wtLayout->GetObject(), "btnClose", "关闭");

  // The template for this panel's rows is registered in RegisterSecondModeScene, not built here.
  auto* award = AddPanel<AwardSelectPanel>(canvas, "awardLayout", ctl);
  award->sltContent = award->GetObject()->CreateChild("sltContent");
  award->textContent = AddLabel(award->GetObject(), "textContent");
  ctl->awardLayout = award;

  auto* event = AddPanel<EventCountdownPanel>(canvas, "eventLayout", ctl);
  event->textContent = AddLabel(event->GetObject(), "textContent");
  // The picture is a component of the panel's own object, unlike the labels and buttons, which are
  // made through helpers that take it as parent.
  event->imgBg = event->GetObject()->AddComponent<engine::Image>("event_bg");
  event->btnClose = AddButton(event->GetObject(), "btnClose", "关闭");
  ctl->eventLayout = event;

  auto* idle = AddPanel<IdleRewardPanel>(canvas, "idleLayout", ctl);
  idle->btnGold = AddButton(idle->GetObject(), "btnGold", "银两");
  idle->btnProp = AddButton(idle->GetObject(), "btnProp", "道具");
  idle->timeTr = idle->GetObject()->CreateChild("timeTr");
  // The text hangs from timeTr and not from the panel, so it shows and hides together with that
  // object.
  idle->textContent = AddLabel(idle->timeTr.Get(), "textContent");
  idle->guajiTr = idle->GetObject()->CreateChild("guajiTr");

  auto* edit = AddPanel<SettingsPanelB>(canvas, "editLayout", ctl);
  edit->btnVoice = AddButton(edit->GetObject(), "btnVoice", "");
  edit->btnQQ = AddButton(edit->GetObject(), "btnQQ", "玩家群");
  edit->btnQes = AddButton(edit->GetObject(), "btnQes", "常见问题");
  edit->line = edit->GetObject()->CreateChild("line")->AddComponent<engine::Image>("line");
  // Copies the controller's link to the questions screen, so wtLayout must be built before this
  // block; otherwise the settings panel would keep an empty link.
  edit->wtLayout = ctl->wtLayout;
  edit->btnClose = AddButton(edit->GetObject(), "btnClose", "关闭");
  // These three handlers call the settings panel directly and do not pass through the controller.
  edit->btnVoice->onClick.Add([edit] { edit->ToggleSound(); });
  edit->btnQQ->onClick.Add([edit] { edit->OpenGroupLink(); });
  edit->btnQes->onClick.Add([edit] { edit->OpenQuestions(); });
  ctl->editLayout = edit;

  // The battle screen covers the mode's screens while a battle runs; tips stay above it.
  ctl->btlCtl = BuildBattleScreen(canvas);
  ctl->chapterView = DialogBox::Build(canvas, "chapterView");
  ctl->tipLayout = TipLayout::Build(canvas, "tipLayout");
  // This mode has no main record: the quantity dialog charges the run team.
  ctl->hdslLayout = HdslLayout::Build(canvas, "hdslLayout");
  // HdslLayout::Build takes no controller, so the link is set by hand here.
  ctl->hdslLayout->gameCtl2 = ctl;

  // The opening pictures, faded out by the controller.
  ctl->bg = canvas->CreateChild("bg")->AddComponent<engine::Image>("start_bg");
  // Created after everything else, the pictures cover the whole scene until they are faded; among
  // them bg3 lies on top and bg at the bottom.
  ctl->bg2 = canvas->CreateChild("bg2")->AddComponent<engine::Image>("start_bg2");
  ctl->bg3 = canvas->CreateChild("bg3")->AddComponent<engine::Image>("start_bg3");
}

}  // namespace

// Does nothing visible: it stores a row template and a builder for later use.
void RegisterSecondModeScene() {
  engine::Resources::RegisterTemplate(
      "prefabs/" + std::string(AwardSelectPanel::kRowTemplate), [](engine::Object& row) {
        row.AddComponent<engine::Toggle>();
        // The Toggle sits on the row itself, while Text and Button share one child. That child is
        // named by the panel's constant, so both sides agree on where the button is.
        engine::Object* b = row.CreateChild(std::string(AwardSelectPanel::kRowButtonName));
        b->AddComponent<engine::Text>("");
        b->AddComponent<engine::Button>();
      });
  engine::SceneManager::Register(std::string(kSecondSceneName), BuildSecondModeScene);
}

// The load happens at the next frame, so code after this call still runs in the old scene.
void EnterSecondMode() { engine::SceneManager::LoadScene(std::string(kSecondSceneName)); }

}  // namespace game
