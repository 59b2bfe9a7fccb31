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
      {{"np01", "np04"}, {"np03", "np06"}, {"np02", "np05"}}};
  static constexpr std::string_view kOfferFormat = "我与{0}（{1}）失散多年，你可愿替我寻访？";
  // The same for a partner of no sect.
  static constexpr std::string_view kOfferNoSectFormat = "我与{0}失散多年，你可愿替我寻访？";
  // Said again to a hero who already looks for the partner.
  static constexpr std::string_view kWaitingLine = "有劳少侠了，若见到故人，替我问声好。";
  static constexpr std::string_view kDeclineOption = "无暇分身";
  static constexpr std::string_view kAcceptOption = "愿意效劳";
  static constexpr std::string_view kDeclineLine = "在下另有要事。";
  static constexpr std::string_view kAcceptLine = "包在我身上。";
  static constexpr std::string_view kRewardText = "银两+500";
  static constexpr std::string_view kObjectiveFormat = "前往{0}寻找{1}";
  static constexpr std::string_view kObjectiveNoSectFormat = "四处打听{0}的下落";
  // What the partner says when the hero who looks for it finds it.
  static constexpr std::string_view kFoundLine = "故人还记得我？多谢少侠带来音信！";

  static std::shared_ptr<NpcTaskBuilder> Create(BtlNpc* npc, GameCtl* ctl);
  // The partner's id for an NPC name of the pairs; empty for any other name.
  static std::string PartnerOf(std::string_view name);

  std::shared_ptr<Task> OfferTask(const std::string& text, int ignored = 0);
  // The partner found: a held search for the person of this name is completed (true).
  static bool MeetPartner(GameCtl* ctl, const std::string& name);
  // Fills the search for the partner: its key, reward, place, the person and the goal. A
  // saved search keeps the partner as its person and is filled again on loading.
  static void FillSearch(Task& search, const std::string& partnerId);
  // The answer to the special offer: 1 accepts through the hero's line, 0 declines.
  void OnSpecialChoice(int index);

  engine::Ref<BtlNpc> npc;
  engine::Ref<GameCtl> gameCtl;
  std::string npcName;
  std::string imagePath;
  std::shared_ptr<Task> task;

 private:
  void QueueSpecialOffer();
  std::string partnerId_;
  std::string partnerSect_;
  OnDailogClickDlg acceptClick_;
  std::weak_ptr<NpcTaskBuilder> self_;
};

}  // namespace game
