/*
 * Runs a duel inside a battle that is already going on. A message starts either a solo fight, held
 * in soloOpponent, or an exam, held in examSide; these two fields are the whole state, and the
 * other methods ask them whether a duel runs. Deployment fields the exam's opponents, a fall may
 * pay the reward and close the duel, and the battle's end removes the duel's units and asks the
 * player back. Callbacks hold a shared pointer to the handler, so it must be owned by a
 * shared_ptr.
 */
#include "missions/MpHandler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlNpc.h"
#include "battle/BtlUnit.h"
#include "core/GameCtl.h"
#include "core/RedPointCtl.h"
#include "core/StaticTuning.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "missions/BtlInfo.h"
#include "missions/MpReturnChoice.h"
#include "story/BtlStoryTask.h"
#include "story/Task.h"
#include "story/TaskDefs.h"
#include "story/TaskManager.h"
#include "world/PersonFactory.h"

namespace game {

namespace {

// Below this value a passed exam leads to the next task; from it on the holder only says
// kTopRankLine.
constexpr int kTopExamRank = 6;

// Replaces only the first {0}, which is three characters long. A format without it comes back
// unchanged.
std::string Filled(std::string_view format, int value) {
  std::string text(format);
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

}  // namespace

// Takes the game controller from the battle, and the running instance if there is no battle or it
// has none.
MpHandler::MpHandler(BtlCtl* ctl) : btlCtl(ctl) {
  if (ctl != nullptr) gameCtl = ctl->gameCtl;
  if (!gameCtl) gameCtl = GameCtl::instance.Get();
}

// Falls back again at each call, since gameCtl may be empty by then. The result can still be null,
// so callers check it.
GameCtl* MpHandler::MainCtl() const { return gameCtl ? gameCtl.Get() : GameCtl::instance.Get(); }

void MpHandler::ShowNpcs(bool shown) {
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr) return;
  for (const auto& ref : ctl->npcs) {
    if (BtlNpc* npc = ref.Get()) npc->GetObject()->SetActive(shown);
  }
}

void MpHandler::Tip(std::string_view text) {
  GameCtl* main = MainCtl();
  if (main != nullptr && main->tipLayout) main->tipLayout->ShowTip(std::string(text), true);
}

// ---- The duel message ----

void MpHandler::MpOnDuelMessage(MsgCenter::Type type, const std::any& payload) {
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr) return;
  // Ends the turn of whoever is acting and leaves no current unit. Both kinds of duel also set
  // mIsNewRound, so the fight opens with a fresh round and not in the middle of the old one.
  auto endTurn = [ctl] {
    if (BtlUnit* acting = ctl->mCurrUnit.Get()) acting->EndUnitTurn(true);
    ctl->mCurrUnit = nullptr;
  };
  if (type == MsgCenter::Type::Battle_Solo) {
    const auto* key = PayloadAs<std::string>(payload);
    // Group 1 takes the solo opponent, so two groups are needed. This check comes before any
    // change: a refused message leaves the battle as it was.
    if (key == nullptr || ctl->allGroup.size() < 2 || !ctl->allGroup[1]) return;
    BtlGroup& side = *ctl->allGroup[1];
    // The key goes into the side's reserve first and is then spawned by that same key with the
    // "solo" prefix.
    side.InsertReserve(*key, -1);
    endTurn();
    soloOpponent = side.SpawnByKey(*key, std::string(kSoloIdPrefix), ctl->renTr.Get());
    ctl->mIsNewRound = true;
    return;
  }
  if (type != MsgCenter::Type::Battle_Exam) return;
  const auto* keys = PayloadAs<BtlInfo::KeyList>(payload);
  if (keys == nullptr || keys->empty()) return;
  GameCtl* main = MainCtl();
  // Time stays paused for the whole exam. MpOnUnitKilled lifts the pause after a pass and
  // MpOnBattleEnd after a failure.
  if (main != nullptr) main->isPauseTime = true;
  ShowNpcs(false);
  endTurn();
  ctl->mIsNewRound = true;
  // This person is made only to read its menPai: the first key decides the sect for the whole
  // list.
  auto first = PersonFactory::GetPersonFactory().MakePerson(keys->front(), "", 0, -1);
  const std::string sect = first ? first->menPai : std::string();
  BtlUnit* hero = ctl->mHero.Get();
  for (const auto& side : ctl->allGroup) {
    // Never the player's own side: its opponents would stand with the hero. A sect-less
    // first key (a generic member) matches no side.
    if (!side || sect.empty() || side->label != sect || side == ctl->playerGpTmp ||
        (hero != nullptr && hero->mGroup == side.get())) {
      continue;
    }
    side->AddReserve(*keys);
    examSide = side;
  }
  // No side of that sect is in the battle, so the exam gets a new one. With mInfo present the side
  // is built on the last list in its groups, not on a copy of its own.
  if (!examSide) {
    if (ctl->mInfo) ctl->mInfo->AddEnemyGroup(*keys);
    auto list = ctl->mInfo ? ctl->mInfo->groups.back() : std::make_shared<BtlInfo::KeyList>(*keys);
    examSide = BtlGroup::Construct(ctl, list, ctl->TakeGroupTag());
    ctl->allGroup.push_back(examSide);
  }
  examSide->numbered = true;
}

// ---- Deployment ----

bool MpHandler::MpDeployRound(bool /*flag*/) {
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr) return false;
  auto fielded = [ctl] { return static_cast<int>(ctl->allUnits.size()); };
  // A count of 1 or less means the hero stands alone, so the next opponent comes only after the
  // previous one has gone. examUnit is read from the end of allUnits, which relies on a new unit
  // being appended there.
  if (examSide && fielded() <= 1) {
    examSide->TrySpawnFromReserve(true, true, nullptr);
    if (!ctl->allUnits.empty()) examUnit = ctl->allUnits.back();
  }
  // Outside a sneak-in nothing more is fielded; in one, the guards and a random side may come even
  // during a duel.
  if (!ctl->mInfo || ctl->mInfo->kind != BtlInfo::Type::QianRu) return false;
  if (ctl->orgGroup && fielded() < StaticTuning::battleUnitCap) {
    const int r = Utils::RandomInt(0, 100);
    // foundObbs acts as a percentage: at 30, draws 0 to 29 call a guard and higher ones do not.
    // The first argument becomes true from round 2 on.
    if (r < ctl->foundObbs) ctl->orgGroup->TrySpawnFromReserve(ctl->round > 1, true, nullptr);
  }
  const int sides = static_cast<int>(ctl->allGroup.size());
  if (sides >= 2) {
    const int index = Utils::RandomInt(1, sides);
    // Side 0 is outside the draw and a draw of 1 fields nobody. The cap is tested again because
    // the guard above may have taken the last place.
    if (index != 1 && fielded() < StaticTuning::battleUnitCap && ctl->allGroup[static_cast<size_t>(index)]) {
      BtlGroup& side = *ctl->allGroup[static_cast<size_t>(index)];
      const bool heroSide = ctl->mHero && ctl->mHero->mGroup == &side;
      side.TrySpawnFromReserve(heroSide || ctl->round > 1, true, nullptr);
    }
  }
  return false;
}

// ---- Falls ----

void MpHandler::MpOnUnitKilled(BtlUnit* unit) {
  BtlCtl* ctl = btlCtl.Get();
  GameCtl* main = MainCtl();
  if (ctl == nullptr || unit == nullptr) return;
  BtlUnit* hero = ctl->mHero.Get();
  std::shared_ptr<UnitData> player = main != nullptr ? main->GetPlayerUnit() : nullptr;
  TaskManager& tasks = TaskManager::GetTaskManager();
  if (examSide) {
    // The exam is passed only when its side is empty and the hero stands first in allUnits. Every
    // earlier fall ends here, and so does one that leaves the hero out.
    if (!examSide->IsEmpty() || ctl->allUnits.empty() || hero == nullptr || ctl->allUnits.front().Get() != hero) {
      return;
    }
    // The rise comes first: the text below tells the player what he now is, so the title is read
    // after it.
    if (player) player->AddTierValue(1);
    if (main != nullptr && main->playerData) main->playerData->AddCounterCapped(10);
    // The new rank raises the sect's standing: the standing rows may be reached by it.
    TaskDefs::GetTaskDefs().TryReachByTest(PlayerData::kLeaderTaskKeyA);
    TaskDefs::GetTaskDefs().TryReachByTest(PlayerData::kLeaderTaskKeyB);
    const std::string title = ctl->mInfo ? ctl->mInfo->GetTitle() : std::string();
    auto self = shared_from_this();
    OnBtnSelectDlg answer = [self] { return self->MpOnExamRewardAnswer(); };
    if (auto task = tasks.GetCurrentTask()) {
      // The text is put together before the reward is applied and the task dropped, while the task
      // still describes what is to be paid.
      const std::string text = std::string(kExamPassed[0]) + task->id + std::string(kExamPassed[1]) +
                               task->GetRewardText() + std::string(kExamPassed[2]) + title +
                               std::string(kExamPassed[3]);
      if (main != nullptr && main->tipLayout) main->tipLayout->ShowTitledCallbackTip("", text, answer);
      // Payment does not wait for the tip's answer and happens even without a tip layout; the
      // answer only leads on to the next task.
      task->ApplyTaskReward(main);
      tasks.DropTask(task);
    } else if (main != nullptr && main->tipLayout) {
      // No task to pay or drop: the promotion is told, and the holder still offers the next.
      main->tipLayout->ShowTitledCallbackTip("", std::string(kExamPassedNoTask) + title + std::string(kExamPassed[3]),
                                             answer);
    }
    examSide->numbered = false;
    // With examSide empty, MpBlocksLeave lets the player go and later falls are no longer counted
    // for the exam.
    examSide.reset();
    ShowNpcs(true);
    if (main != nullptr) main->isPauseTime = false;
    return;
  }
  if (unit != soloOpponent.Get()) return;
  UnitData* opponent = unit->GetUnitRecord().get();
  auto task = tasks.GetCurrentTask();
  // The win pays only against a member of the player's own sect, under the solo task, and when the
  // opponent's value is at least the player's: 3 against 3 pays, 2 against 3 does not.
  if (opponent != nullptr && player && task && opponent->menPai == player->menPai && task->id == kSoloTaskName &&
      opponent->GetStoredInt47() >= player->GetStoredInt47()) {
    const std::string text = std::string(kSoloWin[0]) + task->id + std::string(kSoloWin[1]) + task->GetRewardText();
    auto self = shared_from_this();
    if (main != nullptr && main->tipLayout) {
      main->tipLayout->ShowTitledCallbackTip("", text, [self] { return self->MpOnSoloRewardAnswer(); });
    }
    task->ApplyTaskReward(main);
    tasks.DropTask(task);
  }
  // Cleared whether the win paid or not, as the duel is over either way.
  soloOpponent = nullptr;
}

// ---- Reward answers ----

void MpHandler::OfferNextTask() {
  BtlCtl* ctl = btlCtl.Get();
  GameCtl* main = MainCtl();
  BtlNpc* holder = ctl != nullptr ? ctl->holderNpc.Get() : nullptr;
  auto player = main != nullptr ? main->GetPlayerUnit() : nullptr;
  if (holder != nullptr) {
    // The old task is removed before the new one is given. The queue is touched only if there is a
    // holder, and when it has run out the holder receives an empty id.
    holder->mTask.reset();
    holder->GiveTask(TaskManager::GetTaskManager().TakeNextQueuedTaskId().value_or(""),
                     player ? player->GetStoredInt47() : 0, 0);
  }
  if (ctl != nullptr && ctl->btlStoryTask) ctl->btlStoryTask->ShowInChapterView();
}

bool MpHandler::MpOnExamRewardAnswer() {
  BtlCtl* ctl = btlCtl.Get();
  GameCtl* main = MainCtl();
  auto player = main != nullptr ? main->GetPlayerUnit() : nullptr;
  if (player && player->GetStoredInt47() < kTopExamRank) {
    OfferNextTask();
  } else if (ctl != nullptr && ctl->btlStoryTask) {
    BtlNpc* holder = ctl->holderNpc.Get();
    ctl->btlStoryTask->ShowDialogue(holder != nullptr ? holder->imgPath : std::string(), std::string(kTopRankLine));
  }
  // The dot is refreshed on both paths, after a new task as well as after the closing line.
  if (RedPointCtl* dots = RedPointCtl::instance.Get()) dots->SetSuicongRed();
  return false;
}

bool MpHandler::MpOnSoloRewardAnswer() {
  OfferNextTask();
  return false;
}

// ---- Leaving and the end ----

bool MpHandler::MpBlocksLeave() {
  // A duel counts as running as long as its field is set, so every way of ending one must clear
  // it.
  if (soloOpponent) {
    Tip(kSoloLeaveTip);
    return true;
  }
  if (examSide) {
    Tip(kExamLeaveTip);
    return true;
  }
  return false;
}

bool MpHandler::MpOnBattleEnd(int amount) {
  BtlCtl* ctl = btlCtl.Get();
  GameCtl* main = MainCtl();
  if (ctl == nullptr) return false;
  std::string text;
  if (examSide) {
    if (main != nullptr) main->isPauseTime = false;
    examSide->RemoveUnit(examUnit.Get());
    // Only the duel's units leave: the rest of the battle stays on the field.
    examSide->ClearSide();
    // The side is taken out of allGroup by comparing with examSide, so the reset has to come after
    // this.
    std::erase(ctl->allGroup, examSide);
    examSide.reset();
    // Integer halving: an amount of 25 shows 12. MpReturnChoice halves the same way, so the text
    // and the charge agree.
    text = Filled(kExamEndFormat, amount / 2);
  } else if (BtlUnit* opponent = soloOpponent.Get()) {
    // If the opponent has no group any more, group 1 is used, the one Battle_Solo put it in.
    BtlGroup* side = opponent->mGroup != nullptr ? opponent->mGroup.Get()
                                                 : (ctl->allGroup.size() > 1 ? ctl->allGroup[1].get() : nullptr);
    if (side != nullptr) side->RemoveUnit(opponent);
    soloOpponent = nullptr;
    text = Filled(kSoloEndFormat, amount / 2);
  } else {
    return false;
  }
  auto choice = std::make_shared<MpReturnChoice>();
  // The choice owns the handler and the tip's callback owns the choice, so both live until the
  // player answers.
  choice->handler = shared_from_this();
  choice->amount = amount;
  if (main != nullptr && main->tipLayout) {
    main->tipLayout->ShowTitledCallbackTip("", text, [choice] { return choice->OnAnswer(); });
  } else {
    // Without a tip nobody could answer, so the cost is paid and the hero's side restored at once.
    choice->OnAnswer();
  }
  return true;
}

}  // namespace game
