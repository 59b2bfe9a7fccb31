/*
 * Runs a sect city's event: it opens with an intro and a menu, acts on the choice, fills the pools
 * of event lines and settles battle results. OpenFullKind copies a table row into the task's
 * fields, and StartChallenge queues the menu, to which most refusals return. Joining, entering or
 * paying the token sets the progress counter value4, which keeps the menu from opening again. A
 * battle's btlType tells FinishEvent which result to settle, and is cleared afterwards.
 */
#include "missions/BtlChallengeTask.h"

#include <utility>

#include "core/DialogBox.h"
#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/GoalKeys.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/ResourceCosts.h"
#include "data/ResourceKeys.h"
#include "data/UnitData.h"
#include "missions/ChallengeKindRows.h"
#include "missions/MissionTplBase.h"
#include "story/PlaceTravelTask.h"
#include "story/TaskDefs.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"
#include "world/PersonFactory.h"
#include "world/PlaceLabels.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"

namespace game {

namespace {

std::string Str(std::string_view text) { return std::string(text); }
std::string Num(int n) { return std::to_string(n); }
const std::string kNarrator(DialogKeys::kNarrator);
const std::string kHero(DialogKeys::kSideHero);

// Falls back to the global controller when the task has none. The result can be null, so callers
// test it.
PlayerData* Player(GameCtl* ctl) {
  if (ctl == nullptr) ctl = GameCtl::instance.Get();
  return ctl != nullptr ? ctl->playerData.get() : nullptr;
}

// An empty name and the default sect's key both count as belonging to no sect.
bool HasNoSect(const UnitData& hero) { return hero.menPai.empty() || hero.menPai == SectMgr::kDefaultSectKey; }

}  // namespace

std::string_view BtlChallengeTask::WandererTask() { return GoalKeys::kWanderer; }
std::string_view BtlChallengeTask::WindfallTask() { return GoalKeys::kOwnSectCity; }

BtlChallengeTask::BtlChallengeTask(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent)
    : PlotEvent(ctl, city, std::move(parent)) {}

std::shared_ptr<BtlChallengeTask> BtlChallengeTask::Create(GameCtl* ctl, CityItem* city,
                                                           const std::shared_ptr<PlotEvent>& parent) {
  // The task has to be owned by a shared_ptr, because Self relies on shared_from_this.
  return std::make_shared<BtlChallengeTask>(ctl, city, parent);
}

// The choice callbacks capture this weak pointer, so a waiting menu does not keep the task alive.
// Each callback locks it and gives up if the task is gone.
std::weak_ptr<BtlChallengeTask> BtlChallengeTask::Self() {
  return std::static_pointer_cast<BtlChallengeTask>(shared_from_this());
}

// ---- Places and records ---------------------------------------------------------------

std::string BtlChallengeTask::CityLabel() const {
  if (const CityItem* node = city.Get()) return node->GetLabelText();
  return cityInfo ? cityInfo->name : std::string();
}

// Names the city that is current on the map, which can differ from the event's own city; CityLabel
// is the fallback. Membership is tested against this label, while GetCitySect looks up CityLabel.
std::string BtlChallengeTask::CurrentCityLabel() const {
  const GameCtl* ctl = GameCtl::instance.Get();
  CityMapPanel* map = ctl != nullptr ? ctl->bigMap.Get() : nullptr;
  if (const CityItem* current = map != nullptr ? map->GetCurrentCity() : nullptr) return current->GetLabelText();
  return CityLabel();
}

int BtlChallengeTask::CityLevel() const { return cityInfo ? cityInfo->level : 0; }

std::shared_ptr<SectInfo> BtlChallengeTask::GetCitySect() const {
  return SectMgr::GetInstanceSect().GetSect(CityLabel());
}

std::string BtlChallengeTask::FormatTitle(const std::string& text) const {
  return Utils::FormatPlaces(kTitleFormat, {text});
}

std::string BtlChallengeTask::OpponentSpeaker() const {
  if (!opponent) return speakerKey;
  return opponent->avatarName.empty() ? opponent->unitId : opponent->avatarName;
}

void BtlChallengeTask::OfferTravelOfParent() {
  // Does nothing when the parent is gone or is not a PlaceTravelTask.
  if (auto travel = std::dynamic_pointer_cast<PlaceTravelTask>(parent.lock())) travel->OfferTravel();
}

// Says why the request fails and then queues the menu again. It returns void, so callers can leave
// with "return Refuse(...)".
void BtlChallengeTask::Refuse(std::string_view format, int number) {
  AddDialogueLine(speakerKey, Utils::FormatPlaces(format, {Num(number)}));
  StartChallenge();
}

// ---- Opening ---------------------------------------------------------------------------

void BtlChallengeTask::StartUnlessBlocked() {
  // A value4 other than 0 means the player has been let in already, so no menu is queued. Missing
  // player data or progress counts as not blocked.
  PlayerData* player = Player(gameCtl.Get());
  const ProgressCounters* progress = player != nullptr ? player->progress.get() : nullptr;
  if (progress == nullptr || progress->value4 == 0) StartChallenge();
}

// The fields come first because StartChallenge compares storyStepNeeded at once. The master key
// and the pools can follow the menu, since they are read only after a choice has been made.
void BtlChallengeTask::OpenFullKind(const ChallengeKindRow& row) {
  key = std::string(row.name);
  sectTier = row.sectTier;
  storyStepNeeded = row.storyStepNeeded;
  AddCityIntro(kNarrator, Utils::FormatPlaces(row.introFormat, {GetCityTitle()}));
  speakerKey = std::string(row.speakerKey);
  alignmentNeeded = row.alignmentNeeded;
  standingNeeded = row.standingNeeded;
  challengeFeeBase = row.challengeFeeBase;
  donationResource = std::string(row.donationResource);
  rivalSectKey = std::string(row.rivalSectKey);
  if (row.makeTpl != nullptr) missionTpl = row.makeTpl(gameCtl.Get(), std::string(row.sectKey), BtlInfo::Type::Normal);
  StartUnlessBlocked();
  masterKey = std::string(row.masterKey);
  std::vector<std::string> names{FormatTitle(Str(kActDiscipleDuel))};
  for (std::string_view person : row.persons) {
    // Unused person slots in the row are empty and must not become lines.
    if (!person.empty()) names.push_back(FormatTitle(Str(person)));
  }
  const std::string_view suffix = row.masterSuffix.empty() ? kMasterSuffix : row.masterSuffix;
  names.push_back(FormatTitle(masterKey + Str(suffix)));
  // Makes three pools with the same content; AddMemberActions later makes them differ by stage.
  for (int stage = 0; stage < 3; ++stage) AddLinePools(names);
}

void BtlChallengeTask::OpenStubKind(std::string_view intro) {
  AddCityIntro(kNarrator, Str(intro));
  StartUnlessBlocked();
}

// ---- The menu --------------------------------------------------------------------------

void BtlChallengeTask::StartChallenge() {
  // Released each time the menu is opened, before any early return, so the story refusal below
  // leaves the map unlocked too.
  GameGlobals::cityClickLock = false;
  GameCtl* ctl = gameCtl.Get();
  PlayerData* player = Player(ctl);
  if (player != nullptr && player->storyStep < storyStepNeeded) {
    AddDialogueLine(kNarrator, Str(kStoryTooEarlyLine));
    OfferTravelOfParent();
    return;
  }
  auto hero = GetHeroUnit();
  // Members get empty texts for joining and donating instead of a shorter list. The five positions
  // stay fixed, and the indices in the switch below keep their meaning.
  const bool member = hero && hero->menPai == CurrentCityLabel();
  auto choice = AddChoiceStep({Str(DialogKeys::kLeaveOption), member ? std::string() : Str(kMenuJoin), Str(kMenuEnter),
                               Str(kMenuTower), member ? std::string() : Str(kMenuDonate)});
  auto self = Self();
  choice->onChoice = [self, member](int index, const ChoiceButtons&) {
    auto task = self.lock();
    if (!task) return;
    switch (index) {
      case 0:
        task->OfferTravelOfParent();
        break;
      case 1:
        task->Join();
        break;
      case 2:
        // The same position lets a member straight in but asks anyone else for tokens.
        if (member) {
          task->Enter();
        } else {
          task->OfferEntryToken();
        }
        break;
      case 3:
        task->OfferTowerChallenge();
        break;
      case 4:
        task->OfferDonation();
        break;
      default:
        break;
    }
  };
}

// The tests run in the order alignment, standing, sect power, and the first failure sends the
// player back to the menu. Only a hero without a sect passes them straight into JoinSect; one who
// has a sect must first confirm leaving it.
void BtlChallengeTask::Join() {
  PlayerData* player = Player(gameCtl.Get());
  auto hero = GetHeroUnit();
  if (player == nullptr || !hero) return;
  // Frees a hero without a sect from the alignment test in this one city; standing and sect power
  // are still checked.
  const bool exempt = HasNoSect(*hero) && CityLabel() == place::kC2;
  if (!exempt) {
    // The sign picks the rule. A need of 20 asks for sed of at least 20, a need of -20 refuses sed
    // above 20, and 0 refuses anything above 0.
    if (alignmentNeeded >= 1 && player->sed < alignmentNeeded) return Refuse(kAlignmentMinFormat, alignmentNeeded);
    if (alignmentNeeded <= 0 && player->sed > -alignmentNeeded) return Refuse(kAlignmentMaxFormat, -alignmentNeeded);
  }
  if (player->GetBaseWithLeaderValue() < standingNeeded) return Refuse(kStandingFormat, standingNeeded);
  auto sect = GetCitySect();
  // The sect needs a power of at least 550.
  if (!sect || sect->GetSectPower() <= 549) return Refuse(kWeakSectFormat, -alignmentNeeded);
  if (HasNoSect(*hero)) return JoinSect();
  GameCtl* ctl = gameCtl.Get();
  TipLayout* tips = ctl != nullptr ? ctl->tipLayout.Get() : nullptr;
  if (tips == nullptr) return;
  // The menu waits for the answer; each answer then moves the dialogue on.
  if (DialogBox* view = chapterView.Get()) view->isNcl = true;
  auto self = Self();
  // Both answers return false after moving the dialogue on themselves with SkipChapterStep, called
  // last so that the new lines are queued by then.
  tips->ShowConfirm(
      Str(kLeaveOldSectQuestion),
      [self] {
        auto task = self.lock();
        auto h = task ? task->GetHeroUnit() : nullptr;
        if (!h) return false;
        // Must run before JoinSect, which overwrites menPai. The old sect is asked to give up half
        // of its power, points and lifetime points, rounded in its favour: with 601 points, 300
        // are taken off.
        if (auto old = SectMgr::GetInstanceSect().GetSect(h->menPai)) {
          old->AddSectPower(-(old->power / 2));
          old->AddSectPoints(-(old->points / 2));
          old->AddSectPointsTotal(-(old->lifetimePoints / 2));
        }
        h->SetTierValue(0);
        task->JoinSect();
        task->SkipChapterStep();
        return false;
      },
      [self] {
        if (auto task = self.lock()) {
          task->AddDialogueLine(kHero, Str(kStayLoyalLine));
          task->StartChallenge();
          task->SkipChapterStep();
        }
        return false;
      },
      false);
}

void BtlChallengeTask::JoinSect() {
  AddDialogueLine(speakerKey, Str(kWelcomeLine));
  AddDialogueLine(kNarrator, Str(kJoinedLine));
  PlayerData* player = Player(gameCtl.Get());
  if (player != nullptr && player->progress) player->progress->SetValue4(1);
  // Set before AddMemberActions, which adds nothing unless the hero already belongs to the current
  // city's sect.
  if (auto hero = GetHeroUnit()) hero->menPai = CurrentCityLabel();
  AddMemberActions();
  // Starting again at 0 lets OnChoiceList put the master into the next list shown.
  choiceListsShown = 0;
  if (auto sect = SectMgr::GetInstanceSect().GetSect(CurrentCityLabel())) sect->AddSectPoints(200);
}

void BtlChallengeTask::Enter() {
  PlayerData* player = Player(gameCtl.Get());
  if (player != nullptr && player->progress) player->progress->SetValue4(1);
  AddMemberActions();
  choiceListsShown = 0;
}

void BtlChallengeTask::OfferEntryToken() {
  auto sect = GetCitySect();
  // One token per full 60 points that the power lacks to 750: a power of 500 gives 250 / 60 = 4.
  // From 691 up the count is 0 or less. Without a sect record the starting power is used.
  const int count = (750 - (sect ? sect->GetSectPower() : SectInfo::kStartPower)) / 60;
  AddDialogueLine(speakerKey, Utils::FormatPlaces(kTokenFormat, {Num(count)}));
  auto choice = AddChoiceStep({Str(kRefuse), Str(kPay)});
  auto self = Self();
  choice->onChoice = [self, count](int index, const ChoiceButtons&) {
    auto task = self.lock();
    if (!task) return;
    if (index != 1) {
      task->AddDialogueLine(kNarrator, Str(kTokenRefusedLine));
      task->StartChallenge();
      return;
    }
    auto bag = task->GetPlayerBag();
    auto token = bag ? bag->FindItemAnyList(kTokenItem, count) : nullptr;
    if (!token) {
      if (GameCtl* ctl = task->gameCtl.Get(); ctl != nullptr && ctl->tipLayout)
        ctl->tipLayout->ShowTip(Str(kNoTokenTip));
      return;
    }
    // A strong sect asks for nothing: nothing is taken, and the visitor stays all the same.
    if (count > 0) bag->RemoveCount(token, count);
    PlayerData* player = Player(task->gameCtl.Get());
    if (player != nullptr && player->progress) player->progress->SetValue4(1);
  };
}

// Grows with the city's level and is cut to a whole number: a base of 1000 at level 2 costs 1000 *
// 0.3 * 3 = 900.
int BtlChallengeTask::TowerFee() const {
  return static_cast<int>(static_cast<double>(challengeFeeBase) * 0.3 * static_cast<double>(CityLevel() + 1));
}

void BtlChallengeTask::OfferTowerChallenge() {
  // The tower can be challenged at city levels 0 to 5.
  if (CityLevel() >= 6) {
    AddDialogueLine(kNarrator, Str(kTowerClosedLine));
    StartChallenge();
    return;
  }
  const int reward = ScaleByCityLevel(standingNeeded * 10 + 50);
  AddDialogueLine(kNarrator, Utils::FormatPlaces(kTowerRewardFormat, {Num(reward)}));
  AddDialogueLine(kNarrator, Str(kTowerRulesLine));
  PlayerData* player = Player(gameCtl.Get());
  // Stricter than joining: a standingNeeded of 20 asks for 70 here. The reward and the rules are
  // told before this test, so a refused player has seen them.
  const int threshold = standingNeeded * 2 + 30;
  if (player == nullptr || player->GetBaseWithLeaderValue() < threshold) return Refuse(kTowerStandingFormat, threshold);
  const int fee = TowerFee();
  AddDialogueLine(speakerKey, Utils::FormatPlaces(kTowerFeeFormat, {Num(fee)}));
  auto choice = AddChoiceStep({Str(kRefuse), Str(kAccept)});
  auto self = Self();
  // The fee is captured, so the amount taken is the one quoted even if the city's level has
  // changed since.
  choice->onChoice = [self, fee](int index, const ChoiceButtons&) {
    auto task = self.lock();
    if (!task) return;
    if (index != 1) {
      task->AddDialogueLine(task->speakerKey, Str(kTowerRefusedLine));
      task->StartChallenge();
      return;
    }
    // If the payment fails the callback ends here, with no battle and no save.
    if (!ResourceCosts::Spend(ResourceKeys::kYl, fee)) return;
    if (GameCtl* ctl = task->gameCtl.Get()) ctl->RequestSave();
    // Has to be set before the battle starts, or FinishEvent would not know which result to
    // settle.
    task->btlType = BtlType::TZ;
    std::vector<std::string> members;
    // Without a sect or a member table the list stays empty. The names are copied, so the battle
    // does not depend on the sect's own table.
    if (auto sect = task->GetCitySect()) {
      if (const std::vector<std::string>* list = sect->BuildSectMemberTable()) members = *list;
    }
    task->StartTeamBattle(members);
    task->SkipChapterStep();
  };
}

void BtlChallengeTask::OfferDonation() {
  // A sect of tier 3 asks for 6000 of the donation resource.
  const int amount = sectTier * 2000;
  AddDialogueLine(speakerKey, Utils::FormatPlaces(kDonationFormat, {donationResource, Num(amount)}));
  auto choice = AddChoiceStep({Str(kRefuse), Str(kDonate)});
  auto self = Self();
  choice->onChoice = [self, amount](int index, const ChoiceButtons&) {
    auto task = self.lock();
    if (!task) return;
    if (index != 1) {
      task->StartChallenge();
      return;
    }
    GameCtl* ctl = task->gameCtl.Get();
    TipLayout* tips = ctl != nullptr ? ctl->tipLayout.Get() : nullptr;
    auto sect = task->GetCitySect();
    // Tested before spending, so a sect with a power of 800 or more takes nothing.
    if (sect && sect->GetSectPower() > 799) {
      if (tips != nullptr) tips->ShowTip(Str(kDonationFullTip));
      return;
    }
    if (!ResourceCosts::Spend(task->donationResource, amount)) return;
    if (sect) sect->AddSectPower(20);
    if (tips != nullptr) tips->ShowTip(Str(kDonationThanksTip));
  };
}

void BtlChallengeTask::AddMemberActions() {
  auto hero = GetHeroUnit();
  // Visitors who paid with tokens but are not members get no extra lines.
  if (!hero || hero->menPai != CurrentCityLabel()) return;
  const std::string separator(kAmountSeparator);
  for (size_t i = 0; i < linePools.size(); ++i) {
    std::vector<std::string>& pool = linePools[i];
    const int n = static_cast<int>(i);
    pool.push_back(Str(kActWanderer));
    pool.push_back(Str(kActPointsExchange));
    pool.push_back(Str(kActRivalDuel) + separator + Num(n + 1));
    pool.push_back(Str(kActRivalRaid) + separator + Num(3 + 2 * n));
  }
}

// ---- Pools -----------------------------------------------------------------------------

void BtlChallengeTask::AddLinePools(const std::vector<std::string>& names) {
  // Fortune, windfall and cultivation stand twice on purpose of weight: they fill 6 of the 12
  // fixed entries. The kind's own duel and person lines follow.
  std::vector<std::string> pool{Str(kActFortune),     Str(kActWindfall),   Str(kActCultivation), Str(kActFortune),
                                Str(kActWindfall),    Str(kActTimedTrial), Str(kActGiftRolls),   Str(kActStipend),
                                Str(kActSkillTrainA), Str(kActAttrTrain),  Str(kActSkillTrainB), Str(kActCultivation)};
  pool.insert(pool.end(), names.begin(), names.end());
  linePools.push_back(std::move(pool));
}

std::vector<std::string> BtlChallengeTask::OnChoiceList(const std::vector<std::string>& lines) {
  std::vector<std::string> out = PlotEvent::OnChoiceList(lines);
  // The first list after a reset must offer the master: if no line ends with his suffix, the first
  // line is replaced by his. An empty list stays empty but is counted as shown.
  if (choiceListsShown == 0 && !out.empty()) {
    bool hasMaster = false;
    for (const std::string& line : out) hasMaster = hasMaster || line.ends_with(kMasterSuffix);
    if (!hasMaster) out[0] = FormatTitle(masterKey + Str(kMasterSuffix));
  }
  ++choiceListsShown;
  return out;
}

std::string BtlChallengeTask::ChoiceCaption(const std::string& line) const {
  // The text before the sect marker is looked up as a person's key, and the text after it becomes
  // the title. A line whose key has no person row is returned unchanged. Without a marker the
  // whole text is the key.
  const std::string text = DialogBox::OptionLabel(line);
  const size_t mark = text.find(kSectMarker);
  const std::string key = text.substr(0, mark);
  if (PersonFactory::RowOf(key) == nullptr) return line;
  std::string name = PersonFactory::ShownName(key);
  if (mark != std::string::npos)
    name = Utils::FormatPlaces(kTitledNameFormat, {name, text.substr(mark + kSectMarker.size())});
  return FormatTitle(name);
}

// ---- Results ---------------------------------------------------------------------------

void BtlChallengeTask::OnBattleAbandoned() {
  PlotEvent::OnBattleAbandoned();
  // An abandoned battle must not leave its type behind for a later FinishEvent to settle.
  btlType = BtlType::None;
}

void BtlChallengeTask::FinishEvent(bool won) {
  PlotEvent::FinishEvent(won);
  DialogBox* view = chapterView.Get();
  // The old choice step is cleared before the result lines are queued.
  if (view != nullptr) view->ClearChoiceStep();
  GameCtl* ctl = gameCtl.Get();
  PlayerData* player = Player(ctl);
  auto hero = GetHeroUnit();
  auto sect = GetCitySect();
  const std::string speaker = OpponentSpeaker();
  switch (btlType) {
    case BtlType::Exam:
      if (won && hero) {
        // The exam is for the next rank: a stored 2 makes the new rank 3, and the line shows the
        // sect's grade times 3.
        const int rank = hero->GetStoredInt47() + 1;
        hero->SetTierValue(rank);
        AddDialogueLine(speaker,
                        Utils::FormatPlaces(kExamWonFormat, {SectMgr::GetSectRank(hero->menPai, rank),
                                                             Num(SectMgr::GetSectGrade(hero->menPai) * rank)}));
        TaskDefs::GetTaskDefs().TryReachByTest(PlayerData::kLeaderTaskKeyA);
        TaskDefs::GetTaskDefs().TryReachByTest(PlayerData::kLeaderTaskKeyB);
      } else {
        AddDialogueLine(speaker, Str(kExamLostLine));
      }
      break;
    // Both duel types pay the points in pendingReward; only YX also advances the wanderer task.
    case BtlType::QR:
    case BtlType::YX:
      if (won) {
        if (sect) sect->AddSectPoints(pendingReward);
        if (btlType == BtlType::YX) TaskDefs::GetTaskDefs().AddTaskProgress(WandererTask(), progressCount);
        AddDialogueLine(kNarrator, Utils::FormatPlaces(kPointsWonFormat, {Num(pendingReward)}));
      } else {
        AddDialogueLine(speaker, Str(kDuelLostLine));
      }
      break;
    case BtlType::RQ:
      if (won) {
        if (sect) sect->AddSectPoints(pendingReward);
        // The rival loses a tenth of the reward, cut to a whole number: a reward of 250 costs it
        // 25 power. A kind without a rival record skips this.
        if (auto rival = SectMgr::GetInstanceSect().GetSect(rivalSectKey)) rival->AddSectPower(-(pendingReward / 10));
        AddDialogueLine(kNarrator, Utils::FormatPlaces(kRaidWonFormat,
                                                       {Num(pendingReward), rivalSectKey, Num(pendingReward / 10)}));
      } else {
        AddDialogueLine(speaker, Str(kDuelLostLine));
      }
      break;
    case BtlType::SB:
      if (won) {
        // With a pendingReward of 5 in a city of level 2, the points are 5 * 20 = 100 and the
        // second reward is 5 * 120 = 600.
        const int points = pendingReward * 20;
        const int timed = pendingReward * (CityLevel() * 10 + 100);
        AddDialogueLine(speaker, Str(kTrialWonOpponent));
        AddDialogueLine(kHero, Str(kTrialWonHero));
        AddDialogueLine(kNarrator, Utils::FormatPlaces(kTrialWonFormat, {Num(points), Num(timed)}));
        if (sect) sect->AddSectPoints(points);
        if (player != nullptr) player->AddStoredInt17Capped(timed, true);
      } else {
        AddDialogueLine(speaker, Str(kTrialLostOpponent));
        AddDialogueLine(kHero, Str(kTrialLostHero));
      }
      break;
    case BtlType::TZ:
      if (won) {
        if (cityInfo) cityInfo->level += 1;
        const int reward = ScaleByCityLevel(standingNeeded * 10 + 50);
        if (player != nullptr) player->AddStoredInt5Logged(reward);
        if (hero) {
          hero->AddBaseStatPoints5(20);
          hero->AddStoredPoints(1);
        }
        for (int i = 0; i < 4; ++i) AddDialogueLine(i % 2 == 0 ? kHero : speakerKey, Str(kTowerWonLines[i]));
        const int level = CityLevel();
        AddDialogueLine(kNarrator,
                        Utils::FormatPlaces(kTowerWonFormat, {Num(level + 1), Num(reward),
                                                              Str(level % 2 == 1 ? kTowerOddText : kTowerEvenText)}));
        if (ctl != nullptr) ctl->RequestSave();
      } else {
        AddDialogueLine(kHero, Str(kTowerLostLine));
      }
      // Won or lost, the tower leads back to the menu, queued after the result lines.
      StartChallenge();
      break;
    case BtlType::None:
      break;
  }
  // Cleared so that the same result cannot be settled twice. The tap comes last, when all the
  // lines it moves on to are queued.
  btlType = BtlType::None;
  if (view != nullptr) view->OnTap();
}

}  // namespace game
