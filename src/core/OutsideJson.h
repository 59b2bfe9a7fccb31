#pragma once

// Parsing of JSON that comes from outside (stored saves and records, server replies).
//
//   auto table = OutsideJson::Parse(text, OutsideJson::kStoredCap);
//   if (!table.is_object()) ...   // too large, not JSON, or not a table
//
// The ordered table type searches its keys on every insert, so its own parser takes time
// quadratic in the entry count: a save padded with a hundred thousand entries took many
// seconds. This parser builds the same ordered value (key order kept, a repeated key
// keeps its first place and its last value, the same number kinds) in one pass without that
// search, takes and refuses exactly what that parser does, and refuses a text larger
// than the cap before reading any of it.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace game {

class OutsideJson {
 public:
  // A stored save (its stored, enciphered text) or any other stored record.
  static constexpr size_t kStoredCap = 4u << 20;
  // A server reply; one that carries a save takes kStoredCap.
  static constexpr size_t kReplyCap = 1u << 20;
  // A save, its members and the records kept in it nest a few levels; a deeper text is
  // refused unread, since copying or walking a value recurses over its depth.
  static constexpr size_t kStoredDepth = 32;

  // The parsed value; a discarded value for a text over the cap or one that is not JSON.
  // For one that is not JSON, errorByte (when given) receives the byte the parser stopped
  // at; it is 0 for a text over the cap.
  static nlohmann::ordered_json Parse(std::string_view text, size_t cap, size_t* errorByte = nullptr);
  // Parse with kStoredCap of a stored text, refused (errorByte 0) when it nests deeper
  // than kStoredDepth.
  static nlohmann::ordered_json ParseStored(std::string_view text, size_t* errorByte = nullptr);
  // Whether Parse would give a value (not a discarded one), without building it.
  static bool IsJson(std::string_view text, size_t cap);
};

}  // namespace game
