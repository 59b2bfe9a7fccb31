/*
 * Writes and reads daily feat states as "state|date" texts, dated by the live session's server
 * clock. StateToday compares the stored date with TodayText, so a state lapses when the day
 * changes without anything having to reset it.
 */
#include "data/FeatRecord.h"

#include "core/Utils.h"
#include "data/EntryRecordText.h"
#include "data/SaveServer.h"

namespace game {

std::string FeatRecord::TodayText() {
  const SaveServer* session = SaveServer::Live();
  if (session == nullptr) return {};
  try {
    // The first ten characters are the date part, "yyyy-mm-dd".
    return Utils::FormatUnixTime(session->ServerClock()).substr(0, 10);
  } catch (const InvalidValueError&) {
    return {};
  }
}

std::string FeatRecord::MakeText(std::string_view state) {
  return std::string(state) + std::string(1, EntryRecordText::kSeparator) + TodayText();
}

FeatRecord::State FeatRecord::StateToday(const PlayerData& player, std::string_view key) {
  const auto it = player.recordsA.find(std::string(key));
  if (it == player.recordsA.end()) return State::None;
  const EntryRecordText record(it->second);
  const std::string today = TodayText();
  // The empty test matters: without a known date, a record lacking its date field would otherwise
  // match, as both texts would be empty.
  if (today.empty() || record.Field(1) != today) return State::Locked;
  const std::string state(record.Field(0));
  if (state == kLocked) return State::Locked;
  if (state == kClaimable) return State::Claimable;
  if (state == kClaimed) return State::Claimed;
  return State::Other;
}

void FeatRecord::MarkReached(PlayerData& player, std::string_view key) {
  player.SetRecordIfNewer(std::string(key), MakeText(kClaimable));
}

void FeatRecord::MarkClaimed(PlayerData& player, std::string_view key) {
  player.SetRecordIfNewer(std::string(key), MakeText(kClaimed));
}

}  // namespace game
