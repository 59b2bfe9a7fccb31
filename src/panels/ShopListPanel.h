#pragma once

// The city shop and teaching screen (the controllers' cjgLayout). XW_Open with a sect
// home teaches its skills for the sect's points; the six shop messages with a battle's
// description sell its stock lists (goods for gold through the quantity dialog) or craft
// its recipes for timber and materials. The lists are read from the opening description
// and kept until another description opens the screen.
//
//   MsgCenter::GetInstance().Post(MsgCenter::Type::Shop_WQ_Open, info);   // info: shared_ptr<BtlInfo>
//
// Shop_ZZ_Open and Shop_Zyj_Open only open the screen: the rows of the list built before
// stay, and sell at their shown prices.

#include <any>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/PanelBase.h"
#include "engine/Component.h"

namespace engine {
class Object;
}

namespace game {

class BtlInfo;
class ItemData;
class ShopListPanel;
struct MissionEntry;

// A teaching row: learns its skill.
class TeachRow : public engine::Component {
 public:
  ENGINE_CLONEABLE(TeachRow)
  void Learn();
  engine::Ref<ShopListPanel> panel;
  std::string skillId;
  int rank = 0, price = 0, level = 0;
};

// A goods row: buys with the quantity dialog.
class GoodsRow : public engine::Component {
 public:
  ENGINE_CLONEABLE(GoodsRow)
  void Buy();
  engine::Ref<ShopListPanel> panel;
  std::string itemId;
  int price = 0;
};

// A recipe row: crafts, or tells where its materials come from.
class RecipeRow : public engine::Component {
 public:
  ENGINE_CLONEABLE(RecipeRow)
  void Craft();
  void ShowSources() const;
  engine::Ref<ShopListPanel> panel;
  std::string recipeId;
};

class ShopListPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(ShopListPanel)

  static constexpr int kMostSteps = 50;
  static constexpr int kJsFactor = 3;
  // ---- Templates and children ----
  static constexpr std::string_view kTeachRow = "ShopTeachRow";
  static constexpr std::string_view kGoodsRow = "ShopGoodsRow";
  static constexpr std::string_view kRecipeRow = "ShopRecipeRow";
  static constexpr std::string_view kNameChild = "textName";
  static constexpr std::string_view kNeedChild = "textNeed";
  static constexpr std::string_view kMaterialsChild = "textMaterials";
  static constexpr std::string_view kActionChild = "btnAction";
  static constexpr std::string_view kSourcesChild = "btnSources";
  // ---- Fixed texts ----
  static constexpr std::string_view kCountSeparator = "×";
  // The shop currency key (a key the quantity dialog knows) and the price labels.
  static constexpr std::string_view kShopKey = "银两";
  static constexpr std::string_view kPointsPrefix = "门派贡献 ";
  static constexpr std::string_view kPricePrefix = "银两 ";
  static constexpr std::string_view kRecipeKey = "木材";
  static constexpr std::string_view kMaterialsPrefix = "材料：";
  static constexpr std::string_view kShownSeparator = "，";
  // {0}: the rank title, {1}: the level.
  static constexpr std::string_view kNeedFormat = "需要：{0}，等级{1}";
  static constexpr std::string_view kRankLowTip = "门派职位不足，无法学习";
  static constexpr std::string_view kLevelLowTip = "等级不足，无法学习";
  static constexpr std::string_view kPointsShortTip = "门派贡献不足";
  static constexpr std::string_view kLearnedHead = "习得武学《";
  static constexpr std::string_view kLearnedTail = "》";
  static constexpr std::string_view kTimberShortTip = "木材不足";
  static constexpr std::string_view kMissingText = "不足";
  static constexpr std::string_view kSourcesLabel = "产地";
  // The task that learning a skill completes.
  static constexpr std::string_view kLearnTaskName = "拜师学艺";

  static ShopListPanel* Build(engine::Object* parent, const std::string& name);
  static void RegisterTemplates();
  // The id and the count of a stock entry (1 without a count).
  static std::pair<std::string, int> SplitEntry(const std::string& entry);

  // Types 29 to 35 with a battle's description; the hall of a battle's place (CJG_Enter)
  // and its skill books (CJG_Open); others are ignored.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  // The hall asks the book stall of its place's level (1 to 3) for its list.
  void EnterHall(const BtlInfo& info);
  // The hall's books as goods rows.
  void ShowHallBooks(const std::vector<std::string>& books);
  void ShowTeachList();
  void ShowGoodsList(MsgCenter::Type type);
  // One goods row: the entry's text, its price on the buy button, the item's tip on a tap.
  void AddGoodsRow(engine::Object* content, const std::string& entry, const std::string& id,
                   const std::shared_ptr<ItemData>& item, int price);
  void ShowRecipeList();
  void AfterPurchase(int count);
  // The cached list of a shop message (types 30 to 35); empty for any other type.
  const std::vector<std::string>& StockList(MsgCenter::Type type);
  const std::vector<MissionEntry>& TeachList();

  GameCtl* Ctl() const;
  void Tip(const std::string& text) const;
  void TitledTip(const std::optional<std::string>& title, const std::string& text) const;
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Object> contentTr;
  std::shared_ptr<BtlInfo> source;
  // The lists taken from source (not copies), none until first asked for.
  std::array<const std::vector<std::string>*, 6> stockLists{};
  const std::vector<MissionEntry>* teachList = nullptr;
  std::vector<std::string> learnedIds;
  // The hall's books, as the stall last posted them.
  std::vector<std::string> hallBooks;
};

}  // namespace game
