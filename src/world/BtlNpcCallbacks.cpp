/*
 * Runs the player's answers to a battle NPC: buying lessons, the same-sect menu with its exam, and
 * the lines of a task offer. Lessons go from Accept through the quantity dialog to Purchase, which
 * the dialog calls back with the chosen count. The exam goes from the menu to a question that
 * carries a copy of that menu, so a refusal can lead back to the talk menu. The battle, its story
 * task and the layouts are looked up when an answer arrives, and a missing one skips its step.
 */
#include "world/BtlNpcCallbacks.h"

#include <set>

#include "battle/BtlCtl.h"
#include "core/DialogBox.h"
#include "core/GameCtl.h"
#include "core/HdslLayout.h"
#include "core/MsgCenter.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "missions/MissionTplBase.h"
#include "skills/Skill.h"
#include "story/BtlStoryTask.h"
#include "story/Task.h"
#include "story/TaskManager.h"

namespace game {

namespace {

void Tip(GameCtl* ctl, const std::string& text) {
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

// A borrowed pointer, null without a controller, battle or story task; the battle keeps ownership.
BtlStoryTask* StoryTaskOf(GameCtl* ctl) {
  BtlCtl* battle = ctl != nullptr ? ctl->btlCtl.Get() : nullptr;
  return battle != nullptr ? battle->btlStoryTask.get() : nullptr;
}

}  // namespace

// ---- Lessons ----------------------------------------------------------------------------

void NpcLessonOffer::Accept(GameCtl* ctl) {
  // Nothing to learn: refuse before the dialog can take any payment.
  if (lessonSkills.empty()) {
    Tip(ctl, std::string(kNothingToTeachTip));
    return;
  }
  if (ctl == nullptr || !ctl->hdslLayout) return;
  // The cost goes to the dialog as one text, key, separator and unit price. The callback holds the
  // offer weakly, so the offer must be owned by a shared_ptr and still be alive when the count
  // comes back; otherwise Purchase does not run.
  ctl->hdslLayout->OpenQuantityDlg(kMostLessons, "", currencyKey + std::string(kCostSeparator) + std::to_string(price),
                                   [self = weak_from_this(), ctl](int count) {
                                     if (auto offer = self.lock()) offer->Purchase(ctl, count);
                                   });
}

std::string NpcLessonOffer::Purchase(GameCtl* ctl, int count) {
  if (lessonSkills.empty() || count < 1) return {};
  std::vector<std::string> names;
  std::set<std::string> seen;
  // Each lesson draws anew, so one skill can come up several times. An entry without a skill uses
  // up its draw and gives nothing.
  for (int i = 0; i < count; ++i) {
    const LessonSkill& lesson =
        lessonSkills[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(lessonSkills.size())))];
    if (!lesson.skill) continue;
    // With multiplier 0.5 and NPC level 3 one lesson gives 0.5 × 1500 = 750.
    lesson.skill->AddExp(LessonExp(expMultiplier, lesson.npcLevel));
    // Draws A, B, A name A and B once each, in the order first drawn, though A gained experience
    // twice.
    if (seen.insert(lesson.skill->GetName()).second) names.push_back(lesson.skill->GetName());
  }
  std::string text;
  for (const std::string& name : names) text += name + std::string(kNameSeparator);
  // The joined names lose their last separator.
  if (!text.empty()) text.resize(text.size() - kNameSeparator.size());
  text += std::string(kLearnedText);
  Tip(ctl, text);
  return text;
}

// ---- Same-sect menu and exam ------------------------------------------------------------

void NpcSameSectMenu::OnChoice(GameCtl* ctl, int index) {
  if (index == 0) {
    MsgCenter::GetInstance().Post(MsgCenter::Type::XW_Open, battleInfo);
  } else if (index == 1) {
    if (std::dynamic_pointer_cast<MissionTplBase>(battleInfo)) Exam(ctl);
  } else if (index == 2) {
    if (showPerson) showPerson(person);
  }
}

void NpcSameSectMenu::Exam(GameCtl* ctl) {
  BtlStoryTask* story = StoryTaskOf(ctl);
  if (heroRank < 6) {
    std::shared_ptr<Task> current = TaskManager::GetTaskManager().GetCurrentTask();
    // The exam question needs both the current task to be the exam's and a story task to show it;
    // failing either, the talk menu opens again below.
    if (current && current->id == kExamTaskName && story != nullptr) {
      story->ShowDialogue(portrait, std::string(kExamLine));
      auto choice = story->ShowChoice({std::string(kExamTakeOption), std::string(kExamLaterOption)});
      auto question = std::make_shared<NpcExamQuestion>();
      question->mission = battleInfo;
      // A copy, because the question outlives this call and needs the menu's openTalkMenu later.
      question->menu = std::make_shared<NpcSameSectMenu>(*this);
      choice->onChoice = [question, ctl](int i, const ChoiceButtons&) { question->OnChoice(ctl, i); };
      // The question now decides what follows, so the talk menu must not open over it.
      return;
    }
    if (story != nullptr) story->ShowDialogue(portrait, std::string(kNoExamLine));
  } else {
    // The first bond sets the counter that spares a high-ranked hero the tip.
    if (ctl != nullptr && ctl->playerData && ctl->playerData->flagY) return;
    Tip(ctl, std::string(kHighRankTip));
  }
  if (openTalkMenu) openTalkMenu();
}

void NpcExamQuestion::OnChoice(GameCtl* ctl, int index) {
  if (index == 1) {
    if (menu && menu->openTalkMenu) menu->openTalkMenu();
    return;
  }
  if (index != 0) return;
  BtlCtl* battle = ctl != nullptr ? ctl->btlCtl.Get() : nullptr;
  auto tpl = std::dynamic_pointer_cast<MissionTplBase>(mission);
  // One unit at most may be on the map. A non-null battle also proves ctl non-null, which the
  // lines inside rely on.
  if (battle != nullptr && battle->allUnits.size() < 2 && tpl) {
    MsgCenter::GetInstance().Post(MsgCenter::Type::Battle_Exam, tpl->BuildOpponentList());
    if (ctl->chapterView) ctl->chapterView->OnTap();
    return;
  }
  Tip(ctl, std::string(kCrowdedTip));
  if (ctl != nullptr && ctl->chapterView) ctl->chapterView->isNcl = true;
}

const std::function<void()>& NpcEmptyAnswer::Shared() {
  // Built at the first call and kept, so the returned reference stays valid for every dialog that
  // uses it.
  static const std::function<void()> answer = [] {};
  return answer;
}

// ---- Task-offer lines -------------------------------------------------------------------

void NpcTaskOfferLines::Accept(GameCtl* /*ctl*/) {
  if (btlCtl) btlCtl->Resume();
  TaskManager::GetTaskManager().AcceptTask(task);
}

void NpcTaskOfferLines::Tell(GameCtl* ctl) {
  // The battle captured with the offer comes first; the controller's current one is the fallback.
  BtlCtl* battle = btlCtl ? btlCtl.Get() : (ctl != nullptr ? ctl->btlCtl.Get() : nullptr);
  if (battle != nullptr && battle->btlStoryTask) battle->btlStoryTask->ShowDialogueSequence(task);
}

void NpcTaskOfferLines::Gift(GameCtl* ctl) {
  std::shared_ptr<Bag> bag = ctl != nullptr ? ctl->GetHeroBag() : nullptr;
  if (bag) bag->AddItemWithTip(ctl, std::string(kGiftItem), 1);
}

void NpcTaskOfferLines::Reward(GameCtl* ctl) {
  // The reward is the gift item plus the capped amount, and each part is skipped on its own when
  // its receiver is missing.
  Gift(ctl);
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTitledTip(std::nullopt, std::string(kRewardTip), true);
  if (ctl != nullptr && ctl->playerData) ctl->playerData->AddStoredInt17Capped(kRewardAmount, true);
}

}  // namespace game
