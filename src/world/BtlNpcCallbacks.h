#pragma once

// What the menus and lines of a battle NPC run when the player answers: the lesson
// purchase, the same-sect menu, the exam question and the task-offer lines. Each record
// holds what its menu captured when it opened.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemIds.h"
#include "engine/Ref.h"
#include "story/TaskManager.h"

namespace game {

class BtlCtl;
class BtlInfo;
class BtlNpc;
class GameCtl;
class Skill;
class Task;
class UnitData;

// A skill of the player that the NPC also knows, with the NPC's level of it.
struct LessonSkill {
  std::shared_ptr<Skill> skill;
  int npcLevel = 0;
};

class NpcLessonOffer : public std::enable_shared_from_this<NpcLessonOffer> {
 public:
  static constexpr int kMostLessons = 50;
  static constexpr std::string_view kCostSeparator = "_";
  static constexpr std::string_view kNameSeparator = "、";
  static constexpr std::string_view kLearnedText = "的修为有所精进";
  static constexpr std::string_view kNothingToTeachTip = "对方没有可以传授的武学";

  // The first answer of the lesson question: the quantity dialog, which charges count ×
  // price and then buys the lessons. Without lesson skills a tip and nothing paid.
  void Accept(GameCtl* ctl);
  // The experience one lesson gives, truncated.
  static int LessonExp(float multiplier, int npcLevel) {
    return static_cast<int>(multiplier * static_cast<float>(npcLevel * 500));
  }
  // count lessons, each to a random lesson skill; returns the tip text.
  std::string Purchase(GameCtl* ctl, int count);

  engine::Ref<BtlNpc> npc;
  std::vector<LessonSkill> lessonSkills;
  std::string currencyKey;
  int price = 0;
  float expMultiplier = 0.0f;
};

class NpcSameSectMenu {
 public:
  // The current task is a main-line one: the exam is the chain's call home to the sect's
  // head, which the chain gives once for each rank the exam raises.
  static constexpr std::string_view kExamTaskName = TaskManager::kIds[6];
  static constexpr std::string_view kExamLine = "想参加考核？先想清楚。";
  static constexpr std::string_view kNoExamLine = "你还没有接下考核的任务。";
  static constexpr std::string_view kExamTakeOption = "参加考核";
  static constexpr std::string_view kExamLaterOption = "改日再来";
  static constexpr std::string_view kHighRankTip = "你已无需再参加考核";

  // 0 the sect's shop, 1 the exam, 2 the NPC's person; anything else closes.
  void OnChoice(GameCtl* ctl, int index);
  void Exam(GameCtl* ctl);

  engine::Ref<BtlNpc> npc;
  // The NPC's talk menu, opened again after an answer.
  std::function<void()> openTalkMenu;
  // Shows the NPC's person in the second unit view.
  std::function<void(const std::shared_ptr<UnitData>&)> showPerson;
  std::shared_ptr<BtlInfo> battleInfo;
  std::shared_ptr<UnitData> person;
  std::string portrait;
  int heroRank = 0;
};

class NpcExamQuestion {
 public:
  static constexpr std::string_view kCrowdedTip = "场上还有旁人，无法开始考核";

  // 0 takes the exam when nobody else is on the battle map; 1 back to the talk menu.
  void OnChoice(GameCtl* ctl, int index);

  std::shared_ptr<BtlInfo> mission;
  std::shared_ptr<NpcSameSectMenu> menu;
};

// The second answer of the lesson question and of the NPC's two other confirmations: one
// answer shared by all three, which does nothing and lets the dialog close.
struct NpcEmptyAnswer {
  static const std::function<void()>& Shared();
};

class NpcTaskOfferLines {
 public:
  // A real consumable of the catalogue (an id no catalogue knows would become a skill book).
  static constexpr std::string_view kGiftItem = ItemIds::Cons(19);
  static constexpr std::string_view kRewardTip = "多谢相助，这点心意请收下。";
  static constexpr int kRewardAmount = 5000;

  void Accept(GameCtl* ctl);
  void Tell(GameCtl* ctl);
  void Gift(GameCtl* ctl);
  void Reward(GameCtl* ctl);

  engine::Ref<BtlCtl> btlCtl;
  std::shared_ptr<Task> task;
};

}  // namespace game
