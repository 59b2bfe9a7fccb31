#pragma once

// The city scene of the market towns: the city's opening, then turn by turn a random choice
// from the pool of the player's option tier. Besides the shared gathering actions it holds a
// feud between two sects (its battle's outcome comes back through FinishEvent), a dispute
// with one sect, a healer, good and bad deeds, training, an exchange and two tolls.
//
//   auto scene = PlotScene76::Create(ctl, city, travelTask);   // the kind's event factory
//
// Nothing is kept between visits: every effect lands in the player record, the hero, the
// bag, the sects and the task rows.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "plots/cities/CityLabels.h"
#include "story/PlotEvent.h"

namespace game {

class PlotScene76 : public PlotEvent {
 public:
  enum class BtlType : int { None = 0, ZDCZ = 1 };

  using PlotEvent::PlotEvent;

  // The scene at the city, in the parent's queue when one is given.
  static std::shared_ptr<PlotScene76> Create(GameCtl* ctl, CityItem* city, const std::shared_ptr<PlotEvent>& parent);

  void FinishEvent(bool won) override;
  void HandleCityAction(const std::string& action, int amount) override;

  // ---- City keys ----
  static constexpr std::string_view Y01 = "扬州";
  static constexpr std::string_view Y02 = "嘉兴";
  static constexpr std::string_view Y03 = "大理";
  static constexpr std::string_view Y04 = "长安";
  static constexpr std::string_view Y05 = "济南";
  static constexpr std::string_view Y06 = "襄阳";
  static constexpr std::string_view Y07 = "金陵";
  static constexpr std::string_view Y08 = "幽州";
  static constexpr std::string_view Y09 = "凉州";

  // ---- Action keys ----
  static constexpr std::string_view A09 = "门派争斗";
  static constexpr std::string_view A10 = "郎中行医";
  static constexpr std::string_view A11 = "门派寻衅";
  static constexpr std::string_view A12 = "富户求助";
  static constexpr std::string_view A13 = "路见不平";
  static constexpr std::string_view A14 = "拾金";
  static constexpr std::string_view A15 = "舍身救人";
  static constexpr std::string_view A16 = "闭门练功";
  // Reached through a city's offer entries only ("遭遇" and the name).
  static constexpr std::string_view A17 = "遭遇税吏";
  static constexpr std::string_view A18 = city_labels::A18;
  static constexpr std::string_view A19 = city_labels::A19;

  // ---- Items ----
  // Training goes faster in these arts.
  static constexpr std::string_view G10 = "青龙心经";
  static constexpr std::string_view G11 = "清风诀";
  // The exchange: what is wanted, four at a time, and what is offered for them.
  static constexpr std::string_view G12 = "甘草";
  static constexpr std::string_view G13 = "当归";
  struct ExchangeRow {
    std::string_view offered;
    std::string_view wanted;
  };
  static constexpr std::array<ExchangeRow, 4> kExchanges = {{
      {"灵芝", G12},
      {"何首乌", G13},
      {"雪莲", G12},
      {"鹿茸", G13},
  }};
  static constexpr int kExchangeCount = 4;
  // The gift that settles a dispute.
  static constexpr std::string_view G18 = "玉镯";

  // ---- Fixed texts the tests and the feud's end read ----
  static constexpr std::string_view kSideA = "甲方";
  static constexpr std::string_view kSideB = "乙方";
  static constexpr std::string_view kSideBoth = "双方";
  static constexpr std::string_view kFeudLine = "{0}与{1}两派弟子当街争斗，胜者可得{2}。";
  static constexpr std::string_view kFeudPrefix = "助";
  static constexpr std::string_view kFeudBoth = "两派一并教训";
  static constexpr std::string_view kFeudWonLine = "你助{0}击退了{1}，{0}声势大振，你也得了{2}的名头。";
  static constexpr std::string_view kFeudBothLine = "{0}与{1}皆败在你手下，威名{2}；你收下了{3}。";
  static constexpr std::string_view kFeudLostLine = "两派的人太多了，只好先退一步。";
  static constexpr std::string_view kGiftMissingTip = "身上没有玉镯，拿不出赔礼。";
  static constexpr std::string_view kWantMissingG12 = "甘草不够四份。";
  static constexpr std::string_view kWantMissingG13 = "当归不够四份。";
  static constexpr std::string_view kExchangedTip = "换得 ";
  static constexpr std::string_view kTrainLine = "功力精进：";
  static constexpr std::string_view kHealCostLine = "你运功替人疗伤，耗去{0}点气血，功德{1}。";
  static constexpr std::string_view kHealRefusedLine = "你伤势未愈，有心无力。";

  // The feud of the running battle, set when it starts and read once at its end.
  BtlType feudBattleType = BtlType::None;
  // Item, amount separator, count.
  std::string feudReward;
  // Side marker, sect A, sect B.
  std::array<std::string, 3> feudSides;

 private:
  void Feud();
  void Healer();
  void Dispute();
  void Deed12();
  void Deed13();
  void Deed14();
  void Deed15();
  void Training();
  void Exchange();
  void Toll(int amount, int perHead, bool higher);
};

}  // namespace game
