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
  const std::string texts[] = {
      R"({"z":1,"a":{"y":[1,2,{"q":null,"b":true}],"c":"文字"},"m":-3.5,"k":18446744073709551615})",
      // Past the linear search of small objects: the repeat still keeps its first place.
      R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10,"k":11,"l":12,"m":13,"n":14,"o":15,"p":16,)"
      R"("q":17,"a":{"x":1},"r":18,"q":null})",
      // Repeats among the unsearched entries, some three times, of early and late keys.
      R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10,"k":11,"l":12,"m":13,"n":14,"o":15,"p":16,)"
      R"("r":{"s":1},"t":[1],"r":2,"a":{"u":[{"a":1,"a":2}]},"t":null,"z":0,"r":"last","b":[],"t":3})",
      // Whole numbers too large for their kind become doubles; too small a double is 0.
      R"([18446744073709551616,-9223372036854775809,-0,-0.0,1e-400,4.9e-324,1E+2,0.25e-2])",
      R"(["\ud83d\ude00\u00e9\u0000\/\b\f\n\r\t\"\\", "中😀)"
      "\xF4\x8F\xBF\xBF\"]",
      std::string("[1] \0 rest", 10),                // a zero byte ends the text
      R"({"a":1,"b":{"x":1},"a":{"n":[3]},"b":2})",  // a repeated key keeps its place and its last value
      R"([[],{},[{"a":[[]]}],"",0,false])",
      "\xEF\xBB\xBF{}",
      R"(  "text"  )",
      "7",
  };
  for (const std::string& text : texts) {
    const Json expected = Json::parse(text);
    ASSERT_FALSE(expected.is_discarded()) << text;
    const Json parsed = OutsideJson::Parse(text, OutsideJson::kReplyCap);
    EXPECT_EQ(parsed, expected) << text;
    EXPECT_EQ(parsed.dump(), expected.dump()) << text;
    EXPECT_TRUE(OutsideJson::IsJson(text, OutsideJson::kReplyCap)) << text;
  }
}

TEST(OutsideJsonTest, BadTextsAndTextsOverTheCapAreDiscarded) {
  // Among them: a double too large, a surrogate alone or encoded, a zero byte in a string.
  const std::string texts[] = {"",
                               "{",
                               "[1,]",
                               R"({"a":1} x)",
                               R"({"a" 1})",
                               "\"\xFF\"",
                               "1e400",
                               "01",
                               "[-]",
                               "\"\xED\xA0\x80\"",
                               R"(["\ud800"])",
                               R"(["\udc00"])",
                               R"(["\ud800\u0041"])",
                               std::string("[\"a\0\"]", 6),
                               "\xEF\xBB[]",
                               R"({"a":1,})"};
  for (const std::string& text : texts) {
    EXPECT_TRUE(OutsideJson::Parse(text, OutsideJson::kReplyCap).is_discarded()) << text;
    EXPECT_FALSE(OutsideJson::IsJson(text, OutsideJson::kReplyCap)) << text;
  }
  // A text refused halfway through a deep table leaves nothing behind for the next one.
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += R"({"k":1,"a":[)";
  EXPECT_TRUE(OutsideJson::Parse(deep, OutsideJson::kReplyCap).is_discarded());
  EXPECT_EQ(OutsideJson::Parse(R"({"b":{"c":[2]}})", OutsideJson::kReplyCap).dump(), R"({"b":{"c":[2]}})");
  const std::string list = "[" + std::string(98, '1') + "]";
  EXPECT_TRUE(OutsideJson::Parse(list, 100).is_array());
  EXPECT_TRUE(OutsideJson::Parse(list, 99).is_discarded());
  EXPECT_TRUE(OutsideJson::IsJson(list, 100));
  EXPECT_FALSE(OutsideJson::IsJson(list, 99));
}

}  // namespace
}  // namespace game
