/*
 * Runs the scene of the second mode: it wires the layouts to the run's team, routes messages to
 * the panels, keeps the web clock and carries battles from the deploy panel to their awards. Most
 * buttons only post a message, which comes back through OnCtlMessage and goes to one panel or is
 * fanned out. Awake has to run first, since it registers the listener, collects the places and
 * binds the team that the other methods read. A battle passes from CollectFighters through
 * StartTeamBattle to OnBattleEnd, which share the fighting list and the enemy count.
 */
#include "core/GameCtl2.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "battle/BtlCtl.h"
#include "battle/BtlUIHandle.h"
#include "core/CoreKeys.h"
#include "core/DialogBox.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/GameSound.h"
#include "core/OutsideJson.h"
#include "core/PanelBase.h"
#include "core/RunState.h"
#include "core/StaticTuning.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/ResourceKeys.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Http.h"
#include "engine/Image.h"
#include "engine/JsonShape.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/AwardSelectPanel.h"
#include "game/EventCountdownPanel.h"
#include "game/GameScene.h"
#include "missions/BtlInfo.h"
#include "online/AdRewardPanel.h"
#include "online/AdsManager.h"
#include "online/AndroidBridge.h"
#include "panels/BookPanel.h"
#include "skills/TJEnumLookup.h"
#include "story/StoryManager.h"
#include "story/TowerTrialScript.h"
#include "world/CityMapPanel.h"
#include "world/MapPlaceItem.h"
#include "world/PersonFactory.h"
#include "world/TeamFactory.h"

namespace game {

using Type = MsgCenter::Type;

std::shared_ptr<UnitData> GameCtl2::MakeRunLeader() {
  return PersonFactory::GetPersonFactory().MakePerson(std::string(CoreKeys::kRunLeaderId), "", 0, -1);
}

// Runs once: created turns a second call away, which would otherwise add the listener and the
// button handlers again. The numbered steps depend on their order, as the team's place can be
// looked up only after the map's children have been collected.
void GameCtl2::Awake() {
  if (created) return;
  created = true;
  // 1. Our own listener; the base removes it when the controller goes.
  msgListener = MessageDelegate([this](Type type, const std::any& payload) { OnCtlMessage(type, payload); });
  MsgCenter::GetInstance().AddListener(msgListener);
  // 2-3.
  TowerTrialScript::bagAllowed = true;
  // These flags are static and outlive a scene. A bagAllowed left false would make FreeToAct
  // refuse its buttons here.
  TowerTrialScript::runActive = false;
  engine::Time::SetTargetFrameRate(60);
  // 4. Notched screens: the main layout moves down by the inset.
  const auto& device = engine::Device::Get();
  // Width and height must both match an entry exactly. The loop stops at the first match, so the
  // inset is applied once.
  for (const auto& s : kNotchedScreens) {
    if (device.ScreenWidth() == s.width && device.ScreenHeight() == s.height && layoutMain) {
      const engine::Vec2 p = layoutMain->AnchoredPosition();
      layoutMain->SetAnchoredPosition({p.x, p.y - kTopInset});
      break;
    }
  }
  // 5.
  TJEnumLookup::ResetTable();
  // 6.
  StartRoutine(OpeningRoutine());
  // 7-8.
  AdsManager::GetAdsManager();
  AndroidBridge& bridge = AndroidBridge::GetInstance();
  bridge.SetPlayerData(this);
  AndroidBridge::InstallAsGameSound();
  // 9.
  if (device.ReferenceWidth() > 0) {
    StaticTuning::uiScale = static_cast<float>(device.ScreenWidth()) / device.ReferenceWidth();
  }
  // 10. The places, in child order.
  places.clear();
  if (bigMap) {
    if (engine::Object* content = bigMap->GetObject()->Find(kMapContentName)) {
      for (engine::Object* child : content->Children()) {
        auto* place = child->GetComponent<MapPlaceItem>();
        if (!place) continue;
        // Taken before the push, so index equals the position in places. Children without a
        // MapPlaceItem take no number, which leaves no gaps for RingDistance to count.
        place->index = static_cast<int>(places.size());
        place->gameCtl2 = this;
        places.emplace_back(place);
      }
    }
  }
  // 11-12.
  team = RunState::GetInstanceRun().BindGameCtl2(this);
  storyManager = std::make_shared<StoryManager>();
  storyManager->BuildStoryTexts();
  // 13. A new run starts on the first place.
  if (team) {
    // The name decides and the index follows from it. A name that matches no child leaves
    // placeIndex as it was.
    if (team->placeName.empty() && !places.empty() && places.front()) {
      team->placeName = places.front()->GetObject()->Name();
    }
    if (MapPlaceItem* place = FindMapPlace(team->placeName)) team->placeIndex = place->index;
  }
  // The battle screen tells its outcome here; the reply may outlive the scene.
  if (btlCtl) {
    BtlUIHandle::Construct(btlCtl.Get());
    engine::Ref<GameCtl2> self(this);
    btlCtl->onBattleEnd = [self](std::optional<bool> won) {
      if (self) self->OnBattleEnd(won);
    };
  }
  // 14.
  if (btnExit) btnExit->onClick.Add([this] { OnExitClick(); });
  if (btnZhouMu) btnZhouMu->onClick.Add([this] { OnZhouMuClick(); });
  // The team's values on the top bar: the run may have been read before this scene (the
  // main mode's tower trial reads it), and then no load posted them.
  if (team) {
    // Adding zero changes no value; the calls are made for the status messages they post, which
    // the listener registered above turns into the texts of the top bar.
    team->AddGold(0);
    team->AddFood(0);
    team->AddScore(0);
    team->AddSedValue(0);
  }
  // 15-16.
  ShowZhouMu();
  if (textBaoShi) textBaoShi->text = std::string(kBaoShiLabel) + std::to_string(RunState::GetInstanceRun().GetBaoShi());
  FetchWebTime();
}

// Starts the cooldown that FixedUpdate then ticks while the layout is hidden.
void GameCtl2::Start() {
  if (rewardLayout) rewardLayout->StartCooldown();
}

// Waits a second, then fades all three images out together. Only the first is destroyed
// afterwards; the other two stay in the scene, fully transparent.
engine::Routine GameCtl2::OpeningRoutine() {
  co_await engine::WaitSeconds(1.0);
  if (bg) {
    // The callback holds its own reference, so it needs neither the controller nor the bg member
    // when the fade ends.
    engine::Ref<engine::Image> first = bg;
    engine::Tween::FadeTo(bg.Get(), 0.0f, 1.0f).OnComplete([first] {
      if (first) engine::Object::Destroy(first->GetObject());
    });
  }
  if (bg2) engine::Tween::FadeTo(bg2.Get(), 0.0f, 1.0f);
  if (bg3) engine::Tween::FadeTo(bg3.Get(), 0.0f, 1.0f);
}

// Looks through the direct children of the map content by object name. The first child with that
// name settles it: if it has no MapPlaceItem the answer is null, as it is for a missing map or an
// unknown name.
MapPlaceItem* GameCtl2::FindMapPlace(std::string_view name) const {
  if (!bigMap) return nullptr;
  engine::Object* content = bigMap->GetObject()->Find(kMapContentName);
  if (!content) return nullptr;
  for (engine::Object* child : content->Children()) {
    if (child->Name() == name) return child->GetComponent<MapPlaceItem>();
  }
  return nullptr;
}

bool GameCtl2::IsMapOpenForTravel() const { return bigMap && bigMap->canClickCity; }

// The places form a ring, so the way past the last place back to the first counts too. With 10
// places, the team on 1 and a = 8, the direct way is 7 and the way round is 10 + 1 - 8 = 3, so the
// result is 3. Without a team the distance is taken from place 0.
int GameCtl2::RingDistance(int a) const {
  const int n = static_cast<int>(places.size());
  const int p = team ? team->placeIndex : 0;
  int best = std::abs(p - a);
  if (n + p - a < best) best = n + p - a;
  if (a + n - p < best) best = a + n - p;
  return best;
}

// ---- Messages ----

void GameCtl2::OnCtlMessage(Type type, const std::any& payload) {
  // Three kinds of route: messages meant for one receiver go straight to it, the status values set
  // their text and are then fanned out, and whatever has no case of its own goes to FanOut. The
  // first two types are dropped on purpose of the case, not passed on.
  switch (type) {
    case Type::Dialog_Interception:
    case Type::JuQing_TX:
      return;
    case Type::Round_End:
      // A unit's turn is over: only a battle under way cares.
      if (btlCtl) btlCtl->OnCtlMessage(type, payload);
      return;
    case Type::Action_StartBattle:
      StartTeamBattle(payload);
      return;
    case Type::Story_End:
      // Cleared before the fan-out, so panels that react to the end already find no story running,
      // and the run's changes are written before they act.
      GameGlobals::storyRunning = false;
      RunState::GetInstanceRun().FlushPendingPrefs();
      FanOut(type, payload);
      return;
    case Type::DuanZao_Open:
      // The forging screen has no handler of its own: it is shown here.
      if (duanZaoLayout) duanZaoLayout->Show();
      return ToPanel(duanZaoLayout, type, payload);
    case Type::Bang_Open:
      return ToPanel(gcLayout, type, payload);
    case Type::HeiShi_Open:
      return ToPanel(heiShiLayout, type, payload);
    case Type::CJG_Open:
      return ToPanel(cjgLayout, type, payload);
    case Type::SkillLearn_Open:
      return ToPanel(learnLayout, type, payload);
    case Type::tongGuan:
      return ToPanel(xmLayout, type, payload);
    case Type::MenPaiKeyOpen:
      return ToPanel(menPaiKeyLayout, type, payload);
    case Type::OtherUnitInfo_Open:
      return ToPanel(otherUnitInfoLayout, type, payload);
    case Type::Team_Refresh:
      return ToPanel(battleSelectLayout, type, payload);
    case Type::Status_Gold:
      SetStatusText(textGold, kGoldLabel, payload);
      FanOut(type, payload);
      return;
    case Type::Status_Food:
      SetStatusText(textFood, kFoodLabel, payload);
      FanOut(type, payload);
      return;
    case Type::Status_Score:
      SetStatusText(textScore, kScoreLabel, payload);
      FanOut(type, payload);
      return;
    case Type::Status_SED:
      SetStatusText(textSED, kSedLabel, payload);
      FanOut(type, payload);
      return;
    case Type::Status_ZhouMu:
      ShowZhouMu();
      // The payload is not read: the number comes from the run record.
      return;
    case Type::Status_BaoShi:
      SetStatusText(textBaoShi, kBaoShiLabel, payload);
      FanOut(type, payload);
      return;
    case Type::Chapter_Pause:
    case Type::Chapter_Continue:
      ToChapter(type, payload);
      return;
    default:
      FanOut(type, payload);
      return;
  }
}

// Reaches only the receivers listed here. A panel with an opening case of its own in OnCtlMessage,
// such as the forging or black market screen, hears nothing from here, so a new message for it
// needs a case there.
void GameCtl2::FanOut(Type type, const std::any& payload) {
  if (bigMap) bigMap->OnPanelMessage(type, payload);
  ToPanel(shopLayout, type, payload);
  ToPanel(packLayout, type, payload);
  ToPanel(battleSelectLayout, type, payload);
  ToPanel(unitInfoLayout, type, payload);
  ToPanel(skillLayout, type, payload);
  ToChapter(type, payload);
  ToPanel(recoveryLayout, type, payload);
  if (btlCtl) btlCtl->OnCtlMessage(type, payload);
}

void GameCtl2::ToPanel(const engine::Ref<PanelBase>& panel, Type type, const std::any& payload) {
  if (panel) panel->OnPanelMessage(type, payload);
}

void GameCtl2::ToChapter(Type type, const std::any& payload) {
  if (chapterView) chapterView->HandleMessage(type, payload);
}

// Takes a string or an int. An int 0 still shows as the label and 0, while a payload of another
// type empties the text just as an empty one does.
void GameCtl2::SetStatusText(const engine::Ref<engine::Text>& text, std::string_view label, const std::any& payload) {
  if (!text) return;
  std::string shown;
  if (const auto* s = PayloadAs<std::string>(payload)) {
    shown = *s;
  } else if (const auto* i = PayloadAs<int>(payload)) {
    shown = std::to_string(*i);
  }
  // No value, no label: an empty payload empties the text.
  text->text = shown.empty() ? shown : std::string(label) + shown;
}

// The run counts from zero and the player sees it from one: a stored 0 shows as 1.
void GameCtl2::ShowZhouMu() {
  if (textZM) textZM->text = std::string(kZhouMuLabel) + std::to_string(RunState::GetInstanceRun().GetZhouMu() + 1);
}

// ---- Clocks ----

void GameCtl2::FixedUpdate() {
  const float step = engine::Time::DeltaTime();
  // A layout that is showing is not ticked from here.
  if (rewardLayout && !rewardLayout->GetObject()->ActiveSelf()) rewardLayout->TickCooldown();
  RunState::GetInstanceRun().AddPlayTime(step);
  // The event countdown has no timer of its own: refreshed once a second while it shows.
  if (eventLayout && eventLayout->GetObject()->ActiveSelf()) {
    eventAccum += step;
    if (eventAccum >= 1.0f) {
      eventAccum = 0.0f;
      // The member is held as a plain panel, so the cast finds the countdown, and a panel of
      // another type is passed over.
      if (auto* event = dynamic_cast<EventCountdownPanel*>(eventLayout.Get())) event->RefreshCountdown();
    }
  }
  // Zero means no web time is held. After a good reply gjsj counts on in whole seconds; a pause
  // sets it back to zero, and it then stands still until the next good reply.
  if (gjsj > 0) {
    if (clockAccum >= 1.0f) {
      clockAccum = 0.0f;
      gjsj += 1;
    } else {
      clockAccum += step;
    }
  }
  // Unlike gjsj, this clock is not cleared by a pause, so its last value is still there to be
  // stored.
  if (gjsj2 >= 1) {
    if (clock2Accum >= 1.0f) {
      clock2Accum = 0.0f;
      gjsj2 += 1;
    } else {
      clock2Accum += step;
    }
  }
}

void GameCtl2::OnApplicationPause(bool paused) {
  if (paused) {
    // The count cannot follow the time spent in the background, so it is dropped here and asked
    // for again on return.
    gjsj = 0;
    // A pause may be the app's last moment (a quit pauses first): the run's pending changes
    // are written with the play time.
    RunState::GetInstanceRun().FlushPendingPrefs();
    if (gjsj2 > 0) RunState::GetInstanceRun().StorePauseClock(gjsj2);
  } else {
    FetchWebTime();
  }
}

void GameCtl2::FetchWebTime() { RequestWebTime(); }

// Reads milliseconds two objects deep and returns whole seconds, or nothing when any step fails.
// Both 1700000000999 and the same digits as a string become 1700000000, provided that lies within
// the bounds.
std::optional<int64_t> GameCtl2::ParseWebTime(const std::string& body) {
  // The answer nests two levels; a deeper one is refused before it is built.
  if (!engine::JsonShapeWithin(body, kTimeReplyDepth)) return std::nullopt;
  const nlohmann::ordered_json reply = OutsideJson::Parse(body, OutsideJson::kReplyCap);
  if (reply.is_discarded() || !reply.is_object()) return std::nullopt;
  const auto outer = reply.find(std::string(kTimeReplyKey1));
  if (outer == reply.end() || !outer->is_object()) return std::nullopt;
  const auto inner = outer->find(std::string(kTimeReplyKey2));
  if (inner == outer->end()) return std::nullopt;
  int64_t millis = 0;
  try {
    if (inner->is_string()) {
      millis = Utils::ParseLongText(inner->get<std::string>());
    } else if (inner->is_number_integer()) {
      millis = Utils::ParseLongOr(*inner, 0);
    } else {
      // A fraction, a boolean, a null or a nested value is not taken for a time.
      return std::nullopt;
    }
  } catch (const InvalidValueError&) {
    // Text that does not parse as a number ends as a reply without a time, so the exception stays
    // inside.
    return std::nullopt;
  }
  const int64_t seconds = millis / 1000;
  // A well-formed number can still be an absurd time; both bounds are themselves accepted.
  if (seconds < kMinWebSeconds || seconds > kMaxWebSeconds) return std::nullopt;
  return seconds;
}

void GameCtl2::RequestWebTime() {
  // The reply may come after the scene is gone: it reaches the controller only while it lives.
  engine::Ref<GameCtl2> self(this);
  // An address stored in the preferences takes the place of the built-in one.
  engine::Http::Get().GetUrl(engine::Prefs::Get().GetString(std::string(kTimeUrlKey), std::string(kDefaultTimeUrl)), {},
                             [self](const engine::HttpResponse& response) {
                               if (self) self->TakeWebTime(response);
                             });
}

// Both failures are logged, put the notice up and leave the two clocks untouched, so after a pause
// gjsj stays at zero.
void GameCtl2::TakeWebTime(const engine::HttpResponse& response) {
  if (!response.Ok()) {
    engine::Log::Warning("web time: request failed (" + std::to_string(response.status) + ")");
    NoticeWebTime(true);
    return;
  }
  const std::optional<int64_t> seconds = ParseWebTime(response.body);
  if (!seconds) {
    engine::Log::Warning("web time: the reply holds no time");
    NoticeWebTime(true);
    return;
  }
  // Both clocks restart from the same second, whatever they had counted to.
  gjsj = *seconds;
  gjsj2 = *seconds;
  NoticeWebTime(false);
}

void GameCtl2::NoticeWebTime(bool missing) {
  // Casting a null pointer gives null, so a missing panel and one of another type both end at the
  // next test.
  auto* event = dynamic_cast<EventCountdownPanel*>(eventLayout.Get());
  if (event == nullptr) return;
  if (missing) {
    // Failures in a row show the notice once: each ShowNotice also raises the PlotTrigger counter,
    // which must not grow with every retry.
    if (!event->locked) event->ShowNotice("", std::string(kNoWebTimeNotice));
  } else if (event->locked) {
    event->ClearNotice();
  }
}

// ---- Buttons ----

void GameCtl2::Tip(const std::string& text) {
  if (tipLayout) tipLayout->ShowTip(text);
}

// Tells the player why an action is refused, so callers simply return on false. A busy scene is
// named before a running trial when both hold.
bool GameCtl2::FreeToAct() {
  if (GameGlobals::sceneBusy) {
    Tip(std::string(kSceneBusyTip));
    return false;
  }
  if (!TowerTrialScript::bagAllowed) {
    Tip(std::string(kTrialRunningTip));
    return false;
  }
  return true;
}

// Shows where the story goes on: a hint that the team is already there, the end text as it stands,
// or the place to travel to. While a story runs only the busy tip appears.
void GameCtl2::OnStoryClick() {
  GameSound::Click();
  if (GameGlobals::storyRunning) {
    Tip(std::string(kStoryBusyTip));
    return;
  }
  const std::string step = storyManager ? storyManager->GetStoryText(storyStep) : std::string();
  if (team && team->placeName == step) {
    Tip(Utils::FormatPlaces(kStoryHereFormat, {step}));
  } else if (step == kStoryEndText) {
    Tip(step);
  } else {
    Tip(Utils::FormatPlaces(kStoryGoFormat, {step}));
  }
}

void GameCtl2::OnEquipClick() {
  GameSound::Click();
  MsgCenter::GetInstance().Post(Type::UnitInfo_Open);
}

void GameCtl2::OnPackClick() {
  GameSound::Click();
  if (FreeToAct()) MsgCenter::GetInstance().Post(Type::Pack_Open);
}

void GameCtl2::OnTeamClick() {
  GameSound::Click();
  if (!FreeToAct()) return;
  // Closed, not only hidden: the steps bought on it are written before the team shows.
  if (unitInfoLayout && unitInfoLayout->IsShown()) unitInfoLayout->Close();
  MsgCenter::GetInstance().Post(Type::Team_Open);
}

void GameCtl2::OnMapClick() {
  GameSound::Click();
  if (bigMap) bigMap->OpenMap(false);
}

void GameCtl2::OnRewardClick() {
  GameSound::Click();
  if (rewardLayout) rewardLayout->Show();
}

void GameCtl2::onXiuxing() { GameSound::Click(); }

void GameCtl2::OnExitClick() {
  GameSound::Click();
  if (editLayout) editLayout->Show();
}

void GameCtl2::OnForgeClick() {
  GameSound::Click();
  MsgCenter::GetInstance().Post(Type::DuanZao_Open);
}

void GameCtl2::OnRecordsClick() {
  GameSound::Click();
  MsgCenter::GetInstance().Post(Type::Bang_Open);
}

void GameCtl2::OnBlackMarketClick() {
  GameSound::Click();
  if (FreeToAct()) MsgCenter::GetInstance().Post(Type::HeiShi_Open);
}

void GameCtl2::OnMembersClick() {
  GameSound::Click();
  MsgCenter::GetInstance().Post(Type::MenPaiKeyOpen);
}

void GameCtl2::OnRecoveryClick() {
  GameSound::Click();
  if (FreeToAct()) MsgCenter::GetInstance().Post(Type::Recovery_Open);
}

void GameCtl2::OnEventClick() {
  GameSound::Click();
  auto* event = dynamic_cast<EventCountdownPanel*>(eventLayout.Get());
  if (event == nullptr) return;
  event->Show();
  // Refreshed at once, because FixedUpdate would bring the text up to date only after up to a
  // second.
  event->RefreshCountdown();
}

namespace {

// A team of count outlaws, drawn with repeats.
std::shared_ptr<Team> DrawEnemyTeam(int count) {
  const auto& pool = GameCtl2::kFubenEnemyPool;
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i) {
    ids.emplace_back(pool[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(std::size(pool))))]);
  }
  return TeamFactory::GetTeamFactory().MakeTeam(count, ids);
}

}  // namespace

// The drawn team travels as the payload. The deploy panel hands it back with Action_StartBattle,
// where StartTeamBattle builds the battle from it.
void GameCtl2::OnFubenClick() {
  GameSound::Click();
  if (!FreeToAct()) return;
  if (GameCtl::BattleRunning(btlCtl.Get())) return Tip(std::string(kBattleBusyTip));
  MsgCenter::GetInstance().Post(Type::Action_PreTempBattle, DrawEnemyTeam(kFubenEnemies));
}

// Differs from OnFubenClick in the number of enemies and in the message type, by which
// StartTeamBattle recognises a single fight.
void GameCtl2::OnSingleClick() {
  GameSound::Click();
  if (!FreeToAct()) return;
  if (GameCtl::BattleRunning(btlCtl.Get())) return Tip(std::string(kBattleBusyTip));
  MsgCenter::GetInstance().Post(Type::Action_PreSingleBattle, DrawEnemyTeam(kSingleEnemies));
}

// Fills fighting afresh with the members marked chuZhan, in team order, so the first one found is
// the lead. A single fight stops after that one, others at the deploy limit. The team is prepared
// only if someone was found.
void GameCtl2::CollectFighters(bool single) {
  fighting.clear();
  if (!team) return;
  for (const auto& unit : team->GetCurrentUnitList()) {
    if (!unit || !unit->chuZhan) continue;
    fighting.push_back(unit);
    if (single || static_cast<int>(fighting.size()) >= Team::kDeployLimit) break;
  }
  if (!fighting.empty()) team->PrepareForBattle(false);
}

// Returns null when nobody is deployed, and StartTeamBattle then starts nothing. Otherwise the own
// side becomes the first group and the enemies are added after it.
std::shared_ptr<BtlInfo> GameCtl2::MakeTeamBattle(const Team& enemies, bool single) {
  CollectFighters(single);
  if (fighting.empty()) return nullptr;
  // A single fight is the lead alone, with no scenario of its own.
  auto info = BtlInfo::MakeBtlInfo(nullptr, team->placeName, team->placeIndex,
                                   single ? BtlInfo::Type::GMF : BtlInfo::Type::Normal);
  // The outlaws come at the lead's level.
  info->unitLevel = std::max(fighting.front()->GetLevel(), 1);
  // The lead takes the hero's place; the others are found by their ids (BtlCtl::sideRecords).
  BtlInfo::KeyList own{std::string(BtlInfo::kHeroKey)};
  // Starts at 1 because the hero key already stands for the lead: three fighters give the hero key
  // and the ids of the second and third.
  for (size_t i = 1; i < fighting.size(); ++i) own.push_back(fighting[i]->unitId);
  info->groups.push_back(std::make_shared<BtlInfo::KeyList>(std::move(own)));
  BtlInfo::KeyList ids;
  for (const auto& member : enemies.members) {
    if (member) ids.push_back(member->unitId);
  }
  // Counts only the members that exist, as the awards are measured by this number.
  foughtEnemies = static_cast<int>(ids.size());
  info->AddEnemyGroup(ids);
  return info;
}

// Accepts either an enemy team, from which a description is built, or a finished description. With
// another or an empty payload info stays null and no battle starts.
void GameCtl2::StartTeamBattle(const std::any& payload) {
  if (!btlCtl) return;
  const bool single = GameGlobals::pendingBattleKind == Type::Action_PreSingleBattle;
  // The deploy panel hands on what it was opened with: the enemy team. A ready description
  // is fought as it stands, the deployed members answering its hero key.
  std::shared_ptr<BtlInfo> info;
  if (const auto* enemies = PayloadAs<std::shared_ptr<Team>>(payload); enemies != nullptr && *enemies) {
    info = MakeTeamBattle(**enemies, single);
  } else if (const auto* ready = PayloadAs<std::shared_ptr<BtlInfo>>(payload); ready != nullptr && *ready) {
    info = *ready;
    CollectFighters(single);
    foughtEnemies = 0;
    // Group 0 is the own side, so counting starts at 1: groups of 3, 2 and 4 make 6 enemies. A
    // null group adds nothing.
    for (size_t i = 1; i < info->groups.size(); ++i) {
      if (info->groups[i]) foughtEnemies += static_cast<int>(info->groups[i]->size());
    }
  }
  if (!info) return;
  // Handed over before the start, since the battle finds the deployed members through these
  // records.
  btlCtl->sideRecords = fighting;
  btlCtl->StartBattle(info);
}

// Called with no value when the battle ended without a result: the fighters are still recorded as
// changed and written, but no tip or award follows. The fighters must be marked before the list is
// cleared, and the write comes after the marking so that it includes them.
void GameCtl2::OnBattleEnd(std::optional<bool> won) {
  RunState& run = RunState::GetInstanceRun();
  for (const auto& unit : fighting) run.changedUnits.insert(unit);
  fighting.clear();
  if (btlCtl) btlCtl->sideRecords.clear();
  run.FlushPendingPrefs();
  if (!won.has_value()) return;
  Tip(std::string(*won ? kBattleWonTip : kBattleLostTip));
  if (*won) OfferBattleAwards(foughtEnemies);
}

// Builds one text entry per resource: marker, key, separator, amount. Three enemies give three
// times the gold and food rates and 3 points; a count of 0 is paid as 1, so no entry is worth
// nothing.
std::vector<std::string> GameCtl2::BattleAwards(int enemies) {
  const int n = std::max(enemies, 1);
  auto resource = [](std::string_view key, int amount) {
    return std::string(AwardSelectPanel::kResourceMarker) + std::string(key) +
           std::string(AwardSelectPanel::kAmountSeparator) + std::to_string(amount);
  };
  return {resource(ResourceKeys::kYl, kAwardGoldPerEnemy * n), resource(ResourceKeys::kSw, kAwardFoodPerEnemy * n),
          resource(ResourceKeys::kPoints, n)};
}

void GameCtl2::OfferBattleAwards(int enemies) {
  // The list grants the pick to the run team itself.
  if (auto* award = dynamic_cast<AwardSelectPanel*>(awardLayout.Get())) {
    // One of the three entries may be picked.
    award->ShowAwards(std::string(kAwardText), 1, BattleAwards(enemies), nullptr);
  }
}

void GameCtl2::RefreshPackBookRow() const {
  if (auto* pack = dynamic_cast<BookPanel*>(packLayout.Get())) pack->RefreshSelectedBookRow();
}

void GameCtl2::OnMainModeClick() {
  GameSound::Click();
  RunState& run = RunState::GetInstanceRun();
  // Written before the scene is left, because the play time gathered in FixedUpdate has to be
  // stored as well as the pending changes.
  run.FlushPendingPrefs();
  run.StorePlayTime();
  engine::SceneManager::LoadScene(std::string(kGameSceneName));
}

void GameCtl2::OnZhouMuClick() {
  GameSound::Click();
  MsgCenter::GetInstance().Post(Type::tongGuan);
}

// Asks twice before anything is erased. The second question opens from the yes of the first, on
// the same tip layer.
void GameCtl2::OnRestartClick() {
  GameSound::Click();
  if (!tipLayout) return;
  // The tip layer's no button already plays the click sound: a no needs nothing more.
  tipLayout->ShowConfirmTexts(
      std::string(kRestartText1), std::string(kRestartYes), std::string(kRestartNo),
      [this] {
        // Tested again, since the layer may have gone between the question and the answer.
        if (!tipLayout) return false;
        tipLayout->ShowConfirmTexts(
            std::string(kRestartText2), std::string(kRestartYes), std::string(kRestartNo),
            [] {
              // Only the run's own entries: the main mode's saves and settings stay.
              RunState::ClearRunEntries();
              engine::Device::Get().RequestQuit();
              // False lets the layer close, where the first answer returns true to keep it up.
              return false;
            },
            nullptr, false);
        // The second question is showing: keep the layer up.
        return true;
      },
      nullptr, false);
}

}  // namespace game
