/*
 * Implements the game's shared helpers, mostly as stateless functions over a small set of private
 * ones. Loosely typed JSON goes through EntryOf and NumberOr to ParseDecimal, which throw
 * InvalidValueError for a present but unusual value and give the default only for null. Md5Hex and
 * the character helpers walk UTF-8 with NextCodePoint, and styled texts pass twice through
 * FormatPlaces. The state kept here is the shared generator in SharedSlot, which is seeded on
 * first use or by a reset. Other shuffles draw from the engine's global source, so the number of
 * draws a helper makes affects later results.
 */
#include "core/Utils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/JsonWriter.h"
#include "core/NumberReplacer.h"
#include "engine/Crypto.h"
#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace game {

using nlohmann::ordered_json;

namespace {

// Empty until the first draw or reset. Being a function-local static, it is constructed on the
// first call, whatever the initialisation order of other files.
std::optional<engine::Random>& SharedSlot() {
  static std::optional<engine::Random> shared;
  return shared;
}

uint64_t ClockSeed() { return static_cast<uint64_t>(engine::Device::Get().Millis()); }

// Bounds are compared and counted in 64 bits: low - 1 cannot overflow, and the loop can pass high
// when high is the largest int, where an int counter could not end. For low 3 and high 2 the size
// is 0 and the result is empty; high 1 throws.
std::vector<int> RangeVector(int low, int high) {
  if (static_cast<int64_t>(high) < static_cast<int64_t>(low) - 1) {
    throw std::invalid_argument("range upper bound below lower bound");
  }
  std::vector<int> out;
  out.reserve(static_cast<size_t>(static_cast<int64_t>(high) - low + 1));
  for (int64_t v = low; v <= high; ++v) out.push_back(static_cast<int>(v));
  return out;
}

// Strict decimal: an optional sign and at least one digit, nothing else.
template <class Int>
Int ParseDecimal(std::string_view text) {
  std::string_view digits = text;
  // from_chars takes a leading '-' but not a '+', so the plus is removed by hand. The second sign
  // check is needed because "+-5" would otherwise reach from_chars as "-5" and be accepted.
  const bool plus = !digits.empty() && digits.front() == '+';
  if (plus) digits.remove_prefix(1);
  if (digits.empty() || (plus && digits.front() == '-')) throw InvalidValueError("not a decimal number");
  Int value{};
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value, 10);
  if (ec == std::errc::result_out_of_range) throw InvalidValueError("number out of range");
  // from_chars stops at the first character it cannot use, so "12a" yields 12 without an error.
  // Comparing ptr with end is what refuses such a tail.
  if (ec != std::errc() || ptr != end) throw InvalidValueError("not a decimal number");
  return value;
}

// Dispatches on the stored JSON type: null gives def, numbers are range-checked before narrowing,
// strings go to ParseDecimal, and booleans, arrays and objects throw. Int must be a signed type,
// since the float case uses -lo as the upper limit.
template <class Int>
Int NumberOr(const ordered_json& value, Int def) {
  constexpr auto lo = std::numeric_limits<Int>::min();
  constexpr auto hi = std::numeric_limits<Int>::max();
  switch (value.type()) {
    case ordered_json::value_t::null:
    case ordered_json::value_t::discarded:
      return def;
    case ordered_json::value_t::number_integer: {
      auto v = value.get<int64_t>();
      if (v < static_cast<int64_t>(lo) || v > static_cast<int64_t>(hi)) {
        throw InvalidValueError("number out of range");
      }
      return static_cast<Int>(v);
    }
    // The JSON parser stores non-negative integers as unsigned, so ordinary values such as 42
    // arrive here, while the signed case above serves mainly negative ones.
    case ordered_json::value_t::number_unsigned: {
      auto v = value.get<uint64_t>();
      if (v > static_cast<uint64_t>(hi)) throw InvalidValueError("number out of range");
      return static_cast<Int>(v);
    }
    case ordered_json::value_t::number_float: {
      // For 32 bits the limit -lo is 2147483648.0, so 2147483647.0 passes and 2147483648.0 throws.
      // The test must precede the cast, because converting an out-of-range double to an integer is
      // undefined.
      double d = value.get<double>();
      // Only a whole number that fits; hi + 1 is exact as a double for both widths.
      if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(lo) || d >= -static_cast<double>(lo)) {
        throw InvalidValueError("not a whole number in range");
      }
      return static_cast<Int>(d);
    }
    case ordered_json::value_t::string:
      return ParseDecimal<Int>(value.get_ref<const std::string&>());
    default:
      throw InvalidValueError("not a number");
  }
}

// Returns a reference into table, or to one static null for a missing key, so that the callers'
// value overloads turn both cases into the default. The reference must not outlive the table.
const ordered_json& EntryOf(const ordered_json& table, std::string_view key) {
  static const ordered_json kNull;
  if (table.is_null()) return kNull;
  if (!table.is_object()) throw InvalidValueError("table is not an object");
  auto it = table.find(key);
  return it == table.end() ? kNull : *it;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  // Moves day 0 to 0000-03-01. Years then start in March and the leap day is the last day of a
  // year, which keeps the month arithmetic regular.
  z += 719468;
  // Eras are 400 years, or 146097 days. Integer division truncates towards zero, so negative days
  // are shifted first to round down and keep doe within 0..146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month lengths counted from March follow the 153-days-per-five-months pattern. For 1970-01-01,
  // doe is 135080, yoe 369 and doy 306, which gives mp 10, d 1 and m 1.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the year that began the March before, so the calendar year is
  // one higher: 1969 becomes 1970 in the example above.
  if (m <= 2) ++y;
}

// 10000-01-01 00:00:00 UTC in Unix seconds: the first moment a date text cannot show.
constexpr int64_t kYear10000 = 253402300800LL;

std::string FormatLocal(int64_t seconds, bool withSeconds, char dateSep) {
  if (seconds < 1) return {};
  const int64_t offset = static_cast<int64_t>(engine::Device::Get().UtcOffsetMinutes()) * 60;
  // The offset is taken from the limit rather than added to seconds, so a huge input is refused
  // before the addition below could overflow.
  if (seconds > kYear10000 - 1 - offset) throw InvalidValueError("time out of range");
  const int64_t local = seconds + offset;
  int64_t days = local / 86400;
  int64_t rest = local % 86400;
  // Just after the epoch a zone west of UTC makes local negative. With seconds 3600 and offset
  // -18000, rest is -14400; it becomes 72000 and days becomes -1, which shows 1969-12-31 20:00.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  const int hh = static_cast<int>(rest / 3600), mm = static_cast<int>(rest / 60 % 60), ss = static_cast<int>(rest % 60);
  char buf[40];
  if (withSeconds) {
    std::snprintf(buf, sizeof buf, "%04lld%c%02u%c%02u %02d:%02d:%02d", static_cast<long long>(y), dateSep, m, dateSep,
                  d, hh, mm, ss);
  } else {
    std::snprintf(buf, sizeof buf, "%04lld%c%02u%c%02u %02d:%02d", static_cast<long long>(y), dateSep, m, dateSep, d,
                  hh, mm);
  }
  return buf;
}

// Decodes one UTF-8 character at pos; a bad sequence gives nullopt and advances one byte.
std::optional<uint32_t> NextCodePoint(std::string_view s, size_t& pos) {
  // The caller must make sure that pos is below s.size(). Each call advances by at least one byte,
  // which is what lets the scanning loops end.
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
  // The length from the lead byte is only a claim: the bytes must be there and the whole sequence
  // valid before it is decoded.
  if (len == 0 || pos + static_cast<size_t>(len) > s.size() ||
      !engine::crypto::IsValidUtf8(s.substr(pos, static_cast<size_t>(len)))) {
    ++pos;
    return std::nullopt;
  }
  // The mask keeps the payload bits of the lead byte: four for a length of 3. E4 B8 AD gives 4,
  // then 0x138, then 0x4E2D.
  uint32_t cp = b0 & (0xFF >> (len + 1));
  for (int i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
  pos += static_cast<size_t>(len);
  return cp;
}

// to_chars without a precision writes the shortest text that reads back as the same value of that
// type. Float stays a template parameter because 0.1f widened to double would print as
// 0.10000000149011612.
template <class Float>
std::string ShortestText(Float v) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

// First puts each argument into the style's own {0}, then puts the results into the format.
// Inserted text is not scanned again, so braces inside an argument stay as they are. With kStyleA,
// "Lv {0}" and 5 give "Lv <color=#E8B04B>5</color>".
std::string Styled(std::string_view style, std::string_view format, const std::vector<Utils::Arg>& args) {
  std::vector<std::string> wrapped;
  wrapped.reserve(args.size());
  for (const auto& a : args) wrapped.push_back(Utils::FormatPlaces(style, {a.text}));
  return Utils::FormatPlaces(format, wrapped);
}

}  // namespace

// ---- Random ---------------------------------------------------------------------------

engine::Random& Utils::SharedRandom() {
  // Seeds the slot only when it is empty, so a seed given earlier to ResetSharedRandom stays in
  // force.
  auto& slot = SharedSlot();
  if (!slot) slot.emplace(ClockSeed());
  return *slot;
}

void Utils::ResetSharedRandom() { SharedSlot().emplace(ClockSeed()); }

void Utils::ResetSharedRandom(uint64_t seed) { SharedSlot().emplace(seed); }

int Utils::RandomInt(int min, int maxExclusive) {
  // Equal bounds pass this check; only a minimum above the exclusive maximum throws, and it does
  // so before the shared generator is created or advanced.
  if (min > maxExclusive) throw std::invalid_argument("RandomInt: min above max");
  return SharedRandom().Next(min, maxExclusive);
}

double Utils::RandomDouble(double a, double b) { return (b - a) * SharedRandom().NextDouble() + a; }

// Narrowing rounds to the nearest float, so a draw just below b can come out equal to b.
float Utils::RandomRange(float a, float b) { return static_cast<float>(RandomDouble(a, b)); }

float Utils::RandomPercentFraction() { return static_cast<float>(engine::Random::Global().Next(0, 100)) / 100.0f; }

std::vector<int> Utils::ShuffledRange(int low, int high) {
  return PermutationWith(low, high, engine::Random::Global());
}

// Builds the ordered range first, so a bad range throws before rng has been advanced.
std::vector<int> Utils::PermutationWith(int low, int high, engine::Random& rng) {
  std::vector<int> out = RangeVector(low, high);
  ShuffleSpan(std::span<int>(out), rng);
  return out;
}

void Utils::ShuffleList(std::vector<std::string>& list) { ShuffleWith(engine::Random::Global(), list); }

// Goes straight to ShuffleSpan, without the size check of ShuffleWith: a list of one entry still
// takes one draw from the global source. The result refers to the caller's own list, not to a new
// one.
std::vector<std::string>& Utils::ShuffleListCopy(std::vector<std::string>& list) {
  ShuffleSpan(std::span<std::string>(list), engine::Random::Global());
  return list;
}

void Utils::ShuffleWith(engine::Random& rng, std::vector<std::string>& list) {
  if (list.size() < 2) return;
  ShuffleSpan(std::span<std::string>(list), rng);
}

void Utils::ShuffleArray(std::span<std::string> items) { ShuffleSpan(items, engine::Random::Global()); }

// ---- Parsing --------------------------------------------------------------------------

int Utils::ParseIntOr(const ordered_json& value, int def) { return NumberOr<int32_t>(value, def); }

int64_t Utils::ParseLongOr(const ordered_json& value, int64_t def) { return NumberOr<int64_t>(value, def); }

bool Utils::ParseBoolOr(const ordered_json& value, bool def) {
  if (value.is_null() || value.is_discarded()) return def;
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) return ParseBoolText(value.get_ref<const std::string&>());
  // Numbers are refused too: 0 and 1 are not read as false and true.
  throw InvalidValueError("not a boolean");
}

// A string is returned without JSON quotes or escapes, while a number such as 5 becomes "5" and an
// object becomes its compact JSON.
std::string Utils::ToStringOr(const ordered_json& value, const std::string& def) {
  if (value.is_null() || value.is_discarded()) return def;
  if (value.is_string()) return value.get<std::string>();
  return ToJson(value);
}

int Utils::ParseIntOr(const ordered_json& table, std::string_view key, int def) {
  return ParseIntOr(EntryOf(table, key), def);
}

int64_t Utils::ParseLongOr(const ordered_json& table, std::string_view key, int64_t def) {
  return ParseLongOr(EntryOf(table, key), def);
}

bool Utils::ParseBoolOr(const ordered_json& table, std::string_view key, bool def) {
  return ParseBoolOr(EntryOf(table, key), def);
}

std::string Utils::ToStringOr(const ordered_json& table, std::string_view key, const std::string& def) {
  return ToStringOr(EntryOf(table, key), def);
}

int Utils::ParseIntText(std::string_view text) { return ParseDecimal<int32_t>(text); }

int64_t Utils::ParseLongText(std::string_view text) { return ParseDecimal<int64_t>(text); }

bool Utils::ParseBoolText(std::string_view text) {
  // Lowers only A to Z, independently of the locale. The whole text has to match, so surrounding
  // spaces make it throw.
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  };
  const std::string l = lower(text);
  if (l == "true") return true;
  if (l == "false") return false;
  throw InvalidValueError("not a boolean");
}

// ---- Numbers --------------------------------------------------------------------------

int Utils::AddNonNegative(int a, int b, bool floorAtZero) {
  int sum = a + b;
  return floorAtZero && sum < 0 ? 0 : sum;
}

int Utils::ClampMoney(int v) { return v > 10000000 ? 10000000 : v < 0 ? 0 : v; }

// The step changes at 6 and 10: 5 stays 5, 6 becomes 8, 9 becomes 11 and 10 becomes 14.
int Utils::ScaleSmall(int a) {
  if (a < 10) return a > 5 ? a + 2 : a;
  return a + 4;
}

// Tests run from the highest threshold down, so their order matters: 5 stays 5, 8 becomes 10, 9
// becomes 18, 10 becomes 20 and 11 becomes 33.
int Utils::ScaleLarge(int a) {
  if (a >= 11) return 3 * a;
  if (a >= 9) return 2 * a;
  if (a >= 6) return a + 2;
  return a;
}

int Utils::Min(int a, int b) { return a < b ? a : b; }

int Utils::MinOf(std::span<const int> values) {
  int best = 999999;
  for (int v : values) {
    if (v < best) best = v;
  }
  return best;
}

int Utils::Max(std::span<const int> values) {
  // The start value is also a floor: {-3, -1} gives 0, as an empty span does.
  int best = 0;
  for (int v : values) {
    if (v > best) best = v;
  }
  return best;
}

engine::Color Utils::RgbColor(int r, int g, int b, float a) {
  return engine::Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                       a};
}

// ---- Digests --------------------------------------------------------------------------

namespace {

// Feeds the digest the text as Md5Hex maps it, gathering short runs so that the digest is
// updated in blocks rather than once for each run or mark.
class MappedMd5 {
 public:
  void Put(const char* p, size_t n) {
    // Held bytes are flushed before a long run is hashed directly, which keeps the input in order.
    // With 2000 bytes held, a run of 100 does not fit in the remaining 48, so the buffer is
    // flushed and the run is then stored from its start.
    if (n > sizeof buffer_ - used_) {
      Flush();
      if (n >= sizeof buffer_) {
        md5_.Update(std::string_view(p, n));
        return;
      }
    }
    std::memcpy(buffer_ + used_, p, n);
    used_ += n;
  }
  void PutMark() {
    if (used_ == sizeof buffer_) Flush();
    buffer_[used_++] = '?';
  }
  // The remaining buffered bytes must reach the digest before it is closed, so this is the last
  // call on the object.
  std::array<uint8_t, 16> Final() {
    Flush();
    return md5_.Final();
  }

 private:
  void Flush() {
    md5_.Update(std::string_view(buffer_, used_));
    used_ = 0;
  }
  engine::crypto::Md5Stream md5_;
  // Left uninitialised; only the first used_ bytes hold data.
  char buffer_[2048];
  size_t used_ = 0;
};

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the run of ASCII from pos ends, read eight bytes at a time.
size_t AsciiRunEnd(std::string_view s, size_t pos) {
  for (uint64_t word; pos + 8 <= s.size(); pos += 8) {
    // Copying into a word avoids unaligned access. The mask tests the top bit of all eight bytes
    // at once, so byte order does not matter. On a hit pos stays at the start of the word, and the
    // byte loop below finds the exact place and also covers a tail shorter than eight.
    std::memcpy(&word, s.data() + pos, 8);
    if ((word & 0x8080808080808080ULL) != 0) break;
  }
  while (pos < s.size() && static_cast<unsigned char>(s[pos]) < 0x80) ++pos;
  return pos;
}

}  // namespace

std::string Utils::Md5Hex(std::string_view text) {
  const std::string_view parts[] = {text};
  return Md5HexJoined(parts);
}

// Hashes ASCII runs as they are and one '?' for each other character or bad byte, treating the
// parts as one text. For the parts 61 E4 B8 and AD 62, the character E4 B8 AD is read across the
// border, one byte is carried over, and the digest covers "a?b".
std::string Utils::Md5HexJoined(std::span<const std::string_view> parts) {
  MappedMd5 md5;
  size_t carried = 0;  // bytes at the start of the next part that belong to a character begun before it
  for (size_t k = 0; k < parts.size(); ++k) {
    const std::string_view s = parts[k];
    // Skips the bytes already counted with an earlier character. A part shorter than carried is
    // skipped whole and the remainder passes on to the next one.
    size_t pos = carried < s.size() ? carried : s.size();
    carried -= pos;
    while (pos < s.size()) {
      // ASCII passes as it is, in runs; only the rest needs decoding, to step over whole characters.
      const size_t run = AsciiRunEnd(s, pos);
      md5.Put(s.data() + pos, run - pos);
      pos = run;
      if (pos == s.size()) break;
      const size_t left = s.size() - pos;
      // No character is longer than four bytes, so with four left it can be judged within this
      // part alone.
      if (left >= 4) {
        const auto b0 = static_cast<unsigned char>(s[pos]);
        // The usual case, a valid three-byte character (no overlong form or surrogate below
        // these leads), is stepped over at once; the rest as NextCodePoint reads it.
        if (((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) && IsContinuation(s[pos + 1]) &&
            IsContinuation(s[pos + 2])) {
          pos += 3;
        } else {
          NextCodePoint(s, pos);
        }
      } else {
        // The character may go on in the next parts: it is read from the joined bytes.
        char joined[4];
        std::memcpy(joined, s.data() + pos, left);
        size_t have = left;
        // Several parts may be needed to gather four bytes, since a part can be empty or hold a
        // single byte.
        for (size_t j = k + 1; j < parts.size() && have < 4; ++j) {
          const size_t take = std::min(4 - have, parts[j].size());
          if (take > 0) std::memcpy(joined + have, parts[j].data(), take);
          have += take;
        }
        size_t used = 0;
        // Only the length matters here, not the decoded value. A bad sequence uses one byte, so
        // nothing is carried and the next byte is examined afresh.
        NextCodePoint(std::string_view(joined, have), used);
        if (used > left) carried = used - left;
        pos += std::min(used, left);
      }
      // Reached once for each step over a character or bad byte, so a three-byte character adds
      // one '?' and not three.
      md5.PutMark();
    }
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(32, '0');
  const auto digest = md5.Final();
  for (size_t i = 0; i < digest.size(); ++i) {
    // Each digest byte gives two digits, high half first: 0xAF becomes "AF".
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 15];
  }
  return out;
}

std::string Utils::Md5HexUtf8(std::string_view text) { return engine::crypto::Md5Hex(text); }

// ---- Times ----------------------------------------------------------------------------

std::string Utils::FormatUnixTime(int64_t seconds) { return FormatLocal(seconds, true, '-'); }

std::string Utils::FormatUnixTimeB(int64_t seconds) { return FormatLocal(seconds, false, '/'); }

double Utils::NowMillis() {
  // Milliseconds from 0001-01-01 to 1970-01-01.
  constexpr int64_t kEpochOffsetMillis = 62135596800000LL;
  const auto& device = engine::Device::Get();
  const int64_t local = device.Millis() + static_cast<int64_t>(device.UtcOffsetMinutes()) * 60000;
  // The sum is around 6.4e13 for present-day clocks, well below 2^53, so the double holds the
  // milliseconds exactly.
  return static_cast<double>(local + kEpochOffsetMillis);
}

std::string Utils::FormatYearsMonths(int months) {
  // Whole 360-month cycles are dropped: 14 gives "1年2个月", 361 gives "1个月" and 360 gives an empty
  // text.
  const int m = months % 360;
  const int years = m / 12;
  const int rest = m % 12;
  std::string out;
  if (m > 11) out += std::to_string(years) + std::string(kYearWord);
  if (rest >= 1) out += std::to_string(rest) + std::string(kMonthWord);
  return out;
}

std::string Utils::FormatMonthsAsYears(float months) {
  // The cast drops the fraction, so 14.9 counts as 14 and gives "1年2个月". There is no 360-month
  // cycle here, and 0 gives "0年0个月".
  const int n = static_cast<int>(months);
  return std::to_string(n / 12) + std::string(kYearWord) + std::to_string(n % 12) + std::string(kMonthWord);
}

// ---- Text formatting ------------------------------------------------------------------

Utils::Arg::Arg(int v) : text(std::to_string(v)) {}
Utils::Arg::Arg(long v) : text(std::to_string(v)) {}
Utils::Arg::Arg(long long v) : text(std::to_string(v)) {}
Utils::Arg::Arg(unsigned v) : text(std::to_string(v)) {}
Utils::Arg::Arg(float v) : text(ShortestText(v)) {}
Utils::Arg::Arg(double v) : text(ShortestText(v)) {}
Utils::Arg::Arg(bool v) : text(v ? "True" : "False") {}
// This overload also keeps string literals from choosing the bool constructor, since a pointer
// converts to bool more readily than to a string class. Null is refused because a std::string
// cannot be built from it.
Utils::Arg::Arg(const char* v) : text(v ? v : throw std::invalid_argument("null format argument")) {}
Utils::Arg::Arg(std::string_view v) : text(v) {}
Utils::Arg::Arg(const std::string& v) : text(v) {}

// Works in one pass and appends arguments verbatim, so a "{1}" inside an argument is not expanded.
// An argument may be used several times or not at all.
std::string Utils::FormatPlaces(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') {
        out.push_back('{');
        ++i;
        continue;
      }
      const size_t close = format.find('}', i + 1);
      if (close == std::string_view::npos) throw std::invalid_argument("format: unclosed place");
      std::string_view inner = format.substr(i + 1, close - i - 1);
      size_t index = 0;
      auto [ptr, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), index);
      // The whole inner text must be digits. A place such as "{0:N2}", "{ 0}" or "{-1}" throws
      // instead of being read in part.
      if (inner.empty() || ec != std::errc() || ptr != inner.data() + inner.size()) {
        throw std::invalid_argument("format: bad place");
      }
      if (index >= args.size()) throw std::invalid_argument("format: place without argument");
      out += args[index];
      // Leaves i on the closing brace, and the loop's own increment then steps past it.
      i = close;
    } else if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out.push_back('}');
        ++i;
        continue;
      }
      throw std::invalid_argument("format: stray brace");
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string Utils::FormatStyled(std::string_view format, const std::vector<Arg>& args) {
  return Styled(kStyleA, format, args);
}

std::string Utils::FormatStyledB(std::string_view format, const std::vector<Arg>& args) {
  return Styled(kStyleB, format, args);
}

std::string Utils::FormatStyledC(std::string_view format, const std::vector<Arg>& args) {
  return Styled(kStyleC, format, args);
}

// Compares bytes, which is enough for UTF-8 because the bytes of non-ASCII characters are all 0x80
// or above. Digits are grouped only when adjacent, so "1.5" holds two separate numbers.
std::string Utils::ReplaceNumbers(std::string_view text, int extra) {
  // The number pattern is a run of decimal digits.
  const NumberReplacer replacer(extra);
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] >= '0' && text[i] <= '9') {
      size_t j = i;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
      out += replacer.Replace(text.substr(i, j - i));
      i = j;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

bool Utils::IsAllChinese(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    auto cp = NextCodePoint(text, pos);
    // The test for a failed decode comes first, since cp may be dereferenced only when it holds a
    // value.
    if (!cp || *cp < 0x4E00 || *cp > 0x9FBB) return false;
  }
  return true;
}

std::vector<std::string> Utils::ToArray(const std::vector<std::string>& list) { return list; }

int Utils::CharCount(std::string_view text) {
  int n = 0;
  for (size_t pos = 0; pos < text.size();) {
    NextCodePoint(text, pos);
    ++n;
  }
  return n;
}

// ---- Number texts ---------------------------------------------------------------------

std::string Utils::FormatFixed(double value, int places) {
  char buf[128];
  // A negative places counts as 0. When the text does not fit the buffer, as for 1e200 with its
  // 201 digits, to_chars reports an error and the result is "0".
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, places < 0 ? 0 : places);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

std::string Utils::FormatRounded(double value, int places) {
  if (places < 0) places = 0;
  const double scale = std::pow(10.0, places);
  // nearbyint rounds halves to even in the default rounding mode.
  const double rounded = std::nearbyint(value * scale) / scale;
  std::string text = FormatFixed(rounded, places);
  // Zeros are trimmed only behind a decimal point; without this test "10" would shrink to "1".
  // "3.00" loses its zeros and then its point.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A small negative value such as -0.4 with no places rounds to negative zero, whose sign would
  // otherwise be shown.
  if (text == "-0") text = "0";
  return text;
}

double Utils::ParseDecimalOr(std::string_view text, double def) {
  if (text.empty()) return def;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // Only the plain form: no leading '+', no exponent, no "inf" or "nan".
  for (const char* c = first; c != last; ++c) {
    if (!((*c >= '0' && *c <= '9') || *c == '.' || (*c == '-' && c == first))) return def;
  }
  double value = def;
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  // The character filter lets through texts such as "1.2.3" or "-". The first stops parsing at its
  // second point and the other gives an error, so both yield def.
  if (ec != std::errc() || ptr != last) return def;
  return value;
}

// ---- JSON -----------------------------------------------------------------------------

std::vector<std::string> Utils::JsonKeys(const ordered_json& object) {
  std::vector<std::string> keys;
  if (!object.is_object()) return keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

// The branch order picks the narrowest type: 7 becomes int32_t, while 3000000000 fails both 32-bit
// tests and becomes int64_t. Signed and unsigned storage are tested apart because
// is_number_integer is true for both.
Utils::Hashtable Utils::JsonToHashtable(const ordered_json& object) {
  Hashtable table;
  if (!object.is_object()) return table;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const ordered_json& v = it.value();
    TableValue tv;
    if (v.is_null()) {
      tv = std::monostate{};
    } else if (v.is_number_integer() && !v.is_number_unsigned() &&
               v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
               v.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
      tv = static_cast<int32_t>(v.get<int64_t>());
    } else if (v.is_number_unsigned() &&
               v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      tv = static_cast<int32_t>(v.get<uint64_t>());
    } else if (v.is_boolean()) {
      tv = v.get<bool>();
    } else if (v.is_string()) {
      tv = v.get<std::string>();
    } else if (v.is_number_unsigned() &&
               v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      tv = static_cast<int64_t>(v.get<uint64_t>());
    } else if (v.is_number_integer() && !v.is_number_unsigned()) {
      tv = v.get<int64_t>();
    } else if (v.is_number_float()) {
      tv = v.get<double>();
    } else {
      // Copies the node into shared ownership, so the table stays valid after the source object is
      // gone.
      tv = std::make_shared<const ordered_json>(v);
    }
    table.emplace_back(it.key(), std::move(tv));
  }
  return table;
}

std::string Utils::ToJson(const ordered_json& data) { return JsonWriter::Compact(data); }

// ---- Scene helpers --------------------------------------------------------------------

void Utils::DestroyChildren(engine::Object* container) {
  if (container == nullptr) return;
  // Detaching shortens the child list, so walking from the end keeps the remaining indices valid.
  for (size_t i = container->ChildCount(); i > 0; --i) {
    engine::Object* child = container->Child(i - 1);
    child->SetParent(nullptr);
    engine::Object::Destroy(child);
  }
}

engine::Vec2 Utils::SmoothTowards(engine::Vec2 a, engine::Vec2 b, float speed) {
  const float dt = engine::Time::DeltaTime();
  // Moves a share of the remaining distance: with a frame time of 0.02 and speed 5 it is a tenth,
  // so going from 0 towards 100 gives 10.
  return {a.x + (b.x - a.x) * dt * speed, a.y + (b.y - a.y) * dt * speed};
}

bool Utils::HasReachedOrPassed(engine::Vec3 p, engine::Vec3 target, engine::Vec3 direction) {
  const float dx = p.x - target.x, dy = p.y - target.y;
  if (std::sqrt(dx * dx + dy * dy) < 1.0f) return true;
  // A direction.x of 0 counts as moving right. With target.x 10, a rightward mover has passed at
  // 12 but not at 10.5.
  return direction.x < 0 ? p.x < target.x - 1.0f : p.x > target.x + 1.0f;
}

// Tests each child before its own subtree and its later siblings; root itself is not tested. Only
// the names are lowered, so part must be given without capitals A to Z to match.
engine::Object* Utils::FindChildByName(engine::Object* root, std::string_view part) {
  if (root == nullptr) return nullptr;
  for (engine::Object* child : root->Children()) {
    std::string lower = child->Name();
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (lower.find(part) != std::string::npos) return child;
    if (engine::Object* deeper = FindChildByName(child, part)) return deeper;
  }
  return nullptr;
}

bool Utils::IsInFront(const engine::Object* a, const engine::Object* b) {
  if (a == nullptr || b == nullptr) throw std::invalid_argument("IsInFront: null object");
  // With the forward direction fixed at +z, the dot product is just the difference in z; x and y
  // play no part.
  return b->Position().z - a->Position().z > 0.5f;
}

engine::Component* Utils::NearestActive(engine::Vec3 p, std::span<engine::Component* const> components) {
  engine::Component* best = nullptr;
  float bestDistance = 100000000.0f;
  for (engine::Component* c : components) {
    const engine::Object* o = c != nullptr ? c->GetObject() : nullptr;
    // Null components and those without an active object are skipped, so the result is null when
    // none remain.
    if (o == nullptr || !o->ActiveInHierarchy()) continue;
    const engine::Vec3 q = o->Position();
    const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

// The result lies between -180 and 180: (0, 1) gives about 90, and the zero vector gives 0.
float Utils::AngleDegrees(engine::Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / 3.1415927f; }

}  // namespace game
