/*
 * Runs one standing place on the battle map: it seats a unit, applies terrain values, shows a move
 * button, opens the building on it and hands out what lies there. Init wires the buttons once, and
 * Update then decides each frame from the highlight flag and the hero's place whether the move
 * button shows. A move goes from the button through PlaceUnit, which seats the unit first and
 * slides its body after, to SearchPoint a frame after arrival, where loot is taken and the turn
 * ends. Resources are shared with the controller through its lists of shown and discovered points,
 * so ShowResource and RemoveTakenResource must keep those lists in step with resItems. Units,
 * controller and marker are held by references that can read null, hence the check at nearly every
 * use.
 */
#include "battle/BtlMapPoint.h"

#include <string>

#include "battle/BtlCtl.h"
#include "battle/BtlScenarioLink.h"
#include "battle/BtlTaskLink.h"
#include "battle/BtlUnit.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/MsgCenter.h"
#include "core/ResCache.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "missions/BtlInfo.h"
#include "world/CtyInfo.h"

namespace game {

namespace {

// With a start position of 0, rfind can match only at the very beginning, so it tests a prefix
// without scanning the rest of the name.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Building light while the hero stands by it.
const engine::Color kLitTint = Utils::RgbColor(255, 199, 136, 1.0f);
// A floor's marker: a raise, a loss, anything else.
const engine::Color kRaiseTint = Utils::RgbColor(42, 114, 255, 1.0f);
const engine::Color kLossTint = Utils::RgbColor(255, 42, 66, 1.0f);
const engine::Color kOtherTint = Utils::RgbColor(153, 42, 255, 1.0f);

}  // namespace

void BtlMapPoint::Awake() { Init(); }

void BtlMapPoint::Init() {
  // A second call would add another move button and a second set of click handlers, so the flag is
  // set before any work is done.
  if (initialised_) return;
  initialised_ = true;
  engine::Object* self = GetObject();
  pointImage = self->GetComponent<engine::Image>();
  baseScale = self->LocalScale().x;
  // The scale is divided by below, so zero is replaced by 1.
  if (baseScale == 0.0f) baseScale = 1.0f;
  if (engine::Object* button = ResCache::GetInstanceRes().MakeFromTemplate(std::string(kMoveButtonTemplate), self)) {
    // The button is a child and inherits the point's scale; the inverse cancels it. At a point
    // scale of 0.5 the button gets 2, and 0.5 x 2 shows it at its normal size. The x scale serves
    // both axes.
    button->SetLocalScale(engine::Vec3{1.0f / baseScale, 1.0f / baseScale, 1.0f});
    engine::Object* a = self->Find(kAnchorChild);
    button->SetAnchoredPosition(a != nullptr ? a->AnchoredPosition() : engine::Vec2{});
    button->SetActive(false);
    moveBtn = button->GetComponent<engine::Button>();
    if (!moveBtn) moveBtn = button->AddComponent<engine::Button>();
    moveBtn->onClick.Add([this] { OnMoveButtonClick(); });
  }
  if (engine::Object* building = self->Find(kBuildingChild)) {
    buildingBtn = building->GetComponent<engine::Button>();
    if (!buildingBtn) buildingBtn = building->AddComponent<engine::Button>();
    if (engine::Text* label = building->GetComponentInChildren<engine::Text>(true)) buildingLabel = label->text;
    buildingBtn->interactable = false;
    // Decided once from the label found here, while the click handler reads buildingLabel at the
    // time of the click. A label changed later would alter the click but not isChukou.
    isChukou = buildingLabel == kExitLabel;
    buildingBtn->onClick.Add([this] { OnBuildingClick(buildingLabel); });
  }
}

void BtlMapPoint::Update() {
  if (!btlCtl) return;
  if (isHightLight) {
    ShowMoveButton();
    return;
  }
  BtlUnit* hero = Hero();
  // Here the button shows only because the hero stands at a usable building. isHightLight is false
  // in this branch, so OnMoveButtonClick ignores a click on it.
  if (buildingBtn && hero != nullptr && standUnit.Get() == hero) {
    if (IsBuildingUsable()) ShowMoveButton();
    return;
  }
  HideMoveButton();
}

// ---- Battle life ----

void BtlMapPoint::ShowTrainingHouse(bool shown) {
  // Only a point flagged trainingHouse reacts. Hiding also drops buildingBtn, which makes SetUnit,
  // ClearUnit and Update treat the point as one without a building; showing it again takes the
  // same button from the child.
  engine::Object* building = GetObject()->Find(kBuildingChild);
  if (!trainingHouse || building == nullptr) return;
  building->SetActive(shown);
  isTSBuild = shown;
  buildingBtn = shown ? building->GetComponent<engine::Button>() : nullptr;
}

void BtlMapPoint::ResetForBattle(int /*resourceCount*/) {
  // Only resources are dropped here; taskItems stay until ClearPoint.
  resItems.clear();
  SetImageAlpha(1.0f);
  ApplyTerrain();
}

// The object's name picks the terrain and the first matching prefix wins. Values are assigned, not
// added up, so calling this again for the same name gives the same numbers: a hill stays at guard
// 20 and power -20. A name with no known prefix changes nothing.
void BtlMapPoint::ApplyTerrain() {
  const std::string& name = GetObject()->Name();
  if (StartsWith(name, kHillPrefix)) {
    guardPct = 20;
    powerPct = -20;
  } else if (StartsWith(name, kHeightPrefix)) {
    powerPct = 20;
    exposurePct = 20;
  } else if (StartsWith(name, kWoodPrefix) || StartsWith(name, kGrassPrefix)) {
    hitBonus = 20;
    dodgeBonus = 30;
  } else if (StartsWith(name, kCliffPrefix) || StartsWith(name, kBridgePrefix)) {
    critBonus = 25;
  } else if (StartsWith(name, kSpringPrefix)) {
    lossPct = 2;
    healPct = 5;
  }
}

void BtlMapPoint::AddTaskItem(const std::string& key) { taskItems.push_back(key); }

void BtlMapPoint::SetUnit(BtlUnit* unit) {
  standUnit = unit;
  BtlUnit* hero = Hero();
  // The match is by id, not by pointer, so any unit sharing the hero's id lights the building too.
  // With no hero at all, whoever is seated does.
  if ((hero == nullptr || (unit != nullptr && unit->id == hero->id)) && buildingBtn) {
    if (!IsBuildingUsable()) return;
    buildingBtn->interactable = true;
    TintBuilding(true);
  }
  UnitData* record = unit != nullptr ? unit->GetUnitData() : nullptr;
  // A seated unit fades the point's picture, except one whose label is kExemptName; ClearUnit
  // brings the full alpha back.
  if (record != nullptr && record->unitLabel != kExemptName) SetImageAlpha(kFadedAlpha);
}

void BtlMapPoint::ClearUnit() {
  standUnit = nullptr;
  if (buildingBtn) {
    buildingBtn->interactable = false;
    TintBuilding(false);
  }
  SetImageAlpha(1.0f);
}

engine::Vec2 BtlMapPoint::GetAnchorPosition() {
  // The flag records that the search was made, not that it succeeded, so a point without an anchor
  // child is not searched again on each call.
  if (!anchorLooked_) {
    anchorLooked_ = true;
    anchor_ = GetObject()->Find(kAnchorChild);
  }
  const engine::Vec2 own = GetObject()->AnchoredPosition();
  const engine::Object* a = anchor_.Get();
  if (a == nullptr) return own;
  const engine::Vec2 inner = a->AnchoredPosition();
  // The anchor's position is relative to the point, so the two are summed: a point at (100, 50)
  // with an anchor at (0, -10) gives (100, 40). Without an anchor the point's own position is
  // used.
  return {own.x + inner.x, own.y + inner.y};
}

engine::Vec2 BtlMapPoint::GetRect() {
  // The size is read on the first call and kept; a later resize is not seen.
  if (!rectCached_) {
    rectCached_ = true;
    rect_ = GetObject()->Size();
  }
  return rect_;
}

void BtlMapPoint::ShowMoveButton() {
  if (HeroIsAuto()) return;
  if (engine::Button* b = moveBtn.Get()) b->GetObject()->SetActive(true);
}

void BtlMapPoint::HideMoveButton() {
  // Hiding also ends the highlight; otherwise Update would show the button again on the next
  // frame.
  isHightLight = false;
  if (engine::Button* b = moveBtn.Get()) b->GetObject()->SetActive(false);
}

void BtlMapPoint::OnMoveButtonClick() {
  if (!isHightLight || HeroIsAuto()) return;
  if (BtlUnit* hero = Hero()) PlaceUnit(hero, false);
}

void BtlMapPoint::PlaceUnit(BtlUnit* unit, bool searchOnly) {
  if (unit == nullptr) return;
  // A search without a move: the unit stays where it is and its turn is not ended.
  if (searchOnly) {
    StartRoutine(SearchAfterFrame(engine::Ref<BtlUnit>(unit), false));
    return;
  }
  // isFly bars a second move while one is under way; SearchPoint clears it after arrival.
  if (unit->hasRound < 0 || unit->isFly) return;
  unit->isRunning = true;
  BtlMapPoint* from = unit->place.Get();
  // Facing follows the direction of travel: from x 120 to x 80 the unit faces left. A unit with no
  // earlier place faces right.
  const bool left = from != nullptr && GetObject()->AnchoredPosition().x < from->GetObject()->AnchoredPosition().x;
  unit->SetFacing(left);
  unit->RollExtraAction(nullptr);
  if (BtlCtl* ctl = btlCtl.Get()) ctl->foundObbs += 2;
  HideMoveButton();
  // The place is taken before the slide starts, so it already counts as the unit's own while the
  // body is still on its way.
  unit->SetPlace(this);
  unit->isFly = true;
  GameSound::Play(kMoveSound);
  engine::Object* body = unit->GetObject();
  // The slide can outlast both the unit and the point, so the callback holds references it can
  // test instead of raw pointers.
  engine::Ref<BtlUnit> mover(unit);
  engine::Ref<BtlMapPoint> self(this);
  auto arrive = [self, mover] {
    // A slide that ends after the battle did finds the point put away: nothing to search.
    if (self && mover && self->GetObject()->ActiveInHierarchy()) {
      self->StartRoutine(self->SearchAfterFrame(mover, true));
    }
  };
  // Without animation, or without a body to move, arrival is immediate, but the search still waits
  // one frame through the same routine.
  if (!BtlCtl::animationOn || body == nullptr) {
    if (body != nullptr) body->SetAnchoredPosition(GetAnchorPosition());
    arrive();
    return;
  }
  engine::Tween::RotateZBy(body, 360.0f, 0.5f);
  engine::Tween::MoveAnchoredTo(body, GetAnchorPosition(), 0.5f).OnComplete(arrive);
}

engine::Routine BtlMapPoint::SearchAfterFrame(engine::Ref<BtlUnit> unit, bool endTurn) {
  co_await engine::NextFrame();
  // The unit may have gone during the frame waited; the reference then reads null and nothing is
  // searched.
  if (BtlUnit* u = unit.Get()) SearchPoint(u, endTurn);
}

void BtlMapPoint::SearchPoint(BtlUnit* unit, bool endTurn) {
  if (unit == nullptr) return;
  unit->isFly = false;
  // Resources come before task items, and only while their marker is showing. One search handles
  // one or the other, never both.
  if (!resItems.empty() && IsMarkerActive()) {
    TakeResource(unit);
  } else if (!taskItems.empty()) {
    const int at = Utils::RandomInt(0, static_cast<int>(taskItems.size()));
    const std::string key = taskItems[static_cast<size_t>(at)];
    BtlCtl* ctl = btlCtl.Get();
    const std::string place = ctl != nullptr && ctl->mInfo ? ctl->mInfo->placeName : std::string();
    const auto& count = BtlTaskLink::Get().countTaskProgress;
    // A result below 1 means the item is wanted and goes into the bag. While countTaskProgress is
    // unset, 1 stands in and nothing is given.
    if ((count ? count(place, key, 1) : 1) < 1) {
      if (ctl != nullptr) {
        ctl->ShowBattleMessage(std::string(kFoundPrefix) + key + std::string(kFoundSuffix), kFoundMessageSeconds);
      }
      GameCtl* main = ctl != nullptr && ctl->gameCtl ? ctl->gameCtl.Get() : GameCtl::instance.Get();
      if (main != nullptr) {
        if (auto bag = main->GetHeroBag()) bag->AddItemById(key, 1);
      }
    }
  }
  // Comes last and does not depend on what was found, so an empty point ends the turn as well.
  if (endTurn) unit->EndUnitTurn(false);
}

bool BtlMapPoint::IsBuildingUsable() const {
  // An exit works in every battle. Other buildings are closed in the two kinds tested below, and
  // open when there is no battle information.
  if (isChukou) return true;
  const BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr || !ctl->mInfo) return true;
  const BtlInfo::Type kind = ctl->mInfo->kind;
  return kind != BtlInfo::Type::GongDa && kind != BtlInfo::Type::JiuYuan;
}

void BtlMapPoint::OnBuildingClick(const std::string& label) {
  GameSound::Click();
  MsgCenter& hub = MsgCenter::GetInstance();
  BtlCtl* ctl = btlCtl.Get();
  const std::shared_ptr<BtlInfo> info = ctl != nullptr ? ctl->mInfo : nullptr;
  if (label == kExitLabel) {
    hub.Post(MsgCenter::Type::Battle_Leave, this);
    return;
  }
  if (label == kTrainingLabel) {
    if (ctl != nullptr) ctl->OpenTrainingScreen();
    return;
  }
  // Paired by index with kShopLabels: the label at position 2 posts the message at position 2.
  // Both lists must keep the same length and order.
  static constexpr std::array<MsgCenter::Type, 6> kShopMessages = {
      MsgCenter::Type::Shop_WQ_Open, MsgCenter::Type::Shop_JS_Open,  MsgCenter::Type::Shop_ZZ_Open,
      MsgCenter::Type::Shop_CY_Open, MsgCenter::Type::Shop_Shi_Open, MsgCenter::Type::Shop_Zyj_Open};
  for (size_t i = 0; i < kShopLabels.size(); ++i) {
    if (label == kShopLabels[i]) {
      hub.Post(kShopMessages[i], info);
      return;
    }
  }
  if (label == kHallLabel) hub.Post(MsgCenter::Type::CJG_Enter, info);
}

bool BtlMapPoint::IsMarkerActive() const {
  const engine::Object* marker = resMarker.Get();
  return marker != nullptr && marker->ActiveSelf();
}

void BtlMapPoint::ShowResource() {
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr) return;
  // Membership in plcShowRes means the marker is already up, so a repeated call does nothing until
  // RemoveTakenResource takes the point off the list.
  for (const auto& ref : ctl->plcShowRes)
    if (ref.Get() == this) return;
  ctl->plcShowRes.emplace_back(this);
  const bool floor = ctl->mInfo && ctl->mInfo->kind == BtlInfo::Type::MHJT;
  // A floor's marker names what its last resource does, so it is made anew each time.
  if (floor && resMarker) {
    engine::Object::Destroy(resMarker.Get());
    resMarker = nullptr;
  }
  if (!resMarker) {
    const std::string name(floor ? kFloorMarkerTemplate : kMarkerTemplate);
    engine::Object* marker = ResCache::GetInstanceRes().MakeFromTemplate(name, GetObject());
    if (marker == nullptr) {
      marker = engine::Object::Create(name, GetObject());
      marker->AddComponent<engine::Text>()->text = std::string(kMarkerLabel);
    }
    const engine::Vec2 size = GetRect();
    // Offset by a third of the point's size: a 90 by 60 point puts the marker at (30, 20).
    marker->SetAnchoredPosition({size.x / 3.0f, size.y / 3.0f});
    resMarker = marker;
  }
  engine::Object* marker = resMarker.Get();
  if (floor && !resItems.empty()) {
    if (engine::Text* label = marker->GetComponentInChildren<engine::Text>(true)) {
      // The last resource is the one TakeResource hands out next, so the text describes what a
      // search will actually give.
      const std::string& id = resItems.back()->id;
      using Sign = BtlScenarioLink::FloorSign;
      BtlScenarioLink& link = BtlScenarioLink::Get();
      const Sign sign = link.FloorSignOf(id);
      label->text = sign == Sign::None ? std::string(kMarkerLabel) : std::string(link.FloorEffectOf(id));
      label->color = sign == Sign::Raise ? kRaiseTint : sign == Sign::Loss ? kLossTint : kOtherTint;
    }
  }
  marker->SetActive(true);
  if (BtlCtl::animationOn) {
    marker->SetLocalScale(engine::Vec3{0.0f, 0.0f, 1.0f});
    engine::Tween::ScaleTo(marker, 1.0f, 0.5f);
  } else {
    marker->SetLocalScale(engine::Vec3{1.0f, 1.0f, 1.0f});
  }
}

void BtlMapPoint::TakeResource(BtlUnit* unit) {
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr || !ctl->mInfo || unit == nullptr) return;
  // Needs a non-empty resItems, which SearchPoint has checked. The shared pointer is copied
  // because RemoveTakenResource pops the entry while the item is still needed for the message.
  const std::shared_ptr<ItemData> item = resItems.back();
  if (!item) {
    RemoveTakenResource();
    return;
  }
  // A floor's own resource works on the hero at once: the floor's rules take it from the
  // message.
  if (ctl->mInfo->kind == BtlInfo::Type::MHJT &&
      BtlScenarioLink::Get().FloorSignOf(item->id) != BtlScenarioLink::FloorSign::None) {
    if (unit != ctl->mHero.Get()) return;
    RemoveTakenResource();
    MsgCenter::GetInstance().Post(MsgCenter::Type::MHJT_ZY, item);
    return;
  }
  // Anything else goes to the player's bag, and only the player's side picks it up: an
  // enemy that passes leaves it lying.
  const BtlUnit* hero = ctl->mHero.Get();
  if (hero != nullptr && unit != hero && unit->mGroup != hero->mGroup) return;
  GameCtl* main = ctl->gameCtl ? ctl->gameCtl.Get() : GameCtl::instance.Get();
  auto bag = main != nullptr ? main->GetHeroBag() : nullptr;
  // The bag is asked first: if it does not accept the item, the resource and its marker stay for a
  // later search.
  if (!bag || !bag->AddItemById(item->id, 1)) return;
  const auto& count = BtlTaskLink::Get().countTaskProgress;
  // Here the count only chooses the wording, since the item is already in the bag: 0 gives the
  // task suffix, 1 the plain count text.
  const bool forTask = (count ? count(ctl->mInfo->placeName, item->id, 1) : 1) < 1;
  ctl->ShowBattleMessage(std::string(kTakenPrefix) + item->id +
                             (forTask ? std::string(kTakenForTaskSuffix) : std::string(kTakenCountText) + "1"),
                         kFoundMessageSeconds);
  RemoveTakenResource();
}

// Takes off one resource, not the whole pile. With two lying here, the first call leaves one: the
// point leaves plcShowRes, so ShowResource can mark it again, but stays in plcDiscovers until the
// second is gone.
void BtlMapPoint::RemoveTakenResource() {
  BtlCtl* ctl = btlCtl.Get();
  if (engine::Object* marker = resMarker.Get()) marker->SetActive(false);
  if (!resItems.empty()) resItems.pop_back();
  if (ctl == nullptr) return;
  auto drop = [this](std::vector<engine::Ref<BtlMapPoint>>& list) {
    std::erase_if(list, [this](const engine::Ref<BtlMapPoint>& ref) { return ref.Get() == this; });
  };
  drop(ctl->plcShowRes);
  if (ctl->syResCount > 0) --ctl->syResCount;
  const bool floor = ctl->mInfo && ctl->mInfo->kind == BtlInfo::Type::MHJT;
  // An ordinary city's stock falls with each resource taken outside a floor battle; the zero test
  // keeps it from being lowered once it is empty.
  if (!floor && ctl->ctyInfo && ctl->ctyInfo->ordinary && ctl->ctyInfo->GetCityResourceCount() != 0)
    ctl->ctyInfo->AddCityResourceCount(-1);
  if (resItems.empty()) drop(ctl->plcDiscovers);
}

void BtlMapPoint::ClearPoint() {
  standUnit = nullptr;
  resItems.clear();
  taskItems.clear();
  if (buildingBtn) {
    buildingBtn->interactable = false;
    TintBuilding(false);
  }
  HideMoveButton();
  // The marker is destroyed here, not just hidden as after a pickup, so the next ShowResource
  // builds a new one.
  if (engine::Object* marker = resMarker.Get()) engine::Object::Destroy(marker);
  resMarker = nullptr;
}

// ---- Helpers ----

BtlUnit* BtlMapPoint::Hero() const {
  // Null both without a controller and without a living reference to the hero, so callers need
  // only one check.
  const BtlCtl* ctl = btlCtl.Get();
  return ctl != nullptr ? ctl->mHero.Get() : nullptr;
}

bool BtlMapPoint::HeroIsAuto() const {
  const BtlCtl* ctl = btlCtl.Get();
  return ctl != nullptr && ctl->IsHeroAuto();
}

void BtlMapPoint::SetImageAlpha(float alpha) {
  if (engine::Image* image = pointImage.Get()) image->color.a = alpha;
}

void BtlMapPoint::TintBuilding(bool lit) {
  engine::Button* b = buildingBtn.Get();
  engine::Image* image = b != nullptr ? b->GetObject()->GetComponent<engine::Image>() : nullptr;
  // Unlit means plain white, not the colour the image had before it was lit.
  if (image != nullptr) image->color = lit ? kLitTint : engine::Color::White();
}

}  // namespace game
