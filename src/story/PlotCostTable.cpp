#include "story/PlotCostTable.h"

#include <vector>

#include "core/Utils.h"
#include "data/ResourceCosts.h"
#include "story/StoryManager.h"
#include "world/PlaceLabels.h"

namespace game {

namespace {

// The entry of the city list that differs from the story's.
constexpr size_t kOwnEntry = 20;
constexpr std::string_view kUnlockLevelText = "30";

const std::vector<std::string>& CityList() {
  static const std::vector<std::string> list = [] {
    StoryManager story;
    story.BuildStoryTexts();
    std::vector<std::string> texts = story.StoryTexts();
    texts[kOwnEntry] = std::string(place::kC35);
    return texts;
  }();
  return list;
}

}  // namespace

int PlotCostTable::GetUnlockLevel() {
  // Parsed once, as the tables are read at their first use.
  static const int level = Utils::ParseIntText(kUnlockLevelText);
  return level;
}

bool PlotCostTable::SpendResource(std::string_view key, int amount) { return ResourceCosts::Spend(key, amount); }

std::optional<std::string> PlotCostTable::GetListText(int n) {
  const std::vector<std::string>& list = CityList();
  if (n < 0 || static_cast<size_t>(n) >= list.size()) return std::nullopt;
  return list[static_cast<size_t>(n)];
}

}  // namespace game
