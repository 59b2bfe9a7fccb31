// GameCtl: the once-a-second upkeep, the steps of game time, the top bar, the daily
// gift, the health restore, the main screen's buttons, the one-time hint and the
// routine that saves the run a frame after it is asked to.

#include <string>

#include "battle/BtlCtl.h"
#include "core/DialogBox.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/GameSound.h"
#include "core/PanelBase.h"
#include "core/RedPointCtl.h"
#include "core/ResCache.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "game/SettingsPanel.h"
#include "game/TimePassPanel.h"
#include "game/TimeProgressPanel2.h"
#include "items/PointsExchangePanel.h"
#include "items/PointsExchangePanel2.h"
#include "missions/WaveManager.h"
#include "online/AndroidBridge.h"
#include "online/RankPanel.h"
#include "online/RankTabsPanel.h"
#include "online/ServerSession.h"
#include "online/TreasureProfilePanel.h"
#include "panels/BagPanel.h"
#include "panels/FeatRewardPanel.h"
#include "panels/TaskLayout.h"
#include "panels/UnitInfoView.h"
#include "story/TaskManager.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/CtyMgr.h"

namespace game {

namespace {

constexpr std::string_view kYearText = "年";
constexpr std::string_view kMonthText = "月";
constexpr std::string_view kDayOfMonthText = "日";
constexpr std::string_view kTwelfthText = "时";
// {0} takes the months here; in the longer form below, {0} is the years and {1} the months left
// over.
constexpr std::string_view kAgeMonths = "{0}个月";
constexpr std::string_view kAgeYears = "{0}年{1}个月";

constexpr std::string_view kSwPrefix = "食物 ";
constexpr std::string_view kYlPrefix = "银两 ";
constexpr std::string_view kMcPrefix = "木材 ";
constexpr std::string_view kYcPrefix = "药材 ";
constexpr std::string_view kSedPrefix = "士气 ";

// Stands in for a date when no stamp is stored. It is not date text, so it does not match today's
// date in GiveDailyGift.
constexpr std::string_view kFirstDayStamp = "首日";
constexpr std::string_view kGiftTitle = "每日登录";
constexpr std::string_view kGiftText = "今日登录奖励：馒头×5，金疮药×5";

constexpr std::string_view kHpPrefix = "疗伤 ";
constexpr std::string_view kHpSuffix = "%";
constexpr std::string_view kNoHerbsTip = "药材不足，无法疗伤";
constexpr std::string_view kRestoreQuestion = "花费{0}药材，恢复{1}点气血？";
constexpr std::string_view kRestoreDoneTip = "花费{0}药材，恢复了{1}点气血";
constexpr std::string_view kStoryBusyTip = "剧情进行中，稍后再来";

// One way takes 0.3 seconds, so with the Yoyo loop a full beat from 1.0 to 1.3 and back takes 0.6.
constexpr float kPulseScale = 1.3f;
constexpr float kPulseSeconds = 0.3f;

// An empty or expired reference is skipped, so callers need not check whether the scene has the
// label.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.Get()) o->SetActive(shown);
}

// True also proves that the reference is alive, which is why callers use jcTr without a further
// check. It reads the object's own flag, not that of its parents.
bool IsShown(const engine::Ref<engine::Object>& object) {
  const engine::Object* o = object.Get();
  return o != nullptr && o->ActiveSelf();
}

// A stamp past the calendar's end (a damaged save or server time) has no date; it then
// matches no day, so the gift is given and the stamp set anew.
std::string DateText(int64_t seconds) {
  try {
    // The first ten characters are the date part, so two times on the same day give equal text
    // whatever the hour.
    return Utils::FormatUnixTime(seconds).substr(0, 10);
  } catch (const InvalidValueError&) {
    return {};
  }
}

// Without a session the time is 0, not the device's clock.
int64_t ServerTime() { return ServerSession::instance != nullptr ? ServerSession::instance->time : 0; }

}  // namespace

// ---- Upkeep ----

void GameCtl::FixedUpdate() {
  if (!running) return;
  // Two gates hold the upkeep back: a second of fixed steps, then the bridge's clock. While the
  // second gate is shut, tickAccum stays at 1 or more and the clock is asked again at each step.
  // With lastTickTime at 5000, the upkeep runs from 6000 on.
  if (tickAccum < 1.0f) {
    tickAccum += engine::Time::FixedDeltaTime();
    return;
  }
  AndroidBridge& bridge = AndroidBridge::GetInstance();
  if (bridge.GetNativeLong() > lastTickTime + 999) {
    lastTickTime = bridge.GetNativeLong();
    tickAccum = 0.0f;
    TaskManager::GetTaskManager().TaskHookEmpty();
    if (playerData) playerData->DoNothing();
  }
}

void GameCtl::NextDay(bool fromTimePanel) {
  // A paused clock stops the whole step, not just the display: waves, tasks and city events stand
  // still as well.
  if (isPauseTime || !playerData) return;
  playerData->IncrementCounter();
  // The counter moves first, so the bar and the three systems below work with the state after the
  // step. fromTimePanel matters just to the city events.
  RefreshDayText();
  WaveManager::GetWaveManager().TickWaves();
  TaskManager::GetTaskManager().RunTaskHookA();
  CtyMgr::GetInstanceCty().TickCityEvents(fromTimePanel);
}

// ---- Top bar ----

std::string GameCtl::DayText(int d) {
  // d counts twelfths of a day: 12 to a day, 360 to a month of 30 days, 4320 to a year. Months and
  // days are shown from 1, years and twelfths from 0. For d = 5000: year 1, 5000 / 360 = 13 gives
  // month 2, the remainder 320 gives day 27 and twelfth 8.
  return std::to_string(d / 4320) + std::string(kYearText) + std::to_string((d / 360) % 12 + 1) +
         std::string(kMonthText) + std::to_string((d % 360) / 12 + 1) + std::string(kDayOfMonthText) +
         std::to_string((d % 360) % 12) + std::string(kTwelfthText);
}

void GameCtl::RefreshDayText() {
  if (playerData) SetText(textDay, DayText(playerData->day));
}

// Repaints the five figures but not the date, which RefreshDayText draws. OnCtlMessage calls it
// after Zs_Open and Zs_Update, once the panel has had the message.
void GameCtl::RefreshStatusTexts() {
  if (!playerData) return;
  SetText(textSW, std::string(kSwPrefix) + std::to_string(playerData->resSw));
  SetText(textYL, std::string(kYlPrefix) + std::to_string(playerData->resYl));
  SetText(textMC, std::string(kMcPrefix) + std::to_string(playerData->resMc));
  SetText(textYC, std::string(kYcPrefix) + std::to_string(playerData->resYc));
  SetText(textSED, std::string(kSedPrefix) + std::to_string(playerData->sed));
}

std::string GameCtl::FormatAge(int months) {
  // 11 gives "11个月", 12 gives "1年0个月" and 30 gives "2年6个月"; the months are written even when they
  // are 0.
  if (months < 12) return Utils::FormatPlaces(kAgeMonths, {std::to_string(months)});
  return Utils::FormatPlaces(kAgeYears, {std::to_string(months / 12), std::to_string(months % 12)});
}

// ---- Daily gift ----

void GameCtl::GiveDailyGift() {
  if (!playerData) return;
  const bool firstDay = playerData->dayStamp == 0;
  const std::string stamp = firstDay ? std::string(kFirstDayStamp) : DateText(playerData->dayStamp);
  const std::string today = DateText(ServerTime());
  // The test is for a different date, not a later one, so a stamp from any other day lets the gift
  // through.
  if (stamp == today) return;
  if (auto bag = GetHeroBag()) {
    bag->AddItemById(std::string(kGiftItemA), kGiftAmount);
    bag->AddItemById(std::string(kGiftItemB), kGiftAmount);
  }
  // On the first day the items arrive without this message.
  if (!firstDay && tipLayout) tipLayout->ShowTitledTip(std::string(kGiftTitle), std::string(kGiftText), true);
  // The stamp is kept in seconds and turned into a date when compared. Setting it is what makes a
  // second call on the same day return early.
  playerData->dayStamp = ServerTime();
  // The exchange stocks follow the same day check as the gift, so they are refilled at most once
  // per change of date.
  if (exchangeLayout) exchangeLayout->ResetStock();
  if (exchangeLayout2) exchangeLayout2->ResetStock();
  RequestSave();
}

// ---- Health restore ----

void GameCtl::RefreshHpButton() {
  engine::Button* button = btnHF.Get();
  if (button == nullptr) return;
  engine::Object* obj = button->GetObject();
  auto hero = GetPlayerUnit();
  // Hidden by default and shown again below 100 percent. At 100 or without a hero the button stays
  // hidden, at 70 it is shown at rest, at 45 it is shown and pulses.
  obj->SetActive(false);
  const int p = hero ? hero->hpPercent : 100;
  if (p < 100) {
    obj->SetActive(true);
    if (engine::Text* label = button->Label())
      label->text = std::string(kHpPrefix) + std::to_string(p) + std::string(kHpSuffix);
    if (p < 50) {
      // This runs at every refresh, so a pulse already going is left alone; starting another would
      // put two tweens on the same scale.
      if (!hpPulse.IsActive())
        hpPulse = engine::Tween::ScaleTo(obj, kPulseScale, kPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
      return;
    }
  }
  // Reached from 50 percent up. Kill can stop the pulse at any size between 1.0 and 1.3, so the
  // scale is set back by hand afterwards.
  if (hpPulse.IsActive()) hpPulse.Kill();
  hpPulse = engine::Tween();
  obj->SetLocalScale(1.0f);
}

void GameCtl::OfferRestore() {
  auto hero = GetPlayerUnit();
  if (!hero || !playerData) return;
  // Works from the stored percentage, not from current health. With 75 percent and a maximum of
  // 800, a quarter is lost and missing is 200.
  const float lost = 1.0f - static_cast<float>(hero->hpPercent) / 100.0f;
  const int missing = trunc::ToInt(lost * static_cast<float>(hero->GetMaxHp()));
  // One herb heals ten points, and the division drops the rest: 200 missing costs 20, and 205 also
  // costs 20 but heals all 205.
  int cost = missing / 10;
  int heal = missing;
  // Too few herbs shrink the offer instead of refusing it: with 12 in stock against a cost of 20,
  // the offer becomes 12 herbs for 120 points.
  if (playerData->resYc < cost) {
    cost = playerData->resYc;
    heal = playerData->resYc * 10;
  }
  // At least one herb is required, even where the division brought the cost down to 0.
  if (playerData->resYc < 1) {
    if (tipLayout) tipLayout->ShowTip(std::string(kNoHerbsTip), true);
    return;
  }
  if (!tipLayout) return;
  // Built once and copied into the handler, so the question and the closing tip show the same
  // figures.
  const std::vector<std::string> args{std::to_string(cost), std::to_string(heal)};
  tipLayout->ShowConfirm(
      Utils::FormatPlaces(kRestoreQuestion, args),
      [this, cost, heal, args]() {
        // The answer comes later, so hero and player are looked up again, while cost and heal stay
        // as they were when the question was asked.
        auto unit = GetPlayerUnit();
        if (!unit || !playerData) return false;
        if (tipLayout) tipLayout->ShowTip(Utils::FormatPlaces(kRestoreDoneTip, args), true);
        unit->ChangeHp(heal);
        // The payment is an addition of a negative amount.
        playerData->AddStoredInt4Capped(-cost, true);
        unit->StorePoolPercent();
        // The button reads hpPercent, so it is refreshed after the health change and
        // StorePoolPercent.
        RefreshHpButton();
        return false;
      },
      nullptr, false);
}

// ---- Saving ----

void GameCtl::RequestSave() {
  // A started routine takes over the save. If none can start, the lines below do it before this
  // call returns, without the upload.
  if (StartRoutine(SaveRoutine())) return;
  // Not in a live scene (no routines run): save at once.
  needUpdateZhanli = true;
  SaveFile::GetInstanceSave().SaveGame(false);
}

engine::Routine GameCtl::SaveRoutine() {
  // The frame's wait lets the caller finish, so changes it makes after RequestSave in the same
  // frame are still saved.
  co_await engine::NextFrame();
  needUpdateZhanli = true;
  // The routine belongs to this controller, so it still exists here: upload too.
  SaveFile::GetInstanceSave().SaveGame(true);
}

// The save is requested last, after the countdown, the dialog and the button have been brought up
// to date.
void GameCtl::OnChapterBack() {
  CtyMgr::GetInstanceCty().TickThreatCountdown(false);
  if (RedPointCtl::instance != nullptr) RedPointCtl::instance->RefreshAll();
  // The chapter view shows again; the event that started the battle plays on.
  if (chapterView) chapterView->FinishDialog();
  RefreshHpButton();
  RequestSave();
}

// ---- Panels of the main screen ----

void GameCtl::ShowLoading(bool show, const std::string& text) {
  engine::Object* panel = jiazaiObj.Get();
  if (panel == nullptr) return;
  panel->SetActive(show);
  // The text is written on hiding too, so what is passed with show = false replaces the old text.
  if (engine::Object* child = panel->Find(kLoadingTextName)) {
    if (auto* label = child->GetComponent<engine::Text>()) label->text = text;
  }
}

void GameCtl::OpenFeatRewards() {
  // Plays the click itself, which is why BindButtons binds btnJP without one.
  GameSound::Click();
  if (jpLayout) jpLayout->Open();
}

void GameCtl::HideJcPanel() {
  // Undoes what HintRoutine shows. kHintFlagKey is both the saved flag's key and the name of the
  // child switched here; the saved flag stays set.
  if (!IsShown(jcTr)) return;
  jcTr->SetActive(false);
  if (engine::Object* child = jcTr->Find(kHintFlagKey)) child->SetActive(false);
}

void GameCtl::MarkTaskLogStale() {
  // Just sets a flag; nothing is redrawn by this call.
  if (taskLayout) taskLayout->isUpdateZJ = true;
}

void GameCtl::RefreshBagOtherTab() {
  if (npLayout) npLayout->RefreshOtherTab();
}

void GameCtl::ShowUnitView(const std::shared_ptr<UnitData>& unit, bool showPack) {
  if (dwxx2Layout) dwxx2Layout->FillUnitInfo(unit, showPack);
}

void GameCtl::RefreshMapCities() {
  // While a battle runs the call is dropped, not postponed, so the cities keep their look until
  // another refresh.
  const bool battleShown = BattleRunning();
  if (!battleShown && bigMap) bigMap->RefreshCities();
}

std::string GameCtl::CurrentCityName() const {
  CityMapPanel* map = bigMap.Get();
  const CityItem* city = map != nullptr ? map->GetCurrentCity() : nullptr;
  // Returns the label's text, whereas StartTrialStage passes on the name of the city's object.
  // Without a map or a current city the result is empty.
  return city != nullptr ? city->GetLabelText() : std::string();
}

std::shared_ptr<CtyInfo> GameCtl::FindMapCityInfo(const std::string& name) const {
  const CityItem* city = bigMap ? bigMap->FindCityByName(name) : nullptr;
  return city != nullptr ? city->ctyInfo : nullptr;
}

std::vector<std::pair<std::string, std::shared_ptr<CtyInfo>>> GameCtl::MapCityRecords() const {
  std::vector<std::pair<std::string, std::shared_ptr<CtyInfo>>> out;
  if (!bigMap) return out;
  for (const auto& ref : bigMap->cityNodes) {
    // Expired nodes are skipped, so the list can be shorter than cityNodes, and positions in the
    // two need not match.
    if (const CityItem* city = ref.Get()) out.emplace_back(city->GetLabelText(), city->ctyInfo);
  }
  return out;
}

void GameCtl::HideTravelPanel() {
  if (timeLayout) timeLayout->Hide();
}

void GameCtl::OpenTimePass(int steps, std::function<void()> finish) {
  if (sdtLayout) {
    sdtLayout->OpenTimePass(steps, std::move(finish));
  } else {
    // Without the panel the continuation runs at once, so the caller's flow is not cut off. finish
    // must hold a function here, as calling an empty one throws.
    finish();
  }
}

void GameCtl::StartJourney(CityItem* to, std::function<void()> arrival) {
  TimeProgressPanel2* journey = timeLayout.Get();
  if (journey == nullptr) {
    // No travel panel means immediate arrival, with the map left as it is. arrival must not be
    // empty on this path.
    arrival();
    return;
  }
  // The days pass on the way; the city's event (or its battle) opens on arrival.
  if (bigMap) bigMap->Hide();
  journey->ShowProgressFor(bigMap ? bigMap->GetCurrentCity() : nullptr, to, false);
  // The panel now owns the callback, which therefore outlives this call.
  journey->onArrival = std::move(arrival);
}

void GameCtl::LoadHeroPortrait(engine::Image* image, bool& portraitSet) const {
  // The caller keeps the flag. It stays false while image or hero is missing, so a later call
  // tries again; a sprite that cannot be found still sets it, with an empty name.
  if (portraitSet) return;
  std::shared_ptr<UnitData> hero = GetPlayerUnit();
  if (image == nullptr || !hero) return;
  const engine::Sprite* sprite = ResCache::GetInstanceRes().LoadSprite(hero->avatarName);
  image->sprite = sprite != nullptr ? sprite->name : std::string();
  portraitSet = true;
}

bool GameCtl::RankRewardDue() const {
  return playerData &&
         RedPointCtl::RankRewardDue(playerData->GetRankFromPoints(), playerData->treasureTier, playerData->claimLists);
}

bool GameCtl::TaskMarked() const { return playerData && playerData->taskRedFlag == 1; }

bool GameCtl::MailWaiting() { return ServerSession::instance != nullptr && ServerSession::instance->hasEm; }

void GameCtl::HideBigMap() {
  if (bigMap) bigMap->Hide();
}

void GameCtl::AttachTravelRing(PlaceTravelTask& task) const {
  if (bigMap) task.ring = bigMap->MakeTravelRing();
}

engine::Routine GameCtl::HintRoutine() {
  co_await engine::WaitSeconds(2.0);
  // The flag is written after the wait but before the panel is looked up, so the hint counts as
  // given even if the panel is absent.
  engine::Prefs::Get().SetInt(std::string(kHintFlagKey), 1);
  if (engine::Object* panel = jcTr.Get()) {
    panel->SetActive(true);
    if (engine::Object* child = panel->Find(kHintFlagKey)) child->SetActive(true);
  }
}

void GameCtl::BindButtons() {
  // onClick.Add appends, so binding twice would run each action twice per tap.
  if (buttonsBound_) return;
  buttonsBound_ = true;
  // Skips absent buttons. click says whether the sound is played here, ahead of the action.
  auto bind = [](const engine::Ref<engine::Button>& button, bool click, std::function<void()> action) {
    if (engine::Button* b = button.Get()) {
      b->onClick.Add([click, action = std::move(action)] {
        if (click) GameSound::Click();
        action();
      });
    }
  };
  bind(btnBaoXiang, true, [this] {
    // A tap on this button also puts away an open hint panel before the view behind the button is
    // refreshed.
    if (IsShown(jcTr)) {
      jcTr->SetActive(false);
      if (engine::Object* child = jcTr->Find(kHintChildA)) child->SetActive(false);
    }
    if (jqLayout) jqLayout->Refresh();
  });
  bind(btnMapTip, true, [this] { SetShown(mapTipObj, true); });
  bind(btnJP, false, [this] { OpenFeatRewards(); });
  bind(btnHS, true, [this] {
    if (exchangeLayout) exchangeLayout->ShowExchange();
  });
  bind(btnMap, true, [this] {
    // Reset before the map opens, so no type set earlier carries over into this visit.
    GameGlobals::yunshuType = YunshuType::None;
    if (bigMap) bigMap->OpenMap(true);
  });
  bind(btnSet, true, [this] {
    if (editLayout) editLayout->Show();
  });
  bind(btnHD, true, [this] {
    // While a story runs the screen stays closed and a tip says why.
    if (!GameGlobals::storyRunning) {
      if (hdLayout) hdLayout->Show();
    } else if (tipLayout) {
      tipLayout->ShowTip(std::string(kStoryBusyTip), true);
    }
  });
  // Opens nothing directly: OnCtlMessage passes the posted message on to cmLayout.
  bind(btnSuicong, true, [] { MsgCenter::GetInstance().Post(MsgCenter::Type::SuiCong_Open); });
  bind(btnMHJT, false, [this] {
    if (ktmLayout) ktmLayout->Refresh();
  });
  bind(btnHF, false, [this] { OfferRestore(); });
}

}  // namespace game
