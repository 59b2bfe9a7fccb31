/*
 * Runs the battle's bookkeeping around the fighting: it finds map points, enters sides and units,
 * answers each death and takes the battle down. A death reaches OnUnitKilled, which lets the
 * scenario link act first, pays the hero's rewards and then tests whether the other sides are
 * empty. That test starts a delayed routine which calls EndBattle, where the outcome is decided
 * and the shared lists, handlers and map points are emptied. The battleEnded and endPending flags
 * keep late deaths and repeated calls from ending a battle twice. Calls to the panel and the main
 * controller are skipped when those are absent.
 */
#include "battle/BtlCtl.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "battle/BtlAI.h"
#include "battle/BtlGroup.h"
#include "battle/BtlItemRules.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlScenarioLink.h"
#include "battle/BtlTaskLink.h"
#include "battle/BtlUIHandle.h"
#include "battle/BtlUnit.h"
#include "battle/MpEftItem.h"
#include "core/DialogBox.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/GoalKeys.h"
#include "data/ItemData.h"
#include "data/PlayerData.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "data/UnitType.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"
#include "world/CtyMgr.h"
#include "world/SectMgr.h"

namespace game {

BtlCtl::BtlCtl() = default;
BtlCtl::~BtlCtl() = default;

// Sets velocity to a twentieth of the distance between the two anchors, ignoring z: anchors 3
// apart in x and 4 in y are 5 apart and give 0.25. With an anchor missing, velocity keeps its
// earlier value.
void BtlCtl::Awake() {
  const engine::Object* l = groupL.Get();
  const engine::Object* r = groupR.Get();
  if (l != nullptr && r != nullptr) {
    const engine::Vec3 a = l->Position();
    const engine::Vec3 b = r->Position();
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    velocity = 0.05f * std::sqrt(dx * dx + dy * dy);
  }
}

void BtlCtl::OnDisable() {
  if (engine::Object* tip = msgTipTr.Get()) tip->SetActive(false);
}

// A hero without an AI object counts as played by hand.
bool BtlCtl::IsHeroAuto() const {
  const BtlUnit* hero = mHero.Get();
  return hero != nullptr && hero->btlAI && hero->btlAI->isAuto;
}

// This and the panel calls below only forward to btlUIHandle and do nothing while there is no
// panel.
void BtlCtl::ShowBattleMessage(const std::string& text, float seconds) {
  if (btlUIHandle) btlUIHandle->ShowBattleMessage(text, seconds);
}

void BtlCtl::RefreshPanelSkillTexts() {
  if (btlUIHandle) btlUIHandle->RefreshSkillTexts();
}

void BtlCtl::RefreshPanelItemButtons() {
  if (btlUIHandle) btlUIHandle->RefreshItemButtons();
}

void BtlCtl::UsePanelItemOn(BtlUnit* unit) {
  if (btlUIHandle) btlUIHandle->UseItemOn(unit);
}

void BtlCtl::ScrollPanelToPoint(BtlMapPoint* point) {
  if (btlUIHandle) btlUIHandle->ScrollToPoint(point);
}

void BtlCtl::StartHeroAutoBattle() {
  if (btlUIHandle) btlUIHandle->StartAutoBattle();
}

void BtlCtl::OpenTrainingScreen() {
  // The scene's own reference is preferred; the global instance stands in when it is unset.
  GameCtl* main = gameCtl ? gameCtl.Get() : GameCtl::instance.Get();
  if (main != nullptr) main->StartTrainingScreen();
}

void BtlCtl::RefreshMapCity() {
  GameCtl* main = MainCtl();
  if (main != nullptr && main->bigMap) main->bigMap->RefreshCurrentCity();
}

int BtlCtl::CumulativeScore() const {
  GameCtl* main = MainCtl();
  return main != nullptr ? main->CumulativeRankScore() : 0;
}

void BtlCtl::ShowRankPanels() {
  if (GameCtl* main = MainCtl()) main->ShowRankPanels();
}

// ---- Point searches ----

BtlMapPoint* BtlCtl::FindEntryPoint() const {
  for (const auto& ref : scenerys) {
    if (BtlMapPoint* p = ref.Get(); p != nullptr && p->isLoginPoint) return p;
  }
  return nullptr;
}

// The flag and the label are tested together on each point, so an earlier point with the marker
// text is returned before a later one with the flag. Each link from marker to child to text may be
// missing, which just means no match.
BtlMapPoint* BtlCtl::FindTsBuildPoint() const {
  for (const auto& ref : scenerys) {
    BtlMapPoint* p = ref.Get();
    if (p == nullptr) continue;
    if (p->isTSBuild) return p;
    const engine::Object* marker = p->GetObject()->Find(kTsMarkerChild);
    const engine::Object* textObj = marker != nullptr ? marker->Find(kTsMarkerText) : nullptr;
    const engine::Text* text = textObj != nullptr ? textObj->GetComponent<engine::Text>() : nullptr;
    if (text != nullptr && text->text == kTsMarkerLabel) return p;
  }
  return nullptr;
}

BtlMapPoint* BtlCtl::FindNamedPoint() const {
  for (const auto& ref : scenerys) {
    if (BtlMapPoint* p = ref.Get(); p != nullptr && p->GetObject()->Name() == kNamedPoint) return p;
  }
  return nullptr;
}

BtlMapPoint* BtlCtl::FindFreeExitPoint() const {
  for (const auto& ref : scenerys) {
    if (BtlMapPoint* p = ref.Get(); p != nullptr && !p->HasUnit() && p->isChukou) return p;
  }
  return nullptr;
}

BtlMapPoint* BtlCtl::FindScenery() const {
  for (const auto& ref : scenerys) {
    BtlMapPoint* p = ref.Get();
    // A search with rfind at position 0 is a prefix test: "scenery3" matches, "oldscenery" does
    // not.
    if (p != nullptr && !p->HasUnit() && p->GetObject()->Name().rfind(kSceneryPrefix, 0) == 0) return p;
  }
  return nullptr;
}

BtlMapPoint* BtlCtl::PickRandomFreePoint(bool exitsAllowed) {
  // The scratch list is a member reused between calls, so it must be emptied first or points from
  // an earlier search would be drawn.
  freePointScratch.clear();
  for (const auto& ref : scenerys) {
    BtlMapPoint* p = ref.Get();
    if (p != nullptr && !p->HasUnit() && (exitsAllowed || !p->isChukou)) freePointScratch.emplace_back(p);
  }
  // A full map has no point to give: the caller keeps its unit where it is.
  if (freePointScratch.empty()) return nullptr;
  // The draw serves as an index, so its upper bound has to be exclusive: three free points give 0,
  // 1 or 2.
  return freePointScratch[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(freePointScratch.size())))].Get();
}

// ---- End ----

GameCtl* BtlCtl::MainCtl() const { return gameCtl ? gameCtl.Get() : GameCtl::instance.Get(); }

// With a main controller its answer is final, even a null one; the side records count only when
// there is no controller at all.
std::shared_ptr<UnitData> BtlCtl::PlayerRecord() const {
  if (GameCtl* main = MainCtl()) return main->GetPlayerUnit();
  return sideRecords.empty() ? nullptr : sideRecords.front();
}

std::shared_ptr<UnitData> BtlCtl::TakeSideRecord(const std::string& key) {
  // The lead answers the hero key; the others their ids, each once (two members may share one).
  for (size_t i = 1; i < sideRecords.size(); ++i) {
    const auto& record = sideRecords[i];
    if (!record || record->unitId != key) continue;
    // Records are compared by pointer, not by id. With ids h, a, a the first call for "a" returns
    // index 1, the second index 2 and the third null.
    if (std::find(sideRecordsTaken.begin(), sideRecordsTaken.end(), record) != sideRecordsTaken.end()) continue;
    sideRecordsTaken.push_back(record);
    return record;
  }
  return nullptr;
}

// Handles a death in a fixed order: an emptied side is retired, the scenario link may take the
// death over, a city guard is counted off, and only then are rewards, task progress and the end
// test considered.
void BtlCtl::OnUnitKilled(BtlUnit* unit) {
  // After the end a death counts for nothing.
  if (unit == nullptr || battleEnded) return;
  BtlGroup* side = unit->mGroup.Get();
  // The handlers may end the battle, which lets go of them and of the sides: held for the call.
  const std::shared_ptr<engine::RefTarget> keepSide = side != nullptr ? side->weak_from_this().lock() : nullptr;
  const auto keepJd = jdHandler;
  const auto keepCmp = cmpHandler;
  const auto keepHd = hdHandle;
  const auto keepCg = cgHandler;
  const auto keepMp = mpHandler;
  // The occupants' side is never retired here, so orgGroup stays in allGroup even when empty.
  if (side != nullptr && side->IsEmpty() && side != orgGroup.get() && mInfo && mInfo->kind != BtlInfo::Type::GongDa &&
      BtlScenarioLink::Get().RemovesEmptySides(*this)) {
    auto it = std::find_if(allGroup.begin(), allGroup.end(), [side](const auto& g) { return g.get() == side; });
    if (it != allGroup.end()) {
      // Kept until the battle ends: its units still name it as their side.
      retiredGroups.push_back(*it);
      allGroup.erase(it);
    }
  }
  // True means the scenario has dealt with the death: no guard count, reward, task progress or end
  // test follows.
  if (BtlScenarioLink::Get().UnitKilled(*this, unit)) return;
  BtlUnit* hero = mHero.Get();
  // The hero's own fall gives no rewards and does not run the test for fallen enemies.
  if (hero != nullptr && unit->id == hero->id) return;
  UnitData* record = unit->GetUnitRecord().get();
  // The guard count drops whoever made the kill, so this stands before the test of whose kill it
  // was.
  if (unit->mGroup == orgGroup.get() && ctyInfo && ctyInfo->ordinary) ctyInfo->AddCityGuardCount(-1);
  bool forHero = false;
  if (BtlUnit* killer = unit->killer.Get()) {
    forHero = hero != nullptr && killer->id == hero->id;
  } else {
    // With no killing unit known, the kill is credited by side, and only while the hero is alive.
    forHero = hero != nullptr && hero->IsAlive() && unit->killerGroup != nullptr && unit->killerGroup == hero->mGroup;
  }
  // Kills by others, and kills where ExamSide answers true, skip rewards and task progress but
  // still reach the duel hook and the end test.
  if (!forHero || BtlScenarioLink::Get().ExamSide(*this)) {
    BtlScenarioLink::Get().DuelUnitKilled(*this, unit);
    CheckEnemiesGone();
    return;
  }
  // A running story suppresses the rewards only; the task hook below is still told, and its record
  // may be null.
  if (!GameGlobals::storyRunning && record != nullptr) GiveKillRewards(*unit);
  const std::string placeName = mInfo ? mInfo->placeName : std::string();
  if (const auto& killed = BtlTaskLink::Get().onEnemyKilled) killed(*this, placeName, record);
  BtlScenarioLink::Get().DuelUnitKilled(*this, unit);
  CheckEnemiesGone();
}

// Needs a unit with a record; the caller checks that. It works out experience, then an animal's
// hide, then a drop, which is split between the tasks and the hero's bag.
void BtlCtl::GiveKillRewards(BtlUnit& unit) {
  UnitData& record = *unit.GetUnitRecord();
  BtlUnit* hero = mHero.Get();
  GameCtl* main = MainCtl();
  int e = record.GetScaledPower();
  // The cut also lowers the hide worked out below: a power of 500 becomes 150, so the hide is 15
  // instead of 50.
  if (BtlScenarioLink::Get().SoloOpponent(*this, unit)) e = trunc::ToInt(static_cast<float>(e) * 0.3f);
  std::string note = kKillNote;
  bool hideFound = false;
  if (record.GetUnitType() == UnitType::Animal && Utils::RandomInt(0, 10) >= 6) {
    const int f = AnimalHide(e);
    if (main != nullptr && main->playerData) main->playerData->AddStoredInt2Capped(f, true);
    note = std::string(kAnimalNote) + std::to_string(f);
    hideFound = true;
  }
  if (const auto& goals = BtlTaskLink::Get().countKillGoals) goals(record.unitId, hideFound);
  std::string dropName;
  int dropCount = 0;
  if (!record.dropText.empty() && Utils::RandomInt(0, 10) >= 4) {
    std::string entry = record.dropText;
    if (entry.find(kDropMarker) != std::string::npos) {
      std::vector<std::string> entries;
      // Splits at each marker: "a×2|b" gives "a×2" and "b". A trailing marker adds an empty entry,
      // and drawing that one means no drop.
      for (size_t from = 0;;) {
        const size_t bar = entry.find(kDropMarker, from);
        entries.push_back(entry.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + kDropMarker.size();
      }
      entry = entries[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(entries.size())))];
    }
    // "a×3" becomes the name "a" with a count of 3; without the sign the whole entry is the name
    // and the count is 1. The sign's size in bytes is skipped because it may take more than one.
    if (const size_t at = entry.find(kDropCountSign); at != std::string::npos) {
      dropName = entry.substr(0, at);
      dropCount = Utils::ParseIntText(entry.substr(at + kDropCountSign.size()));
    } else {
      dropName = entry;
      dropCount = 1;
    }
  }
  if (hero != nullptr && hero->GetUnitRecord()) hero->GetUnitRecord()->AddExp(e);
  ShowBattleMessage(Utils::FormatPlaces(kExpFormat, {std::to_string(e + Utils::RandomInt(14, 36)), note}),
                    kKillMessageSeconds);
  // Experience and hide are already paid here; only the drop is left out.
  if (dropName.empty()) return;
  const int extra = main != nullptr && main->playerData ? main->playerData->GetStoredInt27() : 0;
  const int g = dropCount + Utils::RandomInt(0, extra);
  const std::string placeName = mInfo ? mInfo->placeName : std::string();
  const auto& count = BtlTaskLink::Get().countTaskProgress;
  // The hook returns what is left for the bag, and the rest has gone to tasks. With g at 3 and r
  // at 1, one item goes to the bag and two are announced as task items. Without a hook everything
  // goes to the bag.
  const int r = count ? count(placeName, dropName, g) : g;
  if (r > 0) {
    UnitData* heroRecord = hero != nullptr ? hero->GetUnitRecord().get() : nullptr;
    // A dropped weapon or armour comes with affixes of its own.
    if (heroRecord != nullptr && heroRecord->bag) {
      const auto& add = BtlItemRules::Get().addDrop;
      if (add)
        add(*heroRecord->bag, dropName, r);
      else
        heroRecord->bag->AddItemById(dropName, r);
    }
    ShowBattleMessage(Utils::FormatPlaces(kDropFormat, {dropName, std::to_string(r)}), kKillMessageSeconds);
  }
  if (g - r > 0) {
    ShowBattleMessage(Utils::FormatPlaces(kTaskDropFormat, {dropName, std::to_string(g - r), note}),
                      kKillMessageSeconds);
  }
}

void BtlCtl::CheckEnemiesGone() {
  // A kill's handler may have ended the battle already; a visit is not won by a duel.
  if (battleEnded || visitOnly) return;
  // Index 1 is the player's side and is passed over; null entries count as empty. One unit left on
  // any other side keeps the battle going.
  for (size_t i = 0; i < allGroup.size(); ++i) {
    if (i != 1 && allGroup[i] && !allGroup[i]->IsEmpty()) return;
  }
  // Further deaths during the delay must not start a second routine.
  if (endPending) return;
  endPending = true;
  StartRoutine(EndAfterDelay());
}

engine::Routine BtlCtl::EndAfterDelay() {
  co_await engine::WaitSeconds(kEndDelay);
  endPending = false;
  // The outcome is EndBattle's: won, unless the hero fell meanwhile.
  EndBattle();
}

void BtlCtl::OnPlaceOccupied() {
  if (!ctyInfo) return;
  if (btlUIHandle) btlUIHandle->StopAutoBattle();
  GameCtl* main = MainCtl();
  auto player = main != nullptr ? main->GetPlayerUnit() : nullptr;
  // Without a player record the place is left with an empty owner.
  ctyInfo->owner = player ? player->menPai : std::string();
  const std::string placeName = mInfo ? mInfo->placeName : std::string();
  if (main != nullptr && main->tipLayout) main->tipLayout->ShowTip(placeName + std::string(kOccupiedSuffix), true);
  // The task to take this place is done: its tip shows and it pays.
  if (const auto& complete = BtlTaskLink::Get().completePlaceTask) complete(main, kOccupyTaskId, placeName);
  // An unnamed place is kept out, since it could otherwise equal an empty camp name.
  if (main != nullptr && main->playerData && !placeName.empty() &&
      placeName == SectMgr::GetInstanceSect().GetPlayerSectCamp()) {
    main->playerData->SetFlagInArray(0);
  }
}

// Works in stages: save the city's counts, let a duel step in, empty the battle, then report the
// outcome. Values needed for the report are read before the stage that clears them.
void BtlCtl::EndBattle(EndReport report) {
  if (battleEnded) return;
  mpEftItem.reset();
  // A floor of the floor challenge is fought at no map city: it keeps no city's counts.
  if (mInfo && mInfo->kind != BtlInfo::Type::MHJT && CtyMgr::IsSpecialCity(mInfo->placeName)) {
    // The counts are saved before the sides are cleared below, while orgGroup still holds its
    // tally.
    if (auto city = CtyMgr::GetInstanceCty().GetOrCreateCity(mInfo->placeIndex, mInfo->placeName)) {
      // A group's tally can fall below zero (the arena's does); a city keeps no negative guard.
      city->SetCityGuardCount(orgGroup ? std::max(0, orgGroup->aliveCount) : 0);
      city->SetCityResourceCount(syResCount);
    }
  }
  battleEnded = true;
  BtlUnit* hero = mHero.Get();
  if (hero != nullptr) {
    for (const auto& item : *hero->items) {
      if (item) item->used = false;
    }
  }
  Utils::DestroyChildren(layoutItemsTr.Get());
  // Read now because mHero is let go during the clearing, while the outcome is decided after it.
  const bool heroDead = hero != nullptr && hero->GetUnitRecord() && hero->GetUnitRecord()->GetCurrentHp() < 1;
  if (mpHandler) {
    // Moved out first, so the member is already empty while the link ends the duel.
    auto duel = std::move(mpHandler);
    // A duel inside the battle: the battle goes on (RestoreHeroSide).
    if (BtlScenarioLink::Get().DuelEnded(duel)) return;
  }
  for (const auto& ref : skTexts) {
    if (engine::Text* t = ref.Get()) t->GetObject()->SetActive(false);
  }
  mIsPause = false;
  mIsNewRound = false;
  foundObbs = 0;
  // Remembered before EndHandlers runs, because both the outcome and the HP step depend on whether
  // this handler existed.
  const bool hadHd = static_cast<bool>(hdHandle);
  BtlScenarioLink::Get().EndHandlers(*this);
  plcShowRes.clear();
  plcDiscovers.clear();
  // Must be read before the battle type is reset on the next line, or a trial would be reported as
  // an ordinary battle.
  const bool trialStage = GameGlobals::battleType == BattleType::TTT;
  GameGlobals::battleType = BattleType::Normal;
  // Each side is cleared while allGroup still owns it; the lists are dropped only afterwards.
  for (const auto& side : allGroup) {
    if (side) side->ClearSide();
  }
  allGroup.clear();
  retiredGroups.clear();
  orgGroup.reset();
  playerGpTmp.reset();
  preUnits.clear();
  MsgCenter& hub = MsgCenter::GetInstance();
  if (GameGlobals::pendingBattleKind == MsgCenter::Type::Action_PreTempBattle) {
    GameGlobals::pendingBattleKind = MsgCenter::Type::None;
    hub.Post(MsgCenter::Type::Team_Refresh);
  }
  for (const auto& ref : scenerys) {
    if (BtlMapPoint* p = ref.Get()) p->ClearPoint();
  }
  scenerys.clear();
  freePointScratch.clear();
  mCurrItems.reset();
  mCurrUnit = nullptr;
  holderNpc = nullptr;
  mHero = nullptr;
  npcs.clear();
  allUnits.clear();
  BtlScenarioLink::Get().EndStronghold(*this);
  // The persons go; the posts they stood at stay for the next battle at the place.
  if (engine::Object* layer = npcTr.Get()) {
    for (engine::Object* child : layer->Children()) {
      if (!child->Name().starts_with(kNpcAnchorPrefix)) engine::Object::Destroy(child);
    }
  }
  Utils::DestroyChildren(renTr.Get());
  if (engine::Object* root = map.Get()) Utils::DestroyChildren(root->Find(kMapEffectsChild));
  GameCtl* main = MainCtl();
  auto player = PlayerRecord();
  sideRecordsTaken.clear();
  // One outcome, decided here: none for a left battle or a ranked rival's, else won unless
  // the hero fell or gave up.
  std::optional<bool> won;
  // ByHero with a living hero gives true; ByHero with a fallen one, or Defeat, gives false. None,
  // or a battle that had hdHandle, leaves it without a value.
  if (report != EndReport::None && !hadHd) won = report == EndReport::ByHero && !heroDead;
  if (won.value_or(false) && mInfo && mInfo->kind == BtlInfo::Type::Fangshou) {
    // The attack is beaten off at home: the wave, the defence slot and their saved copies go.
    BtlScenarioLink::Get().WaveRepelled();
    if (main != nullptr && main->playerData) {
      main->playerData->waveSect.clear();
      main->playerData->waveTime = 0;
    }
    if (main != nullptr && main->tipLayout) main->tipLayout->ShowTip(std::string(kWaveRepelledTip), true);
  }
  // A battle that had hdHandle leaves the player's stored HP alone and shows no defeat tip.
  if (!hadHd) {
    if (heroDead) {
      if (player) player->hpPercent = 0;
      if (main != nullptr && main->tipLayout) {
        main->tipLayout->Close(true);
        main->tipLayout->QueueTipCallback(Utils::FormatStyledB(kDefeatFormat, {kDefeatText}), nullptr);
      }
      if (GameGlobals::storyRunning) hub.Post(MsgCenter::Type::JQDead);
    } else if (player) {
      player->StorePoolPercent();
    }
  }
  DialogBox* chapter = main != nullptr ? main->chapterView.Get() : nullptr;
  const BtlTaskLink& link = BtlTaskLink::Get();
  if (trialStage) {
    // The trial goes on by its own message: won with a payload, lost or left without one.
    if (won.value_or(false)) {
      hub.Post(MsgCenter::Type::TTT_Finish, true);
    } else {
      hub.Post(MsgCenter::Type::TTT_Finish);
    }
  } else if (chapter != nullptr && btlStoryTask && link.talkPlaying && link.talkPlaying(*chapter, *btlStoryTask)) {
    // The battle's own talk (its persons' lines) ends with it: none of it is left showing.
    if (link.clearTalk) link.clearTalk(*btlStoryTask);
    chapter->AttachStoryTask(nullptr);
    chapter->EndDialog();
  } else if (chapter != nullptr) {
    if (won.has_value()) {
      chapter->FinishCurrentEvent(*won);
    } else {
      chapter->AbandonCurrentEvent();
    }
  }
  // Inactive last: the controller's routines (a pending delayed end) stop with it.
  if (engine::Object* self = GetObject()) self->SetActive(false);
  endPending = false;
  if (main != nullptr) main->OnChapterBack();
  // Told last, when the battle's state is already emptied and the controller is inactive.
  if (onBattleEnd) onBattleEnd(won);
}

void BtlCtl::FinishArenaChallenge(int tier, int64_t score) {
  GameCtl* main = MainCtl();
  // The callback may run after this call has returned, so it holds a reference and checks it
  // instead of relying on the raw this pointer.
  engine::Ref<BtlCtl> self = this;
  auto end = [self] {
    if (BtlCtl* b = self.Get()) b->EndBattle();
  };
  if (main == nullptr || !main->HasArenaChampionPanel()) return end();
  // The battle stays paused until the main controller runs the callback; EndBattle then lifts the
  // pause.
  SetPause(true);
  main->FinishArenaChallenge(tier, score, end);
}

// ---- Helpers of the sides ----

BtlGroup* BtlCtl::AddGroup(const std::string& name) {
  // The new side goes to the end of allGroup, which owns it; the returned pointer is only
  // borrowed. Order matters, because CheckEnemiesGone takes index 1 as the player's side.
  auto group = std::make_shared<BtlGroup>();
  group->label = name;
  group->tag = name;
  group->ownerCtl = this;
  allGroup.push_back(group);
  return group.get();
}

void BtlCtl::AddUnit(BtlUnit* unit, BtlGroup* group) {
  if (unit == nullptr) return;
  unit->btlCtl = this;
  // The old side is let go before the new one adopts the unit. With a null group the unit is still
  // listed in allUnits but belongs to no side.
  unit->mGroup = nullptr;
  if (group != nullptr) group->Adopt(unit);
  // Each call appends without looking for duplicates, so a unit should be entered once.
  allUnits.emplace_back(unit);
  if (group != nullptr) group->units.emplace_back(unit);
}

// Builds a fresh list of borrowed pointers on each call, so changing allUnits while walking the
// result does not disturb the walk.
std::vector<BtlUnit*> BtlCtl::ActiveUnits() const {
  std::vector<BtlUnit*> out;
  for (const auto& ref : allUnits) {
    BtlUnit* u = ref.Get();
    if (u != nullptr && u->GetUnitData() != nullptr) out.push_back(u);
  }
  return out;
}

}  // namespace game
