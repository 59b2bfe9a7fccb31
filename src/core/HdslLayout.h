#pragma once

// The shared quantity dialog (both controllers' hdslLayout): the player picks an amount
// with a slider; the dialog shows the running cost, turns it red when the player cannot
// afford it, charges resources and bag items on confirm, grants the item and calls back
// with the amount. Opened for selling, it pays the player instead.
//
//   hdsl->OpenQuantityDlg(9, "pill_small", "银两_30", [](int n) { ... });        // one cost
//   hdsl->OpenQuantityDlg(5, "", "银两_10|iron_ore_2", cb);                       // several
//   hdsl->OpenQuantityDlg(30, "", std::string(HdslLayout::kFreeKey) + "_0", cb);  // free
//   hdsl->OpenSellDlg(4, "银两_50", [](int n) { RemoveGoods(n); });
//
// Cost keys: the five resource keys below name resources of the player record, which holds
// what they map to and the payment rule (PlayerData::GetResource, CanPay, Pay); any other
// key names a consumable of the player unit's bag. The second mode has no player record:
// there the dialog (gameCtl empty, gameCtl2 set) charges the run team's gold and food
// and its bag, and every other resource reads as none held. The controller of the mode makes
// the payer (CostPayer) that does the charging.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ResourceKeys.h"
#include "engine/Behaviour.h"
#include "engine/Touch.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

class CostPayer;
class GameCtl;
class GameCtl2;

// The amount chosen in the quantity dialog.
using HDSLDelegate = std::function<void(int)>;

class HdslLayout : public engine::Behaviour, public engine::TapHandler {
 public:
  ENGINE_CLONEABLE(HdslLayout)

  // ---- Fixed texts ----
  // The first two are also the reward list's gold and food keys.
  static constexpr std::string_view kKeyYl = ResourceKeys::kYl;
  static constexpr std::string_view kKeySw = ResourceKeys::kSw;
  static constexpr std::string_view kKeyMc = ResourceKeys::kMc;
  static constexpr std::string_view kKeyYc = ResourceKeys::kYc;
  static constexpr std::string_view kKeyTimed = ResourceKeys::kTimed;
  static constexpr std::string_view kFreeKey = "免费";
  static constexpr std::string_view kFreeSuffix = "次";
  static constexpr std::string_view kSeveralSeparator = "|";
  static constexpr std::string_view kTitleFree = "选择次数";
  static constexpr std::string_view kTitleCost = "选择数量";
  static constexpr std::string_view kInitialAmount = "1";
  static constexpr std::string_view kCostPrefix = "花费：";
  static constexpr std::string_view kGainPrefix = "获得：";
  static constexpr std::string_view kGrantPrefix = "获得物品 ×";
  static constexpr std::string_view kListSeparator = "，";
  static constexpr std::string_view kEmptyCost = "";
  // {0}: the item id, {1}: the number needed.
  static constexpr std::string_view kBagShortFormat = "{0}不足{1}个";
  static constexpr const char* kNothingToChooseTip = "数量不足";
  // Selling for a key the player record cannot pay out: the goods stay.
  static constexpr std::string_view kCannotPayTip = "此物无法出售";

  // Makes the dialog's tree under parent (inactive): textTitle, slider, text, text2, btn.
  static HdslLayout* Build(engine::Object* parent, const std::string& name = "HdslLayout");

  // Slider limits and the initial amount text.
  void Awake() override;
  // Binds the slider to Refresh and btn to Confirm.
  void Start() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // Opens for buying or using; an empty item or description stands for none. Below 1 a
  // tip is shown instead.
  void OpenQuantityDlg(int largest, const std::string& item, const std::string& description, HDSLDelegate callback);
  // Opens in gain mode with a one-cost description (key, "_", price).
  void OpenSellDlg(int largest, const std::string& description, HDSLDelegate callback);
  void Refresh(float value);
  bool CheckAfford(const std::string& key, int need);
  void Confirm();
  void GrantItem(int amount);
  // A tap on the dialog: the click sound, hidden, no callback.
  void OnTap(const engine::Gesture& gesture) override;
  std::string TapAction() const override { return "关闭"; }

  void Show();
  void Hide();

  // Whether the key names one of the five resources (PlayerData::IsResourceKey).
  static bool IsResourceKey(std::string_view key);

  // ---- Fields, as the scene holds them ----
  engine::Ref<GameCtl> gameCtl;
  // The second mode's controller, used only while gameCtl is empty.
  engine::Ref<GameCtl2> gameCtl2;
  HDSLDelegate onConfirm;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Text> textTitle;
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Text> text2;
  std::string grantItemId;
  int unitPrice = 1;
  std::string costKey;
  std::vector<std::string> costKeys;
  std::vector<int> unitCosts;
  int maxAmount = 10;
  int limitAmount = 0;
  bool gainMode = false;
  // The dialog is open (kept in step with its object).
  bool shown = false;

  void OnEnable() override { shown = true; }
  void OnDisable() override { shown = false; }

 private:
  // The holder of the mode that pays (the player record or the run team) and whose bag's
  // consumables pay and receive the granted item; none without a record.
  std::unique_ptr<CostPayer> Payer() const;
  // A resource key against the payer; without one nothing is held.
  static bool CanPayKey(const CostPayer* payer, const std::string& key, int need);
  static bool PayKey(CostPayer* payer, const std::string& key, int total);
  static bool AddKey(CostPayer* payer, const std::string& key, int amount);
  std::string ShortageTip(std::string_view key) const;
  void Tip(const std::string& message) const;
  void ParseOneCost(const std::string& description);
  int ReadAmount() const;
  bool bound_ = false;
};

}  // namespace game
