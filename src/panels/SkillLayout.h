#pragma once

// The skill panel (the controllers' skillLayout): a unit's learned skills of one class.
// Opened for a move or inner-art slot, it lists every learned skill of that class but the
// one in the slot, and a row puts its skill into the slot, raises it with skill books
// (levels 8 up) or forgets it (not while it sits in a slot). Opened for the ZY arts, a row
// buys the art's next level or forgets it. The rules are the unit's, the bag's and the
// player record's; the panel asks and shows.
//
//   MsgCenter::GetInstance().Post(MsgCenter::Type::Skill_Open,
//                                 SkillLayout::MakeOpenTable(unit, SkillClassType::ZS, 1));

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/PanelBase.h"
#include "data/SkillTypes.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class Bag;
class Skill;
class UnitData;

class SkillLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(SkillLayout)

  // The Skill_Open payload: a table of the unit (std::shared_ptr<UnitData>), the class
  // (SkillClassType) and the slot (int) under these keys. A table without the slot
  // opens nothing.
  using OpenTable = std::map<std::string, std::any>;
  static constexpr std::string_view kUnitKey = "unit";
  static constexpr std::string_view kClassKey = "type";
  static constexpr std::string_view kSlotKey = "index";
  static OpenTable MakeOpenTable(const std::shared_ptr<UnitData>& unit, SkillClassType type, int slot);

  // The row template and its children.
  static constexpr std::string_view kRowTemplate = "SkillRow";
  static constexpr std::string_view kTextChild = "text";
  static constexpr std::string_view kButtonsChild = "btns";
  static constexpr std::string_view kActionChild = "btnUse";
  static constexpr std::string_view kUpgradeChild = "btnUp";
  static constexpr std::string_view kForgetChild = "btnForget";
  // Texts.
  static constexpr std::string_view kSeparator = " 第";
  static constexpr std::string_view kLevelTail = "层";
  static constexpr std::string_view kProgressOpen = "（";
  static constexpr std::string_view kProgressClose = "%）";
  static constexpr std::string_view kUseLabel = "装备";
  static constexpr std::string_view kBuyLevelLabel = "提升";
  static constexpr std::string_view kUpgradeLabel = "研读";
  static constexpr std::string_view kForgetLabel = "遗忘";
  static constexpr std::string_view kPointHead = "已学武学：";
  static constexpr std::string_view kPointSeparator = "/";
  static constexpr std::string_view kPointTail = "";
  static constexpr std::string_view kInnerArtInBattleTip = "战斗中无法更换心法";
  // {0}: the price in the learning currency.
  static constexpr std::string_view kBuyQuestion = "花费{0}体力提升一层？";
  static constexpr std::string_view kCurrencyShortTip = "体力不足";
  static constexpr std::string_view kDoneTip = "提升成功";
  // {0}: the books, {1}: the skill's name (the unit information screen asks the same).
  static constexpr std::string_view kUpgradeQuestion = "消耗{0}本《{1}》秘籍提升一层？";
  // {0}: the skill's name.
  static constexpr std::string_view kBooksShortFormat = "《{0}》秘籍数量不足";
  static constexpr std::string_view kForgetArtQuestion = "遗忘后将失去该心法的全部加成，确定遗忘？";
  static constexpr std::string_view kForgetQuestion = "确定遗忘该武学？";
  // The task that a bought ZY level completes.
  static std::string_view TrainingTaskName();

  // Makes the screen's tree under parent (inactive): the row container, the counter and
  // the close button.
  static SkillLayout* Build(engine::Object* parent, const std::string& name);
  static void RegisterTemplates();

  // Skill_Open opens the screen (ShowSkills); other types are ignored.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  void ShowSkills(const OpenTable& table);
  void BuildSkillList(const std::shared_ptr<UnitData>& unit, SkillClassType type, int slot);
  // Into the slot for a move or an inner art; for a ZY art, the question of its price.
  void UseSkill(const std::shared_ptr<Skill>& skill, engine::Object* row = nullptr);
  void BuyLevel(const std::shared_ptr<Skill>& skill, engine::Object* row);
  void ConfirmItemUpgrade(const std::shared_ptr<Skill>& skill, engine::Object* row);
  void DoItemUpgrade(const std::shared_ptr<Skill>& skill, engine::Object* row);
  void ConfirmForget(const std::shared_ptr<Skill>& skill);
  void ShowSkillDesc(const std::shared_ptr<Skill>& skill);
  // "name 第L层" and the same with the progress within the level.
  static std::string ShortText(Skill& skill);
  static std::string LongText(Skill& skill);

  void RemapRefs(const engine::CloneMap& map) override;

  // ---- Fields, as the scene holds them ----
  engine::Ref<engine::Object> contentTr;
  engine::Ref<engine::Text> textPoint;

  // ---- The request of the opening ----
  std::shared_ptr<UnitData> unit;
  SkillClassType classType = SkillClassType::ZS;
  int slot = 0;

 private:
  GameCtl* MainCtl() const;
  void Tip(const std::string& text) const;
  void Confirm(const std::string& text, std::function<void()> yes) const;
  Bag* PlayerBag() const;
  std::shared_ptr<UnitData> PlayerUnit() const;
  bool BattleOn() const;
};

}  // namespace game
