#include "battle/BtlScene.h"

#include <array>
#include <string>
#include <utility>

#include "battle/BtlCtl.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlScenarioLink.h"
#include "battle/BtlUnit.h"
#include "battle/FloatingNumber.h"
#include "battle/JumpText.h"
#include "core/ResCache.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace game {

namespace {

using P = BtlPointRow;

// Every map's points form one walk of steps shorter than a unit's usual move range (280)
// from its entry point: a unit standing at a point with no neighbour in reach could only
// rest, and a battle there would never be fought.

// A walled city: an exit, shops, a hall and a training house around open ground.
constexpr std::array<P, 12> kCityPoints = {{
    {"ping_gate", -420, -160, true, "", false},
    {"ping_east", 420, -160, false, "出口", false},
    {"ping_weapon", -280, 40, false, "兵器铺", false},
    {"ping_smith", -140, 160, false, "铁匠铺", false},
    {"ping_goods", 0, 200, false, "杂货铺", false},
    {"ping_herb", 140, 160, false, "药铺", false},
    {"ping_stone", 280, 40, false, "石料铺", false},
    {"ping_treasure", 0, -40, false, "珍宝阁", false},
    {"ping_hall", -140, -200, false, "藏经阁", false},
    {"ping_train", 140, -200, false, "练功房", true},
    {"gao_tower", 300, 220, false, "", false},
    {"quan_well", -300, 220, false, "", false},
}};
// A small town: a few shops by the road.
constexpr std::array<P, 9> kTownPoints = {{
    {"ping_road", -400, -120, true, "", false},
    {"ping_exit", 400, -120, false, "出口", false},
    {"ping_inn", -200, 60, false, "杂货铺", false},
    {"ping_herb", 0, 120, false, "药铺", false},
    {"ping_smith", 200, 60, false, "铁匠铺", false},
    {"qiao_bridge", 0, -120, false, "", false},
    {"lin_grove", -260, 200, false, "", false},
    {"cao_field", 260, 200, false, "", false},
    {"scenery_mill", 120, -220, false, "", false},
}};
// A mountain: slopes and cliffs, and a training house that stands at a sect's home.
constexpr std::array<P, 9> kMountainPoints = {{
    {"ping_foot", -420, -200, true, "", false},
    {"ping_pass", 420, 200, false, "出口", false},
    {"shan_slope", -240, -80, false, "", false},
    {"shan_ridge", -60, 40, false, "", false},
    {"gao_peak", 120, 200, false, "", false},
    {"ya_cliff", 240, 40, false, "", false},
    {"lin_pines", -200, 180, false, "", false},
    {"quan_spring", 60, -160, false, "练功房", true},
    {"fixedPoint", 300, -140, false, "", false},
}};
// A fortified camp.
constexpr std::array<P, 9> kCampPoints = {{
    {"ping_outer", -420, -140, true, "", false},
    {"ping_back", 420, 140, false, "出口", false},
    {"gao_wall", -200, 120, false, "", false},
    {"gao_watch", 200, 220, false, "", false},
    {"ping_yard", 0, 0, false, "", false},
    {"ping_store", 200, -120, false, "杂货铺", false},
    {"shan_mound", -80, -200, false, "", false},
    {"scenery_cart", 300, 0, false, "", false},
    {"ping_tent", -300, 80, false, "", false},
}};
// Wild land: woods, grass and water.
constexpr std::array<P, 9> kWildPoints = {{
    {"cao_edge", -420, -160, true, "", false},
    {"ping_trail", 420, 160, false, "出口", false},
    {"lin_deep", -240, 40, false, "", false},
    {"lin_thicket", 0, 200, false, "", false},
    {"cao_meadow", 200, 40, false, "", false},
    {"quan_pond", -40, -120, false, "", false},
    {"qiao_log", 240, -160, false, "", false},
    {"ya_rock", -300, 220, false, "", false},
    {"scenery_hut", 100, -240, false, "", false},
}};
// Any other place: plain ground with an exit, and a training house that stands at a sect's
// home.
constexpr std::array<P, 8> kDefaultPoints = {{
    {"ping_west", -400, -100, true, "", false},
    {"ping_east", 400, 100, false, "出口", false},
    {"ping_a", -200, 80, false, "", false},
    {"ping_b", 0, 0, false, "", false},
    {"ping_c", 200, -80, false, "", false},
    {"lin_copse", -100, -200, false, "", false},
    {"shan_hill", 100, 200, false, "", false},
    {"quan_brook", 300, -220, false, "练功房", true},
}};
// The guided tower: the lesson's point and a few floors.
constexpr std::array<P, 7> kTowerPoints = {{
    {"ping_stair", -360, -160, true, "", false},
    {"ping_door", 340, 160, false, "出口", false},
    {"ping_floor", -140, 0, false, "", false},
    {"guidePoint", 120, 0, false, "", false},
    {"gao_balcony", 0, 200, false, "", false},
    {"ping_corner", 240, -180, false, "", false},
    {"ping_pillar", -240, 160, false, "", false},
}};

const std::array<BtlPlaceRow, 7> kPlaces = {{
    {"map_city", kCityPoints, 3},
    {"镇", kTownPoints, 2},
    {"map_mountain", kMountainPoints, 3},
    {"map_camp", kCampPoints, 2},
    {"map_wild", kWildPoints, 1},
    {"map_default", kDefaultPoints, 3},
    {kGuideTowerPlace, kTowerPoints, 1},
}};

engine::Text* AddLabel(engine::Object* parent, const std::string& name, const std::string& text) {
  return parent->CreateChild(name)->AddComponent<engine::Text>(text);
}

void BuildUnitObject(engine::Object& root) {
  engine::Object* bar = root.CreateChild("sldHp");
  bar->AddComponent<engine::Slider>()->interactable = false;  // a bar to read
  bar->CreateChild(std::string(BtlUnitBase::kHpTextChild))->AddComponent<engine::Text>();
  bar->CreateChild(std::string(BtlUnit::kHpFillChild))->AddComponent<engine::Image>("btl_hp_fill");
  root.CreateChild(std::string(BtlUnitBase::kAvatarChild))->AddComponent<engine::Image>();
  root.CreateChild(std::string(BtlUnitBase::kBufferPanelChild));
  root.CreateChild("textTip")->AddComponent<engine::Text>()->GetObject()->SetActive(false);
  // Each says what a tap on the unit does: the player tells attack from use and info.
  constexpr std::pair<const char*, const char*> kUnitButtons[] = {
      {"btnAtk", "攻击"}, {"btnBuffer", "使用"}, {"btnDetail", "详情"}};
  for (const auto& [name, caption] : kUnitButtons) {
    engine::Object* b = root.CreateChild(name);
    b->AddComponent<engine::Button>();
    AddLabel(b, "Text", caption);
    if (std::string_view(name) != "btnDetail") b->SetActive(false);
  }
  root.AddComponent<BtlUnit>();
}

}  // namespace

engine::Object* MakeUnitObject(engine::Object* parent, const std::string& name, std::string_view templateName) {
  engine::Object* obj = ResCache::GetInstanceRes().MakeFromTemplate(std::string(templateName), parent);
  if (obj == nullptr) {
    obj = engine::Object::Create(name, parent);
    BuildUnitObject(*obj);
  }
  obj->SetName(name);
  return obj;
}

std::span<const BtlPlaceRow> BattlePlaces() { return kPlaces; }

void RegisterBattleTemplates() {
  JumpText::RegisterTemplate();
  FloatingNumber::RegisterTemplate();

  engine::Resources::RegisterTemplate(
      std::string(ResCache::kTemplateFolder) + "/" + std::string(BtlCtl::kItemButtonTemplate),
      [](engine::Object& root) {
        root.AddComponent<engine::Image>("btl_item");
        root.AddComponent<engine::Button>();
        AddLabel(&root, "Text", "");
      });
  engine::Resources::RegisterTemplate(
      std::string(ResCache::kTemplateFolder) + "/" + std::string(BtlMapPoint::kMoveButtonTemplate),
      [](engine::Object& root) {
        root.AddComponent<engine::Image>("btl_move");
        root.AddComponent<engine::Button>();
        AddLabel(&root, "Text", "移动");
      });
}

engine::Object* BuildBattlePlace(engine::Object* mapRoot, const BtlPlaceRow& row) {
  engine::Object* place = mapRoot->CreateChild(std::string(row.name));
  engine::Object* points = place->CreateChild(std::string(BtlCtl::kPointsChild));
  for (const BtlPointRow& p : row.points) {
    engine::Object* obj = points->CreateChild(std::string(p.name));
    obj->SetAnchoredPosition({p.x, p.y});
    obj->SetSize({96, 96});
    obj->AddComponent<engine::Image>("btl_point");
    obj->CreateChild(std::string(BtlMapPoint::kAnchorChild))->SetAnchoredPosition({0, 24});
    if (!p.building.empty()) {
      engine::Object* building = obj->CreateChild(std::string(BtlMapPoint::kBuildingChild));
      building->AddComponent<engine::Image>("btl_building");
      AddLabel(building, "Text", std::string(p.building));
    }
    auto* point = obj->AddComponent<BtlMapPoint>();
    point->isLoginPoint = p.login;
    point->isTSBuild = p.training;
    point->trainingHouse = p.training;
  }
  place->CreateChild(std::string(BtlCtl::kUnitLayerChild));
  engine::Object* npcs = place->CreateChild(std::string(BtlCtl::kNpcLayerChild));
  for (int i = 0; i < row.npcAnchors; ++i) {
    // A row of posts near the way in, the first within a step of it.
    npcs->CreateChild(std::string(BtlCtl::kNpcAnchorPrefix) + std::to_string(i + 1))
        ->SetAnchoredPosition({-360.0f + 160.0f * i, -20});
  }
  if (row.name == kGuideTowerPlace) {
    engine::Object* anchor = place->CreateChild(std::string(BtlScenarioLink::kGuideAnchorChild));
    // The lesson's three hints, shown one after another by the guided battle.
    constexpr std::string_view kHints[] = {"靠近木人，发起攻击", "又一个木人来到光圈处", "练习完毕"};
    for (size_t i = 0; i < std::size(BtlScenarioLink::kGuideMarkerChildren); ++i) {
      AddLabel(anchor, std::string(BtlScenarioLink::kGuideMarkerChildren[i]), std::string(kHints[i]))
          ->GetObject()
          ->SetActive(false);
    }
  }
  place->SetActive(false);
  return place;
}

BtlCtl* BuildBattleScreen(engine::Object* parent) {
  // The controller wakes once its screen references are set (its speed comes from two).
  engine::BuildScope scope;
  engine::Object* obj = parent->CreateChild("btlCtl");
  // A running battle covers the screen: what lies beneath takes no tap meanwhile.
  obj->SetCovers(true);
  auto* ctl = obj->AddComponent<BtlCtl>();
  engine::Object* mapRoot = obj->CreateChild("map");
  for (const BtlPlaceRow& row : kPlaces) BuildBattlePlace(mapRoot, row);
  ctl->map = mapRoot;
  engine::Object* left = obj->CreateChild("groupL");
  left->SetAnchoredPosition({-400, 0});
  engine::Object* right = obj->CreateChild("groupR");
  right->SetAnchoredPosition({400, 0});
  ctl->groupL = left;
  ctl->groupR = right;
  engine::Object* top = obj->CreateChild("topInfo");
  ctl->textRound = AddLabel(top, "textRound", "");
  ctl->textPlace = AddLabel(top, "textPlace", "");
  // The message line (waves, threats) stays; the tip of battle messages comes and goes.
  ctl->msgText = AddLabel(top, "msgText", "");
  ctl->msgTextZl = AddLabel(top, "msgTextZl", "");
  engine::Object* tip = obj->CreateChild("msgTipTr");
  AddLabel(tip, "tipText", "");
  ctl->msgTipTr = tip;
  tip->SetActive(false);
  ctl->layoutItemsTr = obj->CreateChild("layoutItemsTr");
  engine::Object* skills = obj->CreateChild("skTexts");
  for (int i = 0; i < 3; ++i) ctl->skTexts.emplace_back(AddLabel(skills, "skText" + std::to_string(i + 1), ""));
  ctl->scrolH = obj->CreateChild("scrolH")->AddComponent<engine::Scrollbar>();
  ctl->scrolV = obj->CreateChild("scrolV")->AddComponent<engine::Scrollbar>();
  engine::Object* surrender = obj->CreateChild("btnTouXiang");
  AddLabel(surrender, "Text", "投降");
  ctl->btnTouXiang = surrender->AddComponent<engine::Button>();
  // The operation panel's buttons, in the order the panel binds them.
  engine::Object* panel = obj->CreateChild("btnPanel");
  auto* rows = panel->AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Kind::Grid);
  rows->constraintCount = 6;
  auto button = [panel](const char* name, const char* label) {
    engine::Object* b = panel->CreateChild(name);
    AddLabel(b, "Text", label);
    return b->AddComponent<engine::Button>();
  };
  ctl->btnDetail = button("btnDetail", "战况");
  ctl->btnBtlDetail = button("btnBtlDetail", "详情");
  ctl->btnZhushe = button("btnZhushe", "建设");
  ctl->btnPack = button("btnPack", "背包");
  ctl->btnTask = button("btnTask", "任务");
  ctl->btnPerson = button("btnPerson", "人物");
  ctl->btnLeave = button("btnLeave", "离开");
  ctl->btnAuto = button("btnAuto", "自动");
  ctl->btnRest = button("btnRest", "休息");
  ctl->btnMove = button("btnMove", "移动");
  ctl->btnDXZY = button("btnDXZY", "地形");
  ctl->btnHome = button("btnHome", "回山门");
  ctl->btnHome->GetObject()->SetActive(false);
  engine::Object* taskDot = ctl->btnTask->GetObject()->CreateChild("taskRedPoint");
  taskDot->AddComponent<engine::Image>("red_point");
  taskDot->SetActive(false);
  ctl->taskRedPoint = taskDot;
  // The blocker lies over the panel while others act or the hero plays by itself.
  engine::Object* baffle = obj->CreateChild("baffleObj");
  baffle->AddComponent<engine::Button>();
  ctl->textAuto = AddLabel(baffle, "textAuto", "自动战斗中，点击取消");
  ctl->textAuto->GetObject()->SetActive(false);
  AddLabel(baffle, std::string(BtlCtl::kBaffleWaitName), std::string(BtlCtl::kBaffleWaitText));
  baffle->SetActive(false);
  ctl->baffleObj = baffle;
  ctl->btlDetailObj = obj->CreateChild("btlDetailObj");
  ctl->btlDetailObj->SetActive(false);
  ctl->layoutDixing = obj->CreateChild("layoutDixing");
  ctl->layoutDixing->SetActive(false);
  mapRoot->SetSize({1440, 1280});
  ctl->contentTr = mapRoot;
  ctl->detailTr = obj->CreateChild("detailTr");
  ctl->singleJumpLayout = obj->CreateChild("singleJumpLayout");
  obj->SetActive(false);
  return ctl;
}

}  // namespace game
