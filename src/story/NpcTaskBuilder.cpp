/*
 * Makes a battle NPC's task from a text and, when the id is kSpecialId, offers the search for the
 * NPC's paired person through the battle's story task. OfferTask makes the task once and keeps it;
 * the hero's answer comes back to OnSpecialChoice, and the search is accepted only when the hero's
 * reply line is clicked. MeetPartner completes a held search. Create leaves npcName and imagePath
 * empty, so both have to be set before the first OfferTask.
 */
#include "story/NpcTaskBuilder.h"

#include "battle/BtlCtl.h"
#include "battle/BtlNpc.h"
#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/Utils.h"
#include "data/UnitData.h"
#include "story/BtlStoryTask.h"
#include "story/Task.h"
#include "story/TaskManager.h"
#include "world/PersonFactory.h"

namespace game {

namespace {

BtlStoryTask* StoryTaskOf(GameCtl* ctl) {
  BtlCtl* battle = ctl != nullptr ? ctl->btlCtl.Get() : nullptr;
  return battle != nullptr ? battle->btlStoryTask.get() : nullptr;
}

}  // namespace

std::shared_ptr<NpcTaskBuilder> NpcTaskBuilder::Create(BtlNpc* npc, GameCtl* ctl) {
  auto builder = std::make_shared<NpcTaskBuilder>();
  builder->npc = npc;
  builder->gameCtl = ctl;
  builder->self_ = builder;
  return builder;
}

std::string NpcTaskBuilder::PartnerOf(std::string_view name) {
  for (const auto& [a, b] : kPairs) {
    if (name == a) return std::string(b);
    if (name == b) return std::string(a);
  }
  return {};
}

// The first call reads the text and makes the task; later calls ignore the text, queue the offer
// again and return the same task. An ordinary task queues nothing on its first call.
std::shared_ptr<Task> NpcTaskBuilder::OfferTask(const std::string& text, int /*ignored*/) {
  BtlStoryTask* story = StoryTaskOf(gameCtl.Get());
  if (task) {
    // The special task's record carries no description to offer: its own offer repeats.
    if (task->id == kSpecialId && !partnerId_.empty()) {
      QueueSpecialOffer();
    } else if (story != nullptr) {
      story->ShowDialogueSequence(task);
    }
    return task;
  }
  task = Task::CreateTask();
  if (text.find(kKindMarker) != std::string::npos) {
    // For "a-b-c" cut is 1 and next is 3, so the id is "a" and the kind is the 3 - 1 - 1 = 1
    // character "b". For "a-b" there is no second separator and the kind runs to the end.
    const size_t cut = text.find(kKindSeparator);
    task->id = text.substr(0, cut);
    const size_t next = text.find(kKindSeparator, cut + 1);
    task->kind = text.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);
  } else {
    task->id = text;
  }
  task->SetNpc(npc.Get());
  task->giverImage = imagePath;
  if (task->id != kSpecialId) return task;

  partnerId_ = PartnerOf(npcName);
  // Without a paired name there is no partner to look for: no offer.
  if (partnerId_.empty()) return task;
  std::shared_ptr<UnitData> partner = PersonFactory::GetPersonFactory().MakePerson(partnerId_, "", 0, -1);
  if (!partner) {
    partnerId_.clear();
    return task;
  }
  partnerSect_ = partner->menPai;
  QueueSpecialOffer();
  return task;
}

void NpcTaskBuilder::QueueSpecialOffer() {
  BtlStoryTask* story = StoryTaskOf(gameCtl.Get());
  if (story == nullptr) return;
  if (TaskManager::GetTaskManager().HasTask(kSpecialId)) {
    story->ShowDialogue(imagePath, std::string(kWaitingLine));
    return;
  }
  const std::string shown = PersonFactory::ShownName(partnerId_);
  story->ShowDialogue(imagePath, partnerSect_.empty() ? Utils::FormatPlaces(kOfferNoSectFormat, {shown})
                                                      : Utils::FormatPlaces(kOfferFormat, {shown, partnerSect_}));
  // The order of the options fixes the indexes that OnSpecialChoice tests: 0 declines, 1 accepts.
  auto choice = story->ShowChoice({std::string(kDeclineOption), std::string(kAcceptOption)});
  // The queued step holds the builder weakly: a choice answered after the builder is gone does
  // nothing.
  std::weak_ptr<NpcTaskBuilder> self = self_;
  choice->onChoice = [self](int index, const ChoiceButtons&) {
    if (auto builder = self.lock()) builder->OnSpecialChoice(index);
  };
}

// Needs nothing but the partner's id, since the sect is looked up again here. The same id goes
// into targetText, which MeetPartner compares with the name it is given.
void NpcTaskBuilder::FillSearch(Task& search, const std::string& partnerId) {
  std::shared_ptr<UnitData> partner = PersonFactory::GetPersonFactory().MakePerson(partnerId, "", 0, -1);
  const std::string sect = partner ? partner->menPai : std::string();
  search.isDefinition = false;
  search.id = std::string(kSpecialId);
  search.savedKey = TaskManager::GetTaskManager().ToTaskListKey(kSpecialId);
  search.personId = partnerId;
  search.rewardTexts = {std::string(kRewardText)};
  search.kind = sect;
  search.targetText = partnerId;
  const std::string shown = PersonFactory::ShownName(partnerId);
  search.objectiveText = sect.empty() ? Utils::FormatPlaces(kObjectiveNoSectFormat, {shown})
                                      : Utils::FormatPlaces(kObjectiveFormat, {sect, shown});
  search.desc = search.objectiveText;
}

bool NpcTaskBuilder::MeetPartner(GameCtl* ctl, const std::string& name) {
  auto held = TaskManager::GetTaskManager().FindSavedTask(kSpecialId);
  if (!held || name.empty() || held->targetText != name) return false;
  held->Complete(ctl, nullptr);
  return true;
}

void NpcTaskBuilder::OnSpecialChoice(int index) {
  BtlStoryTask* story = StoryTaskOf(gameCtl.Get());
  if (story == nullptr) return;
  const std::string hero(DialogKeys::kSideHero);
  if (index == 0) {
    story->ShowDialogue(hero, std::string(kDeclineLine));
    return;
  }
  if (index != 1) return;
  // Choosing to accept only queues the hero's line; the task is taken in this callback, when that
  // line is clicked. It is built once and reused by repeated offers.
  if (!acceptClick_) {
    std::weak_ptr<NpcTaskBuilder> self = self_;
    acceptClick_ = [self] {
      auto builder = self.lock();
      // One search at a time: a second tap of the line takes nothing more.
      if (!builder || TaskManager::GetTaskManager().HasTask(kSpecialId)) return;
      if (builder->gameCtl && builder->gameCtl->btlCtl) builder->gameCtl->btlCtl->Resume();
      auto accepted = Task::CreateTask();
      FillSearch(*accepted, builder->partnerId_);
      TaskManager::GetTaskManager().AcceptTask(accepted);
    };
  }
  story->ShowDialogue(hero, std::string(kAcceptLine), acceptClick_);
}

}  // namespace game
