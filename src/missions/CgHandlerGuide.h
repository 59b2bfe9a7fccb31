#pragma once

// The guided tower battle: days stop, one enemy group joins, and an opening line shows
// while the battle already runs; the hero's health is locked for the lesson. Once the line
// is clicked the first marker shows; the next new round brings the enemy's second unit onto
// the guide point (once); its fall swaps the markers and ends the lesson. It gives no experience or drops
// (its kill hook replaces the default) and fields nothing else by itself.

#include <string_view>

#include "battle/BtlScenarioLink.h"
#include "missions/CgHandler.h"

namespace game {

class CgHandlerGuide : public CgHandler {
 public:
  // The enemy group's spec, the opening line, and the scene names the battle expects.
  static constexpr std::string_view kEnemySpec = "tpl_木人_dizi|2";
  static constexpr std::string_view kSpeaker = "教头";
  static constexpr std::string_view kOpeningLine = "点击地上的光圈移动，靠近木人后发起攻击。";
  static constexpr std::string_view kAnchorName = BtlScenarioLink::kGuideAnchorChild;
  static constexpr const auto& kMarkerNames = BtlScenarioLink::kGuideMarkerChildren;
  static constexpr std::string_view kPointName = "guidePoint";

  using CgHandler::CgHandler;

  void PrepareBattle(BtlInfo& info) override;
  // Answers false: the default start runs too.
  bool OnCgBattleStart(BtlInfo& info) override;
  // Only at step 1: the second marker, and the enemy's next unit on the guide point.
  void OnCgNewRound() override;
  bool DeployCgRound(bool /*flag*/) override { return false; }
  void OnCgUnitFielded(BtlUnit* /*unit*/) override {}
  // An enemy fell: the third marker replaces the second, and the lesson is over: its side
  // keeps no one in reserve, and the battle ends as a won one does.
  void OnCgUnitKilled(BtlUnit* unit) override;
  // Unlocks the hero's health and lets the days run.
  bool OnCgBattleEnd() override;
  bool CgBlocksLeave() override { return false; }
  // The opening line was clicked: the battle resumes and the first marker shows.
  void OnGuideDialogueDone();
  // The anchor's marker child of that index (0 to 2), or null.
  engine::Object* Marker(int index) const;
};

}  // namespace game
