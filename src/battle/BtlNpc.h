#pragma once

// A battle NPC: a person standing on the battle map of a place whom the hero can talk to
// once near: it greets, says its line, gives tasks, teaches, duels, joins or leaves the
// hero's sect, opens a bond, and opens the gift and unit screens for itself. Its lines and
// menus go through the battle's story task and show in the chapter view.
//
//   npc->InitFromText("gb02|line_wine|寻酒");  // person, line key, task key
//   npc->OnNpcClick();                         // the NPC's button
//
// The talking (menus, lessons, sect moves, bonds) lives in BtlNpcTalk.cpp.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class BtlCtl;
class BtlInfo;
class GameCtl;
class NpcTaskBuilder;
class Skill;
class Task;
class UnitData;

class BtlNpc : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(BtlNpc)

  // ---- Fixed texts ----
  static constexpr std::string_view kBadgeChild = "badge";
  static constexpr std::string_view kBadgePicture = "npc_badge";
  static constexpr std::string_view kSpecialBadgePicture = "npc_badge_special";
  // The child whose button runs the click: the same name as on map points.
  static constexpr std::string_view kBuildingChild = "building";
  static constexpr std::string_view kClickSound = "click";
  static constexpr std::string_view kTextSeparator = "|";
  // An NPC whose id holds this text stands for a sect's duty post (menu E).
  static constexpr std::string_view kDutyMark = "zhishi";
  static constexpr std::string_view kDutyPicture = "npc_duty";
  // The holder of a task of this key stirs up a feud between sects; it gives the next
  // task of the chain in its place.
  static constexpr std::string_view kSectFeudKey = "江湖传闻";
  // The special NPCs' three task keys.
  static constexpr std::string_view kSpecialTaskKeys[3] = {"寻酒", "寻剑", "寻书"};
  // The townsfolk who stand on a town's battle map, each with its word and the task it may
  // give: the six persons who only have a name. Three of them seek an old friend (the
  // task builder's special task, partners paired there).
  static constexpr std::array<std::string_view, 6> kTownsfolk = {"np01|line_rumor|寻访故人",  "np02|line_tea|送信",
                                                                 "np03|line_fisher|寻访故人", "np04|line_luck|寻访故人",
                                                                 "np05|line_road|寻药",       "np06|line_spy|寻访故人"};
  static constexpr float kBadgeSeconds = 0.5f;
  // The rank of a sect's head: such a person shows the head menu.
  static constexpr int kHeadRank = 7;
  // What an NPC carrying a battle description says before its head menu.
  static constexpr std::string_view kDutyLine = "门中事务繁多，有什么需要尽管吩咐。";
  static constexpr std::string_view kHeadLineA = "你来了，门中近来可还安稳？";
  static constexpr std::string_view kHeadLineB = "来得正好，本座有话问你。";

  // ---- Fields, in order ----
  engine::Ref<engine::Image> badgeImage;
  engine::Ref<BtlCtl> btlCtl;
  std::string npcName;
  std::shared_ptr<Task> mTask;
  std::shared_ptr<BtlInfo> btlInfo;
  std::string lineKey;
  std::string taskKey;
  bool isSpecial = false;
  engine::Ref<engine::Text> textName;
  int talkRoll = 0;
  // The hero's skills this NPC can teach, each with its teach level set; built once.
  std::vector<std::shared_ptr<Skill>> teachSkills;
  std::string imgPath;
  std::shared_ptr<UnitData> mUnit;
  bool isNear = false;

  // The badge hidden, the special draw (with the switch on), the badge picture, the button.
  void Awake() override;

  // "name" or "name|lineKey[|taskKey]": the person, its rank title and picture.
  void InitFromText(const std::string& text);
  // The task of the key (the held one again, when there is one); a feud key gives the next
  // task of the chain instead. Returns the held task.
  std::shared_ptr<Task> GiveTask(const std::string& key, int mode, int noOffer);
  // Off the controller's npcs list, and the object destroyed.
  void RemoveNpc();
  // The hero is within reach: the badge grows (or shrinks) over half a second.
  void SetActive(bool near);
  // The NPC's anchored place on the map (its object's position, read once).
  engine::Vec2 GetMapPosition();
  void OnNpcClick();

  // The task of a key from its template (NpcTaskTemplates), null for an empty key; a key
  // without a template gives the bare task. mode sizes the sized templates (2, 1, 0);
  // noOffer 1 rebuilds a saved task: no lines, no offer, nothing accepted.
  static std::shared_ptr<Task> BuildTask(BtlCtl* ctl, const std::string& key, UnitData* giverUnit,
                                         const std::string* image, int mode, int noOffer);

  // ---- Talking (BtlNpcTalk.cpp) ----
  // Menu E (a duty post), F (another sect) or G (the hero's sect).
  void ShowHeadMenu();
  // The line of a key of the line table; nothing for any other key.
  void SayLine(const std::string& key);
  // The line of a key, or none.
  static std::string_view LineFor(std::string_view key);
  static constexpr int kLineKeyCount = 34;
  void Greet();
  void AskForTask();
  void StartDuel();
  void OfferLessons();
  // The checks before a recruit; the confirmation when they pass.
  void AskRecruit();
  void AskDismiss();
  void RecruitNpc();
  void DismissNpc();
  void RunBondEvent();
  void CompleteBond();
  void CompleteFirstBond();

  // The lesson's price and factor for the person and the player unit.
  static int LessonPrice(const UnitData& person, const UnitData& player);
  static float LessonFactor(const UnitData& person);
  // The resource a lesson is paid in, by the person's school text.
  static std::string_view LessonResource(const UnitData& person);
  // What a recruit needs of the leader value: grade × 18 above grade 4, else nothing.
  static int RecruitLeaderNeed(int grade) { return grade > 4 ? grade * 18 : 0; }

  // The menus' entries; the last of each menu is Leave.
  enum class Entry { AskTask, Duel, Lessons, Bond, Gifts, Recruit, Dismiss, UnitScreen, Duty, Exam, Leave };
  // The entries of the menu shown for the person now (A to G).
  std::vector<Entry> MenuEntries(bool head) const;
  void RunEntry(Entry entry);

 private:
  GameCtl* MainCtl() const;
  std::shared_ptr<UnitData> Hero() const;
  bool OfHeroSect() const;
  bool IsDutyPost() const;
  void ShowMenu(const std::vector<Entry>& entries);
  void ShowChapter();
  void Say(const std::string& text);
  void HeroSays(const std::string& text);
  void Tip(const std::string& text);
  void BuildTeachSkills();
  void GiveBondRewards(bool first);

  // Makes and offers the tasks of the task builder's own id (the search for a partner).
  std::shared_ptr<NpcTaskBuilder> taskBuilder_;
  bool teachBuilt_ = false;
  bool placeRead_ = false;
  engine::Vec2 place_{};
};

}  // namespace game
