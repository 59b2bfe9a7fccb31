#include "core/OutsideJson.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Utf8.h"
#include "engine/JsonShape.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// An object with up to this many entries finds a repeated key by looking at each one;
// past it the entries are appended unsearched and the repeats are found once, in one
// sort, when the object closes.
constexpr size_t kLinearKeys = 16;

// The bytes that a string copies only after a closer look: the quote, the backslash,
// control bytes and every byte of a multi-byte character (checked whole).
constexpr auto kStopsRun = [] {
  std::array<bool, 256> stops{};
  for (int c = 0; c < 256; ++c) stops[c] = c == '"' || c == '\\' || c < 0x20 || c >= 0x80;
  return stops;
}();

// A single pass over the text that builds the value in place. It takes exactly what the
// library's parser takes and builds the same value (the number kinds included), but
// decodes strings in place without a call per byte, and needs no recursion: nesting
// as deep as the text allows costs heap, not stack.
class Reader {
 public:
  // A reader that keeps nothing only checks the text: every value goes to one scratch slot.
  Reader(std::string_view text, bool keep)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), keep_(keep) {
    Pooled& pool = Pool();
    open_.swap(pool.frames);
    decoded_.swap(pool.decoded);
    std::swap(decodedSize_, pool.decodedSize);
  }
  // The frames and the string buffer go back to the pool, within its bounds, for the next text.
  ~Reader() {
    if (open_.size() > kPooledFrames) open_.resize(kPooledFrames);
    for (Open& frame : open_) {
      frame.entries.clear();
      if (frame.entries.capacity() > kPooledEntries) std::vector<std::pair<std::string, Json>>().swap(frame.entries);
    }
    Pooled& pool = Pool();
    pool.frames.swap(open_);
    if (decodedSize_ <= kPooledDecoded) {
      pool.decoded.swap(decoded_);
      pool.decodedSize = decodedSize_;
    }
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  bool Read(Json& root) {
    // A byte order mark is allowed only at the very start, and whole.
    if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) {
      if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
        return Fail(p_ + 1 < end_ ? p_ + 1 : end_);
      p_ += 3;
    }
    Json* slot = &root;
    for (;;) {
      // A value goes into slot.
      SkipSpace();
      if (p_ == end_) return Fail(p_);
      switch (*p_) {
        case '{':
          ++p_;
          if (keep_) *slot = Json::object();
          Push(slot, false);
          SkipSpace();
          if (p_ != end_ && *p_ == '}') {
            ++p_;
            --depth_;
            break;
          }
          if (!(slot = Key())) return false;
          continue;
        case '[':
          ++p_;
          if (keep_) *slot = Json::array();
          Push(slot, true);
          SkipSpace();
          if (p_ != end_ && *p_ == ']') {
            ++p_;
            --depth_;
            break;
          }
          slot = keep_ ? Append(*slot) : &scratch_;
          continue;
        case '"': {
          ++p_;
          if (!keep_) {
            if (StringView().data() == nullptr) return false;
            break;
          }
          std::string text;
          if (!String(text)) return false;
          *slot = std::move(text);
          break;
        }
        case 't':
          if (!Literal("true")) return false;
          *slot = true;
          break;
        case 'f':
          if (!Literal("false")) return false;
          *slot = false;
          break;
        case 'n':
          if (!Literal("null")) return false;
          *slot = nullptr;
          break;
        default:
          if (!Number(*slot)) return false;
          break;
      }
      // The value is complete: close what ends here, then find where the next one goes.
      for (;;) {
        SkipSpace();
        // Like the library, a zero byte where a token would start ends the text.
        if (depth_ == 0) return p_ == end_ || *p_ == '\0' || Fail(p_);
        if (p_ == end_) return Fail(p_);
        Open& top = open_[depth_ - 1];
        const char c = *p_++;
        if (c == ',') {
          if (top.array) {
            slot = keep_ ? Append(*top.value) : &scratch_;
          } else {
            SkipSpace();
            if (!(slot = Key())) return false;
          }
          break;
        }
        if (c != (top.array ? ']' : '}')) return Fail(p_ - 1);
        Close(top);
      }
    }
  }

  size_t ErrorAt() const { return errorAt_; }

 private:
  // An open array or object. An object's entries gather here and move into it whole when
  // it closes: the object's own entries hold constant keys, which a growing list copies.
  struct Open {
    Json* value;
    bool array = false;
    std::vector<std::pair<std::string, Json>> entries;
    // Entries past the searched ones were appended: a key may repeat among them.
    bool unsearched = false;
  };

  // Frames are kept for reuse, with the room their lists have grown to: by the reader, and
  // between readers in the pool (a save's nested records are parsed one after another,
  // and a large buffer is costly to take anew each time).
  static constexpr size_t kPooledFrames = 32, kPooledEntries = 1024, kPooledDecoded = 64u << 10;
  struct Pooled {
    std::vector<Open> frames;
    std::unique_ptr<char[]> decoded;
    size_t decodedSize = 0;
  };
  static Pooled& Pool() {
    thread_local Pooled pool;
    return pool;
  }

  void Push(Json* value, bool array) {
    if (depth_ == open_.size()) open_.emplace_back();
    Open& top = open_[depth_++];
    top.value = value;
    top.array = array;
    top.entries.clear();
    top.unsearched = false;
  }

  void Close(Open& top) {
    if (top.unsearched) MergeRepeats(top.entries);
    if (keep_ && !top.array) {
      auto& object = top.value->get_ref<Json::object_t&>();
      object.reserve(top.entries.size());
      for (auto& [k, v] : top.entries) object.emplace_back(std::move(k), std::move(v));
    }
    --depth_;
  }

  // A repeated key keeps its first place and takes its last value; the other entries
  // keep their order.
  void MergeRepeats(std::vector<std::pair<std::string, Json>>& entries) {
    order_.resize(entries.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&entries](size_t a, size_t b) {
      const int c = entries[a].first.compare(entries[b].first);
      return c != 0 ? c < 0 : a < b;
    });
    bool repeats = false;
    for (size_t i = 1; i < order_.size() && !repeats; ++i)
      repeats = entries[order_[i - 1]].first == entries[order_[i]].first;
    if (!repeats) return;
    std::vector<bool> dropped(entries.size(), false);
    for (size_t i = 0; i < order_.size();) {
      size_t j = i + 1;
      while (j < order_.size() && entries[order_[j]].first == entries[order_[i]].first) ++j;
      if (j - i > 1) {
        entries[order_[i]].second = std::move(entries[order_[j - 1]].second);
        for (size_t k = i + 1; k < j; ++k) dropped[order_[k]] = true;
      }
      i = j;
    }
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i)
      if (!dropped[i]) {
        if (kept != i) entries[kept] = std::move(entries[i]);
        ++kept;
      }
    entries.resize(kept);
  }

  // The byte the parser stopped at, counted from 1 (one past the end for a text cut short).
  bool Fail(const char* at) {
    errorAt_ = static_cast<size_t>(at - begin_) + 1;
    return false;
  }

  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }

  static Json* Append(Json& array) {
    auto& items = array.get_ref<Json::array_t&>();
    items.emplace_back();
    return &items.back();
  }

  // Reads `"key":` of the innermost open object; its entry is where the value goes. A
  // repeated key keeps its first place and takes the last value.
  Json* Key() {
    if (p_ == end_ || *p_ != '"') {
      Fail(p_);
      return nullptr;
    }
    ++p_;
    const std::string_view key = StringView();
    if (key.data() == nullptr) return nullptr;
    SkipSpace();
    if (p_ == end_ || *p_ != ':') {
      Fail(p_);
      return nullptr;
    }
    ++p_;
    if (!keep_) return &scratch_;
    Open& top = open_[depth_ - 1];
    auto& entries = top.entries;
    if (entries.size() < kLinearKeys) {
      for (auto& entry : entries)
        if (entry.first == key) return &entry.second;
    } else {
      top.unsearched = true;
    }
    entries.emplace_back(std::string(key), nullptr);
    return &entries.back().second;
  }

  bool Literal(std::string_view word) {
    for (const char c : word) {
      if (p_ == end_ || *p_ != c) return Fail(p_);
      ++p_;
    }
    return true;
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Four hex digits after "\u"; -1 when they are not.
  int Unit() {
    int value = 0;
    for (int i = 0; i < 4; ++i) {
      if (p_ == end_) return Fail(p_), -1;
      const int digit = Hex(*p_);
      if (digit < 0) return Fail(p_), -1;
      value = value * 16 + digit;
      ++p_;
    }
    return value;
  }

  static char* PutCodePoint(char* o, uint32_t cp) {
    if (cp < 0x80) {
      *o++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *o++ = static_cast<char>(0xC0 | (cp >> 6));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *o++ = static_cast<char>(0xE0 | (cp >> 12));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *o++ = static_cast<char>(0xF0 | (cp >> 18));
      *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return o;
  }

  // One well-formed UTF-8 sequence at p_: its length, or 0.
  size_t Utf8Length() const { return Utf8::SequenceLength(p_, end_); }

  // The rest of a string whose opening quote is read, into out. It is decoded into a
  // buffer as long as the rest of the text (an escape never decodes to more bytes than it
  // takes) and copied out once: nested records are texts dense with escaped quotes, so
  // nothing is called per character.
  bool String(std::string& out) {
    const std::string_view decoded = StringView();
    if (decoded.data() == nullptr) return false;
    out.append(decoded);
    return true;
  }

  // The decoded string in the buffer, valid until the next string; null data when the
  // text is not a string.
  std::string_view StringView() {
    const size_t rest = static_cast<size_t>(end_ - p_);
    if (decodedSize_ < rest || !decoded_) {
      decoded_.reset(new char[rest + 1]);
      decodedSize_ = rest + 1;
    }
    char* const end = StringInto(decoded_.get());
    if (end == nullptr) return {};
    return {decoded_.get(), static_cast<size_t>(end - decoded_.get())};
  }

  char* Failed(const char* at) {
    Fail(at);
    return nullptr;
  }

  // Decodes into w, kept in a local: a byte written through a char pointer could be any
  // member. The end of what it wrote; null for a text that is not a string.
  char* StringInto(char* w) {
    for (;;) {
      {
        const char* p = p_;
        const char* const end = end_;
        while (p != end && !kStopsRun[static_cast<unsigned char>(*p)]) *w++ = *p++;
        p_ = p;
      }
      if (p_ == end_) return Failed(p_);
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return w;
      }
      if (c < 0x20) return Failed(p_);
      if (c >= 0x80) {
        const size_t n = Utf8Length();
        if (n == 0) {
          // Stopped at the first byte that does not belong.
          const char* bad = p_ + 1;
          while (bad < end_ && bad < p_ + 4 && (static_cast<unsigned char>(*bad) & 0xC0) == 0x80) ++bad;
          return Failed(bad < end_ ? bad : end_);
        }
        std::memcpy(w, p_, n);
        w += n;
        p_ += n;
        continue;
      }
      // An escape.
      if (++p_ == end_) return Failed(p_);
      const char e = *p_++;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          *w++ = e;
          break;
        case 'b':
          *w++ = '\b';
          break;
        case 'f':
          *w++ = '\f';
          break;
        case 'n':
          *w++ = '\n';
          break;
        case 'r':
          *w++ = '\r';
          break;
        case 't':
          *w++ = '\t';
          break;
        case 'u': {
          int unit = Unit();
          if (unit < 0) return nullptr;
          uint32_t cp = static_cast<uint32_t>(unit);
          if (cp >= 0xDC00 && cp <= 0xDFFF) return Failed(p_ - 1);
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate takes its low one at once.
            if (p_ == end_ || *p_ != '\\') return Failed(p_);
            if (++p_ == end_ || *p_ != 'u') return Failed(p_);
            ++p_;
            const int low = Unit();
            if (low < 0) return nullptr;
            if (low < 0xDC00 || low > 0xDFFF) return Failed(p_ - 1);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(low) - 0xDC00);
          }
          w = PutCodePoint(w, cp);
          break;
        }
        default:
          return Failed(p_ - 1);
      }
    }
  }

  // A number by the JSON grammar. Without a fraction or exponent it is a whole number,
  // signed when it has a minus, unless it does not fit: then, like any other, a double.
  bool Number(Json& slot) {
    const char* start = p_;
    const auto digit = [this] { return p_ != end_ && *p_ >= '0' && *p_ <= '9'; };
    if (*p_ == '-') ++p_;
    if (!digit()) return Fail(p_);
    if (*p_ == '0') {
      ++p_;
    } else {
      while (digit()) ++p_;
    }
    bool whole = true;
    if (p_ != end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (!digit()) return Fail(p_);
      while (digit()) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!digit()) return Fail(p_);
      while (digit()) ++p_;
    }
    if (whole) {
      if (*start == '-') {
        int64_t v = 0;
        if (std::from_chars(start, p_, v).ec == std::errc()) {
          slot = v;
          return true;
        }
      } else {
        uint64_t v = 0;
        if (std::from_chars(start, p_, v).ec == std::errc()) {
          slot = v;
          return true;
        }
      }
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(start, p_, v);
    if (ec == std::errc::result_out_of_range || end != p_) v = OutOfRange(start, p_);
    // Too large for a double is refused, as the library does; too small is its nearest value.
    if (!std::isfinite(v)) return Fail(p_ - 1);
    slot = v;
    return true;
  }

  // What strtod makes of a number too large or too small for a double (an infinity, or
  // the nearest value toward zero), as the library's parser stores it.
  static double OutOfRange(const char* from, const char* to) {
    std::string token(from, to);
    const char point = *std::localeconv()->decimal_point;
    if (point != '.')
      for (char& c : token)
        if (c == '.') c = point;
    return std::strtod(token.c_str(), nullptr);
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  std::vector<Open> open_;
  size_t depth_ = 0;
  std::unique_ptr<char[]> decoded_;
  size_t decodedSize_ = 0;
  std::vector<size_t> order_;
  size_t errorAt_ = 0;
  const bool keep_;
  Json scratch_;
};

}  // namespace

Json OutsideJson::Parse(std::string_view text, size_t cap, size_t* errorByte) {
  if (errorByte) *errorByte = 0;
  if (text.size() > cap) return Json(Json::value_t::discarded);
  Json root;
  Reader reader(text, true);
  if (!reader.Read(root)) {
    if (errorByte) *errorByte = reader.ErrorAt();
    return Json(Json::value_t::discarded);
  }
  return root;
}

Json OutsideJson::ParseStored(std::string_view text, size_t* errorByte) {
  if (errorByte) *errorByte = 0;
  if (text.size() > kStoredCap || !engine::JsonShapeWithin(text, kStoredDepth)) return Json(Json::value_t::discarded);
  return Parse(text, kStoredCap, errorByte);
}

bool OutsideJson::IsJson(std::string_view text, size_t cap) {
  if (text.size() > cap) return false;
  Json root;
  Reader reader(text, false);
  return reader.Read(root);
}

}  // namespace game
