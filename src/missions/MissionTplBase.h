#pragma once

// A sect's home as a battle description. So far the slot it adds to the description's
// four and the titles of the sect ranks; the homes' occupants, teachings and opponents
// grow here.

#include <initializer_list>
#include <string>
#include <string_view>

#include "missions/BtlInfo.h"

namespace game {

class MissionTplBase : public BtlInfo {
 public:
  using BtlInfo::BtlInfo;

  // ---- Titles of the sect ranks; a title of one name reads the same at every home ----
  static constexpr std::string_view kTitleT0 = kGenericSuffix;
  static constexpr std::string_view kTitleT0c = "杂役弟子";
  static constexpr std::string_view kTitleT1 = "记名弟子";
  static constexpr std::string_view kTitleT2 = "内门弟子";
  static constexpr std::string_view kTitleT2b = "亲传弟子";
  static constexpr std::string_view kTitleT3 = "执事";
  static constexpr std::string_view kTitleT4 = "长老";
  static constexpr std::string_view kTitleT4b = "护法";
  static constexpr std::string_view kTitleT4l = "堂主";
  static constexpr std::string_view kTitleT5b = "太上长老";
  static constexpr std::string_view kTitleT5l = "护教法王";
  static constexpr std::string_view kTitleTb = "首座";
  static constexpr std::string_view kTitleTk = "寨主";
  static constexpr std::string_view kTitleTl = "教主";
  static constexpr std::string_view kTitleTx = "掌门";

  // A home's rank title: the rank's row of its ladder, the top title past the last row.
  static std::string TitleAt(std::initializer_list<std::string_view> ladder, std::string_view top, int rank) {
    if (rank < 0 || rank >= static_cast<int>(ladder.size())) return std::string(top);
    return std::string(ladder.begin()[rank]);
  }

  // The home's opponents; none in the base.
  virtual BtlInfo::KeyList BuildOpponentList() { return {}; }
};

}  // namespace game
