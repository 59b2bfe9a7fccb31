#pragma once

// Builds the task of a battle NPC from an id text ("id" or "id-kind" with the marker) and
// runs the offer of the one special task, whose partner is the NPC's paired person.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/DialogRequestBase.h"
#include "engine/Ref.h"

namespace game {

class BtlNpc;
class GameCtl;
class Task;

class NpcTaskBuilder {
 public:
  static constexpr std::string_view kKindMarker = "-";
  static constexpr char kKindSeparator = '-';
  static constexpr std::string_view kSpecialId = "寻访故人";
  // Each name's partner is the other name of its pair.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kPairs = {
      {{"yl_xiao", "yl_yan"}, {"wx_han", "wx_mei"}, {"qc_lin", "qc_shen"}}};
  static constexpr std::string_view kOfferFormat = "我与{0}（{1}）失散多年，你可愿替我寻访？";
  static constexpr std::string_view kDeclineOption = "无暇分身";
  static constexpr std::string_view kAcceptOption = "愿意效劳";
  static constexpr std::string_view kDeclineLine = "在下另有要事。";
  static constexpr std::string_view kAcceptLine = "包在我身上。";
  static constexpr std::string_view kRewardText = "银两+500";
  static constexpr std::string_view kObjectiveFormat = "前往{0}寻找{1}";

  static std::shared_ptr<NpcTaskBuilder> Create(BtlNpc* npc, GameCtl* ctl);
  // The partner's id for an NPC name of the pairs; empty for any other name.
  static std::string PartnerOf(std::string_view name);

  std::shared_ptr<Task> OfferTask(const std::string& text, int ignored = 0);
  // The answer to the special offer: 1 accepts through the hero's line, 0 declines.
  void OnSpecialChoice(int index);

  engine::Ref<BtlNpc> npc;
  engine::Ref<GameCtl> gameCtl;
  std::string npcName;
  std::string imagePath;
  std::shared_ptr<Task> task;

 private:
  std::string partnerId_;
  std::string partnerSect_;
  OnDailogClickDlg acceptClick_;
  std::weak_ptr<NpcTaskBuilder> self_;
};

}  // namespace game
