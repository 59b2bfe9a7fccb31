#pragma once

// The reward list (both controllers' awardLayout): one row per reward entry, each with a
// toggle. When the player has ticked the required number, the caller is called back with
// the picks in the order ticked, the list closes, and the picks are granted to the second
// mode's Team.
//
// Entry forms: "<resource marker>key+amount" (a team resource), "<item marker>id×count"
// (items into the team's bag), anything else a person id (shown, never granted). An entry
// starting with kHiddenPrefix is shown without it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PanelBase.h"
#include "data/ResourceKeys.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class Team;
class TipLayout;

// The picked entry indexes, in the order picked.
using OnAwardSelectDlg = std::function<void(const std::vector<int>& picks)>;

class AwardSelectPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(AwardSelectPanel)

  static constexpr std::string_view kResourceMarker = "[资源]";
  static constexpr std::string_view kItemMarker = "[物品]";
  static constexpr std::string_view kHiddenPrefix = "#";
  static constexpr std::string_view kAmountSeparator = "+";
  static constexpr std::string_view kCountSeparator = "×";
  // Resource entries name their resource by a ResourceKeys text; the team grants them
  // (Team::AddResource).
  static constexpr std::string_view kPointsKey = ResourceKeys::kPoints;
  static constexpr std::string_view kPoints2Key = ResourceKeys::kPoints2;
  static constexpr std::string_view kPointsTip = "属性点可在人物属性中分配";
  static constexpr std::string_view kPoints2Tip = "悟性点可用于领悟武学";
  static constexpr std::string_view kRowTemplate = "AwardRow";
  static constexpr std::string_view kRowButtonName = "btnEntry";

  // One entry read apart.
  struct Entry {
    enum class Kind { Resource, Item, Person } kind = Kind::Person;
    std::string key;  // resource key, item id or person id
    int amount = 0;   // resource amount or item count; 0 when the number is not one
  };
  static Entry ParseEntry(std::string_view entry);
  // The entry as its row shows it.
  static std::string ShownText(std::string_view entry);

  void ShowAwards(const std::string& text, int picks, const std::vector<std::string>& entries,
                  OnAwardSelectDlg callback);
  void OnEntryToggled(int index, bool on);
  void ShowEntryDetail(const std::string& entry);
  // true: Team::AddTextNumber; false: Team::AddTextNumber2 (the second mode's team).
  void AddTeamNumber(int amount, bool which);
  // A tap does not close the list.
  void OnTap(const engine::Gesture& gesture) override;
  std::string TapAction() const override { return "请选择"; }

  const std::vector<int>& Picks() const { return picks_; }

  engine::Ref<engine::Object> sltContent;
  engine::Ref<engine::Text> textContent;

 private:
  std::shared_ptr<Team> RunTeam() const;
  TipLayout* Tips() const;
  void Grant(const std::string& entry);
  std::vector<std::string> entries_;
  std::vector<int> picks_;
  int required_ = 0;
  OnAwardSelectDlg callback_;
};

}  // namespace game
