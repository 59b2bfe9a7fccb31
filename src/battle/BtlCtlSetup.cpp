// The battle controller's set-up and message handler: a posted description becomes a
// battle on its place's map, paused at round 1 until the handlers' take-over tests let it
// run.

#include <algorithm>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlNpc.h"
#include "battle/BtlScenarioLink.h"
#include "battle/BtlTaskLink.h"
#include "battle/BtlUIHandle.h"
#include "battle/BtlUnit.h"
#include "core/DialogBox.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/JumpColors.h"
#include "core/RedPointCtl.h"
#include "core/RunState.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/EquipItem.h"
#include "data/ItemData.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scrollbar.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "world/CtyInfo.h"
#include "world/CtyMgr.h"
#include "world/PersonFactory.h"
#include "world/PlaceLabels.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"

namespace game {

namespace {

// The size test comes first because the subtraction is unsigned: a tail longer than the text would
// wrap around and make substr throw.
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

// ---- Messages ----

void BtlCtl::OnCtlMessage(MsgCenter::Type type, const std::any& payload) {
  using T = MsgCenter::Type;
  // The hero is null until DeployRoundUnits has fielded it, so each case below that uses it tests
  // for that.
  BtlUnit* hero = mHero.Get();
  switch (type) {
    case T::Action_StartBattle:
      if (const auto* info = PayloadAs<std::shared_ptr<BtlInfo>>(payload); info != nullptr && *info) {
        StartBattle(*info);
      }
      break;
    case T::Battle_Exam:
    case T::Battle_Solo:
      BtlScenarioLink::Get().StartDuel(*this, type, payload);
      break;
    case T::Battle_Leave:
      // A duel under way keeps the player on the map.
      if (BtlScenarioLink::Get().LeaveBlocked(*this)) break;
      if (btlUIHandle) {
        // The payload holds a BtlMapPoint pointer, so PayloadAs yields a pointer to that pointer;
        // a message without one asks to leave from no particular point.
        BtlMapPoint* const* point = PayloadAs<BtlMapPoint*>(payload);
        btlUIHandle->RequestLeave(point != nullptr ? *point : nullptr);
      }
      break;
    case T::Skill_LvUp:
      if (hero != nullptr) {
        const auto* name = PayloadAs<std::string>(payload);
        hero->Jump(JumpColors::Orange, kLevelUpSize, (name != nullptr ? *name : std::string()) + kLevelUpSuffix);
      }
      break;
    case T::Unit_LvUp:
      if (hero != nullptr) {
        hero->Jump(JumpColors::Yellow, kLevelUpSize, kLevelUpSuffix);
        hero->RefreshStats();
      }
      break;
    case T::Skill_Change:
    case T::Status_NuQi:
      if (btlUIHandle && IsActiveAndEnabled()) btlUIHandle->RefreshSkillTexts();
      break;
    case T::Status_All:
      if (hero != nullptr) hero->RefreshStats();
      break;
    case T::Round_End:
      // Below kAutoRound, EndCurrentTurn calls StepBattle itself, so the next unit's turn can
      // begin before this case returns; from that round on, the timer in Update brings it.
      if (hero != nullptr) EndCurrentTurn();
      break;
    case T::Battle_GRBeAtk:
      if (const auto* keys = PayloadAs<std::vector<std::string>>(payload)) JoinWaveSide(*keys);
      break;
    case T::MHJT_ZY:
      // A floor's resource taken by the hero: the scenario handler hears of it, and the
      // floor's rules give its effect.
      BtlScenarioLink::Get().BattleMessage(*this, type);
      // ApplyFloorResource stands last because it has the effect: it runs only with an item, a
      // hero and a battle still going on, and the message is shown only when it returns true.
      if (const auto* item = PayloadAs<std::shared_ptr<ItemData>>(payload);
          item != nullptr && *item && hero != nullptr && !battleEnded &&
          BtlScenarioLink::Get().ApplyFloorResource(**item, *hero)) {
        ShowBattleMessage((*item)->desc, BtlMapPoint::kFoundMessageSeconds);
      }
      break;
    default:
      break;
  }
}

// Turns the posted keys into one new side. The special sect's key only names the side; the other
// keys are its units.
void BtlCtl::JoinWaveSide(const std::vector<std::string>& keys) {
  if (!IsActiveAndEnabled() || battleEnded) return;
  auto units = std::make_shared<BtlInfo::KeyList>();
  std::string label;
  for (const std::string& key : keys) {
    // The special sect comes by its name, not by a unit key.
    if (key == GameCtl::kSpecialWaveSect) {
      label = key;
    } else {
      units->push_back(key);
    }
  }
  // Leaving before TakeGroupTag means a list holding only the sect's name uses up no tag and adds
  // no empty side.
  if (units->empty()) return;
  auto side = BtlGroup::Construct(this, units, TakeGroupTag());
  if (!label.empty()) side->label = label;
  // Fielded from its reserve in the next rounds, like every other side.
  allGroup.push_back(std::move(side));
}

// ---- Set-up ----

void BtlCtl::StartBattle(std::shared_ptr<BtlInfo> info) {
  // A null description is replaced by a default one, so the steps below can read info without
  // testing it.
  if (!info) info = std::make_shared<BtlInfo>();
  GameCtl* main = MainCtl();
  // 1-2. The chapter view goes; the battle's draws come from a fresh clock-seeded source.
  if (main != nullptr && main->chapterView) main->chapterView->GetObject()->SetActive(false);
  Utils::ResetSharedRandom();
  // 3. Thirty fresh side tags.
  groupTagPool.clear();
  ktmZS.clear();
  stepInterval = kStepInterval;
  // Reset together with the pool, so that the tags past it start again right after the last pooled
  // one.
  extraTags = 0;
  for (int i = 0; i < kGroupTagCount; ++i) groupTagPool.push_back(std::to_string(i));
  // 4-5.
  GameGlobals::tripleGain = false;
  if (auto player = PlayerRecord()) player->invulnerable = false;
  sideRecordsTaken.clear();
  battleEnded = false;
  endPending = false;
  // With no countdown left, the first Update after the pause takes a step at once instead of
  // waiting a full interval.
  stepCountdown = 0.0f;
  if (msgText) msgText->text = std::string(kStartMessage);
  if (scrolH) scrolH->SetValue(0.5f);
  if (scrolV) scrolV->SetValue(0.5f);
  // The round heal in PickNextUnitOrStartRound reads this item, so one left from an earlier battle
  // would go on healing here.
  mpEftItem.reset();
  // 6-7. The held tasks' enemy groups; the place and its city.
  if (const auto& groups = BtlTaskLink::Get().addTaskEnemyGroups) groups(*info);
  if (textPlace) textPlace->text = info->placeName;
  ctyInfo = CtyMgr::GetInstanceCty().GetOrCreateCity(info->placeIndex, info->placeName);
  // 8-9.
  mIsPause = false;
  mIsNewRound = false;
  // Must be set before HomeElsewhere, ResourceRandom and PlaceNpcs run below. With the previous
  // description still in place, the home button would be judged against the last place and the
  // resource draws would come from the wrong source.
  mInfo = info;
  GetObject()->SetActive(true);
  mCurrUnit = nullptr;
  if (RedPointCtl::instance != nullptr) RedPointCtl::instance->HideMailRed();
  if (btnTouXiang) btnTouXiang->GetObject()->SetActive(CtyMgr::GetInstanceCty().CanShowCityBattle(info->placeName));
  if (btnHome) btnHome->GetObject()->SetActive(!HomeElsewhere().empty());
  // 10. The place's map.
  if (engine::Object* previous = placeTr.Get()) previous->SetActive(false);
  placeTr = FindPlaceObject(info->placeName);
  engine::Object* points = nullptr;
  if (engine::Object* place = placeTr.Get()) {
    place->SetActive(true);
    points = place->Find(kPointsChild);
    renTr = place->Find(kUnitLayerChild);
    npcTr = place->Find(kNpcLayerChild);
  }
  // 11-12. Its points, reset for this battle.
  FillPlaceResources(*info);
  // Counted only after FillPlaceResources, which may have added the city's stock. Both
  // ResetForBattle and the share in DealResources work from this number.
  syResCount = static_cast<int>(info->spreadItems.size());
  // A walled city keeps its training house; the other maps show theirs at a sect's home.
  const bool trainingHere = (placeTr && placeTr->Name() == kWalledCityPlace) || SectMgr::IsSectName(info->placeName);
  if (points != nullptr) {
    for (engine::Object* child : points->Children()) {
      BtlMapPoint* point = child->GetComponent<BtlMapPoint>();
      if (point == nullptr) continue;
      point->Init();
      point->ShowTrainingHouse(trainingHere);
      point->btlCtl = this;
      // DealResources and ScatterTaskItems choose among scenerys, so both have to wait until this
      // loop has filled it.
      scenerys.emplace_back(point);
      point->ResetForBattle(syResCount);
    }
  }
  DealResources(*info);
  // 13-15.
  ScatterTaskItems();
  MakeHandler(*info);
  // Comes before FormSides, which reads the group lists once: a group added to the description
  // afterwards would get no side.
  if (info->kind == BtlInfo::Type::MHJT) BtlScenarioLink::Get().AddFloorEnemies(*info);
  FormSides(*info);
  // Has to run before visitOnly is judged, since that test asks whether any npc was placed.
  PlaceNpcs();
  // Contests and challenges field their opponents later through their handlers.
  // A visit is a home's: a town's people about make no fight a visit.
  visitOnly = info->kind == BtlInfo::Type::Normal && !npcs.empty() && SectMgr::IsSectName(info->placeName) &&
              !cmpHandler && !jdHandler && !cgHandler && !hdHandle;
  // Index 1 is the player's own side and does not count. A unit on any other side, the place's own
  // occupants at index 0 included, means there is someone to fight.
  for (size_t i = 0; i < allGroup.size(); ++i) {
    if (i != 1 && allGroup[i] && !allGroup[i]->IsEmpty()) visitOnly = false;
  }
  // 16. Round 1 is declared; the battle waits.
  round = 1;
  if (textRound) textRound->text = std::string(kFirstRoundText);
  Utils::DestroyChildren(layoutItemsTr.Get());
  // Makes the first step go straight to DeployRoundUnits, still in round 1. Were it false,
  // PickNextUnitOrStartRound would find no unit to act, take the round for finished, and either
  // raise it to 2 or, with a round limit of 1, end the battle.
  mIsNewRound = true;
  // Update returns early while this is set, so no side is fielded before Resume clears it.
  mIsPause = true;
  // 17-18.
  if (RunTakeOverTests(*info)) return;
  // Reached only when no take-over test returned true; otherwise these last steps, Resume among
  // them, are not done here.
  OfferHomeTaskDialog();
  Resume();
  BtlScenarioLink::Get().ShowWaveTexts();
  // A non-empty sideRecords marks the second mode, which decides where the auto-battle switch is
  // read from.
  StartRoutine(RestoreAutoBattle(!sideRecords.empty()));
}

// The first row that fits wins, so the order of kFallbackPlaces matters: a broad text placed early
// hides the rows after it. A row matches either the end of the name or any part of it.
std::string_view BtlCtl::FallbackPlaceName(std::string_view placeName) {
  for (const FallbackRow& row : kFallbackPlaces) {
    const bool hit = row.endsWith ? EndsWith(placeName, row.text) : placeName.find(row.text) != std::string_view::npos;
    if (hit) return row.place;
  }
  return kDefaultPlace;
}

// Looks for the exact name among all children before trying the fallback; in a single pass, a
// fallback map listed earlier would win over the place's own. Without a match the result is null,
// and StartBattle goes on with no map points.
engine::Object* BtlCtl::FindPlaceObject(const std::string& placeName) const {
  engine::Object* root = map.Get();
  if (root == nullptr) return nullptr;
  for (engine::Object* child : root->Children()) {
    if (child->Name() == placeName) return child;
  }
  const std::string_view fallback = FallbackPlaceName(placeName);
  for (engine::Object* child : root->Children()) {
    if (child->Name() == fallback) return child;
  }
  return nullptr;
}

void BtlCtl::MakeHandler(BtlInfo& info) { BtlScenarioLink::Get().MakeHandler(*this, info); }

// Builds one side for each group in order, then puts the place's occupants in front. Starting from
// an empty list, two groups give occupants, group 0, group 1, so group 0 lands at index 1, where
// DeployRoundUnits looks for the player's side.
void BtlCtl::FormSides(BtlInfo& info) {
  for (size_t i = 0; i < info.groups.size(); ++i) {
    // A missing group becomes an empty side instead of being skipped; skipping it would shift the
    // later groups down, and group 1 could end up in the player's place.
    if (!info.groups[i]) info.groups[i] = std::make_shared<BtlInfo::KeyList>();
    auto side = BtlGroup::Construct(this, info.groups[i], TakeGroupTag());
    // Labels are keyed by the position in info.groups, before the occupants' side moves every
    // index up by one.
    if (auto label = info.groupLabels.find(static_cast<int>(i)); label != info.groupLabels.end()) {
      side->label = label->second;
    }
    allGroup.push_back(std::move(side));
  }
  if (!info.placeUnits) info.placeUnits = std::make_shared<BtlInfo::KeyList>();
  orgGroup = BtlGroup::Construct(this, info.placeUnits, TakeGroupTag());
  allGroup.insert(allGroup.begin(), orgGroup);
}

bool BtlCtl::RunTakeOverTests(BtlInfo& info) { return BtlScenarioLink::Get().TakeOver(*this, info); }

std::string BtlCtl::TakeGroupTag() {
  // Past the thirty tags (too many groups) a side still gets a tag of its own.
  if (groupTagPool.empty()) return std::to_string(kGroupTagCount + extraTags++);
  // RandomInt leaves out its upper bound, so the draw stays within the pool. Erasing the drawn tag
  // keeps two sides from getting the same one.
  const auto at = groupTagPool.begin() + Utils::RandomInt(0, static_cast<int>(groupTagPool.size()));
  // Copied out first, because the erase below invalidates the iterator.
  std::string tag = *at;
  groupTagPool.erase(at);
  return tag;
}

void BtlCtl::ScatterTaskItems() {
  if (scenerys.empty()) return;
  const auto& entries = BtlTaskLink::Get().taskItems;
  // Without the callback the loop runs over an empty list. Each key draws its point independently,
  // so one point may receive several items.
  for (const std::string& key : entries ? entries() : std::vector<std::string>()) {
    BtlMapPoint* point = scenerys[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(scenerys.size())))].Get();
    if (point != nullptr) point->AddTaskItem(key);
  }
}

void BtlCtl::FillPlaceResources(BtlInfo& info) {
  // A description that brings its own items keeps them; the city's stock is used only when there
  // are none. This reads ctyInfo, which StartBattle sets beforehand.
  if (!info.spreadItems.empty() || !ctyInfo || !ctyInfo->ordinary || !CtyMgr::IsSpecialCity(info.placeName)) return;
  switch (info.kind) {
    case BtlInfo::Type::LeiTai:
    case BtlInfo::Type::BiWu:
    case BtlInfo::Type::WeiBu:
    case BtlInfo::Type::MHJT:
      return;
    default:
      break;
  }
  // A stock read from a save is held to its cap before it becomes items.
  const int stock = std::clamp(ctyInfo->GetCityResourceCount(), 0, ctyInfo->GetResourceCap());
  // Draws from the same source that DealResources and RevealResources go on with, so the order of
  // these calls decides what each of them draws.
  info.FillSpreadResources(ResourceRandom(), stock);
}

void BtlCtl::DealResources(const BtlInfo& info) {
  plcDiscovers.clear();
  if (info.spreadItems.empty()) return;
  // Nothing lies on the way in or on an exit, where a unit stands without searching.
  std::vector<BtlMapPoint*> open;
  for (const auto& ref : scenerys) {
    BtlMapPoint* point = ref.Get();
    if (point != nullptr && !point->isLoginPoint && !point->isChukou) open.push_back(point);
  }
  // The most one point may hold: 12 items give a share of 4, 20 items give 5. From 16 items on, a
  // quarter each means the items spread over at least four points if all are dealt.
  const size_t share = static_cast<size_t>(syResCount < 16 ? 4 : syResCount / 4);
  engine::Random& rng = ResourceRandom();
  for (const auto& item : info.spreadItems) {
    // Full points are dropped before each draw, so the index always falls on a point with room.
    std::erase_if(open, [share](const BtlMapPoint* p) { return p->resItems.size() >= share; });
    // Once every open point is full, the remaining items are not dealt: three empty points with a
    // share of 5 take 15 of 20 items.
    if (open.empty()) break;
    open[static_cast<size_t>(rng.Next(0, static_cast<int>(open.size())))]->resItems.push_back(item);
  }
  // Collected after the dealing, so that a point holding several items is listed once.
  for (const auto& ref : scenerys) {
    if (BtlMapPoint* point = ref.Get(); point != nullptr && !point->resItems.empty()) plcDiscovers.emplace_back(point);
  }
}

// RunUnitTurn calls this each turn when there is no siege handler. It makes at most four tries and
// stops once four points are showing; a try that hits a point no longer there still counts, so a
// turn may reveal fewer.
void BtlCtl::RevealResources() {
  for (int tries = 0; tries < 4 && plcShowRes.size() <= 3; ++tries) {
    if (plcDiscovers.empty()) return;
    const int at = ResourceRandom().Next(0, static_cast<int>(plcDiscovers.size()));
    if (BtlMapPoint* point = plcDiscovers[static_cast<size_t>(at)].Get()) point->ShowResource();
  }
}

// One source, kept in the description, serves filling, dealing and revealing, apart from the
// shared one that StartBattle resets. It is created only when missing, so later calls continue its
// sequence instead of restarting it. The reference belongs to mInfo and must not be kept once that
// is replaced.
engine::Random& BtlCtl::ResourceRandom() {
  if (!mInfo) mInfo = std::make_shared<BtlInfo>();
  if (!mInfo->random) mInfo->random.emplace(0);
  return *mInfo->random;
}

// Builds the figure's object tree at the anchor's position and leaves it blank: the caller must
// still call InitFromText and add the npc to npcs. The new object becomes a child of the same
// layer that holds the anchors.
BtlNpc* BtlCtl::MakeNpcAt(engine::Object* layer, engine::Object* anchor, const std::string& id) {
  engine::Object* obj = engine::Object::Create(id, layer);
  obj->SetAnchoredPosition(anchor->AnchoredPosition());
  obj->AddComponent<engine::Image>();
  obj->CreateChild(std::string(BtlNpc::kBadgeChild))->AddComponent<engine::Image>();
  obj->CreateChild(std::string(kNpcNameChild))->AddComponent<engine::Text>();
  engine::Object* talk = obj->CreateChild(std::string(BtlNpc::kBuildingChild));
  talk->AddComponent<engine::Button>();
  talk->CreateChild("Text")->AddComponent<engine::Text>(PersonFactory::ShownName(id));
  BtlNpc* npc = obj->AddComponent<BtlNpc>();
  npc->btlCtl = this;
  return npc;
}

void BtlCtl::PlaceTownsfolk() {
  engine::Object* layer = npcTr.Get();
  engine::Object* place = placeTr.Get();
  if (layer == nullptr || place == nullptr || !mInfo || mInfo->kind != BtlInfo::Type::Normal) return;
  // Not in a story scene, nor in the second mode, nor at a fixed place or the tower.
  if (GameGlobals::storyRunning || !sideRecords.empty()) return;
  if (!CtyMgr::IsOrdinaryCityName(mInfo->placeName) || mInfo->placeName == place::kC34) return;
  // Only a city's or a town's map has its people about.
  if (std::find(kTownMaps.begin(), kTownMaps.end(), place->Name()) == kTownMaps.end()) return;
  // Gathered before any npc is made, because MakeNpcAt adds children to this same layer and would
  // change the list during the walk.
  std::vector<engine::Object*> anchors;
  for (engine::Object* child : layer->Children()) {
    if (child->Name().starts_with(kNpcAnchorPrefix)) anchors.push_back(child);
  }
  // Each place has its own folk, the same at every fight there.
  const size_t first = static_cast<size_t>(std::max(0, mInfo->placeIndex)) % BtlNpc::kTownsfolk.size();
  // Starts at the place's own entry and wraps around: with 10 entries, a placeIndex of 8 and four
  // anchors it takes 8, 9, 0 and 1. The bound on the table's size keeps anyone from standing there
  // twice.
  for (size_t i = 0; i < anchors.size() && i < BtlNpc::kTownsfolk.size(); ++i) {
    const std::string text(BtlNpc::kTownsfolk[(first + i) % BtlNpc::kTownsfolk.size()]);
    // The text before the separator names the object; an entry without a separator is used whole,
    // since substr accepts npos as its length.
    BtlNpc* npc = MakeNpcAt(layer, anchors[i], text.substr(0, text.find(BtlNpc::kTextSeparator)));
    npc->InitFromText(text);
    npcs.emplace_back(npc);
  }
}

void BtlCtl::PlaceNpcs() {
  engine::Object* layer = npcTr.Get();
  if (layer == nullptr || !mInfo) return;
  if (!SectMgr::IsSectName(mInfo->placeName)) {
    PlaceTownsfolk();
    return;
  }
  // Besieged or broken into, the home's members are its defenders, not its hosts.
  if (mInfo->kind == BtlInfo::Type::GongDa || mInfo->kind == BtlInfo::Type::QianRu) return;
  auto sect = SectMgr::GetInstanceSect().GetSect(mInfo->placeName);
  const std::vector<std::string>* members = sect ? sect->BuildSectMemberTable() : nullptr;
  if (members == nullptr || members->empty()) return;
  // Everyone who takes part in the battle, on whichever side, is gathered here so that nobody
  // stands about as a host and fights at the same time.
  std::vector<std::string> fighting;
  if (mInfo->placeUnits) fighting.assign(mInfo->placeUnits->begin(), mInfo->placeUnits->end());
  for (const auto& group : mInfo->groups) {
    if (group) fighting.insert(fighting.end(), group->begin(), group->end());
  }
  auto busy = [&fighting](const std::string& id) {
    return std::find(fighting.begin(), fighting.end(), id) != fighting.end();
  };
  // The leader (last of the list) first, at the post nearest the way in; then those who
  // joined the sect since (a newcomer meets its visitors), then the others in list order.
  std::vector<std::string> standing;
  const bool leaderHome = !busy(members->back());
  if (leaderHome) standing.push_back(members->back());
  const std::vector<std::string> fixed = SectMgr::FixedMembers(mInfo->placeName);
  auto newcomer = [&fixed](const std::string& id) { return std::find(fixed.begin(), fixed.end(), id) == fixed.end(); };
  // Two passes over the same list, newcomers first; the bound leaves out the leader at the end.
  // With members A, B, C and leader L, of whom only C is new, the order becomes L, C, A, B.
  for (bool joined : {true, false}) {
    for (size_t i = 0; i + 1 < members->size(); ++i) {
      const std::string& id = (*members)[i];
      if (!busy(id) && newcomer(id) == joined) standing.push_back(id);
    }
  }
  std::vector<engine::Object*> anchors;
  for (engine::Object* child : layer->Children()) {
    if (child->Name().starts_with(kNpcAnchorPrefix)) anchors.push_back(child);
  }
  GameCtl* main = MainCtl();
  // The shorter list decides: members left over when the anchors run out are not shown, and spare
  // anchors stay empty.
  for (size_t i = 0; i < anchors.size() && i < standing.size(); ++i) {
    const std::string& id = standing[i];
    BtlNpc* npc = MakeNpcAt(layer, anchors[i], id);
    // The first post is the leader's only when the leader is not fighting; otherwise another
    // member stands there and gets no description.
    if (i == 0 && leaderHome) {
      // The leader holds the home's description: its duties, its exam and the next task.
      npc->btlInfo = BtlScenarioLink::Get().LeaderHome(main, mInfo);
      // OnHomeTaskConfirmed later hands the next task to this npc.
      holderNpc = npc;
    }
    npc->InitFromText(id);
    npcs.emplace_back(npc);
  }
}

void BtlCtl::OfferHomeTaskDialog() {
  GameCtl* main = MainCtl();
  auto player = main != nullptr ? main->GetPlayerUnit() : nullptr;
  if (!mInfo || !player || mInfo->placeName != player->menPai) return;
  const auto& home = BtlTaskLink::Get().homeTaskHeld;
  // A player was found, so main cannot be null here.
  if (!home || !home() || !main->tipLayout) return;
  // The tip may be confirmed after this controller is gone, so the callback holds a Ref and tests
  // it instead of capturing this.
  engine::Ref<BtlCtl> self(this);
  main->tipLayout->QueueTipCallback(std::string(kHomeTaskTip), [self] {
    if (BtlCtl* ctl = self.Get()) ctl->OnHomeTaskConfirmed();
    return false;
  });
}

void BtlCtl::OnHomeTaskConfirmed() {
  GameCtl* main = MainCtl();
  const BtlTaskLink& link = BtlTaskLink::Get();
  // Fetched before the queue is touched, so that the task dropped further down is the one that was
  // current when the player confirmed.
  auto task = link.currentTask ? link.currentTask() : nullptr;
  BtlNpc* holder = holderNpc.Get();
  if (holder != nullptr) {
    holder->mTask.reset();
    auto player = main != nullptr ? main->GetPlayerUnit() : nullptr;
    const auto next = link.takeNextQueuedTaskId ? link.takeNextQueuedTaskId() : std::nullopt;
    // With nothing queued, the holder is given an empty id.
    holder->GiveTask(next.value_or(""), player ? player->GetStoredInt47() : 0, 0);
  }
  if (task && link.dropTask) link.dropTask(task);
  if (btlStoryTask && link.showTalk) link.showTalk(*btlStoryTask);
}

void BtlCtl::Resume() {
  // A call while the battle is running does nothing, so it starts no further UnpauseLater.
  if (!mIsPause) return;
  mIsPause = false;
  StartRoutine(UnpauseLater());
}

// Clears the pause a second time half a second after Resume, so a pause set within that time is
// lifted as well.
engine::Routine BtlCtl::UnpauseLater() {
  co_await engine::WaitSeconds(0.5);
  mIsPause = false;
}

// Turns auto-battle back on if its switch was left on. The switch is read once, a frame after the
// start; a later change is not noticed while the routine waits.
engine::Routine BtlCtl::RestoreAutoBattle(bool runSide) {
  co_await engine::NextFrame();
  // The second mode keeps its own switch in the run record.
  const bool on = runSide ? RunState::GetInstanceRun().autoBattle
                          : engine::Prefs::Get().GetInt(std::string(kAutoBattleKey), 0) == 1;
  if (!on) co_return;
  // The hero is fielded only by the first DeployRoundUnits, after the pause, so the routine has to
  // wait for it before starting auto-battle.
  co_await engine::WaitUntil([this] { return static_cast<bool>(mHero); });
  if (btlUIHandle) btlUIHandle->StartAutoBattle();
}

void BtlCtl::NotifyUnitFielded(BtlUnit* unit) {
  // Floor effects are applied first, so the scenario handler hears of a unit that already has
  // them.
  if (mInfo && mInfo->kind == BtlInfo::Type::MHJT && unit != nullptr) TakeFloorEffects(*unit);
  BtlScenarioLink::Get().UnitFielded(*this, unit);
}

void BtlCtl::TakeFloorEffects(BtlUnit& unit) {
  const std::shared_ptr<UnitData> record = unit.GetUnitRecord();
  if (!record) return;
  // The player gets the floor's buff and never its stat block. Stats are refreshed only if the
  // buff was applied.
  if (record == PlayerRecord()) {
    if (BtlScenarioLink::Get().ApplyFloorBuff(mInfo->floorBuff, *record, true)) unit.RefreshStats();
    return;
  }
  // The floor's enemies carry its stat block, which grows with the floor; the player's
  // side fights as it is.
  const bool ownSide = allGroup.size() > 1 && unit.mGroup == allGroup[1].get();
  // Followers on the player's side keep their own stats. While there is no side at index 1, every
  // unit but the player counts as an enemy.
  if (ownSide || !mInfo->floorStats) return;
  record->SetBaoWu(mInfo->floorStats);
  // Healed after the stat block is set, so that the enemy starts full by its new stats; the
  // refresh follows both changes.
  record->HealByFraction(1.0f);
  unit.RefreshStats();
}

// Rebuilds the buttons when the carried items have changed and keeps the selection by id. If the
// selected item is gone, the first EquipItem in the bag takes its place; with none, nothing is
// selected.
void BtlCtl::RebuildItemButtons() {
  BtlUnit* hero = mHero.Get();
  UnitData* record = hero != nullptr ? hero->GetUnitData() : nullptr;
  if (record == nullptr || !record->bag || !record->bag->carriedChanged) return;
  Utils::DestroyChildren(layoutItemsTr.Get());
  // The list is emptied together with the objects, or it would still refer to destroyed buttons.
  if (btlUIHandle) btlUIHandle->itemButtons.clear();
  const std::string selectedId = mCurrItems ? mCurrItems->id : std::string();
  // Kept apart from the id, because an empty selectedId alone cannot tell no selection from an
  // item with an empty id.
  const bool hadSelection = static_cast<bool>(mCurrItems);
  mCurrItems.reset();
  std::shared_ptr<ItemData> fallback;
  bool matched = false;
  for (const auto& item : record->bag->carriedItems) {
    if (!item) continue;
    if (hadSelection && !matched && item->id == selectedId) {
      mCurrItems = item;
      matched = true;
    } else if (!fallback && std::dynamic_pointer_cast<EquipItem>(item)) {
      fallback = item;
    }
    if (btlUIHandle && ItemsAllowed()) btlUIHandle->AddItemButton(item);
  }
  if (!matched) mCurrItems = fallback;
}

bool BtlCtl::ItemsAllowed() const { return !mInfo || mInfo->allowItems; }

// Names the player's sect if it lies elsewhere and is on the map. An empty result, which hides the
// home button, also covers having no player, having no sect and being there already.
std::string BtlCtl::HomeElsewhere() const {
  GameCtl* main = MainCtl();
  auto hero = main != nullptr ? main->GetPlayerUnit() : nullptr;
  if (!hero || hero->menPai.empty() || (mInfo && mInfo->placeName == hero->menPai)) return {};
  return main->FindMapCityInfo(hero->menPai) ? hero->menPai : std::string();
}

void BtlCtl::GoOnInside() {
  if (!mInfo || mInfo->kind != BtlInfo::Type::QianRu) return;
  // A reference of its own keeps the description alive through EndBattle, as its place and city
  // are still needed afterwards.
  const std::shared_ptr<BtlInfo> outside = mInfo;
  GameCtl* main = MainCtl();
  EndBattle(EndReport::None);
  auto home = BtlScenarioLink::Get().InsideHome(main, outside->placeName);
  // The first battle has ended by now, so without a home inside nothing follows it.
  if (!home) return;
  home->placeIndex = outside->placeIndex;
  home->cityInfo = outside->cityInfo;
  BtlInfo::FillAndStartBattle(main, home, "");
}

void BtlCtl::AbandonBattle() {
  EndBattle(EndReport::None);
  GameCtl* main = MainCtl();
  auto player = main != nullptr ? main->GetPlayerUnit() : nullptr;
  // Posted after the battle has ended; without a player the place name is empty.
  MsgCenter::GetInstance().Post(MsgCenter::Type::City_GetTo, player ? player->menPai : std::string());
}

}  // namespace game
