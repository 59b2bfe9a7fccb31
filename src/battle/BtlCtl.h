#pragma once

// The battle controller: the battle's sides, its units, the round counter and the
// sect-effect record. So far the state the skills and status effects read and the start
// of a battle; set-up from a battle description, the turn loop, messages and the end of
// a battle grow here.

#include <memory>
#include <string>
#include <vector>

#include "core/CtlBase.h"
#include "engine/Ref.h"

namespace game {

class BtlGroup;
class BtlInfo;
class BtlNpc;
class BtlStoryTask;
class BtlUIHandle;
class BtlUnit;
class MpEftItem;

class BtlCtl : public CtlBase {
 public:
  // Shared switch of battle animation (moving views, hit pictures). Off: every step of an
  // attack happens at once.
  static inline bool animationOn = true;

  // The current round, from 1.
  int round = 1;
  std::vector<std::shared_ptr<BtlGroup>> allGroup;
  // Every unit of the battle, dead ones included, in the order they entered.
  std::vector<engine::Ref<BtlUnit>> allUnits;
  engine::Ref<BtlUnit> mHero;
  // The battle's sect-effect record; null when the battle has none.
  std::shared_ptr<MpEftItem> mpEftItem;
  // The battle's description (its place name is read); null between battles.
  std::shared_ptr<BtlInfo> mInfo;
  // The hero's operation panel, made once by the main controller's set-up.
  std::shared_ptr<BtlUIHandle> btlUIHandle;
  // The battle's story task, made by the main controller's set-up.
  std::shared_ptr<BtlStoryTask> btlStoryTask;
  // The NPCs on the battle map (BtlNpc::Remove takes one off).
  std::vector<engine::Ref<BtlNpc>> npcs;
  // The battle is a WeiBu one: units get no starting kit, only an empty bag. Stands in for
  // the battle description's kind until that description is read here.
  bool isWeiBu = false;
  // Names of the moves shown for the player's unit in this battle.
  std::vector<std::string> shownMoveNames;

  // Floating texts over the hero.
  static constexpr const char* kSkillLevelUpText = "招式精进：";
  static constexpr const char* kUnitLevelUpText = "等级提升";

  // A new battle: a fresh clock-seeded shared random source and round 1.
  void StartBattle();
  // Ends the battle once: back to a normal battle type, the story and team messages, and
  // the return to the chapter.
  void EndBattle();
  // Level-up texts over the hero; the turn and panel messages are taken by the battle's
  // turn loop and operation panel.
  void OnCtlMessage(MsgCenter::Type type, const std::any& payload) override;
  bool IsBattleEnded() const { return ended_; }

  // A new side of the battle.
  BtlGroup* AddGroup(const std::string& name);
  // Enters a unit into the battle on a side.
  void AddUnit(BtlUnit* unit, BtlGroup* group);
  // The units with a record (active), in list order.
  std::vector<BtlUnit*> ActiveUnits() const;

 private:
  bool ended_ = false;
};

}  // namespace game
