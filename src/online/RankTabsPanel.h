#pragma once

// The tabs of the online contests (the main controller's hdLayout): the duel board and the
// arena champion, with two tabs that only tell a tip.

#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace game {

class ArenaChampionPanel;
class CumulativeRankPanel;

class RankTabsPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(RankTabsPanel)

  static constexpr std::string_view kShopTip = "商店即将开放";

  static RankTabsPanel* Build(engine::Object* parent, GameCtl* ctl, const std::string& name = "RankTabsPanel");
  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  // btnLJ: the click sound, then the duel board.
  void OpenCumulative();
  // btnLZTZ: the arena champion screen (lzLayout), which asks the arena for its champion.
  void OpenArena();
  // btnHZ: the floor challenge (the main controller's mjLayout), in place of this panel.
  void OpenFloorChallenge();

  engine::Ref<CumulativeRankPanel> ljLayout;
  engine::Ref<ArenaChampionPanel> lzLayout;
  engine::Ref<engine::Button> btnLJ, btnLZTZ, btnHZ, btnSHD;

 private:
  bool bound_ = false;
};

}  // namespace game
