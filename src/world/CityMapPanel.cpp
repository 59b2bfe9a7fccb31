/*
 * Keeps the list of city nodes, the cached current city and the id saved in the progress counters
 * in step, and draws the result on the map. OpenMap fills the list through CollectCityNodes, then
 * starts a routine that a frame later reads the saved id back into the cache and shows that city.
 * Arrivals come in as messages and update cache and save together before the redraw. Travel tasks
 * work on the same list through the callbacks of MakeTravelRing. Lookups, refreshes and the ring
 * find nothing until the list is filled.
 */
#include "world/CityMapPanel.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/GameCtl.h"
#include "core/GameCtl2.h"
#include "core/ResCache.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scrollbar.h"
#include "missions/BtlInfo.h"
#include "story/Task.h"
#include "story/TaskManager.h"
#include "world/CityNodeVariantC.h"
#include "world/CityNodeVariantD.h"
#include "world/CtyInfo.h"
#include "world/CtyMgr.h"
#include "world/MapPlaceItem.h"

namespace game {

namespace {

constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// The controller set on the panel wins over the global instance. The result can still be null, so
// callers test it.
GameCtl* MainCtl(const CityMapPanel& map) {
  GameCtl* ctl = map.gameCtlN.Get();
  return ctl != nullptr ? ctl : GameCtl::instance.Get();
}

// Takes a Ref because the panel can be gone by the time the frame has passed; it is resolved only
// after the wait. The current city has to be read before it is shown, since ShowCurrentCity looks
// at the cache alone and returns when that is empty.
engine::Routine OpeningRoutine(engine::Ref<CityMapPanel> self) {
  co_await engine::NextFrame();
  CityMapPanel* map = self.Get();
  if (map == nullptr) co_return;
  map->RefreshCurrentCity();
  map->ShowCurrentCity();
  CtyMgr::GetInstanceCty().TickThreatCountdown(false);
}

}  // namespace

void CityMapPanel::Awake() {
  if (btnSD) {
    btnSD->GetObject()->SetActive(false);
    // The handler keeps a Ref instead of this, so a click after the panel is gone does nothing.
    engine::Ref<CityMapPanel> self(this);
    btnSD->onClick.Add([self] {
      if (CityMapPanel* map = self.Get()) map->ShowSweepHint();
    });
  }
}

void CityMapPanel::OnPanelMessage(MsgCenter::Type type, const std::any& payload) {
  switch (type) {
    case MsgCenter::Type::City_Leave:
    case MsgCenter::Type::City_Leave_NotCancel:
      OpenMap(false);
      break;
    case MsgCenter::Type::City_GetTo: {
      // Stays null when the payload names no known city. The cache is then emptied and
      // ShowCurrentCity draws nothing new, while the saved id keeps its old value, so a later
      // GetCurrentCity falls back to it.
      CityItem* found = nullptr;
      std::shared_ptr<BtlInfo> battle;
      if (const auto* info = PayloadAs<std::shared_ptr<BtlInfo>>(payload)) {
        // The shared pointer is copied out of the payload because it is posted again below. A
        // place index of -1 means that the battle knows its place by name only.
        battle = *info;
        if (battle)
          found = battle->placeIndex == -1 ? FindCityByName(battle->placeName) : FindCityById(battle->placeIndex);
      } else if (const int* id = PayloadAs<int>(payload)) {
        // The second mode's places post their index: the run team goes there.
        if (GameCtl2* second = gameCtl.Get(); second != nullptr && cityNodes.empty()) {
          // Reached only with an empty city list; the break leaves the whole switch, so the
          // current city and the save stay untouched.
          MoveTeamToPlace(*second, *id);
          break;
        }
        found = FindCityById(*id);
      } else if (CityItem* const* city = PayloadAs<CityItem*>(payload)) {
        found = *city;
      } else if (const std::string* name = PayloadAs<std::string>(payload)) {
        // A battle given up sends the hero home by the sect's name.
        found = FindCityByName(*name);
      } else {
        break;  // no kind of arrival
      }
      currentCity = found;
      // The id is saved before the battle is posted, so whatever handles that message already
      // finds the new city in the progress counters.
      if (found != nullptr) SaveCityId(found->id);
      if (battle) {
        MsgCenter::GetInstance().Post(MsgCenter::Type::Action_StartBattle, battle);
        Hide();
      }
      ShowCurrentCity();
      break;
    }
    case MsgCenter::Type::All_Task_Finish:
    // Only marks, flags and labels are redrawn here; the marker and the scroll position stay where
    // they are.
    case MsgCenter::Type::Update_Citys:
      RefreshCities();
      break;
    default:
      break;
  }
}

void CityMapPanel::MoveTeamToPlace(GameCtl2& second, int placeIndex) {
  const auto& places = second.GetPlaces();
  const std::shared_ptr<Team> team = second.GetTeam();
  // The negative test comes before the cast, which would turn -1 into a huge unsigned value.
  if (!team || placeIndex < 0 || static_cast<size_t>(placeIndex) >= places.size()) return;
  const MapPlaceItem* place = places[static_cast<size_t>(placeIndex)].Get();
  if (place == nullptr || place->GetObject() == nullptr) return;
  team->SetPlace(place->GetObject()->Name(), &second);
}

void CityMapPanel::OnTap(const engine::Gesture& /*gesture*/) { Hide(); }

// Gives 0 when the controller, the player data or the counters are absent, the same value as a
// saved id of 0.
int CityMapPanel::SavedCityId() const {
  const GameCtl* ctl = MainCtl(*this);
  return ctl != nullptr && ctl->playerData && ctl->playerData->progress ? ctl->playerData->progress->value1 : 0;
}

// Creates the counters on first use and flags them as changed. Without a controller or player data
// the id is dropped silently.
void CityMapPanel::SaveCityId(int id) {
  GameCtl* ctl = MainCtl(*this);
  if (ctl == nullptr || !ctl->playerData) return;
  if (!ctl->playerData->progress) ctl->playerData->progress = std::make_shared<ProgressCounters>();
  ctl->playerData->progress->value1 = id;
  ctl->playerData->progress->changed = true;
}

void CityMapPanel::CollectCityNodes() {
  // A filled list is never rebuilt, so this can be called on every opening; children added to the
  // content later are not picked up.
  if (!cityNodes.empty()) return;
  engine::Object* content = contentTr.Get();
  if (content == nullptr) return;
  GameCtl* ctl = MainCtl(*this);
  int position = 0;
  for (engine::Object* child : content->Children()) {
    CityItem* city = child->GetComponent<CityItem>();
    if (city == nullptr) {
      ++position;
      continue;
    }
    city->index = position++;
    city->gameCtl = ctl;
    cityNodes.emplace_back(city);
  }
  RefreshCities();
}

void CityMapPanel::OpenMap(bool clickable) {
  CollectCityNodes();
  Show();
  GameCtl* ctl = MainCtl(*this);
  // The flag is set only once a hero and an image are both there, so an opening without them tries
  // again next time.
  if (!markerPictureSet && youbiao) {
    const auto hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
    engine::Image* picture = youbiao->GetComponent<engine::Image>();
    if (hero && picture != nullptr) {
      markerPictureSet = true;
      ResCache::GetInstanceRes().LoadSpriteCached(hero->avatarName);
      picture->sprite = hero->avatarName;
    }
  }
  canClickCity = clickable;
  StartRoutine(OpeningRoutine(engine::Ref<CityMapPanel>(this)));
}

void CityMapPanel::RefreshCities() {
  GameCtl* ctl = MainCtl(*this);
  const auto hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  const std::string bounty = ctl != nullptr && ctl->playerData ? ctl->playerData->deserterText : std::string();
  const auto& tasks = TaskManager::GetTaskManager().GetSavedTasks();
  for (const auto& ref : cityNodes) {
    CityItem* city = ref.Get();
    if (city == nullptr) continue;
    const std::string& name = city->GetLabelText();
    // The bounty text marks the city whose label it ends with. The empty test is needed because
    // every string ends with an empty one, which would mark unlabelled cities.
    bool marked = !name.empty() && bounty.ends_with(name);
    for (const auto& task : tasks) {
      if (task && !name.empty() && task->kind == name) marked = true;
    }
    city->SetTaskMark(false);
    if (marked) city->SetTaskMark(true);
    if (city->ctyInfo) {
      city->RefreshThreatFlag();
      city->RefreshOwnerFlag();
    } else {
      // A city without a record only gets one in this pass; its flags are refreshed from the next
      // call on. When the map opens, that call comes from ShowCurrentCity a frame later. The
      // record goes by the scene object's name, with the label as a stand-by.
      const std::string objectName = city->GetObject() != nullptr ? city->GetObject()->Name() : name;
      city->ctyInfo = CtyMgr::GetInstanceCty().GetOrCreateCity(city->id, objectName);
    }
    city->ShowLevelLabel();
    // Done once per panel, for the first city whose label equals the hero's menPai.
    if (!ownSectHighlighted && hero && !hero->menPai.empty() && name == hero->menPai) {
      ownSectHighlighted = true;
      city->HighlightOwnSect();
    }
  }
}

// Updates cache and save but draws nothing; ShowCurrentCity moves the marker.
void CityMapPanel::SelectCity(CityItem* city) {
  if (city == nullptr) return;
  currentCity = city;
  SaveCityId(city->id);
}

void CityMapPanel::SelectCity(int index) {
  if (index < 0 || static_cast<size_t>(index) >= cityNodes.size()) return;
  SelectCity(cityNodes[static_cast<size_t>(index)].Get());
}

CityItem* CityMapPanel::GetCurrentCity() {
  if (CityItem* cached = currentCity.Get()) return cached;
  CityItem* city = FindCityById(SavedCityId());
  if (city == nullptr && !cityNodes.empty()) {
    city = cityNodes.front().Get();
    // Saving the fallback makes the next lookup by id succeed.
    if (city != nullptr) SaveCityId(city->id);
  }
  currentCity = city;
  return city;
}

void CityMapPanel::RefreshCurrentCity() {
  currentCity = nullptr;
  GetCurrentCity();
}

CityItem* CityMapPanel::FindCityById(int id) const {
  for (const auto& ref : cityNodes) {
    if (CityItem* city = ref.Get(); city != nullptr && city->id == id) return city;
  }
  return nullptr;
}

CityItem* CityMapPanel::FindCityByName(const std::string& name) const {
  for (const auto& ref : cityNodes) {
    CityItem* city = ref.Get();
    if (city != nullptr && city->GetObject() != nullptr && city->GetObject()->Name() == name) return city;
  }
  return nullptr;
}

// Works on each axis alone: within 360 of an edge the bar goes to its end, otherwise it takes the
// node's share of the content less 720, twice that margin. With content.x 2000, p.x 1000 and
// size.x 80 that is (1000 - 360 + 40) / 1280, about 0.53.
engine::Vec2 CityMapPanel::ScrollFor(engine::Vec2 p, engine::Vec2 size, engine::Vec2 content) {
  engine::Vec2 scroll{};
  if (p.x < 360) {
    scroll.x = 0;
  } else if (content.x - p.x < 360) {
    scroll.x = 1;
  } else {
    scroll.x = (p.x - 360 + size.x * 0.5f) / (content.x - 720);
  }
  // The sign of y is dropped, and the vertical bar runs the other way: 1 near y 0, 0 at the far
  // end. With content.y 1720, y -500 and size.y 100 it gives 1 - 190 / 1000 = 0.81.
  const float y = std::fabs(p.y);
  if (y < 360) {
    scroll.y = 1;
  } else if (content.y - y < 360) {
    scroll.y = 0;
  } else {
    scroll.y = 1 - (y - 360 + size.y * 0.5f) / (content.y - 720);
  }
  return scroll;
}

void CityMapPanel::ShowCurrentCity() {
  CityItem* city = currentCity.Get();
  if (city == nullptr || city->GetObject() == nullptr) return;
  engine::Object* node = city->GetObject();
  if (engine::Object* marker = youbiao.Get()) {
    marker->SetActive(true);
    marker->SetParent(node);
    marker->SetLocalScale(engine::Vec3{-1, 1, 0});
  }
  // The old highlight is reset before the new one is set. When the same city is shown again both
  // are one node, and the reverse order would leave it in the plain colour.
  if (CityItem* previous = highlightedCity.Get()) {
    if (auto* image = previous->GetObject()->GetComponent<engine::Image>()) image->color = Rgb(241, 236, 203);
  }
  highlightedCity = city;
  if (auto* image = node->GetComponent<engine::Image>()) image->color = Rgb(255, 168, 0);
  if (engine::Object* marker = youbiao.Get()) {
    const engine::Vec2 size = node->Size();
    // The offset follows the node's size: a node of 100 by 50 puts the marker at -50, -10.
    marker->SetLocalPosition(engine::Vec3{size.x * -0.5f, size.y * -0.2f, 0});
  }
  RefreshCities();
  if (engine::Object* content = contentTr.Get()) {
    const engine::Vec2 scroll = ScrollFor(node->AnchoredPosition(), node->Size(), content->Size());
    if (scrolH) scrolH->SetValue(scroll.x);
    if (scrolV) scrolV->SetValue(scroll.y);
  }
}

void CityMapPanel::ShowSweepHint() {
  for (const auto& ref : cityNodes) {
    const CityItem* city = ref.Get();
    if (city == nullptr) continue;
    const bool challengeKind = dynamic_cast<const CityNodeVariantC*>(city) != nullptr ||
                               dynamic_cast<const CityNodeVariantD*>(city) != nullptr;
    // One city of either type above level 0 is enough to suppress the tip.
    if (challengeKind && city->lv > 0) return;
  }
  GameCtl* ctl = MainCtl(*this);
  if (ctl != nullptr && ctl->tipLayout) {
    ctl->tipLayout->ShowTip(Utils::FormatStyledB(kSweepHintFormat, {kSweepHintArg}));
  }
}

// The callbacks hold a Ref to the panel and resolve it on each call, so a ring that outlives the
// map yields 0, an empty label or null instead of touching a dead panel.
PlaceTravelTask::TravelRing CityMapPanel::MakeTravelRing() {
  engine::Ref<CityMapPanel> self(this);
  PlaceTravelTask::TravelRing ring;
  ring.count = [self] {
    CityMapPanel* map = self.Get();
    return map != nullptr ? static_cast<int>(map->cityNodes.size()) : 0;
  };
  // Shared bounds check for the callbacks that take an index; it is copied into each of them.
  auto node = [self](int index) -> CityItem* {
    CityMapPanel* map = self.Get();
    if (map == nullptr || index < 0 || index >= static_cast<int>(map->cityNodes.size())) return nullptr;
    return map->cityNodes[static_cast<size_t>(index)].Get();
  };
  ring.label = [node](int index) {
    CityItem* city = node(index);
    return city != nullptr ? city->GetLabelText() : std::string();
  };
  ring.enter = [self, node](int index, const std::shared_ptr<PlotEvent>& parent) -> std::shared_ptr<PlotEvent> {
    CityItem* city = node(index);
    if (city == nullptr) return nullptr;
    // The city becomes the current one, saved id included, before its event is picked. PickEvent
    // is virtual, so the node's type decides which event follows.
    if (CityMapPanel* map = self.Get(); map != nullptr) map->SelectCity(city);
    return city->PickEvent(parent);
  };
  ring.current = [self]() -> int {
    CityMapPanel* map = self.Get();
    const CityItem* city = map != nullptr ? map->GetCurrentCity() : nullptr;
    return city != nullptr ? city->index : 0;
  };
  ring.record = [node](int index) -> std::shared_ptr<CtyInfo> {
    CityItem* city = node(index);
    // Null until RefreshCities has fetched the city's record.
    return city != nullptr ? city->ctyInfo : nullptr;
  };
  ring.openMap = [self](bool clickable) {
    if (CityMapPanel* map = self.Get(); map != nullptr) map->OpenMap(clickable);
  };
  return ring;
}

}  // namespace game
