#pragma once

// The compact read-only view of any unit (the main controller's dwxx2Layout), opened when
// the player inspects someone: a battle unit, a character of the battle map, a challenge's
// opponent, a follower. Stats are shown with their battle bonuses; favour, rating and the
// carried items only for persons other than the hero.
//
//   UnitInfoView* view = UnitInfoView::Build(canvas, "dwxx2Layout");
//   view->FillUnitInfo(unit, true);   // records reach it through GameCtl::ShowUnitView

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/PanelBase.h"
#include "data/UnitData.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class BWItem;
class Skill;

class UnitInfoView : public PanelBase {
 public:
  ENGINE_CLONEABLE(UnitInfoView)

  static constexpr int kZsRows = 3;
  static constexpr int kSfRows = 2;
  static constexpr std::string_view kRowText = "text";
  static constexpr std::string_view kFavourFull = "好感：已满";
  static constexpr std::string_view kFavourLabel = "好感：";
  static constexpr std::string_view kFavourSuffix = "%";
  static constexpr std::string_view kRatingLabel = "评价：";
  static constexpr std::string_view kAnimalText = "性别：兽类";
  static constexpr std::string_view kSectPlaceholder = "——";
  static constexpr std::string_view kPackHeader = "随身物品：";
  static constexpr std::string_view kPackSeparator = "\n";

  static UnitInfoView* Build(engine::Object* parent, const std::string& name);

  // Fills and shows the view; showPack asks for the carried-items button (never for the
  // hero or a beast).
  void FillUnitInfo(const std::shared_ptr<UnitData>& unit, bool showPack);
  // Highest sortWeight first, equal weights in their order (a bubble sort of n passes).
  static void SortMovesByWeight(SkillList& list);
  // value x 100 rounded to three decimals and "%", as the information screen writes it.
  static std::string FormatPercent(float value);
  // The pack button's tip: the header and each carried item.
  std::string PackText() const;

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // ---- Fields, as the scene holds them ----
  engine::Ref<engine::Text> textName, textLv, textHP, textATK, textDEF, textSPD, textNL, textHG, textSex, textMenPai,
      textPro, textZhanli, textRWPJ;
  engine::Ref<engine::Button> btnPack, btnXT, btnWpDetail;
  std::vector<engine::Ref<engine::Object>> lytZSs;
  std::vector<engine::Ref<engine::Object>> lytSFs;
  engine::Ref<engine::Image> img;

  std::shared_ptr<UnitData> shownUnit;

 private:
  void Tip(const std::string& text) const;
  // The shown unit's treasure: a named one under its name with what it does, then the bonuses.
  void ShowTreasure(const BWItem& treasure) const;
  void FillRows(const std::vector<engine::Ref<engine::Object>>& rows, const SkillList& slots);
  bool bound_ = false;
};

}  // namespace game
