/*
 * Turns a click on a place of the second mode's map into either a paid journey or a reset of the
 * run team. Start binds the button to OnPlaceClick, which asks the controller whether the map is
 * open for travel and then, where a choice is needed, shows a confirm box. The box's go action
 * runs PayFare or UseResetItem, and both end in GoToPlace, which posts the place's index as a
 * message. gameCtl2 has to be set before the first click, since a click without it does nothing.
 */
#include "world/MapPlaceItem.h"

#include <string>

#include "core/GameCtl2.h"
#include "core/GameGlobals.h"
#include "core/MsgCenter.h"
#include "core/RunState.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/Team.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace game {

void MapPlaceItem::Start() {
  if (engine::Object* self = GetObject()) {
    if (engine::Object* label = self->Find(kCounterLabel)) counterLabel = label->GetComponent<engine::Text>();
  }
  // The action holds a Ref and fetches the place again when it runs, so a place that is gone by
  // then is skipped.
  engine::Ref<MapPlaceItem> me(this);
  SetClickAction([me] {
    if (MapPlaceItem* place = me.Get()) place->OnPlaceClick();
  });
}

void MapPlaceItem::OnNodeAction() { GoToPlace(); }

std::shared_ptr<PlotEvent> MapPlaceItem::MakePlaceEvent(const std::shared_ptr<PlotEvent>& /*parent*/) {
  return nullptr;
}

void MapPlaceItem::GoToPlace() { MsgCenter::GetInstance().Post(MsgCenter::Type::City_GetTo, index); }

void MapPlaceItem::OnPlaceClick() {
  GameCtl2* ctl = gameCtl2.Get();
  if (ctl == nullptr) return;
  const std::shared_ptr<Team> team = ctl->GetTeam();
  const bool current = team && team->placeIndex == index;
  if (!ctl->IsMapOpenForTravel()) {
    // The map is only viewed: the current place offers the reset.
    if (team && team->placeName == kNoResetPlace) {
      // The test is on the place where the team stands, not on the clicked one, so there any click
      // on a viewed map ends in this tip.
      if (ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(kNoResetTip));
      return;
    }
    if (GameGlobals::storySceneActive || !current || !ctl->tipLayout) return;
    engine::Ref<MapPlaceItem> me(this);
    ctl->tipLayout->ShowConfirmTexts(
        Utils::FormatPlaces(kResetQuestion, {GetLabelText()}), std::string(kCancelText), std::string(kGoText),
        [] { return false; },
        [me] {
          if (MapPlaceItem* place = me.Get()) place->UseResetItem();
          return false;
        },
        true);
    return;
  }
  // A click on the team's own place asks nothing and costs nothing.
  if (current) {
    GoToPlace();
    return;
  }
  const YunshuType mode = GameGlobals::transport;
  if (mode == YunshuType::None || !ctl->tipLayout) return;
  const bool carriage = mode == YunshuType::MaChe;
  // Three steps cost 90 by boat and 135 by carriage.
  const int fare = FareFor(ctl->RingDistance(index), carriage);
  engine::Ref<MapPlaceItem> me(this);
  // The fare is captured with the action, so the sum taken is the sum shown.
  ctl->tipLayout->ShowConfirmTexts(
      Utils::FormatPlaces(carriage ? kCarriageQuestion : kBoatQuestion, {GetLabelText(), std::to_string(fare)}),
      std::string(kCancelText), std::to_string(fare) + std::string(kFareUnit), [] { return false; },
      [me, fare] {
        if (MapPlaceItem* place = me.Get()) place->PayFare(fare);
        return false;
      },
      true);
}

void MapPlaceItem::PayFare(int fare) {
  GameCtl2* ctl = gameCtl2.Get();
  const std::shared_ptr<Team> team = ctl != nullptr ? ctl->GetTeam() : nullptr;
  if (!team) return;
  // Gold is compared when the player confirms; exactly the fare is enough.
  if (team->GetNumberText10() < fare) {
    if (ctl->tipLayout) ctl->tipLayout->ShowTitledTip(std::nullopt, std::string(kShortGoldTip), true);
    return;
  }
  team->AddGold(-fare);
  GoToPlace();
}

void MapPlaceItem::UseResetItem() {
  GameCtl2* ctl = gameCtl2.Get();
  const std::shared_ptr<Team> team = ctl != nullptr ? ctl->GetTeam() : nullptr;
  if (!team) return;
  Bag* found = team->teamBag.get();
  if (found == nullptr || !found->FindItemInList2(kResetItem, 1)) {
    if (ctl->tipLayout) ctl->tipLayout->ShowTitledTip(std::nullopt, std::string(kNoResetItemTip), true);
    return;
  }
  found->TakeFromList2(kResetItem, 1);
  team->SetNumberS(0);
  team->SetNumberR(0);
  team->SetNumberQ(0);
  // The numbers and the flag are set before City_GetTo is posted, so its receiver finds the reset
  // already made.
  RunState::GetInstanceRun().SetTeamResetFlag(1);
  GoToPlace();
}

}  // namespace game
