/*
 * Turns a click on a city into a journey and its outcome, and draws the city's marks. OpenCityMenu
 * picks the question by means of transport, the answer pays the fare, and StartJourney runs an
 * arrival step that opens the city, a battle, a visit or a challenge. The offers are computed from
 * the city record's state and owner twice, once for the menu and again on arrival, so a journey
 * whose offer has lapsed simply ends in GoToCity. The marks read the same record, and the threat
 * flag also registers the threatened city that the rescue offer looks for.
 */
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DialogBox.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/MoreSelectDlg.h"
#include "core/MsgCenter.h"
#include "core/ResCache.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/ResourceCosts.h"
#include "data/ResourceKeys.h"
#include "data/UnitData.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "missions/BaoweiWave.h"
#include "missions/BtlInfo.h"
#include "missions/ChallengeKindRows.h"
#include "missions/MissionTplBase.h"
#include "missions/WaveManager.h"
#include "story/PlotEvent.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"
#include "world/CtyMgr.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

// The city's click, travel menu and fares, and its marks on the map.

namespace game {

namespace {

// Turns 0 to 255 channels into the engine's 0 to 1 range, fully opaque.
constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Empty without a hero or a sect. Callers that compare it with a city or owner test for empty
// first where two empty names could otherwise match.
std::string PlayerSect(const GameCtl* ctl) {
  const auto hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  return hero ? hero->menPai : std::string();
}

}  // namespace

void CityItem::Start() {
  // The click action keeps a Ref rather than this, and looks the city up at each click.
  engine::Ref<CityItem> self(this);
  SetClickAction([self] {
    if (CityItem* city = self.Get()) city->OpenCityMenu();
  });
}

void CityItem::OnNodeAction() { GoToCity(); }

std::shared_ptr<PlotEvent> CityItem::PickEvent(const std::shared_ptr<PlotEvent>& parent) {
  return eventMaker ? eventMaker(parent) : nullptr;
}

namespace {
std::map<char, CityItem::KindEventMaker>& KindMakers() {
  // A static inside the function exists from the first call on, so a maker can be registered at
  // start-up whatever order the other statics are built in.
  static std::map<char, CityItem::KindEventMaker> makers;
  return makers;
}
}  // namespace

// A second maker for a kind replaces the first.
void CityItem::SetKindEventMaker(char kind, KindEventMaker maker) { KindMakers()[kind] = std::move(maker); }

std::shared_ptr<PlotEvent> CityItem::MakeKindEvent(char kind, const std::shared_ptr<PlotEvent>& parent) {
  // Looked up with find, since indexing would add an empty maker for each unknown kind asked
  // about.
  auto it = KindMakers().find(kind);
  if (it == KindMakers().end() || !it->second) return nullptr;
  return it->second(GameCtl::instance.Get(), this, parent);
}

void CityItem::OpenCityMenu() {
  // The base fare is 100 a day. Three days cost 300 on foot, 30 by boat and 60 by carriage, the
  // last two in a different resource from the walk.
  const int distance = RingDistance(index);
  int fare = distance * 100;
  if (GameGlobals::storySceneActive) {
    Tip(std::string(kStoryBusyTip));
    return;
  }
  GameCtl* ctl = Ctl();
  CityMapPanel* map = ctl != nullptr ? ctl->bigMap.Get() : nullptr;
  // Ahead of the transport choice, so entering the current city needs neither a dialog nor a fare.
  if (map != nullptr && map->GetCurrentCity() == this) {
    GoToCity();
    return;
  }
  if (ctl == nullptr) return;
  engine::Ref<CityItem> self(this);
  const std::string name = GetLabelText();
  switch (GameGlobals::transport) {
    case YunshuType::Chuan:
    case YunshuType::MaChe: {
      const bool boat = GameGlobals::transport == YunshuType::Chuan;
      fare = boat ? fare / 10 : fare / 5;
      if (!ctl->tipLayout) return;
      ctl->tipLayout->ShowConfirmTexts(
          Utils::FormatPlaces(boat ? kBoatQuestion : kCarriageQuestion, {name, std::to_string(fare)}),
          std::to_string(fare) + std::string(kFareUnit), std::string(kCancelOption),
          [self, fare, boat] {
            // The fare shown is captured and charged as it stands, even if the distance or the
            // transport changes while the question is open.
            if (CityItem* city = self.Get()) boat ? city->PayBoatFare(fare) : city->PayCarriageFare(fare);
            return false;
          },
          [] { return false; }, true);
      return;
    }
    case YunshuType::None:
    default: {
      if (!ctl->sltLayout) return;
      // The info, sweep and challenge choices appear when IsSpecialCity is true for this name.
      const bool ordinary = CtyMgr::IsSpecialCity(name);
      // A choice that does not apply keeps its place as an empty text, because OnMenuChoice goes
      // by position: 0 cancel, 1 travel, 2 information, 3 sweep, 4 battle, 5 infiltration, 6
      // visit, 7 challenge. A new option belongs at the end, or the numbers there must change too.
      ctl->sltLayout->ShowChoices(
          name, Utils::FormatPlaces(kWalkFormat, {name, std::to_string(fare)}),
          {std::string(kCancelOption), std::string(kTravelOption), ordinary ? std::string(kInfoOption) : std::string(),
           ordinary ? std::string(kSweepOption) : std::string(), GetBattleOffer().text, GetInfiltrationOffer(),
           GetVisitOffer(), ordinary ? std::string(PlotEvent::kActionChallenge) : std::string()},
          [self, fare](int choice) {
            if (CityItem* city = self.Get()) city->OnMenuChoice(choice, fare);
          });
      return;
    }
  }
}

void CityItem::PayBoatFare(int fare) {
  // Spend both checks and charges; a false result leaves the player where they are.
  if (ResourceCosts::Spend(ResourceKeys::kYl, fare)) StartJourney();
}

void CityItem::PayCarriageFare(int fare) {
  if (ResourceCosts::Spend(ResourceKeys::kYl, fare)) StartJourney();
}

void CityItem::OnMenuChoice(int choice, int fare) {
  GameCtl* ctl = Ctl();
  if (ctl == nullptr) return;
  // The sweep's offer opens in the same dialog: closed here, the dialog's own close after
  // this answer would hide the offer it just showed.
  if (ctl->sltLayout && choice != 3) ctl->sltLayout->CloseChoices();
  switch (choice) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 7: {
      // The five choices that travel share one fare, checked and taken before the journey starts.
      // It is not given back if the offer is gone on arrival.
      if (!ctl->playerData) return;
      if (ctl->playerData->GetStoredInt2() < fare) {
        if (ctl->tipLayout) ctl->tipLayout->ShowTitledTip(std::nullopt, std::string(kShortFareTip), true);
        return;
      }
      ctl->playerData->AddStoredInt2Capped(-fare, true);
      if (choice == 1) {
        StartJourney();
        return;
      }
      engine::Ref<CityItem> self(this);
      // Runs after the days of the journey, so it looks the city up again and leaves the choice to
      // a Start method that checks the state anew.
      StartJourney([self, choice] {
        CityItem* city = self.Get();
        if (city == nullptr) return;
        if (choice == 4) {
          city->StartOfferedBattle();
        } else if (choice == 5) {
          city->StartInfiltration();
        } else if (choice == 7) {
          city->StartChallenge();
        } else {
          city->StartVisit();
        }
      });
      return;
    }
    case 2:
      ShowCityInfo(ctyInfo);
      return;
    case 3:
      OfferSweep();
      return;
    default:
      return;
  }
}

void CityItem::GoToCity() {
  GameCtl* ctl = Ctl();
  if (ctl != nullptr && ctl->bigMap) ctl->bigMap->Hide();
  // Carries the node's index on the map, not the city's id.
  MsgCenter::GetInstance().Post(MsgCenter::Type::Map_Change, index);
}

void CityItem::StartJourney(std::function<void()> arrival) {
  engine::Ref<CityItem> self(this);
  // Without a given arrival the journey ends by opening the city.
  if (!arrival) {
    arrival = [self] {
      if (CityItem* city = self.Get()) city->GoToCity();
    };
  }
  GameCtl* ctl = Ctl();
  if (ctl == nullptr) {
    // No controller means no journey to show, so the arrival runs at once.
    arrival();
    return;
  }
  ctl->StartJourney(this, std::move(arrival));
}

CityItem::BattleOffer CityItem::GetBattleOffer() const {
  BattleOffer offer;
  GameCtl* ctl = Ctl();
  const std::shared_ptr<CtyInfo>& record = ctyInfo;
  if (ctl == nullptr || !record) return offer;
  const std::string name = GetLabelText();
  const std::string mine = PlayerSect(ctl);
  // Without a sect no city counts as home, even one with an empty label.
  const bool home = !mine.empty() && name == mine;
  // The order of the cases matters: threat and fall come before home and sect, so a fallen home is
  // retaken rather than defended against a wave. State 1 counts when this very record is the
  // controller's ktmCtyInfo, which RefreshThreatFlag sets; otherwise the later cases decide.
  if (record->battleState == 1 && ctl->ktmCtyInfo == record) {
    offer.kind = home ? BtlInfo::Type::GongDa : BtlInfo::Type::JiuYuan;
    offer.text = std::string(home ? kDefendHomeOption : kRescueOption);
  } else if (record->battleState == 2) {
    offer.kind = BtlInfo::Type::GongDa;
    offer.text = std::string(kRetakeOption);
  } else if (home) {
    // An attack on its way, or one met at home and not yet beaten off.
    const WaveManager& waves = WaveManager::GetWaveManager();
    // A defence wave already under way takes precedence over the approaching one.
    const auto& wave = waves.defenceWave ? waves.defenceWave : waves.currWave;
    if (wave && !wave->sectName.empty()) {
      offer.kind = BtlInfo::Type::Fangshou;
      offer.text = Utils::FormatPlaces(kRepelFormat, {wave->sectName});
    }
  } else if (SectMgr::IsSectName(name)) {
    offer.kind = BtlInfo::Type::GongDa;
    offer.text = std::string(kSiegeOption);
  } else if (!record->owner.empty() &&
             (record->owner.find(CtyInfo::kOwnerSeparator) != std::string::npos || record->owner != mine)) {
    // For a player of sect A, a city held by A alone offers nothing, while one held by B, or
    // contested by A and B, offers the stronghold battle. Here kind stays Normal, so the flag is
    // what tells StartOfferedBattle which way to go.
    offer.stronghold = true;
    offer.text = std::string(kStrongholdOption);
  }
  return offer;
}

std::string CityItem::GetInfiltrationOffer() const {
  GameCtl* ctl = Ctl();
  const std::string name = GetLabelText();
  if (ctl == nullptr || !ctyInfo || !SectMgr::IsSectName(name) || name == PlayerSect(ctl)) return {};
  // Any threat or fall rules stealth out; such a home has its rescue or retaking instead.
  if (ctyInfo->battleState != 0) return {};
  return std::string(kInfiltrateOption);
}

void CityItem::StartInfiltration() {
  GameCtl* ctl = Ctl();
  // Asked again because the city's state can change during the journey.
  if (ctl == nullptr || GetInfiltrationOffer().empty()) {
    GoToCity();
    return;
  }
  if (ctl->bigMap) {
    // The city becomes the current one before the battle is built, so the hero is there when it
    // ends.
    ctl->bigMap->SelectCity(this);
    ctl->bigMap->Hide();
  }
  // The home's guards stand at their posts: six of the sect's disciples, then its members.
  auto home = ChallengeKindRows::MakeSectHome(ctl, GetLabelText(), BtlInfo::Type::QianRu);
  // The battle gets the city's id and shares its record, so a change it makes to the record shows
  // on this node as well.
  home->placeIndex = id;
  home->cityInfo = ctyInfo;
  BtlInfo::FillAndStartBattle(ctl, home, "");
}

std::string CityItem::GetVisitOffer() const {
  GameCtl* ctl = Ctl();
  const std::string name = GetLabelText();
  if (ctl == nullptr || !ctyInfo || !SectMgr::IsSectName(name) || ctyInfo->battleState != 0) return {};
  // The player's own home may be visited, unlike infiltrated, as long as no wave with a sect name
  // is coming.
  if (name == PlayerSect(ctl)) {
    // An attack on its way to the hero's home is met, not received as a visit.
    const WaveManager& waves = WaveManager::GetWaveManager();
    const auto& wave = waves.defenceWave ? waves.defenceWave : waves.currWave;
    if (wave && !wave->sectName.empty()) return {};
  }
  return std::string(kVisitOption);
}

void CityItem::StartVisit() {
  GameCtl* ctl = Ctl();
  // The same check as in the menu, repeated on arrival; a home no longer at peace is opened as an
  // ordinary stop.
  if (ctl == nullptr || GetVisitOffer().empty()) {
    GoToCity();
    return;
  }
  if (ctl->bigMap) {
    ctl->bigMap->SelectCity(this);
    ctl->bigMap->Hide();
  }
  // The home in peace: the hero alone, its leader and members at their posts.
  auto home = ChallengeKindRows::MakeSectHome(ctl, GetLabelText(), BtlInfo::Type::Normal);
  home->placeIndex = id;
  home->cityInfo = ctyInfo;
  BtlInfo::FillAndStartBattle(ctl, home, "");
}

void CityItem::StartChallenge() {
  GameCtl* ctl = Ctl();
  // The chapter view plays the event, so without it the journey ends with the city itself.
  if (ctl == nullptr || !ctl->chapterView) {
    GoToCity();
    return;
  }
  if (ctl->bigMap) {
    ctl->bigMap->SelectCity(this);
    ctl->bigMap->Hide();
  }
  // A plain event of the city: its enemies are the challenge's, and a won battle raises its level.
  auto event = std::make_shared<PlotEvent>(ctl, this, nullptr);
  // The action is handled before StartDialog, so the event already holds the challenge when the
  // view begins to play it.
  event->HandleCityAction(std::string(PlotEvent::kActionChallenge), 1);
  ctl->chapterView->StartDialog(event);
}

void CityItem::StartOfferedBattle() {
  GameCtl* ctl = Ctl();
  // Worked out before the map is touched. A non-empty text also proves that ctyInfo is set, which
  // the stronghold branch relies on.
  const BattleOffer offer = GetBattleOffer();
  if (ctl == nullptr || offer.text.empty()) {
    GoToCity();
    return;
  }
  if (ctl->bigMap) {
    ctl->bigMap->SelectCity(this);
    ctl->bigMap->Hide();
  }
  const std::string name = GetLabelText();
  if (offer.stronghold) {
    // The map panel makes the city current and starts it.
    if (auto info = CtyMgr::GetInstanceCty().BuildCityBattle(ctyInfo->key)) {
      // Posts the battle itself and leaves the start to the receiver; when no battle can be built,
      // the city opens instead.
      MsgCenter::GetInstance().Post(MsgCenter::Type::City_GetTo, info);
    } else {
      GoToCity();
    }
    return;
  }
  // Takes in the siege of another sect's home, the defence of the player's own and the retaking of
  // a fallen one. Rescues, repelled waves and ordinary cities go through MakeAndStartBattle below.
  if (offer.kind == BtlInfo::Type::GongDa && SectMgr::IsSectName(name)) {
    // A sect's home is besieged with its members at home.
    auto home = ChallengeKindRows::MakeSectHome(ctl, name, offer.kind);
    home->placeIndex = id;
    home->cityInfo = ctyInfo;
    BtlInfo::FillAndStartBattle(ctl, home, "");
    return;
  }
  BtlInfo::MakeAndStartBattle(ctl, name, id, offer.kind, "");
}

void CityItem::ShowCityInfo(const std::shared_ptr<CtyInfo>& record) {
  const std::string text = record ? BtlInfo::LookupMissionName(record->name) : std::string();
  // Only some cities have a description; the others say so rather than show empty parts.
  if (text.empty()) {
    Tip(std::string(kNoInfoTip));
    return;
  }
  const std::vector<std::string> parts = SweepPartsOf(text);
  // The enemies are listed by person id; the player reads their names.
  constexpr std::string_view kEnemySeparator = "、";
  std::string enemies;
  // Each id is replaced by its shown name and the separators are put back between them. After the
  // last piece, from lies beyond the end and the loop stops; an empty list makes one pass with an
  // empty id.
  for (size_t from = 0; from <= parts[0].size();) {
    size_t cut = parts[0].find(kEnemySeparator, from);
    if (cut == std::string::npos) cut = parts[0].size();
    if (from > 0) enemies += kEnemySeparator;
    enemies += PersonFactory::ShownName(std::string_view(parts[0]).substr(from, cut - from));
    from = cut + kEnemySeparator.size();
  }
  // The description holds enemies, common and rare finds in that order, while the text shows the
  // finds first, hence the changed order here.
  Tip(Utils::FormatPlaces(kInfoFormat, {parts[1], parts[2], enemies, std::to_string(record->GetStockRoom())}));
}

// ---- Marks ------------------------------------------------------------------------------

void CityItem::FindMarks() {
  if (marksFound) return;
  // Set before the search, so a node without these children is searched once and not at every
  // refresh.
  marksFound = true;
  engine::Object* self = GetObject();
  if (self == nullptr) return;
  taskMark = self->Find(kTaskMarkName);
  if (engine::Object* label = self->Find(kCounterLabel)) {
    levelLabel = label->GetComponent<engine::Text>();
    if (levelLabel) levelLabel->color = engine::Color{1, 0, 0, 1};
  }
}

engine::Object* CityItem::MakeFlag(engine::Ref<engine::Object>& flag, std::string_view templateName) {
  // A flag is made on first need and then reused; hiding it does not drop it.
  if (engine::Object* made = flag.Get()) return made;
  engine::Object* self = GetObject();
  if (self == nullptr) return nullptr;
  engine::Object* made = ResCache::GetInstanceRes().MakeFromTemplate(std::string(templateName), self);
  // Without the template the flag is a plain picture of its own.
  if (made == nullptr) {
    made = self->CreateChild(std::string(templateName));
    made->AddComponent<engine::Image>();
  }
  // Applied to the template's copy and the plain picture alike, so both flags sit at the same spot
  // on the node.
  made->SetLocalScale(engine::Vec3{1, 1, 0});
  made->SetAnchoredPosition(engine::Vec2{-37, 15});
  flag = made;
  return made;
}

void CityItem::SetTaskMark(bool on) {
  FindMarks();
  if (engine::Object* mark = taskMark.Get()) mark->SetActive(on);
}

void CityItem::RefreshThreatFlag() {
  if (!ctyInfo) return;
  // Made even for a city at peace, where it is then hidden.
  engine::Object* flag = MakeFlag(threatFlag, kThreatFlagTemplate);
  if (flag == nullptr) return;
  engine::Image* picture = flag->GetComponent<engine::Image>();
  if (ctyInfo->battleState == 2) {
    if (picture != nullptr) picture->sprite = std::string(kSiegePicture);
  } else if (ctyInfo->battleState == 1) {
    // Registers the record for the rescue offer: GetBattleOffer compares this pointer with the
    // city's own, so both must be the same object.
    if (GameCtl* ctl = Ctl()) ctl->ktmCtyInfo = ctyInfo;
    if (picture != nullptr) picture->sprite = std::string(kPendingPicture);
  } else {
    flag->SetActive(false);
    return;
  }
  // Loaded before the flag is shown.
  ResCache::GetInstanceRes().LoadSpriteCached(picture != nullptr ? picture->sprite : std::string());
  flag->SetActive(true);
}

void CityItem::RefreshOwnerFlag() {
  if (!ctyInfo) return;
  // Refreshes are frequent and the owner seldom changes, so an unchanged owner ends here.
  // shownOwner starts without a value, which lets the first refresh through even for an empty
  // owner.
  if (shownOwner && *shownOwner == ctyInfo->owner) return;
  if (ctyInfo->owner.empty()) {
    if (engine::Object* flag = ownerFlag.Get()) flag->SetActive(false);
    shownOwner = ctyInfo->owner;
    return;
  }
  shownOwner = ctyInfo->owner;
  engine::Object* flag = MakeFlag(ownerFlag, kOwnerFlagTemplate);
  if (flag == nullptr) return;
  const std::string mine = PlayerSect(Ctl());
  const size_t cut = ctyInfo->owner.find(CtyInfo::kOwnerSeparator);
  // In a city contested by A and B, the sect named first is the holder. Player A then sees the
  // pending picture in blue and player B sees it in red.
  const std::string holder = cut == std::string::npos ? ctyInfo->owner : ctyInfo->owner.substr(0, cut);
  const bool ours = !mine.empty() && holder == mine;
  if (engine::Image* picture = flag->GetComponent<engine::Image>()) {
    picture->color = ours ? Rgb(32, 120, 255) : Rgb(255, 43, 33);
    picture->sprite = std::string(cut == std::string::npos ? kOwnerPicture : kPendingPicture);
    ResCache::GetInstanceRes().LoadSpriteCached(picture->sprite);
  }
  flag->SetActive(true);
}

void CityItem::ShowLevelLabel() {
  FindMarks();
  if (!ctyInfo || ctyInfo->level < 1 || !levelLabel) return;
  // The shown number is one above the stored level: level 1 reads 等级2. A city at level 0 leaves
  // the label as it was.
  levelLabel->text = std::string(kLevelPrefix) + std::to_string(ctyInfo->level + 1);
  if (levelLabel->GetObject() != nullptr) levelLabel->GetObject()->SetActive(true);
}

void CityItem::HighlightOwnSect() {
  engine::Object* self = GetObject();
  // Takes the first text found on the node or below it, and does nothing when there is none.
  engine::Text* name = self != nullptr ? self->GetComponentInChildren<engine::Text>(true) : nullptr;
  if (name != nullptr) name->color = Rgb(112, 178, 255);
}

}  // namespace game
