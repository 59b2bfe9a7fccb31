/*
 * Runs three contest kinds of battle, LeiTai, BiWu and WeiBu, through one handler whose hooks
 * branch on the kind that CmpPrepareBattle stores. Preparation fills the groups, the start hook
 * shows a one-button dialog whose answer resumes the battle, and the deploy and round hooks then
 * field units and refill items. Each fall goes through CmpOnUnitKilled, which pays experience,
 * counts the hero's kills and finishes with CheckWin. CmpEndBattle undoes what preparation
 * changed: the stopped days and, for WeiBu, the hero's exchanged bag. In BiWu, rivalSides is
 * shared state that the start, deploy and kill hooks keep up together.
 */
#include "missions/CmpHandler.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <string>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlUnit.h"
#include "core/GameCtl.h"
#include "core/MoreSelectDlg.h"
#include "core/OnlineServices.h"
#include "core/StaticTuning.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemIds.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Text.h"
#include "story/Task.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game {

// Copied into a WeiBu battle's spreadPool only when that pool is empty; CmpOnUnitFielded also uses
// kHandOutCount as the upper limit of its draw.
const std::array<std::string_view, CmpHandler::kHandOutCount> CmpHandler::kHandOutPool = {
    ItemIds::Equip(1),  ItemIds::Equip(2),  ItemIds::Equip(9),  ItemIds::Equip(10), ItemIds::Equip(13),
    ItemIds::Equip(17), ItemIds::Equip(18), ItemIds::Equip(21), ItemIds::Equip(25), ItemIds::Equip(26),
    ItemIds::Equip(29), ItemIds::Equip(33), ItemIds::Equip(34), ItemIds::Equip(41), ItemIds::Equip(42),
    ItemIds::Equip(49), ItemIds::Equip(50), ItemIds::Cons(9),   ItemIds::Cons(10),  ItemIds::Cons(11),
    ItemIds::Cons(12),  ItemIds::Cons(15),  ItemIds::Cons(16),  ItemIds::Cons(17)};

namespace {

// What the opening answers strip from a contest task's goal: everything but its digits.
const std::regex& GoalPattern() {
  // A function-local static, so the expression is compiled once, on first use.
  static const std::regex pattern("[^0-9]+");
  return pattern;
}

bool Holds(const std::vector<std::shared_ptr<BtlGroup>>& list, const BtlGroup* side) {
  return std::any_of(list.begin(), list.end(), [side](const auto& g) { return g.get() == side; });
}

// Turns a unit's raw group pointer into an owning one. Retired groups are searched too, since a
// side may have left allGroup; null means neither list holds it.
std::shared_ptr<BtlGroup> SharedSide(BtlCtl& battle, const BtlGroup* side) {
  for (const auto& g : battle.allGroup)
    if (g.get() == side) return g;
  for (const auto& g : battle.retiredGroups)
    if (g.get() == side) return g;
  return nullptr;
}

}  // namespace

// ---- The opening choice ----

void CmpStartChoice::TakeGoal(std::string_view name, bool third) {
  // The current task may be any task, so the goal is taken only when its id is the contest's own.
  if (task && task->id == name) {
    // A goal text with the single number 12 leaves "12" and sets the counter to 12. Digits are
    // joined across gaps, so the text must hold just one number. Without digits the counter
    // becomes 0.
    const std::string digits = std::regex_replace(task->objectiveText, GoalPattern(), "");
    const int number = digits.empty() ? 0 : Utils::ParseIntText(digits);
    if (third) {
      task->SetCounter3(number);
    } else {
      task->SetCounter2(number);
    }
  }
}

// The dialog has a single button, so the index carries nothing. If the handler is gone by the time
// of the click, nothing is resumed.
void CmpStartChoice::OnLeiTaiAnswer(int /*index*/) {
  if (auto h = handler.lock(); h && h->btlCtl) h->btlCtl->Resume();
}

// The goal is stored before the battle resumes, so the counter is set when play goes on.
void CmpStartChoice::OnBiWuAnswer(int /*index*/) {
  TakeGoal(CmpHandler::kBiWuTaskName, false);
  OnLeiTaiAnswer(0);
}

void CmpStartChoice::OnWeiBuAnswer(int /*index*/) {
  TakeGoal(CmpHandler::kWeiBuTaskName, true);
  OnLeiTaiAnswer(0);
}

// ---- The handler ----

CmpHandler::CmpHandler(BtlCtl* ctl) : btlCtl(ctl) {
  // The controller's own game reference comes first; the global instance serves when there is no
  // controller or its reference is empty.
  if (ctl != nullptr) gameCtl = ctl->gameCtl;
  if (!gameCtl) gameCtl = GameCtl::instance.Get();
}

// The result indexes kStartTexts, kRecordKeys, kThresholds and kEndPrefixes, so their order must
// match these cases. Callers must rule out -1 before indexing.
int CmpHandler::KindIndex() const {
  switch (kind) {
    case BtlInfo::Type::LeiTai:
      return 0;
    case BtlInfo::Type::BiWu:
      return 1;
    case BtlInfo::Type::WeiBu:
      return 2;
    default:
      return -1;
  }
}

// The clamp keeps both the roster window and the win reward within four tiers, whatever the info
// holds.
int CmpHandler::TierOf(const BtlInfo& info) { return std::clamp(info.contestTier, 1, 4); }

// Cuts a half-open range of two quarters, overlapping the next tier's by one. With n = 40, tiers 1
// to 4 give 0-20, 10-30, 20-40 and 30-40. With n = 42 the quarter is still 10, and only tier 4,
// ending at n, takes the last two. Below four persons the quarter is 0, so only tier 4 gets
// anyone.
std::pair<int, int> CmpHandler::RosterWindow(int n, int tier) {
  const int q = n / 4;
  const int begin = q * (tier - 1);
  const int end = tier == 4 ? n : q * (tier + 1);
  return {std::clamp(begin, 0, n), std::clamp(end, 0, n)};
}

// Gathers the members and a disciple of each sect, builds each as a person just to sort them, and
// returns the ids inside the tier's window.
std::vector<std::string> CmpHandler::CmpBuildContestRoster(const BtlInfo& info) const {
  SectMgr& sects = SectMgr::GetInstanceSect();
  std::vector<std::string> keys;
  for (std::string_view sect : SectMgr::kSectKeys) {
    const std::vector<std::string>& members = sects.GetSectMembers(std::string(sect));
    keys.insert(keys.end(), members.begin(), members.end());
    keys.insert(keys.begin(), SectMgr::DiscipleId(std::string(sect)));
  }
  std::vector<std::shared_ptr<UnitData>> persons;
  PersonFactory& factory = PersonFactory::GetPersonFactory();
  for (const std::string& key : keys) {
    // Keys the factory makes no person for are dropped here, so the window is cut from the persons
    // really made.
    if (auto person = factory.MakePerson(key, "", 0, -1)) persons.push_back(std::move(person));
  }
  // Must precede the window, which selects by position in the sorted list.
  SectMgr::SortUnitsByValue(persons);
  const auto [begin, end] = RosterWindow(static_cast<int>(persons.size()), TierOf(info));
  std::vector<std::string> roster;
  for (int i = begin; i < end; ++i) roster.push_back(persons[static_cast<size_t>(i)]->unitId);
  return roster;
}

void CmpHandler::CmpPrepareBattle(BtlInfo& info) {
  kind = info.kind;
  GameCtl* ctl = gameCtl.Get();
  // Days stay stopped until CmpEndBattle clears this flag.
  if (ctl != nullptr) ctl->isPauseTime = true;
  SectMgr& sects = SectMgr::GetInstanceSect();
  auto hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  // The branches below write to groups[0], so it has to exist first.
  if (info.groups.empty()) info.groups.push_back(std::make_shared<BtlInfo::KeyList>());
  if (kind == BtlInfo::Type::LeiTai) {
    info.AddEnemyGroup(CmpBuildContestRoster(info));
  } else if (kind == BtlInfo::Type::BiWu) {
    const std::string heroSect = hero ? hero->menPai : std::string();
    // A hero whose sect is not a known name brings no fellows, and the loop below then skips no
    // sect.
    if (SectMgr::IsSectName(heroSect)) {
      const auto& own = sects.GetSortedSectMembers(heroSect);
      info.groups[0]->insert(info.groups[0]->end(), own.begin(), own.end());
    }
    // Each side carries its sect's name: the leave test tells the rivals by it.
    info.groupLabels[0] = heroSect;
    for (std::string_view sect : SectMgr::kSectKeys) {
      if (sect == heroSect) continue;
      info.AddEnemyGroup(sects.GetSortedSectMembers(std::string(sect)));
      info.groupLabels[static_cast<int>(info.groups.size()) - 1] = std::string(sect);
    }
  } else if (kind == BtlInfo::Type::WeiBu) {
    // WeiBu is fought from an empty bag. The hero's own is held in savedBag until CmpEndBattle
    // hands it back.
    if (hero) {
      savedBag = hero->bag;
      hero->bag = std::make_shared<Bag>();
    }
    const std::vector<std::string> roster = CmpBuildContestRoster(info);
    info.groups[0]->insert(info.groups[0]->end(), roster.begin(), roster.end());
    // Every fighter is handed something to fight with.
    if (info.spreadPool.empty()) info.spreadPool.assign(kHandOutPool.begin(), kHandOutPool.end());
  }
}

// Answers true once the dialog is up, which leaves resuming the battle to the button's callback.
bool CmpHandler::CmpOnBattleStart(BtlInfo& info) {
  const int which = KindIndex();
  GameCtl* ctl = gameCtl.Get();
  MoreSelectDlg* dialog = ctl != nullptr ? ctl->sltLayout.Get() : nullptr;
  // Without the dialog nobody could resume the battle: the default start runs.
  if (which < 0 || dialog == nullptr) return false;
  (void)info;
  startChoice_ = std::make_shared<CmpStartChoice>();
  startChoice_->task = TaskManager::GetTaskManager().GetCurrentTask();
  // Held weakly because the handler owns the choice; a strong pointer back would keep both alive
  // forever.
  startChoice_->handler = weak_from_this();
  if (kind == BtlInfo::Type::BiWu && btlCtl) {
    // BiWu starts with one entry for each side, in the order of allGroup. CmpDeployRound reads
    // these entries as turns to field a unit.
    for (const auto& side : btlCtl->allGroup) rivalSides.push_back(side);
  }
  std::shared_ptr<CmpStartChoice> choice = startChoice_;
  // The callback owns the choice and a copy of the index, so it does not touch the handler
  // directly.
  dialog->ShowChoices(std::nullopt, std::string(kStartTexts[static_cast<size_t>(which)]), {std::string(kStartLabel)},
                      [choice, which](int index) {
                        if (which == 0) choice->OnLeiTaiAnswer(index);
                        if (which == 1) choice->OnBiWuAnswer(index);
                        if (which == 2) choice->OnWeiBuAnswer(index);
                      });
  return true;
}

// Counts the living units of all sides, the hero included; empty references are skipped.
int CmpHandler::FieldCount() const {
  const BtlCtl* battle = btlCtl.Get();
  if (battle == nullptr) return 0;
  return static_cast<int>(std::count_if(battle->allUnits.begin(), battle->allUnits.end(),
                                        [](const engine::Ref<BtlUnit>& u) { return u && u->IsAlive(); }));
}

void CmpHandler::CmpNewRound() {
  BtlCtl* battle = btlCtl.Get();
  if (kind != BtlInfo::Type::WeiBu || battle == nullptr) return;
  const int round = battle->round;
  // Round 1 is named apart because the modulo test alone would miss it whenever kMarkEvery is
  // above 1.
  if ((round == 1 || round % kMarkEvery == 0) && battle->allGroup.size() > 1 && battle->allGroup[1])
    battle->allGroup[1]->MarkRandomUnit();
  if (round % kRefillEvery == 0 && battle->mInfo) {
    BtlInfo& info = *battle->mInfo;
    // The list is filled before the points are visited, as each point is reset with the list's
    // current size.
    info.FillSpreadItems();
    int total = 0;
    for (const auto& ref : battle->scenerys) {
      // Tested before each point, so the last one served may carry the total past kRefillStop. The
      // leftover items are then dropped and the remaining points are not reset.
      if (total >= kRefillStop) {
        info.spreadItems.clear();
        break;
      }
      if (BtlMapPoint* point = ref.Get()) {
        point->ResetForBattle(static_cast<int>(info.spreadItems.size()));
        total += static_cast<int>(point->resItems.size());
      }
    }
  }
}

// Lets at most one unit enter with the marked id, then hands the newcomer a random item from the
// pool.
void CmpHandler::CmpOnUnitFielded(BtlUnit* unit) {
  BtlCtl* battle = btlCtl.Get();
  if (kind != BtlInfo::Type::WeiBu || unit == nullptr || battle == nullptr) return;
  const std::string marked(BtlGroup::kMarkedId);
  const std::string plain(BtlGroup::kUnmarkedId);
  const bool taken = std::any_of(battle->allUnits.begin(), battle->allUnits.end(), [&](const engine::Ref<BtlUnit>& u) {
    return u && u.Get() != unit && u->id == marked;
  });
  // If another unit already has the marked id, this one becomes plain. If none has, a unit that
  // came in plain stays plain, and one with any other id becomes the marked one.
  if (taken) unit->id = plain;
  if (unit->id != plain) unit->id = marked;
  unit->RefreshNameColour();
  // Drawn within the pool as it stands; nothing while it is empty.
  const BtlInfo* info = battle->mInfo.get();
  UnitData* record = unit->GetUnitData();
  if (info == nullptr || record == nullptr || info->spreadPool.empty()) return;
  // The pool may be shorter or longer than kHandOutCount; the smaller number keeps the index
  // inside it.
  const int size = std::min(static_cast<int>(info->spreadPool.size()), kHandOutCount);
  if (!record->bag) record->bag = std::make_shared<Bag>();
  record->bag->AddItemById(info->spreadPool[static_cast<size_t>(Utils::RandomInt(0, size))], 1);
}

void CmpHandler::CmpDeployRound(bool /*flag*/) {
  BtlCtl* battle = btlCtl.Get();
  if (battle == nullptr) return;
  auto& sides = battle->allGroup;
  const int count = static_cast<int>(sides.size());
  if (kind == BtlInfo::Type::LeiTai) {
    if (count < 3) return;
    const auto& side = sides[static_cast<size_t>(Utils::RandomInt(2, count))];
    // A challenger enters only while at most one unit is alive, so with the hero standing they
    // come one at a time.
    if (side && FieldCount() <= 1) side->TrySpawnFromReserve(true, true, nullptr);
  } else if (kind == BtlInfo::Type::BiWu) {
    const int entries = static_cast<int>(rivalSides.size());
    // Walks the turns from the newest back to index 1 until the living number one less than the
    // entries. With 5 entries, fielding stops at 4 living units.
    for (int i = entries - 1; i >= 1; --i) {
      if (FieldCount() >= entries - 1) break;
      if (rivalSides[static_cast<size_t>(i)])
        rivalSides[static_cast<size_t>(i)]->TrySpawnFromReserve(true, true, nullptr);
    }
    // Fills the rest of the field up to the unit cap. Each success adds an entry for that side, so
    // a side can hold several turns.
    while (FieldCount() < StaticTuning::battleUnitCap && count >= 2) {
      const auto& side = sides[static_cast<size_t>(Utils::RandomInt(1, count - 1))];
      if (side && side->TrySpawnFromReserve(true, true, nullptr)) {
        rivalSides.push_back(side);
        continue;
      }
      // The drawn side could not field anyone, so the first side other than orgGroup that still
      // can takes its place; when there is none, the filling ends.
      std::shared_ptr<BtlGroup> other;
      for (const auto& g : sides) {
        if (g && g != battle->orgGroup && g->CanSpawn()) {
          other = g;
          break;
        }
      }
      if (!other) break;
      rivalSides.push_back(other);
      if (!other->TrySpawnFromReserve(true, true, nullptr)) break;  // a spawn refused: no endless loop
    }
  } else if (kind == BtlInfo::Type::WeiBu) {
    if (count > 1 && sides[1]) {
      // Ends once the living exceed kWeiBuFieldMost or the side refuses a spawn; the second exit
      // keeps an exhausted reserve from looping forever.
      while (FieldCount() <= kWeiBuFieldMost) {
        if (!sides[1]->TrySpawnFromReserve(true, false, nullptr)) break;
      }
    }
    // The first deployment runs the round hook itself, after fielding, so that MarkRandomUnit is
    // called with units already out.
    if (firstDeploy) {
      firstDeploy = false;
      CmpNewRound();
    }
  }
}

void CmpHandler::ShowCountText() {
  BtlCtl* battle = btlCtl.Get();
  if (battle != nullptr && battle->msgTextZl)
    battle->msgTextZl->text = std::string(kCountPrefix) + std::to_string(killCount) + std::string(kCountSuffix);
}

// Slots 0 and 1 are the two kill thresholds and slot 2 is the win. An unknown kind writes nothing.
void CmpHandler::SetRecord(int which) {
  GameCtl* ctl = gameCtl.Get();
  const int k = KindIndex();
  if (ctl == nullptr || !ctl->playerData || k < 0) return;
  ctl->playerData->SetRecordIfNewer(std::string(kRecordKeys[static_cast<size_t>(k)][static_cast<size_t>(which)]),
                                    CmpRecordText());
}

std::string CmpHandler::CmpRecordText() const {
  const int64_t now = OnlineServices::ServerTime();
  // Joins a leading 1, the separator and the server's time, not the local clock's.
  return "1" + std::string(kRecordSeparator) + Utils::FormatUnixTime(now);
}

void CmpHandler::CmpOnUnitKilled(BtlUnit* unit) {
  // Kept while it runs: the end it may start drops the controller's hold.
  std::shared_ptr<CmpHandler> keep = shared_from_this();
  BtlCtl* battle = btlCtl.Get();
  GameCtl* ctl = gameCtl.Get();
  if (unit == nullptr || battle == nullptr) return;
  BtlUnit* hero = battle->mHero.Get();
  UnitData* record = unit->GetUnitData();
  // 1. Experience for every fall but the hero's own.
  if (hero != nullptr && unit->id != hero->id && record != nullptr) {
    const int e = record->GetScaledPower();
    if (UnitData* heroRecord = hero->GetUnitData()) heroRecord->AddExp(e);
    battle->ShowBattleMessage(Utils::FormatPlaces(kKillFormat, {std::to_string(e + Utils::RandomInt(14, 36))}),
                              kKillMessageSeconds);
  }
  // 2. BiWu: the fallen unit's side gives up its turn to field.
  BtlGroup* side = unit->mGroup.Get();
  if (kind == BtlInfo::Type::BiWu && side != nullptr && !side->IsEmpty()) {
    // Removes one entry only; further turns of the same side remain.
    auto it = std::find_if(rivalSides.begin(), rivalSides.end(), [side](const auto& g) { return g.get() == side; });
    if (it != rivalSides.end()) rivalSides.erase(it);
    const int count = static_cast<int>(battle->allGroup.size());
    std::shared_ptr<BtlGroup> r =
        count >= 2 ? battle->allGroup[static_cast<size_t>(Utils::RandomInt(1, count - 1))] : nullptr;
    // The freed turn goes to the drawn side only if the fallen unit's side still has another
    // entry. From A, B, B, a fall in B with C drawn gives A, B, C; a fall in A gives B, B, A, so a
    // side with units left never loses its last turn.
    if (!Holds(rivalSides, side) || !r || r->IsEmpty()) {
      if (auto own = SharedSide(*battle, side)) rivalSides.push_back(own);
    } else {
      rivalSides.push_back(r);
    }
  }
  // 3. The hero's kills.
  if (hero != nullptr && unit->killer.Get() == hero) {
    ++killCount;
    if (kind != BtlInfo::Type::LeiTai) ShowCountText();
    const int k = KindIndex();
    if (k >= 0) {
      // Equality is enough, since the count rises by one per kill and so meets each threshold once
      // in a battle.
      for (int t = 0; t < 2; ++t)
        if (killCount == kThresholds[static_cast<size_t>(k)][static_cast<size_t>(t)]) SetRecord(t);
    }
    if (ctl != nullptr && ctl->playerData) {
      if (kind == BtlInfo::Type::LeiTai) ctl->playerData->RaiseRecord15(killCount);
      if (kind == BtlInfo::Type::BiWu) ctl->playerData->RaiseRecord14(killCount);
      if (kind == BtlInfo::Type::WeiBu) ctl->playerData->RaiseRecord16(killCount);
    }
    TaskManager::GetTaskManager().DistributeTaskProgress("", record, 1);
  }
  // Comes last because a win may end the battle, and CmpEndBattle zeroes the kill count used
  // above.
  CheckWin(hero);
}

void CmpHandler::CheckWin(BtlUnit* hero) {
  BtlCtl* battle = btlCtl.Get();
  GameCtl* ctl = gameCtl.Get();
  if (battle == nullptr) return;
  TipLayout* tips = ctl != nullptr ? ctl->tipLayout.Get() : nullptr;
  if (kind == BtlInfo::Type::LeiTai || kind == BtlInfo::Type::BiWu) {
    const BtlGroup* heroSide = hero != nullptr ? hero->mGroup.Get() : nullptr;
    for (const auto& g : battle->allGroup) {
      // Emptied sides and orgGroup do not stand in the way of a win.
      if (!g || g->IsEmpty() || g == battle->orgGroup) continue;
      if (g.get() != heroSide) return;  // a rival side remains
    }
    // Three per tier: 3 at tier 1, 12 at tier 4, and 3 when the battle has no info.
    const int reward = battle->mInfo ? TierOf(*battle->mInfo) * 3 : 3;
    const bool leiTai = kind == BtlInfo::Type::LeiTai;
    if (leiTai && tips != nullptr) tips->ShowTip(std::string(kLeiTaiWinPrefix) + std::to_string(reward), true);
    // Both kinds pay the reward their tip names.
    if (ctl != nullptr && ctl->playerData) ctl->playerData->AddStoredIntNotify(reward);
    SetRecord(2);
    if (!leiTai && tips != nullptr) tips->ShowTip(std::string(kBiWuWinPrefix) + std::to_string(reward), true);
    // Called after the reward and the record, as it may end the battle.
    battle->CheckEnemiesGone();
  } else if (kind == BtlInfo::Type::WeiBu) {
    const auto side = battle->allGroup.size() > 1 ? battle->allGroup[1] : nullptr;
    // Won when the hero is the sole living unit and the side has nobody in reserve. This branch
    // announces and records the win but does not end the battle.
    if (FieldCount() == 1 && side && side->reserve->empty() && hero != nullptr && hero->IsAlive()) {
      if (tips != nullptr) tips->ShowTip(std::string(kWeiBuWinTip), true);
      ShowCountText();
      SetRecord(2);
    }
  }
}

// True means the leave question has been shown and the answer will decide. WeiBu never asks.
bool CmpHandler::CmpBlocksLeave() {
  BtlCtl* battle = btlCtl.Get();
  GameCtl* ctl = gameCtl.Get();
  MoreSelectDlg* dialog = ctl != nullptr ? ctl->sltLayout.Get() : nullptr;
  if (battle == nullptr || (kind != BtlInfo::Type::LeiTai && kind != BtlInfo::Type::BiWu)) return false;
  BtlUnit* hero = battle->mHero.Get();
  const std::string heroSect = hero != nullptr && hero->GetUnitData() != nullptr ? hero->GetUnitData()->menPai : "";
  const bool biWu = kind == BtlInfo::Type::BiWu;
  bool found = false;
  for (const auto& g : battle->allGroup) {
    if (!g || g->IsEmpty() || g == battle->orgGroup) continue;
    // In BiWu the hero's own sect is no rival, so fellows still standing do not cause the
    // question.
    if (biWu && g->label == heroSect) continue;
    found = true;
    break;
  }
  // Asked only on the hero's own turn and while an opposing side remains; otherwise leaving goes
  // ahead.
  if (!found || hero == nullptr || battle->mCurrUnit.Get() != hero || dialog == nullptr) return false;
  // The battle may be over before the click, so the callback locks a weak pointer and does nothing
  // if the handler is gone.
  std::weak_ptr<CmpHandler> self = weak_from_this();
  dialog->ShowChoices(std::nullopt, std::string(biWu ? kRivalLeaveText : kLeaveText),
                      {std::string(kLeaveChoices[0]), std::string(kLeaveChoices[1])}, [self, biWu](int index) {
                        auto h = self.lock();
                        if (!h) return;
                        if (biWu) {
                          h->CmpOnRivalLeaveAnswer(index);
                        } else {
                          h->CmpOnLeaveAnswer(index);
                        }
                      });
  return true;
}

// Only the second choice leaves; any other index keeps the battle going.
void CmpHandler::CmpOnLeaveAnswer(int index) {
  if (index == 1 && btlCtl) btlCtl->EndBattle(BtlCtl::EndReport::None);
}

void CmpHandler::CmpOnRivalLeaveAnswer(int index) { CmpOnLeaveAnswer(index); }

void CmpHandler::CmpEndBattle() {
  // Releases this handler's shared hold on the groups.
  rivalSides.clear();
  GameCtl* ctl = gameCtl.Get();
  if (savedBag) {
    if (auto hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr) {
      hero->bag = savedBag;
      // All five lists changed: the screens redraw the bag that came back.
      savedBag->carriedChanged = savedBag->skillBooksChanged = savedBag->spareChanged = true;
      savedBag->consumablesChanged = savedBag->otherChanged = true;
    }
    // Emptied so that a second call cannot put the old bag back again.
    savedBag.reset();
  }
  if (auto task = TaskManager::GetTaskManager().GetCurrentTask()) task->ResetTaskCounters();
  if (BtlCtl* battle = btlCtl.Get(); battle != nullptr && battle->msgTextZl) battle->msgTextZl->text.clear();
  const int k = KindIndex();
  if (k >= 0 && ctl != nullptr && ctl->tipLayout)
    ctl->tipLayout->ShowTip(std::string(kEndPrefixes[static_cast<size_t>(k)]) + std::to_string(killCount), true);
  if (ctl != nullptr) ctl->isPauseTime = false;
  // Zeroed only after the closing tip has read it.
  killCount = 0;
}

}  // namespace game
