// The web time service's reply: the body as the server sent it. A time is taken only from
// {"data":{"t":<milliseconds>}} (a number or its text) and only within the game's years.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "FuzzTarget.h"
#include "core/GameCtl2.h"

namespace {

using game::GameCtl2;
using Json = nlohmann::ordered_json;

int FuzzWebTime(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const std::optional<int64_t> seconds = GameCtl2::ParseWebTime(body);
  if (!seconds) return 0;
  FUZZ_CHECK(*seconds >= GameCtl2::kMinWebSeconds && *seconds <= GameCtl2::kMaxWebSeconds);
  const Json reply = Json::parse(body, nullptr, false);
  FUZZ_CHECK(reply.is_object() && reply.contains("data") && reply["data"].is_object());
  const Json& t = reply["data"]["t"];
  FUZZ_CHECK(t.is_string() || t.is_number_integer());
  if (t.is_number_integer()) FUZZ_CHECK(*seconds == t.get<int64_t>() / 1000);
  return 0;
}

}  // namespace

SECT_FUZZ_TARGET(webtime, FuzzWebTime)
