#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class AndroidProxy;

// A reference to an object on the Android side: its class and a number. An object made with
// AndroidSide::New lives there while a copy of its reference lives here (the shared `life`).
struct AndroidObject {
  std::string className;
  int id = 0;
  std::shared_ptr<const void> life;  // null for the activity and for static calls
  friend bool operator==(const AndroidObject& a, const AndroidObject& b) {
    return a.id == b.id && a.className == b.className;
  }
};

// A boxed value crossing the bridge. monostate is Android's null.
using AndroidValue = std::variant<std::monostate, bool, int, int64_t, float, double, std::string, AndroidObject,
                                  std::shared_ptr<AndroidProxy>>;
using AndroidArgs = std::vector<AndroidValue>;

namespace android {

// Checked reads with a fallback: a value of another kind never throws.
inline std::string AsString(const AndroidValue& v, const std::string& def = "") {
  const auto* s = std::get_if<std::string>(&v);
  return s ? *s : def;
}
inline int64_t AsLong(const AndroidValue& v, int64_t def = 0) {
  if (const auto* l = std::get_if<int64_t>(&v)) return *l;
  if (const auto* i = std::get_if<int>(&v)) return *i;
  return def;
}
inline int AsInt(const AndroidValue& v, int def = 0) {
  const auto* i = std::get_if<int>(&v);
  return i ? *i : def;
}
inline bool IsNull(const AndroidValue& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace android
}  // namespace engine
