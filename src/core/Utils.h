#pragma once

// Shared static helpers of the game: random numbers and shuffles, parsing of loosely
// typed values with defaults, clamps and level steps, digests, time texts, styled
// formatting, JSON-to-table conversion and a few scene helpers.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Color.h"
#include "engine/Random.h"
#include "engine/Vec.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace game {

// A stored or received value that is present but not of the expected form (a number
// text with a letter, an overflow, an object where a number belongs). Readers of saves
// and server replies catch it and treat the record as invalid; it never carries the
// value itself.
class InvalidValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Utils {
 public:
  // ---- Random numbers -------------------------------------------------------------
  // Two sources that are not interchangeable:
  //  * the shared generator (RandomInt, RandomDouble, RandomRange), made on the first
  //    draw with a clock seed and replaced by ResetSharedRandom at every battle start;
  //  * the engine's global source (ShuffledRange, the shuffles without a generator
  //    argument, RandomPercentFraction).

  // Integer in [min, maxExclusive); min when they are equal.
  static int RandomInt(int min, int maxExclusive);
  // (b - a) * d + a with d in [0, 1).
  static double RandomDouble(double a, double b);
  // RandomDouble(a, b) narrowed to float.
  static float RandomRange(float a, float b);
  // 0.00 .. 0.99 from the global source.
  static float RandomPercentFraction();

  // The shared generator (made on first use).
  static engine::Random& SharedRandom();
  // A fresh clock-seeded shared generator (battle start).
  static void ResetSharedRandom();
  // A shared generator with a given seed (tests, replays).
  static void ResetSharedRandom(uint64_t seed);

  // Shuffle of every permutation helper: for each position i, draw j in [0, n) over the
  // whole sequence and swap i and j; exactly n draws.
  template <class T>
  static void ShuffleSpan(std::span<T> items, engine::Random& rng) {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
      int j = rng.Next(0, n);
      std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
  }

  // low..high inclusive, shuffled with the global source. low == high + 1 gives an empty
  // array; high < low - 1 throws std::invalid_argument.
  static std::vector<int> ShuffledRange(int low, int high);
  // The same with the given generator.
  static std::vector<int> PermutationWith(int low, int high, engine::Random& rng);
  // In place, global source; fewer than 2 entries: untouched, no draw.
  static void ShuffleList(std::vector<std::string>& list);
  // In place, global source, always n draws; returns the list it was given.
  static std::vector<std::string>& ShuffleListCopy(std::vector<std::string>& list);
  // In place with the given generator; fewer than 2 entries: untouched, no draw.
  static void ShuffleWith(engine::Random& rng, std::vector<std::string>& list);
  // In place, global source, always n draws.
  static void ShuffleArray(std::span<std::string> items);
  // In place, global source, always n draws; for lists of scene objects.
  template <class T>
  static void ShuffleTransforms(std::vector<T>& items) {
    ShuffleSpan(std::span<T>(items), engine::Random::Global());
  }

  // ---- Parsing with defaults ------------------------------------------------------
  // null (or a missing key) gives the default; a number gives itself (an integral value
  // within range); a string is parsed strictly as decimal (optional sign, digits only).
  // Anything else, or an overflow, throws InvalidValueError.
  static int ParseIntOr(const nlohmann::ordered_json& value, int def);
  static int64_t ParseLongOr(const nlohmann::ordered_json& value, int64_t def);
  // true / false in any letter case, or a JSON boolean.
  static bool ParseBoolOr(const nlohmann::ordered_json& value, bool def);
  // The value's text form: a string as it stands, any other value as JSON text.
  static std::string ToStringOr(const nlohmann::ordered_json& value, const std::string& def);

  // Table readers: the entry under key of an object table (a missing key or a null
  // table gives the default; a table that is not an object throws InvalidValueError).
  static int ParseIntOr(const nlohmann::ordered_json& table, std::string_view key, int def);
  static int64_t ParseLongOr(const nlohmann::ordered_json& table, std::string_view key, int64_t def);
  static bool ParseBoolOr(const nlohmann::ordered_json& table, std::string_view key, bool def);
  static std::string ToStringOr(const nlohmann::ordered_json& table, std::string_view key, const std::string& def);

  // The strict text rules alone (Team's gold and food and other counters stored as
  // decimal texts); a bad text throws InvalidValueError.
  static int ParseIntText(std::string_view text);
  static int64_t ParseLongText(std::string_view text);
  static bool ParseBoolText(std::string_view text);

  // ---- Numbers --------------------------------------------------------------------
  // a + b, floored at 0 when floorAtZero is set.
  static int AddNonNegative(int a, int b, bool floorAtZero);
  // Clamp to 0..10000000.
  static int ClampMoney(int v);
  // Level steps of the skill formulas: S and G.
  static int ScaleSmall(int a);
  static int ScaleLarge(int a);
  static int Min(int a, int b);
  // Smallest element, starting from 999999 (so an empty array gives 999999).
  static int MinOf(std::span<const int> values);
  // Largest element, starting from 0.
  static int Max(std::span<const int> values);

  // (r/255, g/255, b/255, a).
  static engine::Color RgbColor(int r, int g, int b, float a);

  // ---- Number texts ----------------------------------------------------------------
  // The one number format of shown percentages and of what is read back from them:
  // '.' as the decimal point whatever the device's locale.
  // The value with exactly `places` decimals, correctly rounded ("39.9", "12.50").
  static std::string FormatFixed(double value, int places);
  // The value rounded to `places` decimals, ties to even, without trailing zeros
  // ("12.5", "3", "0.125").
  static std::string FormatRounded(double value, int places);
  // A decimal number text as FormatFixed writes it (an optional '-', digits, an optional
  // fraction); the default for anything else.
  static double ParseDecimalOr(std::string_view text, double def);

  // ---- Digests --------------------------------------------------------------------
  // MD5 over the text as 7-bit ASCII (every non-ASCII character becomes '?'), as 32
  // upper-case hexadecimal digits. The save digest and the server signatures use it.
  static std::string Md5Hex(std::string_view text);
  // Md5Hex of the parts joined, without joining them.
  static std::string Md5HexJoined(std::span<const std::string_view> parts);
  // MD5 over the UTF-8 bytes, as 32 lower-case hexadecimal digits.
  static std::string Md5HexUtf8(std::string_view text);

  // ---- Times ----------------------------------------------------------------------
  // Unix seconds in the device's time zone as "yyyy-MM-dd HH:mm:ss"; below 1: empty.
  // A moment past the year 9999 throws InvalidValueError.
  static std::string FormatUnixTime(int64_t seconds);
  // The same as "yyyy/MM/dd HH:mm".
  static std::string FormatUnixTimeB(int64_t seconds);
  // Local date and time (device clock and zone) as milliseconds since 0001-01-01 00:00.
  static double NowMillis();
  // Months within a 360-month cycle as "N年" and "M个月" parts; empty parts left out.
  static std::string FormatYearsMonths(int months);
  // Both parts always present.
  static std::string FormatMonthsAsYears(float months);
  static constexpr std::string_view kYearWord = "年";
  static constexpr std::string_view kMonthWord = "个月";

  // ---- Text formatting ------------------------------------------------------------
  // One argument of a styled format, turned into its text form.
  struct Arg {
    std::string text;
    Arg(int v);
    Arg(long v);
    Arg(long long v);
    Arg(unsigned v);
    Arg(float v);
    Arg(double v);
    Arg(bool v);
    Arg(const char* v);
    Arg(std::string_view v);
    Arg(const std::string& v);
  };
  // Each argument is wrapped in the variant's highlight style, then substituted for the
  // numbered places {0}, {1}, ... of the format ("{{" and "}}" stand for braces).
  // A place without an argument or a broken brace throws std::invalid_argument.
  static std::string FormatStyled(std::string_view format, const std::vector<Arg>& args);
  static std::string FormatStyledB(std::string_view format, const std::vector<Arg>& args);
  static std::string FormatStyledC(std::string_view format, const std::vector<Arg>& args);
  // Plain numbered-place formatting of texts (no style).
  static std::string FormatPlaces(std::string_view format, const std::vector<std::string>& args);
  static constexpr std::string_view kStyleA = "<color=#E8B04B>{0}</color>";
  static constexpr std::string_view kStyleB = "<color=#FF5A5A>{0}</color>";
  static constexpr std::string_view kStyleC = "<color=#5AD1FF>{0}</color>";

  // Every run of decimal digits that fits an int n becomes kNumberFormat of (n, extra).
  static std::string ReplaceNumbers(std::string_view text, int extra);
  static constexpr std::string_view kNumberFormat = "{0}<size={1}></size>";

  // Every character in U+4E00..U+9FBB; the empty text is true, bad UTF-8 false.
  static bool IsAllChinese(std::string_view text);
  static std::vector<std::string> ToArray(const std::vector<std::string>& list);

  // Number of characters (code points) of a UTF-8 text; a bad byte counts as one.
  static int CharCount(std::string_view text);

  // ---- JSON -----------------------------------------------------------------------
  // A converted table value. Tested in this order: null -> monostate; integer within
  // 32 bits -> int32_t; boolean -> bool; string -> std::string; other integer ->
  // int64_t; floating number -> double; anything else (object, array, an unsigned past
  // 64-bit signed) -> the JSON node itself, unconverted.
  using JsonNode = std::shared_ptr<const nlohmann::ordered_json>;
  using TableValue = std::variant<std::monostate, int32_t, bool, std::string, int64_t, double, JsonNode>;
  // Entries in the object's own key order.
  using Hashtable = std::vector<std::pair<std::string, TableValue>>;

  // The object's keys in its own order; a value that is not an object has none.
  static std::vector<std::string> JsonKeys(const nlohmann::ordered_json& object);
  static Hashtable JsonToHashtable(const nlohmann::ordered_json& object);
  // Compact JSON text; bad UTF-8 in strings is replaced, never thrown.
  static std::string ToJson(const nlohmann::ordered_json& data);

  // ---- Scene helpers --------------------------------------------------------------
  // Detaches every child (last to first) and destroys it; the container is empty at once.
  // Null: nothing.
  static void DestroyChildren(engine::Object* container);
  // a + (b - a) * frame time * speed.
  static engine::Vec2 SmoothTowards(engine::Vec2 a, engine::Vec2 b, float speed);
  // Within 1 of target in the x-y plane, or past it by more than 1 along direction's x sign.
  static bool HasReachedOrPassed(engine::Vec3 p, engine::Vec3 target, engine::Vec3 direction);
  // Depth first: the first descendant whose lower-cased name contains part; null if none.
  static engine::Object* FindChildByName(engine::Object* root, std::string_view part);
  // a's forward direction in world space (objects turn about z only, so it is +z) dotted
  // with b - a exceeds 0.5.
  static bool IsInFront(const engine::Object* a, const engine::Object* b);
  // The component with an active object nearest to p; the first of equal distances wins;
  // only distances below 100000000 count.
  static engine::Component* NearestActive(engine::Vec3 p, std::span<engine::Component* const> components);
  template <class T>
  static T* NearestActive(engine::Vec3 p, const std::vector<T*>& components) {
    std::vector<engine::Component*> all(components.begin(), components.end());
    return static_cast<T*>(NearestActive(p, std::span<engine::Component* const>(all)));
  }
  // atan2(y, x) in degrees.
  static float AngleDegrees(engine::Vec2 v);
};

}  // namespace game
