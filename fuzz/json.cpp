// Outside JSON: the game's own parser against the library's parser. Both must refuse the
// same texts and build the same ordered value (a repeated key keeps its first place and
// its last value in both), and a text one byte over the cap is refused unread. The game's
// check without a value agrees, and its compact writer writes what the library's writer
// writes.

#include <nlohmann/json.hpp>
#include <string_view>

#include "FuzzTarget.h"
#include "core/JsonWriter.h"
#include "core/OutsideJson.h"

namespace {

using Json = nlohmann::ordered_json;
using game::OutsideJson;

int FuzzJson(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Json ours = OutsideJson::Parse(text, OutsideJson::kReplyCap);
  const Json theirs = Json::parse(text, nullptr, false);
  FUZZ_CHECK(ours.is_discarded() == theirs.is_discarded());
  FUZZ_CHECK(OutsideJson::IsJson(text, OutsideJson::kReplyCap) == !ours.is_discarded());
  if (!ours.is_discarded()) {
    FUZZ_CHECK(ours == theirs);
    FUZZ_CHECK(ours.dump() == theirs.dump());
    FUZZ_CHECK(game::JsonWriter::Compact(ours) == ours.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
  // Any bytes as a text value (most are not UTF-8) are written as the library writes them.
  const Json raw = std::string(text);
  FUZZ_CHECK(game::JsonWriter::Compact(raw) == raw.dump(-1, ' ', false, Json::error_handler_t::replace));
  if (!text.empty()) FUZZ_CHECK(OutsideJson::Parse(text, text.size() - 1).is_discarded());
  return 0;
}

}  // namespace

SECT_FUZZ_TARGET(json, FuzzJson)
