#pragma once

// The stronghold handler (DiJudian, ZDJD). So far its making and its start, which takes
// nothing over; the stronghold's story, guards and end grow here.

#include "engine/Ref.h"

namespace game {

class BtlCtl;
class BtlInfo;
class BtlUnit;
class GameCtl;

class JdHandler {
 public:
  explicit JdHandler(BtlCtl* ctl);

  void JdPrepareBattle(BtlInfo& /*info*/) {}
  bool JdStartStory(BtlInfo& /*info*/) { return false; }
  // The battle's moments; the stronghold's rules fill them.
  void JdOnHeroFielded(bool /*heroOnly*/) {}
  void JdOnUnitKilled(BtlUnit* /*unit*/) {}
  void JdEndBattle() {}
  // The leave request: true blocks it.
  bool JdBlocksLeave() { return false; }

  // The stronghold still has guards: leaving offers to hold the post.
  bool guardsPresent = true;

  engine::Ref<BtlCtl> btlCtl;
  engine::Ref<GameCtl> gameCtl;
};

}  // namespace game
