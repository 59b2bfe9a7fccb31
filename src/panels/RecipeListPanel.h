#pragma once

// A recipe list of the main mode: one row per recipe id with its price and materials; the
// craft button takes the materials and the player's gold and gives one item of the
// recipe's id. Filled by ShowRecipes.

#include <string>
#include <string_view>
#include <vector>

#include "core/PanelBase.h"

namespace engine {
class Object;
}

namespace game {

class RecipeListPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(RecipeListPanel)

  static constexpr std::string_view kRowTemplate = "RecipeRow";
  static constexpr std::string_view kNameChild = "textName";
  static constexpr std::string_view kPriceChild = "textPrice";
  static constexpr std::string_view kMaterialsChild = "textMaterials";
  static constexpr std::string_view kCraftChild = "btnCraft";
  static constexpr std::string_view kCraftLabel = "合成";
  static constexpr std::string_view kPricePrefix = "银两：";
  static constexpr std::string_view kMaterialsPrefix = "材料：";
  // The materials text is shown with its part separator replaced.
  static constexpr std::string_view kShownSeparator = "，";
  static constexpr std::string_view kGoldShortTip = "银两不足";
  static constexpr std::string_view kMissingText = "不足";

  static RecipeListPanel* Build(engine::Object* parent, const std::string& name);
  static void RegisterTemplates();
  // Rebuilds the rows, one per id that names a recipe.
  void ShowRecipes(const std::vector<std::string>& recipeIds);
  // Crafts one of the recipe: false (nothing taken) when the gold or a material is short.
  bool Craft(const std::string& recipeId);
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Object> contentTr;
};

}  // namespace game
