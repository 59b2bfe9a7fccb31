// The compact writer gives what the library's writer gives, byte for byte, for every kind
// of value, every escape and text that is not UTF-8.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "core/JsonWriter.h"
#include "core/OutsideJson.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

std::string Library(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

TEST(JsonWriterTest, WritesWhatTheLibraryWrites) {
  std::string controls;
  for (int c = 0; c < 0x20; ++c) controls += static_cast<char>(c);
  controls += "\x7f\"\\/";
  const Json values[] = {
      Json::parse(R"({"z":1,"a":{"y":[1,2,{"q":null,"b":true}],"c":"文字😀"},"m":-3.5,"k":18446744073709551615})"),
      Json(controls),
      Json::array({std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), 0, -0.0, 0.0, 0.1, 1e300,
                   5e-324, 123456789.125, std::nan(""), std::numeric_limits<double>::infinity(), false}),
      Json::object({{"", Json::array()}, {"键\"\\", Json::object()}, {"e", ""}}),
      // Not UTF-8: a lone continuation, a cut-short character, an overlong form, a surrogate.
      Json::array({"a\x80z", "\xE6\x96", "\xC0\xAF", "\xED\xA0\x80", Json::object({{"\xFF", 1}})}),
      Json(nullptr),
      Json(7u),
  };
  for (const Json& value : values) EXPECT_EQ(JsonWriter::Compact(value), Library(value)) << Library(value);
}

TEST(JsonWriterTest, ASavedTextReadsBackAsTheSameValue) {
  const Json value = Json::parse(R"({"hero":"{\"bag\":\"[\\\"馒头×3\\\"]\",\"hp\":1000}","day":12})");
  const std::string text = JsonWriter::Compact(value);
  EXPECT_EQ(OutsideJson::Parse(text, OutsideJson::kStoredCap), value);
}

}  // namespace
}  // namespace game
