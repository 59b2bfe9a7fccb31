#pragma once

// A catalogue that knows no id; it stands where a lookup must yield nothing.

#include <memory>
#include <string>

namespace game {

class ItemData;

class EmptyCatalog {
 public:
  static EmptyCatalog& GetInstance() {
    static EmptyCatalog instance;
    return instance;
  }

  std::shared_ptr<ItemData> MakeItem(const std::string& /*itemId*/) const { return nullptr; }

  EmptyCatalog(const EmptyCatalog&) = delete;
  EmptyCatalog& operator=(const EmptyCatalog&) = delete;

 private:
  EmptyCatalog() = default;
};

}  // namespace game
