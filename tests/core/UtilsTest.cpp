/*
 * Checks the Utils helpers that need no scene: number limits, date and duration texts, shuffles,
 * random draws, parsing, digests and text formatting. Tables of inputs and expected results carry
 * much of the work, and a failing row prints its key. The shuffle tests also compare generator
 * states through MadeDraws, which pins down how many draws a helper takes and from which
 * generator. The time tests change the zone or clock of the shared Device, so they run on the
 * ResetTest fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "engine/Device.h"
#include "engine/Random.h"
#include "support/GameReset.h"

namespace game {
namespace {

using nlohmann::ordered_json;

TEST(UtilsNumbers, ExamplesHold) {
  struct Row {
    const char* what;
    int got, want;
  };
  // MinOf starts from 999999 and Max from 0. An empty list therefore gives 999999, and Max of -3
  // and -1 gives 0 rather than -1.
  const std::vector<int> none;
  const std::vector<int> negatives{-3, -1};
  const std::vector<int> big{999999, 1000000};
  const std::vector<int> mixed{4, -2, 9};
  // The scaling rows stand on both sides of the steps. ScaleLarge keeps 5, adds 2 at 6 and 8,
  // doubles 9 and 10 and triples 11; ScaleSmall keeps 5, adds 2 at 6 and 9, and adds 4 at 10.
  const Row rows[] = {
      {"ClampMoney above", Utils::ClampMoney(10000001), 10000000},
      {"ClampMoney at cap", Utils::ClampMoney(10000000), 10000000},
      {"ClampMoney negative", Utils::ClampMoney(-5), 0},
      {"ScaleLarge 5", Utils::ScaleLarge(5), 5},
      {"ScaleLarge 6", Utils::ScaleLarge(6), 8},
      {"ScaleLarge 8", Utils::ScaleLarge(8), 10},
      {"ScaleLarge 9", Utils::ScaleLarge(9), 18},
      {"ScaleLarge 10", Utils::ScaleLarge(10), 20},
      {"ScaleLarge 11", Utils::ScaleLarge(11), 33},
      {"ScaleSmall 5", Utils::ScaleSmall(5), 5},
      {"ScaleSmall 6", Utils::ScaleSmall(6), 8},
      {"ScaleSmall 9", Utils::ScaleSmall(9), 11},
      {"ScaleSmall 10", Utils::ScaleSmall(10), 14},
      {"AddNonNegative floored", Utils::AddNonNegative(3, -5, true), 0},
      {"AddNonNegative unfloored", Utils::AddNonNegative(3, -5, false), -2},
      {"MinOf empty", Utils::MinOf(none), 999999},
      {"MinOf never beats start", Utils::MinOf(big), 999999},
      {"MinOf mixed", Utils::MinOf(mixed), -2},
      {"Max all negative", Utils::Max(negatives), 0},
      {"Max mixed", Utils::Max(mixed), 9},
      {"Min", Utils::Min(3, -4), -4},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
  // The colour channels are divided by 255, so 51 becomes 0.2, while alpha is passed as a fraction
  // already.
  EXPECT_EQ(Utils::RgbColor(255, 0, 51, 0.5f), (engine::Color{1.0f, 0.0f, 0.2f, 0.5f}));
}

// ---- Times ----

using UtilsTime = test::ResetTest;

TEST_F(UtilsTime, TextsFollowTheDeviceTimeZone) {
  struct Row {
    int offsetMinutes;
    int64_t seconds;
    const char* a;
    const char* b;
  };
  // Zero and negative seconds give an empty text whatever the zone. The test is on the seconds
  // passed in, not on local time: 3600 at -600 minutes falls on the last day of 1969 and is still
  // written out.
  const Row rows[] = {
      {0, 0, "", ""},
      {480, -7, "", ""},
      {480, 1, "1970-01-01 08:00:01", "1970/01/01 08:00"},
      {0, 1700000000, "2023-11-14 22:13:20", "2023/11/14 22:13"},
      {480, 1700000000, "2023-11-15 06:13:20", "2023/11/15 06:13"},
      {-300, 1700000000, "2023-11-14 17:13:20", "2023/11/14 17:13"},
      {-600, 3600, "1969-12-31 15:00:00", "1969/12/31 15:00"},
      {0, 951782400, "2000-02-29 00:00:00", "2000/02/29 00:00"},
  };
  for (const auto& r : rows) {
    engine::Device::Get().SetUtcOffsetMinutes(r.offsetMinutes);
    EXPECT_EQ(Utils::FormatUnixTime(r.seconds), r.a) << r.seconds << " @" << r.offsetMinutes;
    EXPECT_EQ(Utils::FormatUnixTimeB(r.seconds), r.b) << r.seconds << " @" << r.offsetMinutes;
  }
}

TEST_F(UtilsTime, MomentPastYear9999IsAnInvalidValue) {
  engine::Device::Get().SetUtcOffsetMinutes(0);
  // This is the last second of year 9999 at offset 0. One second more would need a five-digit year
  // and throws instead.
  EXPECT_EQ(Utils::FormatUnixTime(253402300799LL), "9999-12-31 23:59:59");
  EXPECT_THROW(Utils::FormatUnixTime(253402300800LL), InvalidValueError);
}

TEST_F(UtilsTime, NowMillisCountsFromYearOneInLocalTime) {
  auto& device = engine::Device::Get();
  device.UseManualClock(1000);
  device.SetUtcOffsetMinutes(60);
  // The sum is the milliseconds from the start of year 1 to 1970, the manual clock's 1000, and the
  // 60-minute offset as 3600000.
  EXPECT_DOUBLE_EQ(Utils::NowMillis(), 62135596800000.0 + 1000 + 3600000);
}

TEST(UtilsDurations, YearsAndMonths) {
  // Parts that are zero are left out, and whole years wrap at 30: 359 months are 29 years and 11
  // months, 360 give an empty text and 372 give 1 year. A negative count is empty too.
  const std::pair<int, std::string> rows[] = {
      {0, ""}, {11, "11个月"}, {12, "1年"}, {25, "2年1个月"}, {360, ""}, {372, "1年"}, {-5, ""}, {359, "29年11个月"},
  };
  for (const auto& [months, want] : rows) EXPECT_EQ(Utils::FormatYearsMonths(months), want) << months;
  // This form drops the fraction first, so 25.9 counts as 25 months, and it writes zero parts
  // instead of leaving them out.
  EXPECT_EQ(Utils::FormatMonthsAsYears(25.9f), "2年1个月");
  EXPECT_EQ(Utils::FormatMonthsAsYears(0.5f), "0年0个月");
}

// ---- Random and shuffles ----

// True when rng has made exactly `draws` draws of Next(0, n) since it equalled start.
bool MadeDraws(engine::Random rng, engine::Random start, int draws, int n) {
  // Both generators are copies, so stepping them leaves the caller's own untouched. After the
  // replayed draws they must give the same next values; two values are compared because a single
  // one could agree by chance.
  for (int i = 0; i < draws; ++i) start.Next(0, n);
  return rng.NextU32() == start.NextU32() && rng.NextU32() == start.NextU32();
}

TEST(UtilsShuffle, DrawCountsWithSeededGenerators) {
  struct Row {
    const char* what;
    size_t size;
    std::function<void(std::vector<std::string>&, engine::Random&)> run;
    // Says which generator must have moved; the other one is checked for zero draws.
    bool usesGlobal;
    int draws;
  };
  // Lists of one entry tell the variants apart: ShuffleList and ShuffleWith take no draw,
  // ShuffleListCopy and ShuffleArray take one. The count matters because an extra draw shifts
  // whatever the same generator yields afterwards.
  const Row rows[] = {
      {"ShuffleList of 1", 1, [](auto& l, auto&) { Utils::ShuffleList(l); }, true, 0},
      {"ShuffleList of 0", 0, [](auto& l, auto&) { Utils::ShuffleList(l); }, true, 0},
      {"ShuffleList of 5", 5, [](auto& l, auto&) { Utils::ShuffleList(l); }, true, 5},
      {"ShuffleListCopy of 1", 1, [](auto& l, auto&) { Utils::ShuffleListCopy(l); }, true, 1},
      {"ShuffleArray of 1", 1, [](auto& l, auto&) { Utils::ShuffleArray(l); }, true, 1},
      {"ShuffleWith of 1", 1, [](auto& l, auto& r) { Utils::ShuffleWith(r, l); }, false, 0},
      {"ShuffleWith of 4", 4, [](auto& l, auto& r) { Utils::ShuffleWith(r, l); }, false, 4},
  };
  for (const auto& r : rows) {
    std::vector<std::string> list;
    for (size_t i = 0; i < r.size; ++i) list.push_back("e" + std::to_string(i));
    const auto before = list;
    engine::Random own(99);
    engine::Random::Global().Seed(7);
    // The copies must be taken after seeding and before the run, as they are the starting points
    // for the replay. With a size of 0 the replay makes no draws, so Next(0, 0) is not called.
    const engine::Random startOwn = own, startGlobal = engine::Random::Global();
    r.run(list, own);
    const int n = static_cast<int>(r.size);
    if (r.usesGlobal) {
      EXPECT_TRUE(MadeDraws(engine::Random::Global(), startGlobal, r.draws, n)) << r.what;
      EXPECT_TRUE(MadeDraws(own, startOwn, 0, n)) << r.what;
    } else {
      EXPECT_TRUE(MadeDraws(own, startOwn, r.draws, n)) << r.what;
      EXPECT_TRUE(MadeDraws(engine::Random::Global(), startGlobal, 0, n)) << r.what;
    }
    // The sorted list can be compared with before because e0 to e4 are created in sorted order.
    // With more than ten entries e10 would sort ahead of e2 and the check would fail.
    auto sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, before) << r.what;  // a permutation of the same entries
  }
}

TEST(UtilsShuffle, ShuffleListCopyReturnsTheSameList) {
  std::vector<std::string> list{"a", "b", "c"};
  // Compares addresses, not contents: the result is the caller's own list, so a change made
  // through either is seen through both.
  EXPECT_EQ(&Utils::ShuffleListCopy(list), &list);
}

TEST(UtilsShuffle, SwapsWithWholeRangeDraws) {
  // The shuffle draws j in [0, n) at every step (not in [i, n)): replay it by hand.
  engine::Random rng(2024), replay(2024);
  std::vector<int> want{10, 11, 12, 13, 14, 15};
  // The starting order is ascending with both ends included, and position i is swapped with the
  // drawn one. A change to the start order, the draw range or the number of steps would alter what
  // a given seed produces.
  for (int i = 0; i < 6; ++i) std::swap(want[i], want[replay.Next(0, 6)]);
  EXPECT_EQ(Utils::PermutationWith(10, 15, rng), want);
}

TEST(UtilsShuffle, RangesAndTheirBounds) {
  engine::Random::Global().Seed(1);
  // The count is max - min + 1: (3, 2) gives 0 and an empty list, while (3, 1) and (0, -2) come
  // out negative and throw.
  EXPECT_TRUE(Utils::ShuffledRange(3, 2).empty());
  auto r = Utils::ShuffledRange(-2, 2);
  std::sort(r.begin(), r.end());
  EXPECT_EQ(r, (std::vector<int>{-2, -1, 0, 1, 2}));
  EXPECT_THROW(Utils::ShuffledRange(3, 1), std::invalid_argument);
  engine::Random rng(5);
  EXPECT_THROW(Utils::PermutationWith(0, -2, rng), std::invalid_argument);
}

TEST(UtilsRandom, SharedGeneratorIsReplaceableAndSeparateFromGlobal) {
  Utils::ResetSharedRandom(42);
  // Seeded like the shared generator and called in step with it, so it predicts the values
  // expected below.
  engine::Random ref(42);
  engine::Random::Global().Seed(3);
  const engine::Random global = engine::Random::Global();
  EXPECT_EQ(Utils::RandomInt(0, 100), ref.Next(0, 100));
  EXPECT_EQ(Utils::RandomInt(5, 5), 5);
  // Mirrors the equal-bounds call above. Without it the two generators could stand at different
  // places when the double is drawn.
  ref.Next(5, 5);
  const double d = ref.NextDouble();
  EXPECT_DOUBLE_EQ(Utils::RandomDouble(2.0, 4.0), (4.0 - 2.0) * d + 2.0);
  EXPECT_TRUE(MadeDraws(engine::Random::Global(), global, 0, 1));  // the global source untouched
  EXPECT_THROW(Utils::RandomInt(3, 2), std::invalid_argument);
  for (int i = 0; i < 200; ++i) {
    float f = Utils::RandomRange(1.5f, 2.0f);
    EXPECT_GE(f, 1.5f);
    EXPECT_LT(f, 2.0f);
    // This value may be 0 but must stay at or below 0.99, so it does not reach 1.
    float p = Utils::RandomPercentFraction();
    EXPECT_GE(p, 0.0f);
    EXPECT_LE(p, 0.99f);
  }
}

// ---- Parsing ----

TEST(UtilsParse, DefaultsValuesAndErrors) {
  // One value for each kind the parsers must take or refuse. big and bigNum are one above the
  // largest 32-bit int; tooLong is one above the largest 64-bit one.
  const ordered_json table = ordered_json::parse(R"({"n":12,"s":"34","neg":"-8","plus":"+5",
      "letter":"12a","space":" 5","empty":"","sign":"-","big":"2147483648","bigNum":2147483648,
      "whole":12.0,"frac":12.5,"flag":true,"obj":{},"arr":[1],"null":null,
      "long":"9223372036854775807","longNum":-9223372036854775807,"tooLong":"9223372036854775808",
      "TRUE":"TRUE","False":"False","yes":"yes","one":1})");
  struct IntRow {
    const char* key;
    int want;  // used when ok
    bool ok;
  };
  // The default 7 stands in for a missing or null value only. A value that is there but malformed
  // throws rather than falling back: 12.0 is taken as 12 but 12.5 is refused, and a plus sign is
  // allowed but a leading space is not.
  const IntRow ints[] = {
      {"missing", 7, true}, {"null", 7, true},   {"n", 12, true},      {"s", 34, true},     {"neg", -8, true},
      {"plus", 5, true},    {"whole", 12, true}, {"letter", 0, false}, {"space", 0, false}, {"empty", 0, false},
      {"sign", 0, false},   {"big", 0, false},   {"bigNum", 0, false}, {"frac", 0, false},  {"flag", 0, false},
      {"obj", 0, false},    {"arr", 0, false},
  };
  for (const auto& r : ints) {
    if (r.ok) {
      EXPECT_EQ(Utils::ParseIntOr(table, r.key, 7), r.want) << r.key;
    } else {
      EXPECT_THROW(Utils::ParseIntOr(table, r.key, 7), InvalidValueError) << r.key;
    }
  }
  // Without a key the value itself is parsed, and null again means the default.
  EXPECT_EQ(Utils::ParseIntOr(ordered_json(), 7), 7);
  EXPECT_EQ(Utils::ParseIntOr(ordered_json(12), 7), 12);
  EXPECT_EQ(Utils::ParseLongOr(table, "long", 0), INT64_MAX);
  EXPECT_EQ(Utils::ParseLongOr(table, "longNum", 0), -INT64_MAX);
  // The same number that overflowed the int parser fits here.
  EXPECT_EQ(Utils::ParseLongOr(table, "bigNum", 0), 2147483648LL);
  EXPECT_EQ(Utils::ParseLongOr(table, "missing", -1), -1);
  EXPECT_THROW(Utils::ParseLongOr(table, "tooLong", 0), InvalidValueError);
  EXPECT_THROW(Utils::ParseLongOr(table, "letter", 0), InvalidValueError);

  // The texts are matched without regard to the case shown here, but other words and the number 1
  // are refused.
  EXPECT_TRUE(Utils::ParseBoolOr(table, "TRUE", false));
  EXPECT_FALSE(Utils::ParseBoolOr(table, "False", true));
  EXPECT_TRUE(Utils::ParseBoolOr(table, "flag", false));
  EXPECT_TRUE(Utils::ParseBoolOr(table, "missing", true));
  EXPECT_THROW(Utils::ParseBoolOr(table, "yes", false), InvalidValueError);
  EXPECT_THROW(Utils::ParseBoolOr(table, "one", false), InvalidValueError);

  // A string comes back without its JSON quotes, and a number as its digits.
  EXPECT_EQ(Utils::ToStringOr(table, "s", "d"), "34");
  EXPECT_EQ(Utils::ToStringOr(table, "n", "d"), "12");
  EXPECT_EQ(Utils::ToStringOr(table, "null", "d"), "d");
  EXPECT_EQ(Utils::ToStringOr(table, "missing", "d"), "d");

  // A table that is not an object is itself an invalid value; a null table is missing.
  EXPECT_THROW(Utils::ParseIntOr(ordered_json::array(), "n", 0), InvalidValueError);
  EXPECT_EQ(Utils::ParseIntOr(ordered_json(), "n", 3), 3);
  // The digits alone, 2147483648, do not fit a 32-bit int, so a parser that read them into one
  // before applying the sign would fail on this valid value.
  EXPECT_EQ(Utils::ParseIntText("-2147483648"), INT32_MIN);
  EXPECT_THROW(Utils::ParseIntText("0x10"), InvalidValueError);
}

// ---- Digests, texts, formatting ----

TEST(UtilsDigest, BothForms) {
  // For plain ASCII both forms digest the same bytes and differ just in the case of the hex
  // digits.
  EXPECT_EQ(Utils::Md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // Every non-ASCII character (one or more bytes) is one '?'.
  EXPECT_EQ(Utils::Md5Hex("a中b\xF0\x9F\x98\x80"), "0CDFE8DA77F76F02837A468E27971C6E");
  EXPECT_EQ(Utils::Md5HexUtf8("中"), "aed1dfbc31703955e64806b799b67645");
  EXPECT_EQ(Utils::Md5HexUtf8("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// The digest reads the text as ASCII with '?' for each character, valid or not, through
// long ASCII runs and many short ones, in one part or in several.
TEST(UtilsDigest, NonAsciiMapsToOneMarkEachInAnyNumberOfParts) {
  // Md5HexUtf8 writes lower-case digits and Md5Hex upper-case ones, so the reference digest is
  // raised before comparing.
  auto upper = [](std::string hex) {
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
  };
  const std::string longRun(5000, 'x');
  std::string manyShort, manyShortMapped;
  // Makes 4500 bytes in which plain runs of two characters alternate with a replacement; the
  // mapped form is 2700 bytes.
  for (int i = 0; i < 900; ++i) {
    manyShort += "ab中";
    manyShortMapped += "ab?";
  }
  // A complete character becomes one '?', but a broken one gives a '?' for each of its bytes: E6
  // AD before c yields two. The literals are split after an escape because a following b or c
  // would be read as another hex digit.
  const std::pair<std::string, std::string> mapped[] = {
      {"a\x80"
       "b\xE6\xAD"
       "c",
       "a?b??c"},                                 // lone continuation; cut character, then its rest
      {"\xC0\xAF\xED\xA0\x80z", "?????z"},        // overlong and surrogate: byte by byte
      {"12345678\xF0\x9F\x98\x80", "12345678?"},  // a whole four-byte character after a word of ASCII
      {"1234567\xE4\xB8", "1234567??"},           // cut at the end
      {longRun + "中" + longRun, longRun + "?" + longRun},
      {manyShort, manyShortMapped},
  };
  for (const auto& [text, ascii] : mapped) {
    EXPECT_EQ(Utils::Md5Hex(text), upper(Utils::Md5HexUtf8(ascii))) << ascii.substr(0, 12);
  }
  // Split anywhere, even inside a character or across empty parts: as the joined text.
  const std::string joinedCases[] = {
      "u\xE4\xB8\xAD"
      "s",
      "a中b\xF0\x9F\x98\x80"
      "c\x80\xE6\xAD",
      "\xF0\x9F\x98", manyShort};
  for (const std::string& text : joinedCases) {
    // The limit of 12 reaches the inside of the multi-byte characters in the short cases and keeps
    // the long one quick.
    for (size_t cut = 0; cut <= std::min<size_t>(text.size(), 12); ++cut) {
      for (size_t second = cut; second <= std::min<size_t>(text.size(), cut + 3); ++second) {
        const std::string_view t = text;
        // The empty part checks that a half-read character survives it. With cuts at 2 and 3 the
        // three bytes of 中 land in three parts and must still make one '?'.
        const std::string_view parts[] = {t.substr(0, cut), "", t.substr(cut, second - cut), t.substr(second)};
        EXPECT_EQ(Utils::Md5HexJoined(parts), Utils::Md5Hex(text)) << cut << " " << second;
      }
    }
  }
}

TEST(UtilsText, ChineseTestAndCharacterCount) {
  // An empty text has no character that fails the test, so it passes; callers that need some text
  // must check for that themselves.
  EXPECT_TRUE(Utils::IsAllChinese(""));
  EXPECT_TRUE(Utils::IsAllChinese("中文龻"));  // U+9FBB is the last one in
  EXPECT_FALSE(Utils::IsAllChinese("中a"));
  EXPECT_FALSE(Utils::IsAllChinese("龼"));        // U+9FBC
  EXPECT_FALSE(Utils::IsAllChinese("\xE4\xB8"));  // cut UTF-8
  EXPECT_EQ(Utils::CharCount("a中\xF0\x9F\x98\x80"), 3);
}

TEST(UtilsText, StyledFormatsAndNumberReplacement) {
  // Arguments are wrapped in a colour tag, and doubled braces come out as single ones without a
  // tag.
  EXPECT_EQ(Utils::FormatStyled("伤害{0}，持续{1}回合{{}}", {5, "二"}),
            "伤害<color=#E8B04B>5</color>，持续<color=#E8B04B>二</color>回合{}");
  // Placeholders go by index, not by position, so the second argument is written first.
  EXPECT_EQ(Utils::FormatStyledB("{1}{0}", {1.5f, -2}), "<color=#FF5A5A>-2</color><color=#FF5A5A>1.5</color>");
  EXPECT_EQ(Utils::FormatStyledC("x", {}), "x");
  // An index past the arguments and a name in place of an index both throw.
  EXPECT_THROW(Utils::FormatStyled("{1}", {3}), std::invalid_argument);
  EXPECT_THROW(Utils::FormatStyled("{a}", {3}), std::invalid_argument);
  EXPECT_EQ(Utils::ReplaceNumbers("a12b99999999999c", 30), "a12<size=30></size>b99999999999c");
}

TEST(UtilsJson, TableConversionKeepsOrderAndKinds) {
  const ordered_json j = ordered_json::parse(
      R"({"z":1,"a":null,"flag":false,"s":"t","big":5000000000,"f":0.5,"nested":{"k":[1,2]},"list":[3]})");
  // The order is the one in the text, which ordered_json keeps; the plain json type would sort the
  // keys.
  EXPECT_EQ(Utils::JsonKeys(j), (std::vector<std::string>{"z", "a", "flag", "s", "big", "f", "nested", "list"}));
  const auto t = Utils::JsonToHashtable(j);
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(t[0].first, "z");
  // Integers take the narrower type that holds them: 1 becomes an int32_t, and 5000000000 further
  // down an int64_t. Reading the wrong alternative with std::get throws.
  EXPECT_EQ(std::get<int32_t>(t[0].second), 1);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(t[1].second));
  EXPECT_EQ(std::get<bool>(t[2].second), false);
  EXPECT_EQ(std::get<std::string>(t[3].second), "t");
  EXPECT_EQ(std::get<int64_t>(t[4].second), 5000000000LL);
  EXPECT_EQ(std::get<double>(t[5].second), 0.5);
  // Nested objects and arrays are kept as JSON behind a pointer, hence the dereference.
  EXPECT_EQ(*std::get<Utils::JsonNode>(t[6].second), j["nested"]);
  EXPECT_EQ(*std::get<Utils::JsonNode>(t[7].second), j["list"]);
  // An array has no keys and gives an empty table instead of an error.
  EXPECT_TRUE(Utils::JsonToHashtable(ordered_json::array()).empty());
  EXPECT_EQ(Utils::ToJson(j["nested"]), R"({"k":[1,2]})");
  EXPECT_EQ(Utils::ToJson(ordered_json("中")), "\"中\"");
}

}  // namespace
}  // namespace game
