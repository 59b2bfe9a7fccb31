#pragma once

// The unit information screen (the main controller's dwxxLayout): a unit's stats, fame,
// sect, level and its move and inner-art slots. A slot row opens the skill panel on that
// slot (for the hero), raises its skill with books from level 8 up, and tells what the
// skill does; the other buttons open the ZY arts, the meridian panel and short help tips.
// It reads everything through the unit record and computes no stat of its own.
//
//   UnitInfoPanel* info = UnitInfoPanel::Build(canvas, "dwxxLayout");
//   MsgCenter::GetInstance().Post(MsgCenter::Type::UnitInfo_Open, unit);  // or none: the hero
//
// Hidden outside a battle after a skill change, it asks for one save.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/PanelBase.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class Skill;
class UnitData;
class XtLayout;

class UnitInfoPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(UnitInfoPanel)

  static constexpr int kZsRows = 3;
  static constexpr int kSfRows = 2;
  // A slot row's children (the row itself carries a button too).
  static constexpr std::string_view kRowText = "text";
  static constexpr std::string_view kChooseChild = "btnChoose";
  static constexpr std::string_view kUpgradeChild = "btnUp";

  // ---- Fixed texts, shared with the compact view ----
  static constexpr std::string_view kBlank = "无";
  static constexpr std::string_view kSlotSeparator = " 第";
  static constexpr std::string_view kSlotLevelTail = "层";
  static constexpr std::string_view kProgressOpen = "（";
  static constexpr std::string_view kProgressClose = "%）";
  static constexpr std::string_view kHpLabel = "气血：";
  static constexpr std::string_view kAtkLabel = "攻击：";
  static constexpr std::string_view kDefLabel = "防御：";
  static constexpr std::string_view kSpdLabel = "速度：";
  static constexpr std::string_view kNlLabel = "内力：";
  static constexpr std::string_view kWxLabel = "悟性：";
  static constexpr std::string_view kDtLabel = "丹药：";
  static constexpr std::string_view kMzwwLabel = "门派威望：";
  static constexpr std::string_view kPairSeparator = "/";
  static constexpr std::string_view kZhanliLabel = "战力：";
  static constexpr std::string_view kFameLabel = "声望：";
  static constexpr std::string_view kSexLabel = "性别：";
  static constexpr std::string_view kSexWords[2] = {"男", "女"};  // sex 0, sex non-zero
  static constexpr std::string_view kSectLabel = "门派：";
  static constexpr std::string_view kRankLabel = "身份：";
  // What the title flag of the player record shows in place of the hero's rank.
  static constexpr std::string_view kTitleText = "身份：武林盟主";
  // {0}: the level; {1}: the progress within it in percent.
  static constexpr std::string_view kLevelOnlyFormat = "等级：{0}";
  static constexpr std::string_view kLevelFormat = "等级：{0}（{1}%）";
  static constexpr std::string_view kPercentSuffix = "%";
  // {0}..{6}: sword, sabre, spear, crossbow, gloves, wrist guards, hidden weapons.
  static constexpr std::string_view kWeaponFormat =
      "剑法熟练：{0}\n刀法熟练：{1}\n枪法熟练：{2}\n弓弩熟练：{3}\n爪法熟练：{4}\n拳法熟练：{5}\n暗器熟练：{6}";
  static constexpr std::string_view kZhanliHelp = "战力由气血、攻防速内与所装备武学共同决定";
  static constexpr std::string_view kDtHelp = "每位侠客可服用的丹药有上限，服用后永久提升属性";
  static constexpr std::string_view kFameHelp = "声望随门派品级与身份提升";
  // {0}: the books, {1}: the skill's name.
  static constexpr std::string_view kUpgradeQuestion = "消耗{0}本《{1}》秘籍提升一层？";
  static constexpr std::string_view kUpgradedTail = "提升一层";
  // {0}: the skill's name.
  static constexpr std::string_view kBooksShortFormat = "《{0}》秘籍数量不足";

  // Makes the screen's tree under parent (inactive), the meridian panel inside it.
  static UnitInfoPanel* Build(engine::Object* parent, const std::string& name);

  // UnitInfo_Open shows the screen on the unit (none: the hero); UnitInfo_Refresh refills
  // it whether shown or not and posts Skill_Change.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  void ShowUnit(const std::shared_ptr<UnitData>& unit);
  void ConfirmSkillUpgrade(const std::shared_ptr<Skill>& skill);
  void DoSkillUpgrade(const std::shared_ptr<Skill>& skill);
  // The detail overlay's tap.
  void OnTapProDetail(const engine::Gesture& gesture);
  // value x 100 in single precision, rounded to three decimals (ties to even), and "%".
  static std::string FormatPercent(float value);
  // The seven proficiencies as the weapon button's tip shows them.
  static std::string WeaponText(const UnitData& unit);
  // The rank line: the sect's title of the unit's rank, or the title flag's text for the hero.
  static std::string RankText(const UnitData& unit, bool isPlayer, bool titleFlag);
  static std::string SexText(const UnitData& unit);

  void Awake() override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // ---- Fields, as the scene holds them ----
  engine::Ref<engine::Text> textName, textLv, textHP, textATK, textDEF, textSPD, textNL, textWX, textSex, textDt,
      textMenPai, textPro, textZhanli, textShengWang, textMZWW;
  engine::Ref<engine::Image> img;
  std::vector<engine::Ref<engine::Object>> lytZSs;
  std::vector<engine::Ref<engine::Object>> lytSFs;
  engine::Ref<engine::Button> btnJC, btnWpDetail, btnTip, btnXT, btnZS, btnJJ, btnSW;
  engine::Ref<engine::Object> proObj;
  engine::Ref<XtLayout> xtLayout;

  std::shared_ptr<UnitData> shownUnit;
  bool skillsChanged = false;

 private:
  GameCtl* Ctl() const { return gameCtlN.Get(); }
  void Tip(const std::string& text) const;
  void FillRows(const std::vector<engine::Ref<engine::Object>>& rows, const std::vector<std::shared_ptr<Skill>>& slots,
                bool moves);
  bool bound_ = false;
};

}  // namespace game
