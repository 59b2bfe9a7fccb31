#include "story/PlotCostTable.h"

#include <vector>

#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/ResourceKeys.h"
#include "story/StoryManager.h"
#include "world/PlaceLabels.h"

namespace game {

namespace {

struct CostRow {
  std::string_view key;
  std::string_view shortTip;
  int (*held)(const PlayerData&);
  void (*charge)(PlayerData&, int);
};

const CostRow kRows[] = {
    {ResourceKeys::kYc, "药材不足", [](const PlayerData& d) { return d.GetStoredInt4(); },
     [](PlayerData& d, int n) { d.AddStoredInt4Capped(-n, true); }},
    {ResourceKeys::kYl, PlotCostTable::kYlShortTip, [](const PlayerData& d) { return d.GetStoredInt1(); },
     [](PlayerData& d, int n) { d.AddStoredInt1Capped(-n, true, true); }},
    {ResourceKeys::kMc, "木材不足", [](const PlayerData& d) { return d.GetStoredInt3(); },
     [](PlayerData& d, int n) { d.AddStoredInt3Capped(-n, true); }},
    {ResourceKeys::kTimed, "体力不足", [](const PlayerData& d) { return d.GetStoredInt17(); },
     [](PlayerData& d, int n) { d.AddStoredInt17Capped(-n, true); }},
    {PlotCostTable::kCoinsKey, "元宝不足", [](const PlayerData& d) { return d.GetStoredInt5(); },
     [](PlayerData& d, int n) { d.AddStoredInt5Logged(-n, true); }},
    {ResourceKeys::kSw, "粮食不足", [](const PlayerData& d) { return d.GetStoredInt2(); },
     [](PlayerData& d, int n) { d.AddStoredInt2Capped(-n, true); }},
    {PlotCostTable::kZhenqiKey, PlotCostTable::kZhenqiShortTip, [](const PlayerData& d) { return d.GetNumberText77(); },
     [](PlayerData& d, int n) { d.AddToNumberText(-n); }},
};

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

bool PlotCostTable::SpendResource(std::string_view key, int amount) {
  GameCtl* ctl = GameCtl::instance.Get();
  if (ctl == nullptr || !ctl->playerData) return false;
  for (const CostRow& row : kRows) {
    if (row.key != key) continue;
    PlayerData& data = *ctl->playerData;
    if (row.held(data) < amount) {
      if (ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(row.shortTip));
      return false;
    }
    row.charge(data, amount);
    return true;
  }
  return false;
}

std::optional<std::string> PlotCostTable::GetListText(int n) {
  const std::vector<std::string>& list = CityList();
  if (n < 0 || static_cast<size_t>(n) >= list.size()) return std::nullopt;
  return list[static_cast<size_t>(n)];
}

}  // namespace game
