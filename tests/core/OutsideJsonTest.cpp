// The outside parser gives what the ordered type's own parser gives (key order, repeated
// keys, every kind of value), refuses what it refuses, and refuses a text over its cap.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/OutsideJson.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

TEST(OutsideJsonTest, ParsesAsTheOrderedTypeDoes) {
  const char* texts[] = {
      R"({"z":1,"a":{"y":[1,2,{"q":null,"b":true}],"c":"文字"},"m":-3.5,"k":18446744073709551615})",
      R"({"a":1,"b":{"x":1},"a":{"n":[3]},"b":2})",  // a repeated key keeps its place and its last value
      R"([[],{},[{"a":[[]]}],"",0,false])",
      "\xEF\xBB\xBF{}",
      R"(  "text"  )",
      "7",
  };
  for (const char* text : texts) {
    const Json expected = Json::parse(text);
    const Json parsed = OutsideJson::Parse(text, OutsideJson::kReplyCap);
    EXPECT_EQ(parsed, expected) << text;
    EXPECT_EQ(parsed.dump(), expected.dump()) << text;
  }
}

TEST(OutsideJsonTest, BadTextsAndTextsOverTheCapAreDiscarded) {
  for (const char* text : {"", "{", "[1,]", R"({"a":1} x)", R"({"a" 1})", "\"\xFF\""})
    EXPECT_TRUE(OutsideJson::Parse(text, OutsideJson::kReplyCap).is_discarded()) << text;
  const std::string list = "[" + std::string(98, '1') + "]";
  EXPECT_TRUE(OutsideJson::Parse(list, 100).is_array());
  EXPECT_TRUE(OutsideJson::Parse(list, 99).is_discarded());
}

}  // namespace
}  // namespace game
