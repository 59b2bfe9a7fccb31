#pragma once

// The holdings screen (the main controller's zsLayout): the four stocks with their caps,
// the three training levels and GX, and the upgrades of the stocks' storage and of the
// training levels. Prices, payment and levels are the player record's (BuyUpgrade); the
// screen shows them, asks, and reports.
//
//   ZsLayout* zs = ZsLayout::Build(canvas, "zsLayout", ctl);
//   MsgCenter::GetInstance().Post(MsgCenter::Type::Zs_Open);

#include <any>
#include <array>
#include <string>
#include <string_view>

#include "core/PanelBase.h"
#include "data/PlayerData.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class TaskListPanel;
class ZsShopLayout;

class ZsLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(ZsLayout)

  // ---- Fixed texts ----
  static constexpr std::string_view kCapSeparator = "/";
  static constexpr std::string_view kLevelLead = "等级：";
  static constexpr std::string_view kGxLead = "体力：";
  static constexpr std::string_view kYstDesFormat = "每分钟恢复{0}体力";
  static constexpr std::string_view kConfirmLead = "升级需要";
  static constexpr std::string_view kCostJoiner = "、";
  static constexpr std::string_view kYesLabel = "确定";
  static constexpr std::string_view kNoLabel = "取消";
  static constexpr std::string_view kDoneTip = "升级成功";
  static constexpr std::string_view kYlShortTip = "银两不足";
  static constexpr std::string_view kSwShortTip = "粮食不足";
  static constexpr std::string_view kMcShortTip = "木材不足";
  static constexpr std::string_view kYcShortTip = "药材不足";
  static constexpr std::string_view kIncomeFormat = "每刻收入：银两{0}，粮食{1}，木材{2}，药材{3}";
  static constexpr std::string_view kStandingsStart = "";
  static constexpr std::string_view kStandingsLine = "{0} 实力{1} 可用{2} 累计{3}\n";
  // Pads a three-character sect name to the column of the four-character ones.
  static constexpr std::string_view kNameFiller = "　";
  static constexpr std::string_view kStandingsFormat = "各派声势：\n{0}";
  static constexpr std::string_view kZsRateFormat = "每分钟招式经验+{0}（任务加成{1}）";
  static constexpr std::string_view kSfRateFormat = "每分钟心法经验+{0}（任务加成{1}）";

  // Makes the screen's object tree under parent (inactive), with its two shops and the
  // goal list, linked to ctl.
  static ZsLayout* Build(engine::Object* parent, const std::string& name, GameCtl* ctl);

  // Zs_Open shows and refreshes; Zs_Update refreshes while shown; others are ignored.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  // Binds the buttons (once).
  void Awake() override;
  // After the base: the save an upgrade asked for, outside battle.
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

  void Refresh();
  void UpgradeStorage(PlayerData::Upgrade storage);
  void UpgradeZs() { AskUpgrade(PlayerData::Upgrade::Zs); }
  void UpgradeSf() { AskUpgrade(PlayerData::Upgrade::Sf); }
  void UpgradeYst() { AskUpgrade(PlayerData::Upgrade::Yst); }
  // The shop buttons: the click sound, then that shop.
  void OpenShopZZ();
  void OpenShopZY();
  void ShowIncome();
  void ShowSectStandings();
  void ShowZsRate();
  void ShowSfRate();
  // The tip a short resource shows.
  static std::string_view ShortTipOf(std::string_view resource);

  // ---- Scene references ----
  // [0] SW, [1] YL, [2] MC, [3] YC.
  std::array<engine::Ref<engine::Text>, 4> resTexts;
  std::array<engine::Ref<engine::Button>, 4> resBtns;
  // [1] ZS, [2] SF, [3] YST; [0] has no action.
  std::array<engine::Ref<engine::Button>, 4> upBtns;
  engine::Ref<engine::Text> zsText, sfText, ystText, gxText, ystDes, lwDes, lqDes;
  engine::Ref<engine::Button> btnSY, btnRelate, btnZZ, btnZY, btnJL, btnTK, btnLWDe, btnLQDe;
  engine::Ref<ZsShopLayout> zsShopZZ, zsShopZY;
  engine::Ref<TaskListPanel> atLyt;

  bool needSave = false;

 private:
  void AskUpgrade(PlayerData::Upgrade upgrade);
  void Buy(PlayerData::Upgrade upgrade);
  PlayerData* Player() const;
  void Tip(const std::string& text) const;
  bool bound_ = false;
};

}  // namespace game
