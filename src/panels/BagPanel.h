#pragma once

// The bag screen (the main controller's npLayout): the hero's bag in four tabs. Tab 0 shows
// the carried and the spare items, each row moving its item to the other list; tab 1 the
// consumables; tab 2 the skill books, read or sold from their rows; tab 3 the other items,
// used from their rows. A tab's list is rebuilt only when the bag marked it changed, and
// tabs 1 to 3 list the newest first. The rules (how much may be carried, what reading a
// book does, what an item sells for) are the bag's and the unit's; the rows ask them.
//
//   BagPanel* bag = BagPanel::Build(canvas, "npLayout");   // the tree the rows fill
//   MsgCenter::GetInstance().Post(MsgCenter::Type::Pack_Open);
//
// Hidden outside a battle after a change, it asks for one save; in a battle it refreshes
// the battle's item buttons instead.

#include <any>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/PanelBase.h"
#include "engine/Component.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class Bag;
class BagPanel;
class GameCtl;
class ItemData;
class SkillBookItem;

// The record of one row: it sits on the row object, so it lives and dies with the row.
class BagRow : public engine::Component {
 public:
  ENGINE_CLONEABLE(BagRow)

  // The row's action by the label its button shows: sell, use, or move between the
  // carried and spare lists.
  void OnAction();
  // A book row's read button.
  void OnRead();
  // A book row's sell button.
  void OnSellBook();
  // A tap on the row: the item's name and description; for a piece with affixes the
  // equipment info, whose first button forges it once.
  void ShowDesc();

  engine::Ref<BagPanel> panel;
  std::shared_ptr<ItemData> item;
  std::shared_ptr<Bag> bag;
  engine::Ref<engine::Button> actionButton;
  engine::Ref<engine::Button> sellButton;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> countText;

 private:
  std::shared_ptr<SkillBookItem> Book() const;
  std::string EquipInfoText() const;
  void ShowEquipInfo(BagPanel& screen, GameCtl& ctl);
  void Learn();
};

class BagPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(BagPanel)

  static constexpr int kTabCount = 4;
  // Row templates and their children.
  static constexpr std::string_view kBookRow = "BagBookRow";
  static constexpr std::string_view kCarryRow = "BagCarryRow";
  static constexpr std::string_view kPlainRow = "BagPlainRow";
  static constexpr std::string_view kNameChild = "textName";
  static constexpr std::string_view kCountChild = "textCount";
  static constexpr std::string_view kActionChild = "btnAction";
  static constexpr std::string_view kBookGroupChild = "btnGroup";
  static constexpr std::string_view kSellChild = "btnSell";
  // Action labels. The carry label stands on spare rows and on consumable rows alike.
  static constexpr std::string_view kCarryLabel = "携带";
  static constexpr std::string_view kSpareLabel = "卸下";
  static constexpr std::string_view kUseLabel = "使用";
  static constexpr std::string_view kSellLabel = "出售";
  static constexpr std::string_view kReadLabel = "阅读";
  static constexpr std::string_view kCountPrefix = "数量：";
  static constexpr std::string_view kCarriedCountHead = "随身物品：";
  static constexpr std::string_view kCarriedCountMiddle = "/";
  // Sale prices: a currency key and the '_' the quantity dialog splits on.
  static constexpr std::string_view kItemSaleKey = "银两_";
  static constexpr std::string_view kBookSaleKey = "银两_";
  // Refusals and results.
  static constexpr std::string_view kBattleKeepsTip = "本场战斗中无法更换随身物品";
  static constexpr std::string_view kLastWeaponTip = "至少要携带一件兵器";
  static constexpr std::string_view kCarriedFullTip = "随身物品已满";
  static constexpr std::string_view kOneArmourTip = "只能携带一件护甲";
  static constexpr std::string_view kUseSkillPanelTip = "该武学已达八层，请在武学面板中用秘籍提升";
  static constexpr std::string_view kTooManyTitle = "提示";
  static constexpr std::string_view kTooManyTip = "所学武学已达上限，请先遗忘一些武学";
  static constexpr std::string_view kCurrencyShortTip = "体力不足";
  static constexpr std::string_view kRaiseQuestion = "是否阅读秘籍，提升该武学？";
  static constexpr std::string_view kRaisedTip = "修为提升";
  static constexpr std::string_view kTopLevelSuffix = "（已达最高层）";
  // {0}: the book's id.
  static constexpr std::string_view kLearnZyQuestion = "是否研读《{0}》？";
  // {0}: the book's id, {1}: the learning currency it costs.
  static constexpr std::string_view kLearnQuestion = "研读《{0}》需要消耗{1}体力，是否研读？";
  static constexpr std::string_view kLearnedTip = "习得武学：";
  static constexpr std::string_view kNoForgesTip = "锻造次数已用完";

  // Makes the screen's tree under parent (inactive): the five lists, each the content of
  // its own scroll area, the carried count, the four tab buttons and the close button.
  static BagPanel* Build(engine::Object* parent, const std::string& name);
  // Enters the three row templates with the engine (the second mode's pack shares them).
  static void RegisterTemplates();

  // Pack_Open shows the screen on its current tab; Pack_Sell in sell mode. Others are ignored.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  // Shows tab 3 alone, rebuilding its rows when the bag's other list changed.
  void RefreshOtherTab();
  // Builds the current tab; from a tab button, a press on the selected tab does nothing.
  void SelectTab(bool fromTabButton);
  // Builds the current tab and gives its rows the sell label.
  void EnterSellMode();
  // Fills (or makes) the row at position in container for the item, with the tab's label.
  void FillRow(int position, const std::shared_ptr<ItemData>& item, engine::Object* container, std::string_view label);
  // Hides every child of the container from the position on.
  static void HideRowsFrom(engine::Object* container, int position);
  // After books of the row left the bag: the row goes when none is left, else shows the count.
  void UpdateBookRow(engine::Object* row, const std::shared_ptr<SkillBookItem>& book);
  // The quantity dialog for selling the row's item.
  void OpenSellDialog(engine::Object* row, const std::shared_ptr<ItemData>& item);
  void WriteCarriedCount();

  void Awake() override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // The hero of the controller, its bag, and whether a battle is on screen.
  GameCtl* Controller() const;
  std::shared_ptr<Bag> HeroBag() const;
  bool BattleOn() const;
  // The carried list may not change in this battle.
  bool BattleKeepsCarried() const;
  void Tip(const std::string& text) const;

  // ---- Fields, as the scene holds them ----
  // The main controller whose hero's bag is shown; when empty, gameCtlN is used. (It
  // hides the base's second-mode controller, which the main mode's bag never has.)
  engine::Ref<GameCtl> gameCtl;
  engine::Ref<engine::Object> czContentTr;  // carried
  engine::Ref<engine::Object> byCotentTr;   // spare
  engine::Ref<engine::Object> scCotentTr;   // consumables
  engine::Ref<engine::Object> wxCotentTr;   // skill books
  engine::Ref<engine::Object> qtCotentTr;   // other items
  engine::Ref<engine::Text> czTextCount;
  std::array<engine::Ref<engine::Button>, kTabCount> bottomBtns;
  engine::Ref<engine::Button> selectedTabButton;
  int currentTab = 0;
  // Set by every carry, spare, read and learn; cleared by the save it asks for.
  bool bagChanged = false;

 private:
  void ShowAreas(int tab);
  static void ShowArea(const engine::Ref<engine::Object>& container, bool shown);
  // Rebuilds the list into the container when its mark is set (newest first on request).
  template <class List>
  void RebuildList(bool& mark, const List& list, engine::Object* container, std::string_view label, bool newestFirst);
  void LabelRowsForSale(engine::Object* container);
  bool bound_ = false;
};

}  // namespace game
