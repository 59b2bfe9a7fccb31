#pragma once

// The profile and reward-track screen (the main controller's jqLayout, opened by
// btnBaoXiang): the user id with a copy button, the player group link, the rank, and the
// 30 levels of the reward track with the six rewards of the selected level. The track's
// rules are RewardTrack's; this screen shows them and asks for the picks.

#include <set>
#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Button;
class ListView;
class Object;
class Text;
}  // namespace engine

namespace game {

class PlayerData;

class TreasureProfilePanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(TreasureProfilePanel)

  // Child names of a reward row.
  static constexpr std::string_view kRowName = "textName";
  static constexpr std::string_view kRowClaim = "btnClaim";
  // ---- Fixed texts ----
  static constexpr std::string_view kIdLead = "ID：";
  static constexpr std::string_view kIdHidden = "ID：未开放";
  static constexpr std::string_view kClaimText = "领取";
  static constexpr std::string_view kClaimedText = "已领取";
  static constexpr std::string_view kTopTitle = "满级";
  static constexpr std::string_view kPickTipLead = "当前进阶等级每级只可领取";
  static constexpr std::string_view kPickTipTail = "项奖励，观看广告可提升进阶等级";
  static constexpr std::string_view kNoSectTip = "加入门派后才能领取门派贡献";
  static constexpr std::string_view kClaimTitle = "领取成功";
  static constexpr std::string_view kJoiner = "×";
  static constexpr std::string_view kRulesTip =
      "等级达到后可领取该等级的奖励，进阶等级决定每级可领取的数量，进阶等级8可领取全部奖励。";
  static constexpr std::string_view kCopiedTip = "ID已复制";
  static constexpr std::string_view kNoAdsTip = "今日进阶次数已用完";
  static constexpr std::string_view kUpgradeText = "观看一次广告可获得36点进阶经验，是否观看？";
  static constexpr std::string_view kUpgradeCancel = "取消";
  static constexpr std::string_view kUpgradeWatch = "观看广告";
  static constexpr std::string_view kGroupKey = "sect_group";

  // Makes the screen's tree under parent (inactive).
  static TreasureProfilePanel* Build(engine::Object* parent, const std::string& name = "jqLayout");

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // Opens the screen on the first level with claims still open.
  void Refresh();
  void RefreshUpgradeLine();
  void SelectLevel(int levelIndex);
  void BuildRewardRows();
  void OnOptionClaim(int kind, int levelIndex);
  void ClaimOption(int kind, int levelIndex, int amount);
  void OnOptionTap(int kind, int levelIndex);
  void AskUpgrade();
  void OnUpgradeChoice(int choice);
  void OnUpgradeAdDone();
  void CopyUserId();
  void OpenGroupLink();
  void ShowRules();
  void ClosePanel();

  // The text the claim tip and a row's tap show for a kind at a level index.
  static std::string DescribeReward(int kind, int levelIndex);
  int SelectedLevel() const { return selectedLevel; }

  // ---- Fields, as the scene holds them ----
  engine::Ref<engine::Text> topText;
  engine::Ref<engine::Text> ylText;
  engine::Ref<engine::Text> idText;
  engine::Ref<engine::Object> contentTr;
  engine::Ref<engine::Object> rewardItem;  // the hidden reward row template
  engine::Ref<engine::ListView> levelList;
  engine::Ref<engine::Button> btnCopy;
  engine::Ref<engine::Button> btnQQ;
  engine::Ref<engine::Button> btnDetail;
  engine::Ref<engine::Button> btnUp;
  engine::Ref<engine::Button> btnClose;

 private:
  PlayerData* Player() const;
  void Tip(const std::string& text) const;
  void FillLevel(engine::Object* cell, int index);

  int selectedLevel = 0;
  bool opened_ = false;
  bool bound_ = false;
  std::set<int> pruned_;
};

}  // namespace game
