#pragma once

// Money bags, stat pills and the special item: opened from the bag screen with a chosen
// quantity. Which rule applies is told by the id; the chest catalogue makes its records
// with these ids.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemData.h"
#include "engine/Ref.h"

namespace game {

class Bag;
class GameCtl;

class ChestItem : public ItemData {
 public:
  // ---- Recipes: a materials text of "id×count" parts joined by "+" ----
  struct RecipePart {
    std::string id;
    int count = 0;
  };
  // The parts in order; a part without a whole count is passed over.
  static std::vector<RecipePart> RecipeParts(std::string_view materials);
  // The id of the first part the bag does not hold enough of (any list), or none.
  static std::optional<std::string> MissingPart(const Bag& bag, std::string_view materials);
  // Takes every part from the bag (the caller checked them with MissingPart).
  static void TakeParts(Bag& bag, std::string_view materials);

  // ---- Ids shared with the chest catalogue ----
  static constexpr std::array<std::string_view, 7> kMoneyBagIds = {"小钱袋", "钱袋",   "大钱袋", "锦囊",
                                                                   "大锦囊", "聚宝盆", "金元宝"};
  static constexpr std::array<std::string_view, 2> kHpPillIds = {"培元丹", "大培元丹"};
  static constexpr std::array<std::string_view, 2> kAtkPillIds = {"虎骨丹", "大虎骨丹"};
  static constexpr std::array<std::string_view, 2> kDefPillIds = {"金刚丹", "大金刚丹"};
  static constexpr std::array<std::string_view, 2> kSpdPillIds = {"神行丹", "大神行丹"};
  static constexpr std::array<std::string_view, 2> kNlPillIds = {"聚气丹", "大聚气丹"};
  static constexpr std::string_view kAllPillId = "五行丹";
  // Handed in kSpecialBatch at a time.
  static constexpr std::string_view kSpecialItemId = "武林令";
  static constexpr int kSpecialBatch = 72;
  static constexpr int kSpecialExp = 190000;
  static constexpr int kSpecialRankPoints = 9990;
  static constexpr int kSpecialStage = 2;

  // ---- Tips ----
  static constexpr std::string_view kSpecialShortTip = "武林令不足72枚，无法兑换";
  static constexpr std::string_view kSpecialDoneTip = "上交72枚武林令，获得大量经验与声望";
  static constexpr std::string_view kPillLimitTip = "服用丹药已达上限";
  static constexpr std::string_view kMoneyTip = "获得银两";
  static constexpr std::string_view kHpTip = "生命上限增加";
  static constexpr std::string_view kAtkTip = "攻击增加";
  static constexpr std::string_view kDefTip = "防御增加";
  static constexpr std::string_view kSpdTip = "速度增加";
  static constexpr std::string_view kNlTip = "内力增加";
  // The all-five pill: HP points, then the four stats.
  static constexpr std::string_view kAllTipFormat = "生命上限+{0}，攻击+{1}，防御+{2}，速度+{3}，内力+{4}";

  ChestItem() { isChest = true; }

  static bool IsMoneyBagId(std::string_view text);
  static bool IsPillId(std::string_view text);

  // The bag screen's action: the special hand-in, or the quantity dialog.
  void OpenChest(GameCtl* ctl);
  // The quantity dialog's answer: k of the item are opened.
  void OnOpenAmount(int k);

 private:
  void Tip(const std::string& text) const;
  void TakeAndRefresh(int k) const;
  // The controller of the open request (kept until the dialog answers).
  engine::Ref<GameCtl> openCtl_;
};

}  // namespace game
