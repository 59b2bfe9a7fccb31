#pragma once

// The compact JSON text of a value, byte for byte what the library's own writer gives
// with no indent, UTF-8 kept as it is and bad UTF-8 replaced (Utils::ToJson):
//
//   const std::string text = JsonWriter::Compact(table);
//
// A save writes a few dozen nested records at every day's end; this writer appends to one
// text without a stream or a call per character. A value it does not write itself (a
// string that is not UTF-8, binary data) is left to the library's writer whole.

#include <nlohmann/json.hpp>
#include <string>

namespace game {

class JsonWriter {
 public:
  static std::string Compact(const nlohmann::ordered_json& value);
};

}  // namespace game
