#pragma once

// The daily contest feats (the main controller's jpLayout, opened by btnJP): nine rows,
// each a feat with its reward, pressable while the feat is claimable today. The rewards are
// worked out once, from the player's level value at the first opening of the run. A claim
// made while the panel was open saves when it hides outside a battle.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Object;
}

namespace game {

class FeatRewardPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(FeatRewardPanel)

  // The six reward kinds: their texts in a reward text, labels and grant tips.
  static constexpr std::array<std::string_view, 6> kRewardKinds = {"coin", "hp", "atk", "def", "spd", "nl"};
  static constexpr std::array<std::string_view, 6> kRewardLabels = {"金币", "气血", "攻击", "防御", "身法", "内力"};
  static constexpr std::array<std::string_view, 6> kGrantTips = {"获得金币 ", "气血上限提升 ", "攻击提升 ",
                                                                 "防御提升 ", "身法提升 ",     "内力提升 "};
  // Per feat in display order: the title, then reward parts, {0} the tier amount.
  static constexpr std::array<std::string_view, 9> kRewardFormats = {
      "围剿·斩敌二十|coin_{0}", "围剿·斩敌五十|coin_{0}|hp_{0}",    "围剿·功成|coin_{0}|atk_{0}",
      "比武·胜敌十五|coin_{0}", "比武·胜敌四十五|coin_{0}|def_{0}", "比武·夺魁|coin_{0}|spd_{0}",
      "擂台·击败二十|coin_{0}", "擂台·击败五十|coin_{0}|nl_{0}",    "擂台·守擂成功|coin_{0}|hp_{0}"};
  static constexpr std::array<int, 9> kRewardTiers = {1, 2, 3, 1, 2, 3, 1, 2, 3};
  static constexpr std::string_view kRewardPrefix = "奖励：";
  static constexpr std::string_view kClaimLabel = "领取";
  static constexpr std::string_view kClaimedLabel = "已领取";

  static FeatRewardPanel* Build(engine::Object* parent, const std::string& name = "FeatRewardPanel");

  // btnJP: shown, the reward table made at the first opening, the rows refreshed.
  void Open();
  void BuildRewardTable();
  void RefreshRows();
  // The claim of the row at position (each reward part granted, the feat marked claimed).
  void Claim(int position);
  // Tier 1 = 10v + 20, tier 2 = 20v + 40, tier 3 = 30v + 50.
  static int TierAmount(int tier, int v);
  // The reward text's part for display: the prefix and each known kind's label and amount.
  static std::string RewardLine(const std::string& rewardText);

  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Object> contentTr;
  std::array<std::string_view, 9> featKeys{};
  std::map<std::string, std::string> rewardTable;
  bool claimedSome = false;

  FeatRewardPanel();
};

}  // namespace game
