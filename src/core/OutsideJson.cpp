#include "core/OutsideJson.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Builds the value from parser events; each open object keeps a hash of its keys so that
// an insert never searches the entries.
class Builder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(number_integer_t v) { return Put(v); }
  bool number_unsigned(number_unsigned_t v) { return Put(v); }
  bool number_float(number_float_t v, const string_t&) { return Put(v); }
  bool string(string_t& v) { return Put(std::move(v)); }
  bool binary(binary_t& v) { return Put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) {
    open_.push_back({Place(Json::object()), {}});
    return true;
  }
  bool key(string_t& k) {
    Open& top = open_.back();
    auto& entries = top.value->get_ref<Json::object_t&>();
    const auto [at, fresh] = top.index.try_emplace(k, entries.size());
    if (fresh) entries.push_back({std::move(k), nullptr});
    next_ = &std::next(entries.begin(), static_cast<std::ptrdiff_t>(at->second))->second;
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) {
    open_.push_back({Place(Json::array()), {}});
    return true;
  }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
    errorAt_ = position;
    return false;
  }

  Json Take() { return std::move(root_); }
  size_t ErrorAt() const { return errorAt_; }

 private:
  struct Open {
    Json* value;
    std::unordered_map<std::string, size_t> index;
  };

  bool Put(Json v) {
    Place(std::move(v));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }
  // Where the next value goes: the root, the end of the open array, or the entry of the
  // last key. A parent never grows while a child is open, so the held places stay valid.
  Json* Place(Json v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json* top = open_.back().value;
    if (top->is_array()) {
      auto& items = top->get_ref<Json::array_t&>();
      items.push_back(std::move(v));
      return &items.back();
    }
    *next_ = std::move(v);
    return next_;
  }

  Json root_;
  std::vector<Open> open_;
  Json* next_ = nullptr;
  size_t errorAt_ = 0;
};

}  // namespace

Json OutsideJson::Parse(std::string_view text, size_t cap, size_t* errorByte) {
  if (errorByte) *errorByte = 0;
  if (text.size() > cap) return Json(Json::value_t::discarded);
  Builder builder;
  if (!Json::sax_parse(text, &builder)) {
    if (errorByte) *errorByte = builder.ErrorAt();
    return Json(Json::value_t::discarded);
  }
  return builder.Take();
}

}  // namespace game
