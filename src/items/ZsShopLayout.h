#pragma once

// The resource panel's shop with category tabs: fixed lists of equipment, materials and
// chests, cheaper as the player's capped counter grows, some costing resources and items
// besides their price. Rows stay after a purchase. The rules (price, cost test, taking)
// are ZsShopRow's functions; the panel builds rows and tabs.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/PanelBase.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Image;
class Object;
}  // namespace engine

namespace game {

class GameCtl;
class ItemData;
class PlayerData;
class Bag;
class CityMapPanel;
class ZsShopLayout;

class ZsShopRow {
 public:
  // What a row costs at the counter: max(min(1 - counter / 300, 1), 0.33) of the price,
  // truncated toward zero.
  static int PriceFor(int price, int counter);
  // Resource 1 and the cost spec's parts, summed per resource and per item, against what
  // is held; an empty text when all is there, else the tip of the first shortage.
  static std::string FindShortage(const PlayerData& player, const Bag* bag, int price, const std::string& costSpec);
  // Takes the cost spec's parts (after FindShortage found nothing).
  static void TakeCost(PlayerData& player, Bag* bag, const std::string& costSpec);

  // The cities where the cost spec's items come from: per part, the cities of the item's
  // source list that have a node on the map, marked by their level.
  static std::string SourcesText(const std::string& costSpec, const CityMapPanel* map);

  void Buy();
  void ShowInfo() const;
  void ShowSources() const;

  std::string price;  // as text
  std::shared_ptr<ItemData> item;
  std::string id;
  int count = 1;
  engine::Ref<ZsShopLayout> panel;
};

class ZsShopTab {
 public:
  void OnClick();
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Object> tabObject;
  engine::Ref<ZsShopLayout> panel;
};

class ZsShopLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(ZsShopLayout)

  static constexpr std::string_view kCloseCaption = "关闭";
  static constexpr std::string_view kMaterialsKey = "材料宝箱";
  static constexpr std::string_view kArmourKey = "护甲";
  static constexpr std::string_view kYlShortTip = "银两不足";
  static constexpr std::string_view kSwShortTip = "粮食不足";
  static constexpr std::string_view kMcShortTip = "木材不足";
  static constexpr std::string_view kYcShortTip = "药材不足";
  static constexpr std::string_view kItemShortSuffix = "不足";
  static constexpr std::string_view kBuyCaption = "购买";
  static constexpr std::string_view kForgeCaption = "打造";
  // A purchase of an id with this ending counts for the chest goal row: the chests the shop
  // sells are its pills (a material of the same ending counts with them).
  static constexpr std::string_view kChestSuffix = "丹";
  // The sources tip.
  static constexpr std::string_view kSourcesHead = "材料产地：\n";
  static constexpr std::string_view kSourceLevel3 = "【大城·";
  static constexpr std::string_view kSourceLevel2 = "【中城·";
  static constexpr std::string_view kSourceLevel1 = "【小城·";
  static constexpr std::string_view kSourceClose = "】";
  static constexpr std::string_view kSourceSeparator = "、";
  // {0}: the part's name, {1}: its cities.
  static constexpr std::string_view kSourceLineFormat = "{0}：{1}\n";

  // The category keys, ZC1 first.
  static const std::vector<std::string>& CategoryKeys();

  void Start() override;
  void RefreshZsShop() { Show(); }
  void ShowCategory(const std::string& key);
  void AddCategory(const std::vector<std::string>& texts);
  void RemapRefs(const engine::CloneMap& map) override;

  GameCtl* Ctl() const { return gameCtlN.Get(); }
  PlayerData* Player() const;
  void Tip(const std::string& text) const;

  engine::Ref<engine::Object> contentTr;
  engine::Ref<engine::Object> itemsTr;
  std::map<std::string, std::vector<std::string>> categories;
  std::string currentKey;
  engine::Ref<engine::Image> highlighted;
  int lastCounter = 0;
  std::vector<std::shared_ptr<ZsShopTab>> tabs;
  std::vector<std::shared_ptr<ZsShopRow>> rows;
};

}  // namespace game
