#pragma once

// The nine daily contest feats kept in the player record's state table (recordsA): each
// key holds "state|date", the date being the local day of the server clock. The contest
// handlers mark a feat reached; the feat screen claims it. A record of another day counts
// as locked.
//
//   FeatRecord::MarkReached(player, FeatRecord::kFeatKeys[5]);   // the contest won today
//   if (FeatRecord::StateToday(player, key) == FeatRecord::State::Claimable) ...

#include <array>
#include <string>
#include <string_view>

#include "data/PlayerData.h"

namespace game {

class FeatRecord {
 public:
  // In display order: three of the hunt (WeiBu), three of the tournament (BiWu), three of
  // the arena (LeiTai): two kill counts, then the contest completed or won.
  static constexpr std::array<std::string_view, 9> kFeatKeys = {
      "feat_weibu_kill20", "feat_weibu_kill50",  "feat_weibu_done",    "feat_biwu_kill15", "feat_biwu_kill45",
      "feat_biwu_win",     "feat_leitai_kill20", "feat_leitai_kill50", "feat_leitai_win"};
  static constexpr std::string_view kClaimable = PlayerData::kRecordStateReached;
  static constexpr std::string_view kLocked = PlayerData::kRecordStateLocked;
  static constexpr std::string_view kClaimed = "2";

  enum class State { None, Locked, Claimable, Claimed, Other };

  // The local date of the server clock ("yyyy-mm-dd"); empty without a session or a date.
  static std::string TodayText();
  // state|today.
  static std::string MakeText(std::string_view state);
  // The feat's state as it stands today (another day's record reads as locked).
  static State StateToday(const PlayerData& player, std::string_view key);
  // The claimable state with today's date, through SetRecordIfNewer: a record of today
  // that is not locked (a claim made today) stays.
  static void MarkReached(PlayerData& player, std::string_view key);
  static void MarkClaimed(PlayerData& player, std::string_view key);
};

}  // namespace game
