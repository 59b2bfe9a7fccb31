#pragma once

// The city scene of the mountain towns: the city's opening, then turn by turn a random choice
// from the pool of the player's option tier. Besides the shared gathering actions it holds
// fight-or-flee encounters, an offering, a gamble, a find, a rest, a deed, the travelling
// merchant, an offer tied to a rewarded advertisement and a passer-by's gift.
//
//   auto scene = PlotScene78::Create(ctl, city, travelTask);   // the kind's event factory
//
// Its battles are plain city battles: their outcome only reaches the shared FinishEvent.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "story/PlotEvent.h"

namespace game {

class PlotScene78 : public PlotEvent {
 public:
  using PlotEvent::PlotEvent;

  // The scene at the city, in the parent's queue when one is given.
  static std::shared_ptr<PlotScene78> Create(GameCtl* ctl, CityItem* city, const std::shared_ptr<PlotEvent>& parent);

  void HandleCityAction(const std::string& action, int amount) override;

  // ---- City keys ----
  static constexpr std::string_view Y18 = "杭州";
  static constexpr std::string_view Y19 = "桂林";
  static constexpr std::string_view Y20 = "兰州";
  static constexpr std::string_view Y21 = "大同";
  static constexpr std::string_view Y22 = "开封";
  static constexpr std::string_view Y23 = "岳阳";
  static constexpr std::string_view Y24 = "荆州";
  static constexpr std::string_view Y25 = "江陵";

  // ---- Action keys ----
  static constexpr std::string_view A46 = "山神庙";
  static constexpr std::string_view A47 = "寻幽探秘";
  static constexpr std::string_view A48 = "客栈歇息";
  static constexpr std::string_view A49 = "扶危济困";
  static constexpr std::string_view A50 = "时运难测";
  // Reached through a city's offer entries only ("遭遇" and the name).
  static constexpr std::string_view A51 = "遭遇仇家";
  static constexpr std::string_view A52 = "遭遇魔教";
  static constexpr std::string_view A53 = "遭遇乱兵";
  static constexpr std::string_view A54 = "遭遇倭寇";
  static constexpr std::string_view A55 = "遭遇杀手";
  static constexpr std::string_view A56 = "遭遇货郎";
  static constexpr std::string_view A57 = "遭遇掌柜";

  // The finds go better in these arts.
  static constexpr std::string_view G19 = "混天诀";
  static constexpr std::string_view G20 = "飘云身法";

  // ---- Fixed texts the tests read ----
  // Fleeing or fighting an encounter.
  static constexpr std::string_view O2 = PlotEvent::kAmbushEscape;
  static constexpr std::string_view O3 = PlotEvent::kAmbushFight;
  static constexpr std::string_view kOfferingMissingTip = "身上没有可供奉的美酒。";
  static constexpr std::string_view kOfferingConfirm = "献上300体力？";
  static constexpr std::string_view kRestLine = "你在客栈歇了一夜，气血恢复{0}。";
  static constexpr std::string_view kAdRewardTip = "获得宝石 ×";
  // A57's number of gems is drawn from the first up to, not including, the second.
  static constexpr std::string_view kAdLowText = "5";
  static constexpr std::string_view kAdHighText = "16";
  // The advertisement must have run longer than this since the offer was taken.
  static constexpr double kAdWatchMillis = 3000;

  // An encounter: its key, the line after the count, and its rank-and-file enemy.
  struct EncounterRow {
    std::string_view action;
    std::string_view line;
    std::string_view enemy;
  };
  static const std::array<EncounterRow, 6>& Encounters();

 private:
  void Encounter(const EncounterRow& row, int amount);
  void Offering();
  void Gamble();
  void Find();
  void Rest();
  void Deed();
  void Merchant();
  void AdOffer();
  void Gift();
};

}  // namespace game
