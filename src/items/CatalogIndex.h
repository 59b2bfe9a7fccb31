#pragma once

// A keyed lookup of a catalogue's id column: id text to row position, built once from
// the fixed id array. Ids are matched exactly (case and every byte).

#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

namespace game {

class CatalogIndex {
 public:
  explicit CatalogIndex(std::span<const std::string_view> ids) {
    rows_.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) rows_.emplace(ids[i], i);
  }

  std::optional<size_t> Find(std::string_view id) const {
    auto it = rows_.find(id);
    if (it == rows_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::unordered_map<std::string_view, size_t> rows_;
};

}  // namespace game
