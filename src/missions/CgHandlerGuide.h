#pragma once

// The guided tower battle: days stop, one enemy group joins, and an opening line shows
// while the battle already runs; the hero's health is locked for the lesson.

#include <string_view>

#include "missions/CgHandler.h"

namespace game {

class CgHandlerGuide : public CgHandler {
 public:
  // The enemy group's spec, the opening line, and the scene names the battle expects.
  static constexpr std::string_view kEnemySpec = "tpl_木人_dizi|2";
  static constexpr std::string_view kSpeaker = "教头";
  static constexpr std::string_view kOpeningLine = "点击地上的光圈移动，靠近木人后发起攻击。";
  static constexpr std::string_view kAnchorName = "guideAnchor";
  static constexpr std::string_view kMarkerNames[3] = {"marker1", "marker2", "marker3"};
  static constexpr std::string_view kPointName = "guidePoint";

  using CgHandler::CgHandler;

  void PrepareBattle(BtlInfo& info) override;
  // Answers false: the default start runs too.
  bool OnCgBattleStart(BtlInfo& info) override;
  // The opening line was clicked: the battle resumes and the first marker shows.
  void OnGuideDialogueDone();
};

}  // namespace game
