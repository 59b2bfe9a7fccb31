/*
 * Drives battles over a held place (DiJudian) and a contested one (ZDJD), from the opening talk to
 * the change of owner. JdPrepareBattle reads the holding sects from the city's owner text, and
 * JdStartStory takes over the start until a callback resumes the battle. Those callbacks fill
 * pendingSects with the sects still to be beaten; JdOnUnitKilled strikes them off and settles the
 * city once none is left. Passing the guards by tokens or an advertisement clears guardsPresent
 * instead, so a held place is then not settled.
 */
#include "missions/JdHandler.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlUnit.h"
#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/OnlineServices.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "story/BtlStoryTask.h"
#include "story/Task.h"
#include "story/TaskManager.h"
#include "world/CtyInfo.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"

namespace game {

namespace {

void Tip(GameCtl* ctl, const std::string& text) {
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

}  // namespace

// ---- The opening choice ----

void JdStartChoice::OnOption(int index, const ChoiceButtons& /*buttons*/) {
  auto h = handler.lock();
  if (!h) return;
  BtlCtl* battle = h->btlCtl.Get();
  GameCtl* ctl = h->gameCtl.Get();
  BtlStoryTask* story = battle != nullptr ? battle->btlStoryTask.get() : nullptr;
  // The index is the option's position in the list built by JdStartStory: fight, pay, watch an
  // advertisement, leave.
  switch (index) {
    case 0: {
      if (story == nullptr) return;
      const std::string narrator(DialogKeys::kNarrator);
      story->ShowDialogue(SectMgr::GetSectFixedText(h->sectA), std::string(JdHandler::kFightLines[0]));
      story->ShowDialogue(narrator, std::string(JdHandler::kFightLines[1]));
      std::weak_ptr<JdHandler> self = h;
      // Only the last line carries the callback, so the battle resumes after all three were shown.
      // The sect becomes pending here and not earlier; from then on JdBlocksLeave holds the player
      // in the battle.
      story->ShowDialogue(narrator, std::string(JdHandler::kFightLines[2]), [self] {
        auto jd = self.lock();
        if (!jd) return;
        jd->pendingSects.push_back(jd->sectA);
        if (jd->btlCtl) jd->btlCtl->Resume();
      });
      return;
    }
    case 1:
      // A failed payment shows its tip inside PayTokens and does nothing more: the guards stay and
      // the battle is not resumed here.
      if (h->PayTokens(cost)) h->PassGuards();
      return;
    case 2: {
      if (ctl == nullptr || !ctl->tipLayout) return;
      std::weak_ptr<JdHandler> self = h;
      ctl->tipLayout->ShowConfirm(
          std::string(JdHandler::kAdQuestion),
          [self] {
            // The reward runs only for an advertisement that was watched to its end.
            OnlineServices::ShowRewardAd([self] {
              auto jd = self.lock();
              if (!jd) return;
              jd->PassGuards();
              if (GameCtl* main = jd->gameCtl.Get(); main != nullptr && main->tipLayout)
                main->tipLayout->ShowTipKeep(std::string(JdHandler::kGuardsPassedTip), true);
            });
            return 0;
          },
          nullptr, false);
      return;
    }
    case 3:
      if (battle != nullptr) battle->EndBattle(BtlCtl::EndReport::None);
      return;
    default:
      return;
  }
}

// ---- The handler ----

JdHandler::JdHandler(BtlCtl* ctl) : btlCtl(ctl) {
  if (ctl != nullptr) gameCtl = ctl->gameCtl;
  if (!gameCtl) gameCtl = GameCtl::instance.Get();
}

CtyInfo* JdHandler::City() const {
  // The battle's own city comes first, then the one in its description. The pointer is borrowed
  // from whichever holds it, and is null when neither does.
  const BtlCtl* battle = btlCtl.Get();
  if (battle != nullptr && battle->ctyInfo) return battle->ctyInfo.get();
  return battle != nullptr && battle->mInfo && battle->mInfo->cityInfo ? battle->mInfo->cityInfo.get() : nullptr;
}

std::string JdHandler::HeroSect() const {
  GameCtl* ctl = gameCtl.Get();
  auto hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  return hero ? hero->menPai : std::string();
}

void JdHandler::Resume() {
  if (BtlCtl* battle = btlCtl.Get()) battle->Resume();
}

int JdHandler::TokenCost(int power) {
  // Power 0 costs 10, power 500 costs 1500 / 200 = 7, and from 1000 upward the price stays at 5. A
  // negative power raises it to 15 at most. The long long keeps the subtraction from overflowing
  // for a very low power.
  const long long m = std::max(2000LL - power, 1000LL);
  return m >= 3200 ? 15 : static_cast<int>(m / 200);
}

void JdHandler::JdPrepareBattle(BtlInfo& info) {
  kind = info.kind;
  CtyInfo* city = City();
  // The description passed in serves as a fallback when the battle itself has no city to give.
  if (city == nullptr && info.cityInfo) city = info.cityInfo.get();
  const std::string holder = city != nullptr ? city->owner : std::string();
  if (kind == BtlInfo::Type::DiJudian) {
    sectA = holder;
    auto escort = TaskManager::GetTaskManager().FindSavedTask(kEscortTaskId);
    if (escort && !escort->targetText.empty()) {
      if (info.groups.empty()) info.groups.push_back(std::make_shared<BtlInfo::KeyList>());
      auto& side = *info.groups[0];
      // The escorted person goes in second place, behind the first key, or first when the side is
      // empty; the min keeps the insert position inside the list.
      side.insert(side.begin() + std::min<size_t>(1, side.size()), escort->targetText);
    }
  } else if (kind == BtlInfo::Type::ZDJD) {
    const size_t bar = holder.find(kHolderSeparator);
    // An owner of two names joined by the separator gives sectA and sectB. With no separator,
    // substr up to npos takes the whole text as sectA and sectB stays empty.
    sectA = holder.substr(0, bar);
    sectB = bar == std::string::npos ? std::string() : holder.substr(bar + 1);
  }
}

bool JdHandler::JdStartStory(BtlInfo& /*info*/) {
  BtlCtl* battle = btlCtl.Get();
  BtlStoryTask* story = battle != nullptr ? battle->btlStoryTask.get() : nullptr;
  if (kind != BtlInfo::Type::DiJudian && kind != BtlInfo::Type::ZDJD) return false;
  if (story == nullptr) return false;  // nobody could resume: the default start runs
  const std::string narrator(DialogKeys::kNarrator);
  std::weak_ptr<JdHandler> self = weak_from_this();
  if (kind == BtlInfo::Type::DiJudian) {
    const std::string speaker = SectMgr::GetSectFixedText(sectA);
    GameCtl* ctl = gameCtl.Get();
    auto hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
    story->ShowDialogue(speaker, std::string(kOpeningLine));
    story->ShowDialogue(hero ? hero->unitLabel : std::string(DialogKeys::kSideHero),
                        std::string(kHeroLineStart) + (hero ? hero->unitLabel : std::string()) +
                            std::string(kHeroLineMiddle) + HeroSect() + std::string(kHeroLineEnd));
    auto sect = SectMgr::GetInstanceSect().GetSect(sectA);
    const int power = sect ? sect->GetSectPower() : 0;
    // One value feeds both the quoted text and the stored choice, so the price charged is the one
    // the player was told.
    const int cost = TokenCost(power);
    const bool ads = GameGlobals::adOffered;
    story->ShowDialogue(speaker, Utils::FormatPlaces(kCostFormat, {std::to_string(power), std::to_string(cost),
                                                                   ads ? std::string(kAdNote) : std::string()}));
    // When no advertisement is offered, its label is left empty instead of removed, so leaving
    // keeps index 3 in OnOption.
    auto choice = story->ShowChoice({std::string(kOptions[0]), std::string(kOptions[1]),
                                     ads ? std::string(kOptions[2]) : std::string(), std::string(kOptions[3])});
    startChoice_ = std::make_shared<JdStartChoice>();
    startChoice_->cost = cost;
    startChoice_->handler = self;
    std::shared_ptr<JdStartChoice> answer = startChoice_;
    // The dialog's callback shares ownership of the answer object, while that object holds the
    // handler weakly, so the two do not keep each other alive.
    choice->onChoice = [answer](int index, const ChoiceButtons& buttons) { answer->OnOption(index, buttons); };
  } else if (sectA == HeroSect()) {
    story->ShowDialogue(narrator, sectB + std::string(kContestedOwn), [self] {
      auto jd = self.lock();
      if (!jd) return;
      // The hero's own sect holds the first name, so only the other sect has to be beaten; in the
      // branch below both have to be.
      jd->pendingSects.push_back(jd->sectB);
      jd->Resume();
    });
  } else {
    story->ShowDialogue(narrator, sectA + std::string(kContestedBoth) + sectB + std::string(kContestedEnd), [self] {
      auto jd = self.lock();
      if (!jd) return;
      jd->pendingSects.push_back(jd->sectA);
      jd->pendingSects.push_back(jd->sectB);
      jd->Resume();
    });
  }
  story->ShowInChapterView();
  // True means the start is taken over: the battle goes on only when one of the callbacks or
  // choices above resumes or ends it.
  return true;
}

bool JdHandler::PayTokens(int cost) {
  GameCtl* ctl = gameCtl.Get();
  auto bag = ctl != nullptr ? ctl->GetHeroBag() : nullptr;
  // Taken from the list that holds the stack, and only a take that happened passes.
  if (bag && bag->TakeFoundItem(kTokenItem, cost)) return true;
  Tip(ctl, std::string(kFewTokensTip));
  return false;
}

void JdHandler::PassGuards() {
  // With this false, JdOnUnitKilled skips the settling of a held place, so its owner stays as it
  // was although the battle goes on.
  guardsPresent = false;
  BtlCtl* battle = btlCtl.Get();
  if (battle == nullptr) return;
  if (battle->btlStoryTask) battle->btlStoryTask->CloseChapterView();
  if (battle->allGroup.size() > 2) {
    // The shared pointer is copied out before the erase, which would otherwise drop the list's
    // hold on the group before it can be moved to retiredGroups.
    auto guards = battle->allGroup[2];
    battle->allGroup.erase(battle->allGroup.begin() + 2);
    // Kept until the end: its units still name it as their side.
    if (guards) battle->retiredGroups.push_back(guards);
  }
  battle->Resume();
}

void JdHandler::JdOnHeroFielded(bool /*heroOnly*/) {
  BtlCtl* battle = btlCtl.Get();
  if (kind != BtlInfo::Type::DiJudian || battle == nullptr || battle->allGroup.size() < 2 || !battle->allGroup[1])
    return;
  BtlGroup& side = *battle->allGroup[1];
  // The spawn comes first, since the escort is looked up as the side's second unit; with fewer
  // than two units the task is left unbound.
  side.TrySpawnFromReserve(true, true, nullptr);
  if (auto escort = TaskManager::GetTaskManager().FindSavedTask(kEscortTaskId); escort && side.units.size() > 1)
    escort->SetBtlUnit(side.units[1].Get());
}

void JdHandler::JdOnUnitKilled(BtlUnit* unit) {
  // Kept while it runs: settling drops the controller's hold.
  std::shared_ptr<JdHandler> keep = shared_from_this();
  BtlCtl* battle = btlCtl.Get();
  GameCtl* ctl = gameCtl.Get();
  if (unit == nullptr || battle == nullptr) return;
  if (BtlGroup* side = unit->mGroup.Get(); side != nullptr && side->IsEmpty()) {
    // One entry is struck off for each emptied side, matched by its label. In a contested place
    // with two pending sects, the first side to fall therefore settles nothing.
    auto it = std::find(pendingSects.begin(), pendingSects.end(), side->label);
    if (it != pendingSects.end()) pendingSects.erase(it);
  }
  if (!pendingSects.empty()) return;
  CtyInfo* city = City();
  const std::string heroSect = HeroSect();
  auto settleTask = TaskManager::GetTaskManager().FindSavedTask(kSettleTaskId);
  if (kind == BtlInfo::Type::ZDJD) {
    Tip(ctl, std::string(kContestedSettledTip));
    if (city != nullptr) {
      // The hero's sect stood first in the owner text, so the place becomes its alone: the owner
      // is cut down to that one name.
      if (!heroSect.empty() && city->owner.starts_with(heroSect)) {
        city->owner = heroSect;
      } else {
        if (settleTask) settleTask->Complete(ctl, nullptr);
        // Compared after Complete has run, so if the owner is the hero's sect by then, it is kept;
        // otherwise the place is left without an owner.
        if (city->owner != heroSect) city->owner.clear();
      }
    }
    if (battle->jdHandler.get() == this) battle->jdHandler.reset();
  } else if (kind == BtlInfo::Type::DiJudian && guardsPresent) {
    Tip(ctl, std::string(kHeldSettledTip));
    if (city != nullptr && city->owner != heroSect) {
      // Here the owner is cleared before the task completes, so an owner set during Complete would
      // not be wiped.
      city->owner.clear();
      if (ctl != nullptr && ctl->playerData) ctl->playerData->SetFlagInArray(kHolderSettledFlag);
      if (settleTask) settleTask->Complete(ctl, nullptr);
    }
    // The identity check drops only this handler and leaves another one that may have taken its
    // place.
    if (battle->jdHandler.get() == this) battle->jdHandler.reset();
  }
}

bool JdHandler::JdBlocksLeave() {
  // Only a held place blocks leaving, and only while a fight is pending; before the choice, or
  // after the guards were passed, the list is empty and the player may go.
  if (kind != BtlInfo::Type::DiJudian || pendingSects.empty()) return false;
  Tip(gameCtl.Get(), std::string(kLeaveBlockedTip));
  return true;
}

}  // namespace game
